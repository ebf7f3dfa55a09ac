#include "ui/MonitorAt.h"

namespace ui {

RECT MonitorRectAt(POINT pt) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &info)) return RECT{0, 0, 0, 0};
  return info.rcMonitor;
}

RECT MonitorRectAtCursor() {
  POINT pt{};
  GetCursorPos(&pt);
  return MonitorRectAt(pt);
}

}  // namespace ui
