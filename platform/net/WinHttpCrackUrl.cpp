/*
 * Splits an http or https URL into parts and hands them out through the caller's structure.
 * Parsing runs left to right over a view of the URL and records each part as an offset and a
 * length. Delivery comes last, so a malformed URL leaves the structure untouched.
 */
#include <cwctype>
#include <string>
#include <string_view>

#include "platform/net/WinHttp.h"

namespace {

struct Part {
  std::size_t begin = 0;
  std::size_t length = 0;
};

// Hands a part out as asked: a pointer into the URL, or a copy into the caller's buffer.
bool Deliver(LPCWSTR url, Part part, LPWSTR& pointer, DWORD& length) {
  // Zero means the part is not asked for. The length is overwritten below, possibly with 0, so a
  // caller reusing the structure must set it again.
  if (length == 0) return true;
  // The part then lies inside the caller's URL: it is bounded by its length, not by a zero, and
  // lasts only as long as that text.
  if (!pointer) {
    pointer = const_cast<LPWSTR>(url + part.begin);
    length = static_cast<DWORD>(part.length);
    return true;
  }
  // The closing zero needs room too: a 4-character host in a buffer of 4 fails and reports 5.
  // Parts delivered earlier stay written.
  if (part.length + 1 > length) {
    length = static_cast<DWORD>(part.length + 1);
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return false;
  }
  std::wmemcpy(pointer, url + part.begin, part.length);
  pointer[part.length] = L'\0';
  length = static_cast<DWORD>(part.length);
  return true;
}

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

}  // namespace

BOOL WinHttpCrackUrl(LPCWSTR url, DWORD urlLength, DWORD, LPURL_COMPONENTS c) {
  if (!url || !c) return Fail(ERROR_INVALID_PARAMETER);
  const std::wstring_view text = urlLength ? std::wstring_view(url, urlLength) : std::wstring_view(url);
  const std::size_t schemeEnd = text.find(L"://");
  if (schemeEnd == std::wstring_view::npos || schemeEnd == 0) return Fail(ERROR_WINHTTP_UNRECOGNIZED_SCHEME);
  // The lower-case copy serves only the comparison; the delivered scheme keeps the URL's spelling.
  std::wstring scheme(text.substr(0, schemeEnd));
  for (auto& ch : scheme) ch = static_cast<wchar_t>(std::towlower(ch));
  int nScheme = 0;
  INTERNET_PORT defaultPort = 0;
  if (scheme == L"http") {
    nScheme = INTERNET_SCHEME_HTTP;
    defaultPort = INTERNET_DEFAULT_HTTP_PORT;
  } else if (scheme == L"https") {
    nScheme = INTERNET_SCHEME_HTTPS;
    defaultPort = INTERNET_DEFAULT_HTTPS_PORT;
  } else {
    return Fail(ERROR_WINHTTP_UNRECOGNIZED_SCHEME);
  }

  const std::size_t authorityBegin = schemeEnd + 3;
  std::size_t authorityEnd = text.find_first_of(L"/?#", authorityBegin);
  if (authorityEnd == std::wstring_view::npos) authorityEnd = text.size();
  const std::wstring_view authority = text.substr(authorityBegin, authorityEnd - authorityBegin);

  Part user, password;
  std::size_t hostBegin = authorityBegin;
  // The last "@" ends the user information, so a password may hold one; the first colon splits it.
  // For "u:p@h", at is 3 and colon is 1, giving "u" and "p".
  const std::size_t at = authority.rfind(L'@');
  if (at != std::wstring_view::npos) {
    const std::wstring_view info = authority.substr(0, at);
    const std::size_t colon = info.find(L':');
    user = {authorityBegin, colon == std::wstring_view::npos ? info.size() : colon};
    if (colon != std::wstring_view::npos) password = {authorityBegin + colon + 1, info.size() - colon - 1};
    hostBegin = authorityBegin + at + 1;
  }
  std::wstring_view hostPort = text.substr(hostBegin, authorityEnd - hostBegin);
  Part host{hostBegin, hostPort.size()};
  std::wstring_view portText;
  // A bracketed host holds colons itself, so the port is sought after the bracket: "[::1]:8080"
  // gives host "::1" and port text "8080".
  if (!hostPort.empty() && hostPort[0] == L'[') {
    const std::size_t close = hostPort.find(L']');
    if (close == std::wstring_view::npos) return Fail(ERROR_WINHTTP_INVALID_URL);
    host = {hostBegin + 1, close - 1};
    const std::wstring_view rest = hostPort.substr(close + 1);
    if (!rest.empty()) {
      if (rest[0] != L':') return Fail(ERROR_WINHTTP_INVALID_URL);
      portText = rest.substr(1);
    }
  } else {
    const std::size_t colon = hostPort.rfind(L':');
    if (colon != std::wstring_view::npos) {
      host.length = colon;
      portText = hostPort.substr(colon + 1);
    }
  }
  if (host.length == 0) return Fail(ERROR_WINHTTP_INVALID_URL);
  for (std::size_t i = 0; i < host.length; ++i) {
    const wchar_t ch = text[host.begin + i];
    if (ch <= L' ' || ch == 0x7F || ch == L'\\') return Fail(ERROR_WINHTTP_INVALID_URL);
  }
  INTERNET_PORT port = defaultPort;
  // An empty port text, as in "host:", keeps the scheme's default.
  if (!portText.empty()) {
    unsigned long value = 0;
    for (wchar_t ch : portText) {
      if (ch < L'0' || ch > L'9') return Fail(ERROR_WINHTTP_INVALID_URL);
      value = value * 10 + static_cast<unsigned long>(ch - L'0');
      // Checking after each digit keeps a long run of digits from overflowing value.
      if (value > 65535) return Fail(ERROR_WINHTTP_INVALID_URL);
    }
    port = static_cast<INTERNET_PORT>(value);
  }

  // The path runs to the query; when the extra information is not asked for, it keeps the query
  // and the fragment too.
  const bool wantsExtra = c->dwExtraInfoLength != 0;
  std::size_t extraBegin = text.find_first_of(L"?#", authorityEnd);
  if (extraBegin == std::wstring_view::npos) extraBegin = text.size();
  const Part path{authorityEnd, (wantsExtra ? extraBegin : text.size()) - authorityEnd};
  const Part extra{extraBegin, text.size() - extraBegin};
  const Part schemePart{0, schemeEnd};

  if (!Deliver(url, schemePart, c->lpszScheme, c->dwSchemeLength) ||
      !Deliver(url, host, c->lpszHostName, c->dwHostNameLength) ||
      !Deliver(url, user, c->lpszUserName, c->dwUserNameLength) ||
      !Deliver(url, password, c->lpszPassword, c->dwPasswordLength) ||
      !Deliver(url, path, c->lpszUrlPath, c->dwUrlPathLength) ||
      !Deliver(url, extra, c->lpszExtraInfo, c->dwExtraInfoLength)) {
    return FALSE;
  }
  c->nScheme = nScheme;
  c->nPort = port;
  return TRUE;
}
