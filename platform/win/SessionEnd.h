#pragma once
// The end of the desktop session, as the original platform tells programs about it: every
// top-level window is asked WM_QUERYENDSESSION, then told WM_ENDSESSION (wParam TRUE: the session
// does end), and the UI thread's message loop is then ended with WM_QUIT so the program shuts down
// the way it does when its main window closes. A SIGTERM (what a desktop session sends its
// programs when it ends) starts this once EndSessionOnSigterm has been called.
#include "platform/win/WinUser.h"

namespace platform::win {

// Installs the SIGTERM handler (once; later calls do nothing). A second SIGTERM while the first is
// being handled is ignored.
void EndSessionOnSigterm();
// The steps above, from any thread (the windows' own threads handle the messages).
void EndSession();

}  // namespace platform::win
