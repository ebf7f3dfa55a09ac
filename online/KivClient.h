#pragma once
// The account client: the one road to the maker's services. It signs in to the account platform
// (binary init and login packets, then the account service), keeps the session (session ids, user
// id, ticket), and sends the requests of the program's own server, the account service and the
// version service. Every operation has a wide form and, where it takes or gives text, a narrow
// form in the ANSI code page (GBK).
//
// The client is used from the UI thread and from workers at once. Its lock guards the members
// only and is never held across network input or output: a request works on a copy of the session
// taken when it starts, a login builds its session on a copy and publishes it when it ends, so a
// getter never waits for an exchange and never sees a session half-changed.
#include <cstddef>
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
  // the "/login" fallback (over HTTPS to port 443 of the program's server only: a password never
  // travels in clear), verification. unused is not read. A user name or check code too long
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
  // A reply longer than kServerReplyLimit fails the request as it arrives.
  bool DoHttpMethod(std::wstring& reply, enmHttpMethod method, const std::wstring& path, const std::wstring& body,
                    bool secure, int timeoutMs);
  bool DoHttpMethod(std::string& reply, enmHttpMethod method, const std::string& path, const std::string& body,
                    bool secure, int timeoutMs);
  // The narrow DoHttpMethod for a reply of at most replyLimit bytes (see ReplyLimits.h), the reply
  // in GBK as it came; status, when given, receives this exchange's HTTP status (0 when none came),
  // which other threads' requests cannot overwrite as they do the error number.
  bool PostToServer(std::string& reply, const std::string& path, const std::string& body, bool secure, int timeoutMs,
                    std::size_t replyLimit, int* status = nullptr);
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
  // The session as one exchange or one login sees it: copied from the members when it starts,
  // published back (a login) when it ends.
  struct Session {
    std::string ticket;
    std::wstring kivSid;
    std::wstring sid;
    std::wstring uidText;
    int uid = 0;
    bool isLogin = false;
    std::string initText;
    std::string sessionKey;
  };
  Session TakeSession() const;
  void PublishSession(const Session& session);

  // One exchange with the program's server, the account service or the version service, for the
  // given session; no lock is held while it runs. The reply is GBK text of at most replyLimit
  // bytes; a reply that does not fit in memory fails the request.
  enum class Endpoint { kProgramServer, kAccountService, kVersionService };
  bool Request(Endpoint endpoint, const Session& session, std::string& reply, enmHttpMethod method,
               const std::wstring& path, const std::wstring& body, bool secure, int timeoutMs, std::size_t replyLimit,
               int* status = nullptr);
  // Request for the published session with the endpoint's usual bound, the reply widened.
  bool RequestWide(Endpoint endpoint, std::wstring& reply, enmHttpMethod method, const std::wstring& path,
                   const std::wstring& body, bool secure, int timeoutMs);
  // The exchange itself (the account and version services' with their attempts), judged.
  bool SendAndJudge(Endpoint endpoint, const std::wstring& url, int attempts, std::string& reply,
                    enmHttpMethod method, const std::wstring& body, bool secure, int timeoutMs,
                    std::size_t replyLimit, int* status);
  // Sets the error number to the status and, but for 200, the message from the reply.
  bool JudgeReply(int status, std::string received, std::string& reply);
  // Posts a packet to the registration endpoint with the settings' attempts; false with the error
  // set. received holds the reply bytes.
  bool PostPacket(const BYTE* packet, DWORD size, std::vector<BYTE>& received);
  void SetSystemError(DWORD error, const wchar_t* message);
  void SetKivError(int number, const wchar_t* text);
  // The steps of a login, on the session being built.
  bool RunInit(Session& session, int* checkCodeFlag);
  bool LoginSequence(Session& session, const std::string& user, const std::string& password,
                     const std::string& checkCode, bool command, int* checkCodeFlag);
  bool FinishLogin(Session& session, const std::string& user, const std::string& password, const std::string& ticket);
  bool TicketLogin(Session& session, const std::string& ticket);
  // Takes the text members "sid" and "uid" (decimal digits) of a sign-in reply into the session
  // and marks it logged in; false, the session untouched, without both.
  bool TakeSessionReply(const std::string& reply, Session& session) const;
  // Copies every member; the caller holds other's lock.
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
  mutable std::mutex m_lock;
};

}  // namespace kivclient

using kivclient::CKivClient;
