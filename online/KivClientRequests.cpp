// The account client's three request operations and the post of the login packets.
#include <new>

#include "online/HttpRequests.h"
#include "online/KivClient.h"
#include "online/LoginPackets.h"
#include "online/ReplyLimits.h"
#include "platform/base/CodePage.h"
#include "platform/base/LastError.h"

namespace kivclient {

namespace {

constexpr wchar_t kPacketPath[] = L"/Packet/Default.ashx";
constexpr wchar_t kUrlError[] = L"解析URL失败\n";
// Reported for whatever fails an exchange with the program's server, not for time-outs alone; the
// other services' failures and the packet posts use the text below.
constexpr wchar_t kServerTimeout[] = L"超时等待，请重新连接";
constexpr wchar_t kTransferFailed[] = L"WINHTTP传输失败";
constexpr wchar_t kUnknownError[] = L"未知错误";

// Compares the whole path, case included: "/login/" or "/login?x=1" does not match "/login".
bool IsOneOf(const std::wstring& path, std::initializer_list<const wchar_t*> allowed) {
  for (const wchar_t* p : allowed) {
    if (path == p) return true;
  }
  return false;
}

// The URL split into the parts a connector takes.
struct UrlParts {
  // Host and path stay unset until CrackUrl fills them; both users return before reading them when
  // it fails.
  WCHAR host[kUrlPartChars];
  WCHAR path[kUrlPartChars];
  WORD port = 0;
};

}  // namespace

void CKivClient::SetSystemError(DWORD error, const wchar_t* message) {
  // The order matters: SetErrno clears the system flag, so the flag is raised last. Both setters
  // lock for themselves, so the guard may only be taken after them.
  SetErrno(static_cast<int>(error));
  SetErrMsg(message);
  std::lock_guard guard(m_lock);
  m_bSystemError = true;
}

void CKivClient::SetKivError(int number, const wchar_t* text) {
  SetErrno(number);
  SetErrMsg(text);
}

// Only status 200 is a success, and it leaves 200 as the error number. For anything else reply
// stays untouched: a 500 with {"msg":"busy"} sets number 500 and message "busy" and returns false.
bool CKivClient::JudgeReply(int status, std::string received, std::string& reply) {
  SetErrno(status);
  if (status == 200) {
    reply = std::move(received);
    return true;
  }
  std::string message;
  if (GetJsonKeyValue(received, "msg", message)) {
    SetErrMsg(platform::GbkToWide(message));
  } else {
    SetErrMsg(kUnknownError);
  }
  return false;
}

// Judges the login rule by the session passed in, not by the members. That lets a login in
// progress send requests from its unpublished copy, while other threads still see the old state.
bool CKivClient::Request(Endpoint endpoint, const Session& session, std::string& reply, enmHttpMethod method,
                         const std::wstring& path, const std::wstring& body, bool secure, int timeoutMs,
                         std::size_t replyLimit, int* status) {
  // Cleared before any early return, so a refused or failed request reports 0 and not a value from
  // an earlier call.
  if (status) *status = 0;
  std::wstring baseUrl;
  AccountSettings settings;
  {
    // The block ends the lock before the exchange. Holding it longer would make getters wait for
    // the network and would deadlock in the error setters.
    std::lock_guard guard(m_lock);
    baseUrl = m_strBaseUrl;
    settings = m_settings;
  }
  std::wstring url;
  switch (endpoint) {
    case Endpoint::kProgramServer: {
      const bool sessionFree = IsOneOf(path, {L"/loginByKivSid", L"/loginByTicket"});
      // A refusal by the login rule sends nothing and leaves the error number and message as they
      // were.
      if (!session.isLogin && !sessionFree) return false;
      url = baseUrl + path;
      if (!sessionFree) url += L"?sid=" + session.sid;
      break;
    }
    case Endpoint::kAccountService:
      if (!session.isLogin && !IsOneOf(path, {L"/login", L"/loginByTicket", L"/login/cookie"})) return false;
      url = settings.accountUrl + path + L"?appid=" + settings.appId;
      break;
    case Endpoint::kVersionService:
      url = settings.versionUrl + path;
      // Overrides the caller's choice, so asking for a secure version request has no effect.
      secure = false;
      break;
  }
  try {
    return SendAndJudge(endpoint, url, settings.attempts, reply, method, body, secure, timeoutMs, replyLimit, status);
  } catch (const std::bad_alloc&) {
    // A reply within its bound that still does not fit in memory is a failed request.
    SetSystemError(ERROR_NOT_ENOUGH_MEMORY, endpoint == Endpoint::kProgramServer ? kServerTimeout : kTransferFailed);
    return false;
  }
}

bool CKivClient::SendAndJudge(Endpoint endpoint, const std::wstring& url, int attempts, std::string& reply,
                              enmHttpMethod method, const std::wstring& body, bool secure, int timeoutMs,
                              std::size_t replyLimit, int* status) {
  UrlParts parts;
  if (!CrackUrl(url.c_str(), parts.host, parts.path, parts.port)) {
    SetSystemError(GetLastError(), kUrlError);
    return false;
  }
  const DWORD timeout = static_cast<DWORD>(timeoutMs);
  if (endpoint == Endpoint::kProgramServer) {
    // One exchange: only the connect inside it is tried twice.
    WinHttpConnector connector(parts.host, parts.port);
    std::string received;
    int code = 0;
    if (!SendRequestBytes(body.c_str(), code, connector, parts.path, L"POST", secure, timeout, replyLimit, received)) {
      // The system error is fetched before anything else runs, since a later system call could
      // replace it.
      SetSystemError(GetLastError(), kServerTimeout);
      return false;
    }
    // Stored before the judgement, so the caller learns a 404 even though the request returns
    // false.
    if (status) *status = code;
    return JudgeReply(code, std::move(received), reply);
  }
  const wchar_t* verb = method == kHttpGet ? L"GET" : L"POST";
  DWORD error = 0;
  // Only a failed transfer is tried again. Any HTTP answer ends the loop, so a 500 is judged at
  // once and not repeated. With three attempts, two broken transfers followed by a 200 still
  // succeed. Each attempt gets a fresh connector.
  for (int attempt = 0; attempt < attempts; ++attempt) {
    WinHttpConnector connector(parts.host, parts.port);
    CStringA received;
    int code = 0;
    if (SendRequestA(body.c_str(), code, connector, parts.path, verb, secure, timeout, replyLimit, received)) {
      if (status) *status = code;
      return JudgeReply(code, received.str(), reply);
    }
    // Saved inside the loop, because the connector is destroyed at the end of each pass and its
    // cleanup could change the thread's last error.
    error = GetLastError();
  }
  SetSystemError(error, kTransferFailed);
  return false;
}

bool CKivClient::RequestWide(Endpoint endpoint, std::wstring& reply, enmHttpMethod method, const std::wstring& path,
                             const std::wstring& body, bool secure, int timeoutMs) {
  std::string narrow;
  // The wide forms have no limit parameter, so the endpoint picks the bound. The caller's reply is
  // written only on success.
  const std::size_t limit = endpoint == Endpoint::kProgramServer ? kServerReplyLimit : kSessionReplyLimit;
  if (!Request(endpoint, TakeSession(), narrow, method, path, body, secure, timeoutMs, limit)) return false;
  reply = platform::GbkToWide(narrow);
  return true;
}

// Sends the caller's finished packet unchanged on each attempt, including the time built into it.
// True means only that the transfer worked; the caller reads the platform's verdict from the
// bytes.
bool CKivClient::PostPacket(const BYTE* packet, DWORD size, std::vector<BYTE>& received) {
  const AccountSettings settings = Settings();
  UrlParts parts;
  const std::wstring url = settings.registrationUrl + kPacketPath;
  if (!CrackUrl(url.c_str(), parts.host, parts.path, parts.port)) {
    SetSystemError(GetLastError(), kUrlError);
    return false;
  }
  std::vector<BYTE> buffer(kPacketReplyCapacity, 0);
  DWORD error = 0;
  for (int attempt = 0; attempt < settings.attempts; ++attempt) {
    WinHttpConnector connector(parts.host, parts.port);
    int status = 0;  // the HTTP status is not looked at: the platform's status is in the body
    DWORD count = 0;
    if (PostBinary(connector, parts.path, L"POST", packet, size, status, buffer.data(),
                   static_cast<DWORD>(buffer.size()), count)) {
      // Cut to the bytes that arrived, so the packet reader never sees the zero padding of the
      // fixed-size buffer.
      received.assign(buffer.begin(), buffer.begin() + count);
      return true;
    }
    error = GetLastError();
  }
  SetSystemError(error, kTransferFailed);
  return false;
}

// Leaves the login rule to Request, so "/loginByKivSid" and "/loginByTicket" go out even while
// logged out. The method is passed along, but the program-server branch always posts.
bool CKivClient::DoHttpMethod(std::wstring& reply, enmHttpMethod method, const std::wstring& path,
                              const std::wstring& body, bool secure, int timeoutMs) {
  return RequestWide(Endpoint::kProgramServer, reply, method, path, body, secure, timeoutMs);
}

bool CKivClient::DoHttpKivLoginMethod(std::wstring& reply, enmHttpMethod method, const std::wstring& path,
                                      const std::wstring& body, bool secure, int timeoutMs) {
  return RequestWide(Endpoint::kAccountService, reply, method, path, body, secure, timeoutMs);
}

bool CKivClient::DoHttpVersionMethod(std::wstring& reply, enmHttpMethod method, const std::wstring& path,
                                     const std::wstring& body, bool secure, int timeoutMs) {
  return RequestWide(Endpoint::kVersionService, reply, method, path, body, secure, timeoutMs);
}

bool CKivClient::DoHttpMethod(std::string& reply, enmHttpMethod, const std::string& path, const std::string& body,
                              bool secure, int timeoutMs) {
  return PostToServer(reply, path, body, secure, timeoutMs, kServerReplyLimit);
}

bool CKivClient::PostToServer(std::string& reply, const std::string& path, const std::string& body, bool secure,
                              int timeoutMs, std::size_t replyLimit, int* status) {
  // Needed here as well as in Request, because the login check below can return before Request is
  // reached.
  if (status) *status = 0;
  // This check comes on top of the one in Request, which judges the session copy taken afterwards;
  // a path has to pass both.
  if (!IsLogin() && path != "/login") return false;
  return Request(Endpoint::kProgramServer, TakeSession(), reply, kHttpPost, platform::GbkToWide(path),
                 platform::GbkToWide(body), secure, timeoutMs, replyLimit, status);
}

bool CKivClient::DoHttpKivLoginMethod(std::string& reply, enmHttpMethod method, const std::string& path,
                                      const std::string& body, bool secure, int timeoutMs) {
  // Stricter than the wide form: while logged out, "/loginByTicket" and "/login/cookie" are
  // refused here. The ticket login is not affected, as it calls Request directly.
  if (!IsLogin() && path != "/login") return false;
  return Request(Endpoint::kAccountService, TakeSession(), reply, method, platform::GbkToWide(path),
                 platform::GbkToWide(body), secure, timeoutMs, kSessionReplyLimit);
}

bool CKivClient::DoHttpVersionMethod(std::string& reply, enmHttpMethod method, const std::string& path,
                                     const std::string& body, bool secure, int timeoutMs) {
  // The session is passed only because Request takes one; for the version service it is neither
  // checked nor put into the URL.
  return Request(Endpoint::kVersionService, TakeSession(), reply, method, platform::GbkToWide(path),
                 platform::GbkToWide(body), secure, timeoutMs, kSessionReplyLimit);
}

}  // namespace kivclient
