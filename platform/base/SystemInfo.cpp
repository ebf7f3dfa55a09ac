/*
 * Answers version queries with a fixed result and turns one working-set request into a heap trim.
 */
#include "platform/base/SystemInfo.h"

#include "platform/base/HeapSettings.h"
#include "platform/base/LastError.h"

BOOL GetVersionExW(LPOSVERSIONINFOW info) {
  // An exact size match is demanded because the assignment below writes the whole structure, so a
  // caller's smaller one would be overrun.
  if (!info || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOW)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *info = OSVERSIONINFOW{sizeof(OSVERSIONINFOW), 10, 0, 19045, VER_PLATFORM_WIN32_NT, {}};
  return TRUE;
}

HANDLE GetCurrentProcess() { return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1)); }

BOOL SetProcessWorkingSetSize(HANDLE process, std::size_t minimum, std::size_t maximum) {
  if (process != GetCurrentProcess()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (minimum == static_cast<std::size_t>(-1) && maximum == static_cast<std::size_t>(-1))
    platform::ReturnFreeHeapPages();
  return TRUE;
}
