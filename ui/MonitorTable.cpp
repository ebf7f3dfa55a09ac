/*
 * Fills one shared table either from the system's monitor enumeration or from given rectangles.
 * Both ways clear it first, append until it is full and sort at the end, because Append keeps
 * arrival order while First and Last rely on the sorted one.
 */
#include "ui/MonitorTable.h"

#include <algorithm>

#include "platform/win/WinUser.h"

namespace ui {

namespace {

// Appends each monitor's rectangle to the table given as data; the enumeration stops once the
// table is full.
BOOL MonitorEnumProc(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  // TRUE here skips a monitor that cannot be read and lets the enumeration go on.
  if (!GetMonitorInfoW(monitor, &info)) return TRUE;
  return reinterpret_cast<MonitorTable*>(data)->Append(info.rcMonitor) ? TRUE : FALSE;
}

}  // namespace

MonitorTable& MonitorTable::Get() {
  static MonitorTable table;
  return table;
}

bool MonitorTable::Append(const RECT& monitor) {
  if (count_ >= kCapacity) return false;
  entries_[count_++] = monitor;
  return true;
}

void MonitorTable::SortMonitorTable() {
  // Sorts the used entries only; slots past count_ may hold rectangles from an earlier fill.
  std::stable_sort(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(count_),
                   [](const RECT& a, const RECT& b) { return a.left < b.left; });
}

void MonitorTable::Fill(const std::vector<RECT>& monitors) {
  Clear();
  for (const RECT& m : monitors)
    if (!Append(m)) break;
  SortMonitorTable();
}

void MonitorTable::Refill() {
  Clear();
  EnumDisplayMonitors(nullptr, nullptr, MonitorEnumProc, reinterpret_cast<LPARAM>(this));
  SortMonitorTable();
}

}  // namespace ui
