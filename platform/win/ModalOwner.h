#pragma once
// The window a modal dialog or message box belongs to.
#include "platform/win/WinUser.h"

namespace platform::win {

// The top-level window of `given` when it is shown; otherwise the program's active window (a box
// opened without a parent, or over a hidden window, stands over the window the person is using and
// keeps it from input while it runs); `given`'s top-level window when no window is active.
HWND ModalOwnerOf(HWND given);

}  // namespace platform::win
