#pragma once
// The window a modal dialog or message box belongs to.
#include "platform/win/WinUser.h"

namespace platform::win {

// The window a modal dialog or box belongs to, given its parent (or, given none, the program's
// main window): that window's top-level window when it is shown; otherwise (no window, or the
// hidden host) the program's active window, so that the dialog stands over the window the person
// is using and keeps it from input while it runs; the given top-level window when no window is
// active.
HWND ModalOwnerOf(HWND given);

}  // namespace platform::win
