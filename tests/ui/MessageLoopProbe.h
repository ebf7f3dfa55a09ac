#pragma once
// Whether a window's messages are handled now: a timer set on the window fires through the
// calling thread's message loop. A UI thread that waits for a server handles none.
#include "platform/base/WinTypes.h"

namespace uitest {

// Sets a short timer on hwnd, moves the test's virtual clock past it and tells whether its
// procedure ran; the timer is killed either way.
bool WindowTimerFires(HWND hwnd);

}  // namespace uitest
