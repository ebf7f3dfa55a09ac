/*
 * Holds the monitor list in the shared Desktop and answers the Win32 monitor, metric and work-area
 * calls from it. SetMonitors replaces the list under the desktop lock and leaves at least one
 * entry in it, which the primary and nearest lookups count on when they index it. A monitor handle
 * is a list position plus one, so handles follow the order of the list and may mean another
 * monitor once the list is replaced.
 */
#include "platform/win/Monitors.h"

#include <algorithm>

#include "platform/win/Desktop.h"

using namespace platform::win::detail;

namespace platform::win {

void SetMonitors(const std::vector<MonitorSpec>& monitors) {
  auto& d = Desktop::Get();
  std::lock_guard guard(d.lock);
  d.monitors.clear();
  for (auto& m : monitors) d.monitors.push_back(MonitorEntry{m.rect, m.work, m.primary});
  if (d.monitors.empty()) d.monitors.push_back({RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1050}, true});
}

std::vector<MonitorSpec> GetMonitors() {
  auto& d = Desktop::Get();
  std::lock_guard guard(d.lock);
  std::vector<MonitorSpec> out;
  for (auto& m : d.monitors) out.push_back(MonitorSpec{m.rect, m.work, m.primary});
  return out;
}

}  // namespace platform::win

namespace {

// Adding one keeps the first monitor's handle from being null; GetMonitorInfoW takes the one off
// again.
HMONITOR HandleOf(std::size_t index) { return reinterpret_cast<HMONITOR>(index + 1); }

// The first entry marked primary wins, and with none marked the first entry stands in.
std::size_t PrimaryIndex(const Desktop& d) {
  for (std::size_t i = 0; i < d.monitors.size(); ++i)
    if (d.monitors[i].primary) return i;
  return 0;
}

// Zero inside the rectangle. Right and bottom are exclusive, so with r.right at 1920 a point at x
// 1920 is 1 away, not 0.
LONG DistanceSq(const RECT& r, POINT p) {
  const LONG dx = p.x < r.left ? r.left - p.x : (p.x >= r.right ? p.x - r.right + 1 : 0);
  const LONG dy = p.y < r.top ? r.top - p.y : (p.y >= r.bottom ? p.y - r.bottom + 1 : 0);
  return dx * dx + dy * dy;
}

HMONITOR FromRect(const RECT& r, DWORD flags) {
  auto& d = Desktop::Get();
  std::lock_guard guard(d.lock);
  long best = 0;
  std::size_t bestIndex = SIZE_MAX;
  for (std::size_t i = 0; i < d.monitors.size(); ++i) {
    const RECT& m = d.monitors[i].rect;
    const long w = std::min(r.right, m.right) - std::max(r.left, m.left);
    const long h = std::min(r.bottom, m.bottom) - std::max(r.top, m.top);
    // The strict comparison lets the earlier monitor win a tie. An empty rectangle overlaps
    // nothing, so it goes on to the flags below.
    if (w > 0 && h > 0 && w * h > best) {
      best = w * h;
      bestIndex = i;
    }
  }
  if (bestIndex != SIZE_MAX) return HandleOf(bestIndex);
  if (flags == MONITOR_DEFAULTTONULL) return nullptr;
  if (flags == MONITOR_DEFAULTTOPRIMARY) return HandleOf(PrimaryIndex(d));
  const POINT c{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  std::size_t nearest = 0;
  for (std::size_t i = 1; i < d.monitors.size(); ++i)
    if (DistanceSq(d.monitors[i].rect, c) < DistanceSq(d.monitors[nearest].rect, c)) nearest = i;
  return HandleOf(nearest);
}

}  // namespace

HMONITOR MonitorFromPoint(POINT pt, DWORD flags) {
  auto& d = Desktop::Get();
  {
    std::lock_guard guard(d.lock);
    for (std::size_t i = 0; i < d.monitors.size(); ++i) {
      const RECT& m = d.monitors[i].rect;
      if (pt.x >= m.left && pt.x < m.right && pt.y >= m.top && pt.y < m.bottom) return HandleOf(i);
    }
  }
  // The guard above is released by now, as FromRect takes the lock itself. The empty rectangle
  // overlaps no monitor, so the flags decide, with the point as its own centre.
  return FromRect(RECT{pt.x, pt.y, pt.x, pt.y}, flags);
}

HMONITOR MonitorFromRect(LPCRECT rect, DWORD flags) { return rect ? FromRect(*rect, flags) : nullptr; }

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags) {
  RECT r;
  if (!GetWindowRect(hwnd, &r)) return flags == MONITOR_DEFAULTTONULL ? nullptr : FromRect(RECT{}, flags);
  // An empty rectangle would overlap nothing even when it lies on a monitor, so its corner is
  // looked up as a point.
  if (r.right == r.left || r.bottom == r.top) return MonitorFromPoint(POINT{r.left, r.top}, flags);
  return FromRect(r, flags);
}

BOOL GetMonitorInfoW(HMONITOR monitor, LPMONITORINFO info) {
  auto& d = Desktop::Get();
  std::lock_guard guard(d.lock);
  // A null handle wraps round to the largest value and fails the range check.
  const std::size_t i = reinterpret_cast<std::size_t>(monitor) - 1;
  if (!info || i >= d.monitors.size()) return FALSE;
  info->rcMonitor = d.monitors[i].rect;
  info->rcWork = d.monitors[i].work;
  info->dwFlags = d.monitors[i].primary ? MONITORINFOF_PRIMARY : 0;
  return TRUE;
}

BOOL EnumDisplayMonitors(HDC, LPCRECT clip, MONITORENUMPROC proc, LPARAM data) {
  std::vector<MonitorEntry> list;
  {
    auto& d = Desktop::Get();
    std::lock_guard guard(d.lock);
    // The callback runs on this copy with the lock released, so it may call back into the monitor
    // functions.
    list = d.monitors;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    RECT r = list[i].rect;
    if (clip) {
      RECT c{std::max(r.left, clip->left), std::max(r.top, clip->top), std::min(r.right, clip->right),
             std::min(r.bottom, clip->bottom)};
      if (c.left >= c.right || c.top >= c.bottom) continue;
      r = c;
    }
    // A callback that returns zero ends the walk, and the whole call then reports FALSE.
    if (!proc(HandleOf(i), nullptr, &r, data)) return FALSE;
  }
  return TRUE;
}

int GetSystemMetrics(int index) {
  auto& d = Desktop::Get();
  switch (index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
      std::lock_guard guard(d.lock);
      const RECT& r = d.monitors[PrimaryIndex(d)].rect;
      return index == SM_CXSCREEN ? r.right - r.left : r.bottom - r.top;
    }
    case SM_XVIRTUALSCREEN:
    case SM_YVIRTUALSCREEN:
    case SM_CXVIRTUALSCREEN:
    case SM_CYVIRTUALSCREEN: {
      std::lock_guard guard(d.lock);
      // The union's origin can be negative: monitors spanning x -1280 to 0 and 0 to 1920 give a
      // left of -1280 and a width of 3200.
      RECT u = d.monitors.front().rect;
      for (auto& m : d.monitors) {
        u.left = std::min(u.left, m.rect.left);
        u.top = std::min(u.top, m.rect.top);
        u.right = std::max(u.right, m.rect.right);
        u.bottom = std::max(u.bottom, m.rect.bottom);
      }
      switch (index) {
        case SM_XVIRTUALSCREEN: return u.left;
        case SM_YVIRTUALSCREEN: return u.top;
        case SM_CXVIRTUALSCREEN: return u.right - u.left;
        default: return u.bottom - u.top;
      }
    }
    case SM_CMONITORS: {
      std::lock_guard guard(d.lock);
      return static_cast<int>(d.monitors.size());
    }
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 17;
    case SM_CYCAPTION: return 22;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    default: return 0;
  }
}

BOOL SystemParametersInfoW(UINT action, UINT, LPVOID pvParam, UINT) {
  auto& d = Desktop::Get();
  switch (action) {
    case SPI_GETWORKAREA: {
      if (!pvParam) return FALSE;
      std::lock_guard guard(d.lock);
      *static_cast<RECT*>(pvParam) = d.monitors[PrimaryIndex(d)].work;
      return TRUE;
    }
    case SPI_GETMOUSEHOVERTIME:
      if (pvParam) *static_cast<UINT*>(pvParam) = 400;
      return TRUE;
    case SPI_SETDRAGFULLWINDOWS: return TRUE;  // dragging always moves the whole window here
    default: return FALSE;
  }
}
