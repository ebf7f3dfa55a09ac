#pragma once
// The thread's last-error value of the Win32 API and the generic system error numbers.
// Each thread has its own value; nothing resets it but SetLastError.
#include "platform/base/WinTypes.h"

constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;

// The calling thread's last error.
DWORD GetLastError();
void SetLastError(DWORD error);
