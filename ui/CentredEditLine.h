#pragma once
// Single-line edits draw their line at the top of their box; in a box taller than a line (the
// login dialog's name and password boxes) the line is moved to the middle, as text in a box is
// expected to sit.
#include "platform/base/WinTypes.h"

namespace ui {

// Gives the edit a formatting rectangle one line high (in the edit's current font), centred in its
// client area, 3 pixels in from the left and right. Call it after the font and size are set.
void CentreEditLine(HWND edit);

}  // namespace ui
