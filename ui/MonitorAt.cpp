/*
 * Answers position questions from one monitor query, and gives an all-zero rectangle when that
 * query fails.
 */
#include "ui/MonitorAt.h"

#include <algorithm>

namespace ui {

namespace {

bool InfoAt(POINT pt, MONITORINFO& info) {
  info = MONITORINFO{};
  info.cbSize = sizeof info;
  return GetMonitorInfoW(MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &info) != 0;
}

}  // namespace

RECT MonitorRectAt(POINT pt) {
  MONITORINFO info;
  return InfoAt(pt, info) ? info.rcMonitor : RECT{0, 0, 0, 0};
}

RECT MonitorRectAtCursor() {
  POINT pt{};
  GetCursorPos(&pt);
  return MonitorRectAt(pt);
}

RECT WorkAreaAt(POINT pt) {
  MONITORINFO info;
  return InfoAt(pt, info) ? info.rcWork : RECT{0, 0, 0, 0};
}

POINT KeptWithin(POINT at, SIZE size, const RECT& area) {
  // The left edge is applied last and so wins. In an area 0 to 1920, a 300 wide window at 1800
  // moves to 1620.
  at.x = std::max<LONG>(std::min<LONG>(at.x, area.right - size.cx), area.left);
  at.y = std::max<LONG>(std::min<LONG>(at.y, area.bottom - size.cy), area.top);
  return at;
}

}  // namespace ui
