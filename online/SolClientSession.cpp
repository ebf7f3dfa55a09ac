// The server client's configuration, sign-in and sign-out, the session's state, and the taking
// over of a session from a JSON ticket.
#include <climits>
#include <cstdio>
#include <vector>

#include "core/IAstroContext.h"
#include "core/JsonWriter.h"
#include "core/commands/JsonFields.h"
#include "online/ReplyJson.h"
#include "online/ReplyLimits.h"
#include "online/ScanFields.h"
#include "online/SolClient.h"
#include "platform/base/CodePage.h"
#include "platform/base/OleDateTime.h"
#include "platform/base/Profile.h"

namespace {

constexpr DWORD kConfigValueChars = 512;
constexpr wchar_t kGuestUser[] = L"guest";
constexpr wchar_t kLocalUser[] = L"parvel";
constexpr wchar_t kConfigError[] = L"读取配置信息失败";
constexpr wchar_t kNoStoredTicket[] = L"登录错误：请重新输入密码！";
constexpr wchar_t kUserInfoError[] = L"返回用户信息错误";

// The default is empty, so a missing key and a key with an empty value both come back as length 0
// and count as not configured. The call cuts off a value that does not fit the buffer with its
// terminator.
bool ReadConfigValue(const std::wstring& file, const wchar_t* key, std::wstring& out) {
  std::vector<wchar_t> buffer(kConfigValueChars);
  const DWORD n = GetPrivateProfileStringW(L"KivClient", key, L"", buffer.data(), kConfigValueChars, file.c_str());
  if (n == 0) return false;
  out.assign(buffer.data(), n);
  return true;
}

// Year, month, day, hour and minute of "%d-%d-%d %d:%d:"; fields the text lacks keep their value.
void ReadServerDate(const std::wstring& text, DateInfo& date) {
  int fields[5];
  const int count = ScanDecimalFields(platform::WideToGbk(text), "d-d-d d:d:", fields);
  // Same order as the fields of the scan pattern. With a count of 3, year, month and day are
  // replaced and hour and minute stay.
  int* targets[] = {&date.year, &date.month, &date.day, &date.hour, &date.minute};
  for (int i = 0; i < count; ++i) *targets[i] = fields[i];
}

constexpr wchar_t kServerUnreachable[] = L"无法连接服务器，请检查网络";

// The error of a failed step as the user reads it: "<prefix><number> <message>\n" for an answer of
// a server; for a server that was not reached, the prefix and what to check, while the system's
// error number goes to standard error.
std::wstring LoginErrorText(const wchar_t* prefix, const CKivClient& client) {
  if (client.ErrnoIsSystemError()) {
    std::fprintf(stderr, "KetraSolenHelp: %s%d %s\n", platform::WideToUtf8(prefix).c_str(), client.GetErrno(),
                 platform::WideToUtf8(client.GetErrMsgW()).c_str());
    return prefix + std::wstring(kServerUnreachable);
  }
  return prefix + std::to_wstring(client.GetErrno()) + L" " + client.GetErrMsgW() + L"\n";
}

// A JSON value read as an unsigned 32-bit integer: a non-negative integer; anything else fails.
bool ReadUnsigned(const Json::Value& value, std::uint32_t& out) {
  if (!value.isUInt()) return false;
  out = value.asUInt();
  return true;
}

}  // namespace

// Reads no configuration and makes no client; MakeKivClient does both on first need. The local
// clock stands in for the server's date until a sign-in brings the real one.
SolClient::SolClient(IAstroContext& context)
    : m_context(context),
      m_strConfigFile(context.GetAppFolder() + L"/config.ini"),
      m_pBase64Table(std::make_unique<Base64Alphabet>()) {
  const COleDateTime now = COleDateTime::GetCurrentTime();
  m_ServerDate = DateInfo(now.GetYear(), now.GetMonth(), now.GetDay(), now.GetHour(), now.GetMinute(), false);
}

SolClient::~SolClient() = default;

// Server, port and url must each have a value, or baseUrl is left unset. The url value follows the
// port directly, so it has to bring its own leading slash.
bool SolClient::ReadServerConfig(const std::wstring& configFile, std::wstring* baseUrl) {
  std::wstring server;
  std::wstring port;
  std::wstring url;
  if (!ReadConfigValue(configFile, L"server", server) || !ReadConfigValue(configFile, L"port", port) ||
      !ReadConfigValue(configFile, L"url", url)) {
    return false;
  }
  if (baseUrl) *baseUrl = L"http://" + server + L":" + port + url;
  return true;
}

// Takes no lock itself: callers hold m_lock, or two threads could each create a client. Once made,
// the client is kept and later edits of the configuration file have no effect on it; after a
// failed read the next call tries again.
bool SolClient::MakeKivClient() {
  if (m_pKivClient) return true;
  std::wstring baseUrl;
  if (!ReadServerConfig(m_strConfigFile, &baseUrl)) return false;
  m_pKivClient = std::make_unique<CKivClient>(baseUrl, ReadAccountSettings(m_strConfigFile));
  return true;
}

// Creates the client when there is none, unlike GetKivClient. Both hand out a raw pointer that is
// used after the lock is released, which relies on m_pKivClient not being replaced while the
// object lives.
CKivClient* SolClient::MadeKivClient() {
  std::lock_guard guard(m_lock);
  return MakeKivClient() ? m_pKivClient.get() : nullptr;
}

CKivClient* SolClient::GetKivClient() {
  std::lock_guard guard(m_lock);
  return m_pKivClient.get();
}

// The lock covers just the copying of the pointer. Without a client the limit is 30000 ms, that is
// 30 seconds.
int SolClient::TimeoutMs() const {
  const CKivClient* kiv = nullptr;
  {
    std::lock_guard guard(m_lock);
    kiv = m_pKivClient.get();
  }
  return kiv ? static_cast<int>(kiv->Settings().timeoutMs) : 30000;
}

// Works in three stages: local decisions under the lock, the server requests without it, then the
// new session state under the lock again. Holding the lock across the requests would block each
// getter until the server answers. Failures return 0 and put a text in error; the session fields
// written at the end keep their former values then.
int SolClient::Login(const std::wstring& user, const std::wstring& password, const std::wstring& checkCode,
                     int accountFlag, std::wstring* error, int* checkCodeFlag, int loginKind) {
  auto fail = [&](const std::wstring& text) {
    if (error) *error = text;
    return 0;
  };
  CKivClient* kiv = nullptr;
  {
    std::lock_guard guard(m_lock);
    if (!MakeKivClient()) return fail(kConfigError);
    kiv = m_pKivClient.get();
    // A guest is signed in locally, without a request; the user number and table name are not
    // touched.
    if (user == kGuestUser) {
      m_strUserName = user;
      m_nLoginState = 1;
      return 1;
    }
    // Returns 1 although nobody is signed in: the name is kept and the state is 0, so callers must
    // ask GetLoginState to tell this from a real sign-in. Since this comes before the stored login
    // is looked up, a sign-in by ticket also needs a password argument that is not empty.
    if (password.empty()) {
      m_strUserName = user;
      m_nLoginState = 0;
      return 1;
    }
    if (user == kLocalUser) m_nUserFlag = 0;
  }

  std::wstring storedUser;
  std::wstring storedPassword;
  std::wstring storedTicket;
  std::wstring storedFourth;
  // The result selects the way in: true signs in with the stored ticket and ignores the password
  // and check code passed here, false uses those.
  const bool remember = m_context.GetLoginInfo(&storedUser, &storedPassword, &storedTicket, &storedFourth);
  bool signedIn = false;
  if (remember) {
    if (storedTicket.empty()) return fail(kNoStoredTicket);
    signedIn = kiv->LoginByTicket(storedFourth, storedTicket, std::wstring());
  } else {
    signedIn = kiv->Login(user, password, checkCode, accountFlag != 0, storedFourth, checkCodeFlag);
  }
  if (!signedIn) {
    // The saved ticket stays: it may still be good for the next try.
    return fail(LoginErrorText(L"登录错误：", *kiv));
  }
  // Saved as soon as the sign-in succeeds, so the ticket is kept even when the user initialisation
  // below fails.
  m_context.SetLoginTicket(platform::GbkToWide(kiv->GetTicketA()));

  Json::Value body;
  body["username"] = platform::WideToGbk(user);
  body["vercode"] = "301";
  std::string reply;
  if (!kiv->PostToServer(reply, "userinit", WriteJson(body), false, TimeoutMs(), kSessionReplyLimit)) {
    return fail(LoginErrorText(L"用户初始化错误：", *kiv));
  }
  Json::Value info;
  if (!ParseReplyJsonA(reply, info)) return fail(kUserInfoError);
  JsonReadError shape;
  const std::string tableName = ReadJsonText(JsonMember(info, "stbname", &shape), &shape);
  const std::string sysDate = ReadJsonText(JsonMember(info, "sysdate", &shape), &shape);
  // The last point of failure: past it the session fields are filled together, so readers do not
  // meet the new name with the old table name.
  if (shape.failed) return fail(kUserInfoError);

  const int uid = kiv->GetUid();
  std::lock_guard guard(m_lock);
  m_strUserTabName = platform::GbkToWide(tableName);
  m_strSysDate = platform::GbkToWide(sysDate);
  ReadServerDate(m_strSysDate, m_ServerDate);
  m_nUserId = uid;
  m_strUserName = user;
  m_nLoginState = 1;
  m_nLoginType = loginKind;
  return 1;
}

// Takes the session from the ticket's own fields instead of asking the server to sign in. The lock
// is held throughout, as MakeKivClient requires, and the fields change after the complete ticket
// was read.
int SolClient::LoginByJson(const std::wstring& ticket) {
  std::lock_guard guard(m_lock);
  if (!MakeKivClient()) return 0;
  Json::Value root;
  if (!ParseReplyJson(ticket, root) || !root.isObject()) return 0;
  JsonReadError shape;
  const std::string tableName = ReadJsonText(JsonMember(root, "UserTabName", &shape), &shape);
  const std::string userName = ReadJsonText(JsonMember(root, "User", &shape), &shape);
  const std::string sysDate = ReadJsonText(JsonMember(root, "sysDate", &shape), &shape);
  const std::string sid = ReadJsonText(JsonMember(root, "sid", &shape), &shape);
  std::uint32_t uid = 0;
  const Json::Value& uidValue = JsonMember(root, "uid", &shape);
  // A null uid is accepted and leaves 0, while a negative number or a text makes the ticket fail.
  if (!uidValue.isNull() && !ReadUnsigned(uidValue, uid)) return 0;
  if (shape.failed) return 0;

  m_strUserTabName = platform::GbkToWide(tableName);
  m_strUserName = platform::GbkToWide(userName);
  m_nUserId = static_cast<int>(uid);
  m_strSysDate = platform::GbkToWide(sysDate);
  // The largest unsigned value is withheld from the client, which keeps its former number, while
  // m_nUserId has already become -1 through the cast.
  if (uid != UINT32_MAX) m_pKivClient->SetUid(static_cast<int>(uid));
  m_pKivClient->SetSid(platform::GbkToWide(sid));
  m_pKivClient->SetIsLogin(true);
  ReadServerDate(m_strSysDate, m_ServerDate);
  m_nLoginState = 1;
  return 1;
}

// A guest has no server session to end, so this succeeds without a request. For others the
// client's Logout runs after the lock is released, and without a client the result is 0.
int SolClient::Logout() {
  CKivClient* kiv = nullptr;
  {
    std::lock_guard guard(m_lock);
    if (m_strUserName == kGuestUser) return 1;
    kiv = m_pKivClient.get();
  }
  return kiv && kiv->Logout() ? 1 : 0;
}

int SolClient::GetLoginState() {
  std::lock_guard guard(m_lock);
  return m_nLoginState;
}

int SolClient::GetLoginType() {
  std::lock_guard guard(m_lock);
  return m_nLoginType;
}

int SolClient::GetUserFlag() {
  std::lock_guard guard(m_lock);
  return m_nUserFlag;
}

// Guest status hangs on the stored name alone, not on the login state.
bool SolClient::IsGuest() {
  std::lock_guard guard(m_lock);
  return m_strUserName == kGuestUser;
}

// Returns a copy made under the lock, so the caller's text stays valid when another thread signs
// in.
std::wstring SolClient::GetUserName() {
  std::lock_guard guard(m_lock);
  return m_strUserName;
}

int SolClient::GetUid() {
  std::lock_guard guard(m_lock);
  return m_nUserId;
}

std::wstring SolClient::GetUserTabName() {
  std::lock_guard guard(m_lock);
  return m_strUserTabName;
}

int SolClient::SetUserFlag(int flag) {
  std::lock_guard guard(m_lock);
  m_nUserFlag = flag;
  return 1;
}

int SolClient::GetUserValue() {
  std::lock_guard guard(m_lock);
  return m_nUserValue;
}

void SolClient::SetUserValue(int value) {
  std::lock_guard guard(m_lock);
  m_nUserValue = value;
}

// Gives the date stored at construction or by the latest sign-in; it does not advance with the
// clock. A null date is allowed and the result is 1 either way.
int SolClient::GetServerDate(DateInfo* date) {
  std::lock_guard guard(m_lock);
  if (date) *date = DateInfo(m_ServerDate.year, m_ServerDate.month, m_ServerDate.day, m_ServerDate.hour,
                             m_ServerDate.minute, m_ServerDate.isRunYue);
  return 1;
}
