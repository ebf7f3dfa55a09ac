#pragma once
// The thread's last-error value of the Win32 API (the numbers are in WinError.h).
// Each thread has its own value; nothing resets it but SetLastError.
#include "platform/base/WinError.h"

// The calling thread's last error.
DWORD GetLastError();
void SetLastError(DWORD error);
