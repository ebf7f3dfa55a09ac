// The account client's three request operations and the post of the login packets.
#include "online/HttpRequests.h"
#include "online/KivClient.h"
#include "online/LoginPackets.h"
#include "platform/base/CodePage.h"
#include "platform/base/LastError.h"

namespace kivclient {

namespace {

constexpr wchar_t kPacketPath[] = L"/Packet/Default.ashx";
constexpr wchar_t kUrlError[] = L"解析URL失败\n";
constexpr wchar_t kServerTimeout[] = L"超时等待，请重新连接";
constexpr wchar_t kTransferFailed[] = L"WINHTTP传输失败";
constexpr wchar_t kUnknownError[] = L"未知错误";

bool IsOneOf(const std::wstring& path, std::initializer_list<const wchar_t*> allowed) {
  for (const wchar_t* p : allowed) {
    if (path == p) return true;
  }
  return false;
}

// The URL split into the parts a connector takes.
struct UrlParts {
  WCHAR host[kUrlPartChars];
  WCHAR path[kUrlPartChars];
  WORD port = 0;
};

}  // namespace

void CKivClient::SetSystemError(DWORD error, const wchar_t* message) {
  SetErrno(static_cast<int>(error));
  SetErrMsg(message);
  std::lock_guard guard(m_lock);
  m_bSystemError = true;
}

void CKivClient::SetKivError(int number, const wchar_t* text) {
  SetErrno(number);
  SetErrMsg(text);
}

bool CKivClient::JudgeReply(int status, const std::wstring& received, std::wstring& reply) {
  SetErrno(status);
  if (status == 200) {
    reply = received;
    return true;
  }
  std::wstring message;
  if (GetJsonKeyValue(received, L"msg", message)) {
    SetErrMsg(message);
  } else {
    SetErrMsg(kUnknownError);
  }
  return false;
}

bool CKivClient::Request(Endpoint endpoint, std::wstring& reply, enmHttpMethod method, const std::wstring& path,
                         const std::wstring& body, bool secure, int timeoutMs) {
  std::lock_guard guard(m_lock);
  std::wstring url;
  switch (endpoint) {
    case Endpoint::kProgramServer: {
      const bool sessionFree = IsOneOf(path, {L"/loginByKivSid", L"/loginByTicket"});
      if (!m_bIsLogin && !sessionFree) return false;
      url = m_strBaseUrl + path;
      if (!sessionFree) url += L"?sid=" + m_strSid;
      break;
    }
    case Endpoint::kAccountService:
      if (!m_bIsLogin && !IsOneOf(path, {L"/login", L"/loginByTicket", L"/login/cookie"})) return false;
      url = m_settings.accountUrl + path + L"?appid=" + m_settings.appId;
      break;
    case Endpoint::kVersionService:
      url = m_settings.versionUrl + path;
      secure = false;
      break;
  }
  UrlParts parts;
  if (!CrackUrl(url.c_str(), parts.host, parts.path, parts.port)) {
    SetSystemError(GetLastError(), kUrlError);
    return false;
  }
  const DWORD timeout = static_cast<DWORD>(timeoutMs);
  if (endpoint == Endpoint::kProgramServer) {
    // One exchange: only the connect inside it is tried twice.
    WinHttpConnector connector(parts.host, parts.port);
    CStringW received;
    int status = 0;
    if (!SendRequestRawW(body.c_str(), status, connector, parts.path, L"POST", secure, timeout, received)) {
      SetSystemError(GetLastError(), kServerTimeout);
      return false;
    }
    return JudgeReply(status, received.str(), reply);
  }
  const wchar_t* verb = method == kHttpGet ? L"GET" : L"POST";
  DWORD error = 0;
  for (int attempt = 0; attempt < m_settings.attempts; ++attempt) {
    WinHttpConnector connector(parts.host, parts.port);
    CStringA received;
    int status = 0;
    if (SendRequestA(body.c_str(), status, connector, parts.path, verb, secure, timeout, received)) {
      return JudgeReply(status, platform::GbkToWide(received.str()), reply);
    }
    error = GetLastError();
  }
  SetSystemError(error, kTransferFailed);
  return false;
}

bool CKivClient::PostPacket(const BYTE* packet, DWORD size, std::vector<BYTE>& received) {
  UrlParts parts;
  const std::wstring url = m_settings.registrationUrl + kPacketPath;
  if (!CrackUrl(url.c_str(), parts.host, parts.path, parts.port)) {
    SetSystemError(GetLastError(), kUrlError);
    return false;
  }
  std::vector<BYTE> buffer(kPacketReplyCapacity, 0);
  DWORD error = 0;
  for (int attempt = 0; attempt < m_settings.attempts; ++attempt) {
    WinHttpConnector connector(parts.host, parts.port);
    int status = 0;  // the HTTP status is not looked at: the platform's status is in the body
    DWORD count = 0;
    if (PostBinary(connector, parts.path, L"POST", packet, size, status, buffer.data(),
                   static_cast<DWORD>(buffer.size()), count)) {
      received.assign(buffer.begin(), buffer.begin() + count);
      return true;
    }
    error = GetLastError();
  }
  SetSystemError(error, kTransferFailed);
  return false;
}

bool CKivClient::DoHttpMethod(std::wstring& reply, enmHttpMethod method, const std::wstring& path,
                              const std::wstring& body, bool secure, int timeoutMs) {
  return Request(Endpoint::kProgramServer, reply, method, path, body, secure, timeoutMs);
}

bool CKivClient::DoHttpKivLoginMethod(std::wstring& reply, enmHttpMethod method, const std::wstring& path,
                                      const std::wstring& body, bool secure, int timeoutMs) {
  return Request(Endpoint::kAccountService, reply, method, path, body, secure, timeoutMs);
}

bool CKivClient::DoHttpVersionMethod(std::wstring& reply, enmHttpMethod method, const std::wstring& path,
                                     const std::wstring& body, bool secure, int timeoutMs) {
  return Request(Endpoint::kVersionService, reply, method, path, body, secure, timeoutMs);
}

bool CKivClient::DoHttpMethod(std::string& reply, enmHttpMethod method, const std::string& path,
                              const std::string& body, bool secure, int timeoutMs) {
  std::lock_guard guard(m_lock);
  if (!m_bIsLogin && path != "/login") return false;
  std::wstring wide;
  if (!DoHttpMethod(wide, method, platform::GbkToWide(path), platform::GbkToWide(body), secure, timeoutMs)) {
    return false;
  }
  reply = platform::WideToGbk(wide);
  return true;
}

bool CKivClient::DoHttpKivLoginMethod(std::string& reply, enmHttpMethod method, const std::string& path,
                                      const std::string& body, bool secure, int timeoutMs) {
  std::lock_guard guard(m_lock);
  if (!m_bIsLogin && path != "/login") return false;
  std::wstring wide;
  if (!DoHttpKivLoginMethod(wide, method, platform::GbkToWide(path), platform::GbkToWide(body), secure,
                            timeoutMs)) {
    return false;
  }
  reply = platform::WideToGbk(wide);
  return true;
}

bool CKivClient::DoHttpVersionMethod(std::string& reply, enmHttpMethod method, const std::string& path,
                                     const std::string& body, bool secure, int timeoutMs) {
  std::wstring wide;
  if (!DoHttpVersionMethod(wide, method, platform::GbkToWide(path), platform::GbkToWide(body), secure, timeoutMs)) {
    return false;
  }
  reply = platform::WideToGbk(wide);
  return true;
}

}  // namespace kivclient
