#pragma once
// The rectangle of the monitor under a point; a point over no monitor takes the nearest one.
#include "platform/win/WinUser.h"

namespace ui {

RECT MonitorRectAt(POINT pt);
RECT MonitorRectAtCursor();
// The work area (the monitor without the task bars) of the monitor under a point.
RECT WorkAreaAt(POINT pt);
// The top-left corner that keeps a window of the given size wholly inside the area: shifted left
// and up where it would run past the right or bottom edge, then right and down where it would
// start before the left or top edge (a window larger than the area keeps its top-left inside).
POINT KeptWithin(POINT at, SIZE size, const RECT& area);

}  // namespace ui
