#include "platform/base/SystemInfo.h"

#include "platform/base/LastError.h"

BOOL GetVersionExW(LPOSVERSIONINFOW info) {
  if (!info || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOW)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *info = OSVERSIONINFOW{sizeof(OSVERSIONINFOW), 10, 0, 19045, VER_PLATFORM_WIN32_NT, {}};
  return TRUE;
}

HANDLE GetCurrentProcess() { return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1)); }

BOOL SetProcessWorkingSetSize(HANDLE process, std::size_t, std::size_t) {
  if (process != GetCurrentProcess()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
