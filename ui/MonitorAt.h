#pragma once
// The rectangle of the monitor under a point; a point over no monitor takes the nearest one.
#include "platform/win/WinUser.h"

namespace ui {

RECT MonitorRectAt(POINT pt);
RECT MonitorRectAtCursor();

}  // namespace ui
