#pragma once
// The account client: the one road to the maker's services. It signs in to the account platform
// (binary init and login packets, then the account service), keeps the session (session ids, user
// id, ticket), and sends the requests of the program's own server, the account service and the
// version service. Every operation has a wide form and, where it takes or gives text, a narrow
// form in the ANSI code page (GBK).
//
// The client is used from the UI thread and from workers at once: each operation holds the
// client's one lock for its whole run, so a session is never read half-changed and the error
// number and message always belong together.
#include <mutex>
#include <string>
#include <vector>

#include "online/AccountSettings.h"
#include "platform/base/WinTypes.h"

namespace kivclient {

class CKivClient {
 public:
  // 2 is GET; any other value POST (callers pass 1).
  enum enmHttpMethod { kHttpPost = 1, kHttpGet = 2 };

  // A logged-out client of the program's server at baseUrl, with the installation's account
  // settings (config.ini in the program folder).
  explicit CKivClient(const std::wstring& baseUrl);
  explicit CKivClient(const std::string& baseUrl);
  CKivClient(const std::wstring& baseUrl, const AccountSettings& settings);
  CKivClient(const CKivClient& other);
  CKivClient& operator=(const CKivClient& other);
  virtual ~CKivClient();

  // Init exchange with the registration endpoint: true when the session key and init text came
  // without a check-code picture. checkCodeFlag becomes 0 on a successful init reply, then 1 when
  // its picture was saved (CheckCodePicturePath); otherwise it is not written.
  bool LogInit(int* checkCodeFlag);
  // The whole account login: init (only when checkCode is empty), login packet, ticket login with
  // the "/login" fallback, verification. unused is not read. A user name or check code too long
  // for the packet is refused (kKivFieldsTooLong) before anything is sent. A login that fails
  // after the login packet was accepted leaves the client logged out.
  bool Login(const std::wstring& user, const std::wstring& password, const std::wstring& checkCode, bool command,
             const std::wstring& unused, int* checkCodeFlag);
  bool Login(const std::string& user, const std::string& password, const std::string& checkCode, bool command,
             const std::string& unused, int* checkCodeFlag);
  // Turns a ticket into an account-service session. The session changes only when the reply holds
  // both a text "sid" and a text "uid" of decimal digits; otherwise false and nothing changes.
  bool LoginByTicket(const std::wstring& unused1, const std::wstring& ticket, const std::wstring& unused2);
  bool LoginByTicket(const std::string& unused1, const std::string& ticket, const std::string& unused2);
  // False without a request while logged out; success logs the client out.
  bool Logout();

  // A request to the program's server (always POST): base URL, path and, but for "/loginByKivSid"
  // and "/loginByTicket", "?sid=" and the session id; while logged out only those two paths are
  // sent. True with the reply of a status 200; the reply's escapes are left for the JSON reader
  // (ParseReplyJson). The narrow form also refuses, while logged out, every path but "/login".
  bool DoHttpMethod(std::wstring& reply, enmHttpMethod method, const std::wstring& path, const std::wstring& body,
                    bool secure, int timeoutMs);
  bool DoHttpMethod(std::string& reply, enmHttpMethod method, const std::string& path, const std::string& body,
                    bool secure, int timeoutMs);
  // A request to the account service (address, path, "?appid=" and the application id); while
  // logged out only "/login", "/loginByTicket" and "/login/cookie". Tried up to the settings'
  // attempts. The narrow form refuses, while logged out, every path but "/login".
  bool DoHttpKivLoginMethod(std::wstring& reply, enmHttpMethod method, const std::wstring& path,
                            const std::wstring& body, bool secure, int timeoutMs);
  bool DoHttpKivLoginMethod(std::string& reply, enmHttpMethod method, const std::string& path,
                            const std::string& body, bool secure, int timeoutMs);
  // A request to the version service, always plain HTTP, with no login rule; attempts as above.
  bool DoHttpVersionMethod(std::wstring& reply, enmHttpMethod method, const std::wstring& path,
                           const std::wstring& body, bool secure, int timeoutMs);
  bool DoHttpVersionMethod(std::string& reply, enmHttpMethod method, const std::string& path,
                           const std::string& body, bool secure, int timeoutMs);

  // False, nothing changed, for the empty text.
  bool SetSid(const std::wstring& sid);
  // False, nothing changed, for -1.
  bool SetUid(int uid);
  void SetIsLogin(bool login);

  std::wstring GetSidW() const;
  std::string GetSidA() const;
  std::wstring GetKivSidW() const;
  std::string GetKivSidA() const;
  int GetUid() const;
  std::wstring GetUidStrW() const;
  std::string GetUidStrA() const;
  int GetErrno() const;
  // True when the last error number is the system's (the server was not reached: no connection,
  // a time-out, a bad address) rather than a status or error of a server.
  bool ErrnoIsSystemError() const;
  std::wstring GetErrMsgW() const;
  std::string GetErrMsgA() const;
  bool IsLogin() const;
  // The login ticket in the ANSI code page.
  std::string GetTicketA() const;
  AccountSettings Settings() const;

  // The string member key at the top of a JSON text: true with value set; false (value as it
  // was) for empty text or key, text that is not JSON, or a member that is missing or no string.
  bool GetJsonKeyValue(const std::wstring& json, const std::wstring& key, std::wstring& value) const;
  bool GetJsonKeyValue(const std::string& json, const std::string& key, std::string& value) const;

  // Public as the exported class has them; other threads read them through the getters.
  int m_nErrno = 0;
  int m_nUid = 0;
  bool m_bIsLogin = false;

 protected:
  void Init(const std::wstring& baseUrl);
  // False, nothing changed, for -1.
  bool SetErrno(int number);
  // False, nothing changed, for the empty text.
  bool SetErrMsg(const std::wstring& message);

 private:
  // One exchange with the program's server, the account service or the version service.
  enum class Endpoint { kProgramServer, kAccountService, kVersionService };
  bool Request(Endpoint endpoint, std::wstring& reply, enmHttpMethod method, const std::wstring& path,
               const std::wstring& body, bool secure, int timeoutMs);
  // Sets the error number to the status and, but for 200, the message from the reply.
  bool JudgeReply(int status, const std::wstring& received, std::wstring& reply);
  // Posts a packet to the registration endpoint with the settings' attempts; false with the error
  // set. received holds the reply bytes.
  bool PostPacket(const BYTE* packet, DWORD size, std::vector<BYTE>& received);
  void SetSystemError(DWORD error, const wchar_t* message);
  void SetKivError(int number, const wchar_t* text);
  bool LoginSequence(const std::string& user, const std::string& password, const std::string& checkCode,
                     bool command, int* checkCodeFlag);
  bool FinishLogin(const std::string& user, const std::string& password, const std::string& ticket);
  void CopyFrom(const CKivClient& other);

  std::string m_strTicket;
  std::wstring m_strKivSid;
  std::wstring m_strSid;
  std::wstring m_strUid;
  std::wstring m_strErrMsg;
  bool m_bSystemError = false;
  std::wstring m_strBaseUrl;
  WORD m_wProductId = 0;
  std::string m_strInitText;
  std::string m_strSessionKey;
  AccountSettings m_settings;
  mutable std::recursive_mutex m_lock;
};

}  // namespace kivclient

using kivclient::CKivClient;
