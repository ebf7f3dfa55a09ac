#include "ui/MonitorTable.h"

#include <algorithm>

#include "platform/win/WinUser.h"

namespace ui {

MonitorTable& MonitorTable::Get() {
  static MonitorTable table;
  return table;
}

bool MonitorTable::Append(const RECT& monitor) {
  if (count_ >= kCapacity) return false;
  entries_[count_++] = monitor;
  return true;
}

void MonitorTable::Sort() {
  std::stable_sort(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(count_),
                   [](const RECT& a, const RECT& b) { return a.left < b.left; });
}

void MonitorTable::Fill(const std::vector<RECT>& monitors) {
  Clear();
  for (const RECT& m : monitors)
    if (!Append(m)) break;
  Sort();
}

void MonitorTable::Refill() {
  Clear();
  // The enumeration stops once the table is full.
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR monitor, HDC, LPRECT, LPARAM data) -> BOOL {
        MONITORINFO info{};
        info.cbSize = sizeof info;
        if (!GetMonitorInfoW(monitor, &info)) return TRUE;
        return reinterpret_cast<MonitorTable*>(data)->Append(info.rcMonitor) ? TRUE : FALSE;
      },
      reinterpret_cast<LPARAM>(this));
  Sort();
}

}  // namespace ui
