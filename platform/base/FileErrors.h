#pragma once
// The Windows error number for a failed file call's errno, set as the thread's last error.
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/base/WinTypes.h"

namespace platform {

LONG ErrorFromErrno(int error);
// Sets the last error from errno or an error code and returns FALSE, for the failure paths.
BOOL FailWithErrno(int error);
inline BOOL FailWith(const std::error_code& ec) { return FailWithErrno(ec.value()); }
// The path of a Windows path text; the narrow form reads GBK.
std::filesystem::path FilePath(LPCWSTR text);
std::filesystem::path FilePath(LPCSTR text);

}  // namespace platform
