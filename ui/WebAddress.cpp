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

}  // namespace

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
