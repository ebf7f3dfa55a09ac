#pragma once
// Addresses that come from the server are opened in the browser only when they are web addresses:
// anything else handed to the desktop's opener could name a local file, a program or another handler.
#include <string>

#include "platform/base/WinTypes.h"

namespace ui {

// True for "http://host..." or "https://host..." (scheme in any letter case) with a host, and no
// blank, control character or backslash anywhere.
bool IsWebAddress(const std::wstring& url);
// A web address as a person reads it: without the scheme, the default port and a lone "/" at the
// end ("http://www.example.com:80/" reads "www.example.com"). Empty when there is nothing a person
// could visit: not a web address, or a host of this machine (loopback, "localhost", no host).
std::wstring ReadableWebAddress(const std::wstring& url);
// Opens a web address with the shell ("open"); false, nothing opened, for anything else.
bool OpenWebAddress(HWND owner, const std::wstring& url, int show);

}  // namespace ui
