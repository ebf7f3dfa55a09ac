#pragma once
// The window a modal dialog or message box belongs to.
#include "platform/win/WinUser.h"

namespace platform::win {

// The window a modal dialog or box given no parent of its own belongs to: the top-level window of
// `fallback` (the program's main window) when it is shown; otherwise the program's active window,
// so that the box stands over the window the person is using and keeps it from input while it
// runs; `fallback`'s top-level window when no window is active.
HWND ModalOwnerOf(HWND fallback);

}  // namespace platform::win
