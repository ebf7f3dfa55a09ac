/*
 * Turns errno values into Windows error numbers and Windows path texts into filesystem paths, so
 * that a failing file call can record its reason and return FALSE in one statement.
 */
#include "platform/base/FileErrors.h"

#include <cerrno>

#include "platform/base/CodePage.h"
#include "platform/base/LastError.h"
#include "platform/base/WinPath.h"

namespace platform {

LONG ErrorFromErrno(int error) {
  switch (error) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ENAMETOOLONG:
    case EINVAL: return ERROR_INVALID_NAME;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    // An errno without a case of its own, such as EIO, also reads as access denied, so a nonzero
    // errno does not come out as success.
    default: return ERROR_ACCESS_DENIED;
  }
}

BOOL FailWithErrno(int error) {
  SetLastError(static_cast<DWORD>(ErrorFromErrno(error)));
  return FALSE;
}

std::filesystem::path FilePath(LPCWSTR text) { return PathFromWindowsText(text ? text : L""); }

std::filesystem::path FilePath(LPCSTR text) { return PathFromWindowsText(text ? GbkToWide(text) : std::wstring()); }

}  // namespace platform
