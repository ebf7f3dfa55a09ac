#pragma once
// The desktop window: the handle GetDesktopWindow() answers. It stands for the screen: windows
// created with it as parent are top-level windows, its rectangle is the primary monitor's, its
// points are screen points and its DC (like GetDC(NULL)) holds a copy of what the screen shows.
#include "platform/base/WinTypes.h"

namespace platform::win::detail {
bool IsDesktopHandle(HWND h);
// The primary monitor's rectangle.
RECT DesktopWindowRect();
// A DC over a copy of the screen (the whole virtual screen, device point (0, 0) at the screen's
// origin), released with ReleaseDC or DeleteDC.
HDC ScreenCopyDc();
}  // namespace platform::win::detail
