#pragma once
// Addresses that come from the server are opened in the browser only when they are web addresses:
// anything else handed to the desktop's opener could name a local file, a program or another handler.
#include <string>

#include "platform/base/WinTypes.h"

namespace ui {

// True for "http://host..." or "https://host..." (scheme in any letter case) with a host, and no
// blank, control character or backslash anywhere.
bool IsWebAddress(const std::wstring& url);
// Opens a web address with the shell ("open"); false, nothing opened, for anything else.
bool OpenWebAddress(HWND owner, const std::wstring& url, int show);

}  // namespace ui
