#pragma once
// Activation that comes from the desktop (the window manager) rather than from the program: the
// back end reports which of the program's windows the desktop activated, or that the program
// lost the activation to another one. UI thread.
#include "platform/base/WinTypes.h"

namespace platform::win::detail {

// The desktop activated h, a top-level window of the program: it becomes the active window and
// gets back the focus it held when the program was deactivated (else the focus goes to h).
void DesktopActivated(HWND h);
// Another program (or none) is active now: capture ends (menus and drop lists close), the active
// window gets WM_ACTIVATE with WA_INACTIVE and the focus window WM_KILLFOCUS.
void DesktopDeactivated();

}  // namespace platform::win::detail
