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

// The display is gone: the windows can no longer be shown, and the call that met the loss may
// not return into the X library. Called on the UI thread by the back end, which from then on makes
// no desktop call. The program ends from inside that call, as far as it can the way it ends when
// its main window closes: the UI thread's top-level windows are told the session ends and are
// destroyed, the application's ExitInstance runs its ordered shutdown (the user's data saved,
// workers waited for), and the process ends with status 1 and "the X display was lost" on
// standard error, without the exit handlers of the process (the X library's talk to the dead
// connection).
[[noreturn]] void EndProgramOnLostDisplay();

}  // namespace platform::win
