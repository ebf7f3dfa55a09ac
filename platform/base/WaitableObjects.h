#pragma once
// Events and semaphores of the Windows API with WaitForSingleObject, CloseHandle and Sleep.
// Objects live until their last handle is closed. A named object is found again by its name
// within the process (the creator is told ERROR_ALREADY_EXISTS) and its name is seen by other
// processes of the same user through a lock file in the runtime folder, held while the object
// lives: this is how a second copy of the program finds the first. Signals and counts are shared
// within the process only.
#include "platform/base/KernelObject.h"
#include "platform/base/WinTypes.h"

constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
constexpr DWORD EVENT_ALL_ACCESS = 0x1F0003;
constexpr DWORD SEMAPHORE_ALL_ACCESS = 0x1F0003;
constexpr DWORD SYNCHRONIZE = 0x00100000;

struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

// A new event (or, for a name in use, a new handle to the named event: the last error is then
// ERROR_ALREADY_EXISTS, else ERROR_SUCCESS). Null when the name belongs to a semaphore
// (ERROR_INVALID_HANDLE). A manual-reset event stays signalled until ResetEvent; an auto-reset
// one lets one wait through and resets.
HANDLE CreateEventW(LPSECURITY_ATTRIBUTES security, BOOL manualReset, BOOL initialState, LPCWSTR name);
HANDLE CreateEventA(LPSECURITY_ATTRIBUTES security, BOOL manualReset, BOOL initialState, LPCSTR name);
// A handle to an existing named event of this process; null (ERROR_FILE_NOT_FOUND) when none.
HANDLE OpenEventW(DWORD access, BOOL inherit, LPCWSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);

// A semaphore with count 0 <= initial <= maximum, maximum >= 1 (else null, ERROR_INVALID_PARAMETER);
// names as for events.
HANDLE CreateSemaphoreW(LPSECURITY_ATTRIBUTES security, LONG initial, LONG maximum, LPCWSTR name);
HANDLE CreateSemaphoreA(LPSECURITY_ATTRIBUTES security, LONG initial, LONG maximum, LPCSTR name);
// Adds count (>= 1); refused with ERROR_TOO_MANY_POSTS when it would pass the maximum, count
// unchanged. previous (optional) receives the count before.
BOOL ReleaseSemaphore(HANDLE semaphore, LONG count, LONG* previous);

// Waits until the object is signalled (an event set, a semaphore count above zero, taken by the
// wait) or milliseconds pass (INFINITE: no limit; 0: only looks). WAIT_OBJECT_0, WAIT_TIMEOUT, or
// WAIT_FAILED with ERROR_INVALID_HANDLE for a handle that is not an open event or semaphore.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
// Suspends the calling thread; 0 gives up the rest of its time slice.
void Sleep(DWORD milliseconds);
