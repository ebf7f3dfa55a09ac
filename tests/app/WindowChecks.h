#pragma once
// What the window manager shows of the program's windows, checked through X: which of two windows
// stands above the other, and whether a window lies inside the work area (the screen less the
// panels and trays). For the whole-program runs and the desktop tests alike.
#include <string>

#include "desktop/OutsideView.h"

namespace apptest {

// True when upper stands above lower in the window manager's stacking order; false when either
// is not listed there.
bool StacksAbove(const desktoptest::OutsideView& view, unsigned long upper, unsigned long lower);
// True when the rectangle lies inside the work area; false when the window manager names none.
bool InsideWorkArea(const desktoptest::OutsideView& view, RECT r);
// A window as a failure message names it: "<title> (x,y w×h)".
std::string Describe(const desktoptest::OutsideView& view, unsigned long window);

}  // namespace apptest
