#include "ui/WebAddress.h"

#include <cwctype>

#include "platform/base/ShellExecute.h"

namespace ui {

namespace {

bool StartsWithNoCase(const std::wstring& text, const wchar_t* prefix) {
  std::size_t i = 0;
  for (; prefix[i]; ++i) {
    if (i >= text.size() || static_cast<wchar_t>(std::towlower(text[i])) != prefix[i]) return false;
  }
  return true;
}

bool IsUnsafeCharacter(wchar_t c) {
  return c <= 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || c == L'\\' || c == 0x2028 || c == 0x2029 ||
         c == 0xFEFF;
}

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

// Hosts of this machine: loopback addresses, "localhost" and the unspecified address.
bool IsOwnMachine(const std::wstring& host) {
  const std::wstring h = Lower(host);
  return h == L"localhost" || h.starts_with(L"127.") || h == L"[::1]" || h == L"0.0.0.0" || h == L"[::]" ||
         h.ends_with(L".localhost");
}

}  // namespace

std::wstring ReadableWebAddress(const std::wstring& url) {
  if (!IsWebAddress(url)) return {};
  const bool secure = StartsWithNoCase(url, L"https://");
  std::wstring rest = url.substr(secure ? 8 : 7);
  const std::size_t hostEnd = rest.find_first_of(L"/?#");
  std::wstring authority = rest.substr(0, hostEnd);
  std::wstring tail = hostEnd == std::wstring::npos ? std::wstring() : rest.substr(hostEnd);
  const std::size_t at = authority.rfind(L'@');
  if (at != std::wstring::npos) authority = authority.substr(at + 1);  // never show a user part
  // The port follows the last ':' outside a bracketed IPv6 host.
  const std::size_t colon = authority.rfind(L':');
  std::wstring host = authority, port;
  if (colon != std::wstring::npos && authority.find(L']', colon) == std::wstring::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
  }
  if (host.empty() || IsOwnMachine(host)) return {};
  if (port == (secure ? L"443" : L"80")) port.clear();
  if (tail == L"/") tail.clear();
  return Lower(host) + (port.empty() ? L"" : L":" + port) + tail;
}

bool IsWebAddress(const std::wstring& url) {
  std::size_t hostStart = 0;
  if (StartsWithNoCase(url, L"https://")) {
    hostStart = 8;
  } else if (StartsWithNoCase(url, L"http://")) {
    hostStart = 7;
  } else {
    return false;
  }
  for (wchar_t c : url)
    if (IsUnsafeCharacter(c)) return false;
  const std::size_t hostEnd = url.find_first_of(L"/?#", hostStart);
  const std::wstring authority = url.substr(hostStart, hostEnd == std::wstring::npos ? std::wstring::npos : hostEnd - hostStart);
  // The host is what follows any user part and precedes any port.
  const std::size_t at = authority.rfind(L'@');
  const std::wstring host = authority.substr(at == std::wstring::npos ? 0 : at + 1);
  return !host.empty() && host[0] != L':' && host[0] != L'-';
}

bool OpenWebAddress(HWND owner, const std::wstring& url, int show) {
  if (!IsWebAddress(url)) return false;
  return reinterpret_cast<INT_PTR>(ShellExecuteW(owner, L"open", url.c_str(), nullptr, nullptr, show)) > 32;
}

}  // namespace ui
