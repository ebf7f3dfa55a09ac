#include "online/HttpRequests.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "online/HttpHeaderTables.h"
#include "online/HttpSteps.h"
#include "online/HttpText.h"
#include "online/UnescapeUnicode.h"
#include "online/ReplyLimits.h"
#include "platform/base/CodePage.h"

namespace {

// Bodies shorter than this go whole into the send call; longer ones are written afterwards.
constexpr std::size_t kInlineBodyLimit = 1024;
constexpr DWORD kPacketTimeoutMs = 3000;

// Makes the connection handle, opens the request with the accepted types, sets the time-outs
// unless 0, adds the common headers and switches cookies off.
bool OpenRequest(RequestHandles& h, WinHttpConnector& c, LPCWSTR path, LPCWSTR verb, bool secure, DWORD timeoutMs,
                 std::size_t replyLimit) {
  h.connect = WinHttpConnect(c.m_hSession, c.m_pszHost, c.m_nPort, 0);
  if (!h.connect) return false;
  const DWORD flags = WINHTTP_FLAG_ESCAPE_DISABLE_QUERY | (secure ? WINHTTP_FLAG_SECURE : 0);
  h.request = WinHttpOpenRequest(h.connect, verb, path, nullptr, WINHTTP_NO_REFERER, kHttpAcceptTypes, flags);
  if (!h.request) return false;
  if (timeoutMs != 0) {
    for (DWORD option : {WINHTTP_OPTION_CONNECT_TIMEOUT, WINHTTP_OPTION_SEND_TIMEOUT, WINHTTP_OPTION_RECEIVE_TIMEOUT}) {
      DWORD value = timeoutMs;
      if (!WinHttpSetOption(h.request, option, &value, sizeof value)) return false;
    }
  }
  for (LPCWSTR header : kHttpCommonHeaders) {
    if (!WinHttpAddRequestHeaders(h.request, header, static_cast<DWORD>(-1), WINHTTP_ADDREQ_FLAG_ADD)) return false;
  }
  DWORD noCookies = WINHTTP_DISABLE_COOKIES;
  WinHttpSetOption(h.request, WINHTTP_OPTION_DISABLE_FEATURE, &noCookies, sizeof noCookies);
  DWORD bound = static_cast<DWORD>(std::min<std::size_t>(replyLimit, 0xFFFFFFFFu));
  return WinHttpSetOption(h.request, WINHTTP_OPTION_MAX_REPLY_BODY_SIZE, &bound, sizeof bound) != FALSE;
}

// Opens the request, sends it with sendBody(request) and receives the reply's status. The
// connection to the server is made while the reply is awaited; when it cannot be made, nothing has
// reached the server, and the request is opened and sent once more. Only the connect is repeated.
template <typename SendBody>
bool Exchange(RequestHandles& h, WinHttpConnector& c, LPCWSTR path, LPCWSTR verb, bool secure, DWORD timeoutMs,
              std::size_t replyLimit, SendBody sendBody, int& status) {
  for (int attempt = 1;; ++attempt) {
    h.Close();
    if (!OpenRequest(h, c, path, verb, secure, timeoutMs, replyLimit) || !sendBody(h.request)) return false;
    if (ReceiveStatus(h.request, status)) return true;
    if (attempt == 2 || GetLastError() != ERROR_WINHTTP_CANNOT_CONNECT) return false;
  }
}

// The text request shared by SendRequestW and SendRequestA; raw receives the reply bytes.
bool SendText(LPCWSTR body, int& status, WinHttpConnector& c, LPCWSTR path, LPCWSTR verb, bool secure,
              DWORD timeoutMs, std::size_t replyLimit, std::string& raw) {
  if (secure) c.m_nPort = INTERNET_DEFAULT_HTTPS_PORT;
  std::string utf8;
  if (body && *body) {
    CStringW escaped(body);
    ReplaceAllW(escaped, L"/", L"\\/");
    utf8 = platform::WideToUtf8(escaped.str());
  }
  auto sendBody = [&utf8](HINTERNET request) {
    const DWORD total = static_cast<DWORD>(utf8.size());
    if (total == 0) return WinHttpSendRequest(request, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0) != FALSE;
    if (utf8.size() < kInlineBodyLimit) {
      return WinHttpSendRequest(request, WINHTTP_NO_ADDITIONAL_HEADERS, 0, utf8.data(), total, total, 0) != FALSE;
    }
    if (!WinHttpSendRequest(request, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, total, 0)) return false;
    for (DWORD pos = 0; pos < total;) {
      DWORD written = 0;
      if (!WinHttpWriteData(request, utf8.data() + pos, total - pos, &written)) return false;
      pos += written;
    }
    return true;
  };
  utf8.shrink_to_fit();
  RequestHandles h;
  if (!Exchange(h, c, path, verb, secure, timeoutMs, replyLimit, sendBody, status)) return false;
  if (!ReadReplyBody(h.request, raw)) return false;
  // A text reply ends at no zero byte: one inside it would silently cut the text.
  if (raw.find('\0') != std::string::npos) return FailWithError(ERROR_WINHTTP_INVALID_SERVER_RESPONSE);
  return true;
}

}  // namespace

bool CrackUrl(LPCWSTR url, WCHAR (&host)[kUrlPartChars], WCHAR (&path)[kUrlPartChars], WORD& port) {
  host[0] = L'\0';
  path[0] = L'\0';
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof parts;
  parts.dwHostNameLength = static_cast<DWORD>(-1);
  parts.dwUrlPathLength = static_cast<DWORD>(-1);
  if (!url) return FailWithError(ERROR_INVALID_PARAMETER);
  if (!WinHttpCrackUrl(url, 0, 0, &parts)) return false;
  if (parts.dwHostNameLength >= kUrlPartChars || parts.dwUrlPathLength >= kUrlPartChars) {
    return FailWithError(ERROR_WINHTTP_INVALID_URL);
  }
  std::wmemcpy(host, parts.lpszHostName, parts.dwHostNameLength);
  host[parts.dwHostNameLength] = L'\0';
  std::wmemcpy(path, parts.lpszUrlPath, parts.dwUrlPathLength);
  path[parts.dwUrlPathLength] = L'\0';
  port = parts.nPort;
  return true;
}

bool PostBinary(WinHttpConnector& c, LPCWSTR path, LPCWSTR verb, const BYTE* data, DWORD size, int& status,
                BYTE* reply, DWORD replyCapacity, DWORD& replyCount) {
  c.m_nPort = INTERNET_DEFAULT_HTTPS_PORT;
  auto sendBody = [data, size](HINTERNET request) {
    return WinHttpSendRequest(request, WINHTTP_NO_ADDITIONAL_HEADERS, 0, const_cast<BYTE*>(data), size, size, 0) != FALSE;
  };
  RequestHandles h;
  // The platform's bound is the sign-in replies'; the buffer's own, smaller one is checked as the
  // reply is read.
  if (!Exchange(h, c, path, verb, true, kPacketTimeoutMs, kSessionReplyLimit, sendBody, status)) return false;
  replyCount = 0;
  std::string raw;
  if (!ReadReplyBody(h.request, raw, replyCapacity)) return false;
  std::memcpy(reply, raw.data(), raw.size());
  replyCount = static_cast<DWORD>(raw.size());
  return true;
}

bool SendRequestW(LPCWSTR body, int& status, WinHttpConnector& c, LPCWSTR path, LPCWSTR verb, bool secure,
                  DWORD timeoutMs, CStringW& reply) {
  std::string raw;
  if (!SendText(body, status, c, path, verb, secure, timeoutMs, kServerReplyLimit, raw)) return false;
  if (!raw.empty()) reply = CStringW(UnescapeUnicode(platform::GbkToWide(raw)));
  return true;
}

bool SendRequestBytes(LPCWSTR body, int& status, WinHttpConnector& c, LPCWSTR path, LPCWSTR verb, bool secure,
                      DWORD timeoutMs, std::size_t replyLimit, std::string& reply) {
  std::string raw;
  if (!SendText(body, status, c, path, verb, secure, timeoutMs, replyLimit, raw)) return false;
  if (!raw.empty()) reply = std::move(raw);
  return true;
}

bool SendRequestA(LPCWSTR body, int& status, WinHttpConnector& c, LPCWSTR path, LPCWSTR verb, bool secure,
                  DWORD timeoutMs, std::size_t replyLimit, CStringA& reply) {
  std::string raw;
  if (!SendText(body, status, c, path, verb, secure, timeoutMs, replyLimit, raw)) return false;
  if (!raw.empty()) reply = CStringA(platform::Utf8ToGbk(raw));
  return true;
}
