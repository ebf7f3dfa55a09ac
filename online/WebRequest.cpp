/*
 * Carries out one WinHTTP exchange: SendWebRequest splits the URL, opens session, connection and
 * request in that order, sets options and headers, sends the body, then reads the status and the
 * bounded reply. The first step that fails ends the call with false. Status and reply are gathered
 * in locals and handed over together at the end.
 */
#include "online/WebRequest.h"

#include <algorithm>
#include <cwctype>

#include "online/HttpRequests.h"
#include "online/HttpSteps.h"

namespace {

// Closes the session on every way out, keeping the thread's last error.
struct SessionHandle {
  HINTERNET handle = nullptr;
  SessionHandle() = default;
  SessionHandle(const SessionHandle&) = delete;
  SessionHandle& operator=(const SessionHandle&) = delete;
  ~SessionHandle() {
    // WinHttpCloseHandle may change the last error, so it is saved first; the caller can still
    // read why a step failed.
    const DWORD error = GetLastError();
    if (handle) WinHttpCloseHandle(handle);
    SetLastError(error);
  }
};

bool IsSecureUrl(const std::wstring& url) {
  const std::wstring scheme = L"https://";
  if (url.size() < scheme.size()) return false;
  for (std::size_t i = 0; i < scheme.size(); ++i) {
    if (std::towlower(static_cast<wint_t>(url[i])) != static_cast<wint_t>(scheme[i])) return false;
  }
  return true;
}

}  // namespace

bool SendWebRequest(const WebRequest& r, int& status, std::string& reply) {
  WCHAR host[kUrlPartChars];
  WCHAR path[kUrlPartChars];
  WORD port = 0;
  if (!CrackUrl(r.url.c_str(), host, path, port)) return false;
  // Declared before h because locals are destroyed in reverse order: the session has to outlast
  // the handles opened from it.
  SessionHandle session;
  session.handle = WinHttpOpen(r.agent.c_str(), WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                               WINHTTP_NO_PROXY_BYPASS, 0);
  if (!session.handle) return false;
  RequestHandles h;
  h.connect = WinHttpConnect(session.handle, host, port, 0);
  if (!h.connect) return false;
  const DWORD flags = WINHTTP_FLAG_ESCAPE_DISABLE_QUERY | (IsSecureUrl(r.url) ? WINHTTP_FLAG_SECURE : 0);
  h.request = WinHttpOpenRequest(h.connect, r.verb.c_str(), path, nullptr, WINHTTP_NO_REFERER,
                                 WINHTTP_DEFAULT_ACCEPT_TYPES, flags);
  if (!h.request) return false;
  for (DWORD option : {WINHTTP_OPTION_CONNECT_TIMEOUT, WINHTTP_OPTION_SEND_TIMEOUT, WINHTTP_OPTION_RECEIVE_TIMEOUT}) {
    DWORD value = r.timeoutMs;
    if (!WinHttpSetOption(h.request, option, &value, sizeof value)) return false;
  }
  for (const std::wstring& header : r.headers) {
    // A length of -1 tells WinHTTP that the header text ends at its NUL.
    if (!WinHttpAddRequestHeaders(h.request, header.c_str(), static_cast<DWORD>(-1), WINHTTP_ADDREQ_FLAG_ADD)) {
      return false;
    }
  }
  DWORD noCookies = WINHTTP_DISABLE_COOKIES;
  WinHttpSetOption(h.request, WINHTTP_OPTION_DISABLE_FEATURE, &noCookies, sizeof noCookies);
  // The option takes a DWORD. Without the clamp a limit of 0x100000000 would be cut to 0;
  // ReadReplyBody still gets the full limit.
  DWORD bound = static_cast<DWORD>(std::min<std::size_t>(r.replyLimit, 0xFFFFFFFFu));
  if (!WinHttpSetOption(h.request, WINHTTP_OPTION_MAX_REPLY_BODY_SIZE, &bound, sizeof bound)) return false;
  const DWORD size = static_cast<DWORD>(r.body.size());
  if (!WinHttpSendRequest(h.request, WINHTTP_NO_ADDITIONAL_HEADERS, 0,
                          size ? const_cast<char*>(r.body.data()) : WINHTTP_NO_REQUEST_DATA, size, size, 0)) {
    return false;
  }
  int code = 0;
  std::string bytes;
  if (!ReceiveStatus(h.request, code) || !ReadReplyBody(h.request, bytes, r.replyLimit)) return false;
  status = code;
  reply = std::move(bytes);
  return true;
}
