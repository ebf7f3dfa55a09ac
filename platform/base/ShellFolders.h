#pragma once
// SHGetFolderPath: the user's known folders as XDG folders. CSIDL_LOCAL_APPDATA is the user's data
// folder ($XDG_DATA_HOME), CSIDL_APPDATA the configuration folder ($XDG_CONFIG_HOME).
#include "platform/base/WinTypes.h"

constexpr int CSIDL_APPDATA = 0x001A;
constexpr int CSIDL_LOCAL_APPDATA = 0x001C;
constexpr int CSIDL_FLAG_CREATE = 0x8000;
constexpr DWORD SHGFP_TYPE_CURRENT = 0;
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

// Writes the folder (no trailing separator, at most MAX_PATH characters with the terminator) into
// path. With CSIDL_FLAG_CREATE a missing folder is made (mode 0700). E_INVALIDARG for another
// folder id, E_FAIL when the folder is missing (and not to be made) or its path is too long.
HRESULT SHGetFolderPathW(HWND owner, int folder, HANDLE token, DWORD flags, LPWSTR path);
HRESULT SHGetFolderPathA(HWND owner, int folder, HANDLE token, DWORD flags, LPSTR path);
