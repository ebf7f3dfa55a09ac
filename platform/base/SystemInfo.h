#pragma once
// The system's version as the original platform reports it, and the process calls that have
// nothing to do here. The version is that of a current system (10.0), so code that tests for an
// old one takes the modern path.
#include <cstddef>

#include "platform/base/WinTypes.h"

struct OSVERSIONINFOW {
  DWORD dwOSVersionInfoSize;  // set by the caller to sizeof(OSVERSIONINFOW)
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  WCHAR szCSDVersion[128];
};
using LPOSVERSIONINFOW = OSVERSIONINFOW*;
constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

// Fills the version; FALSE (ERROR_INVALID_PARAMETER) when the size field is not the structure's.
BOOL GetVersionExW(LPOSVERSIONINFOW info);

// The pseudo handle of the calling process.
HANDLE GetCurrentProcess();
// Sizes of -1 and -1 (trim the working set) give the heap's free pages back to the system; other
// sizes are accepted and without effect, limits being the system's business here. TRUE for the
// own process.
BOOL SetProcessWorkingSetSize(HANDLE process, std::size_t minimum, std::size_t maximum);
