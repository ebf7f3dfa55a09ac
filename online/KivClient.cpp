/*
 * Keeps the client's state behind one mutex and serves it as copies. An exchange takes the session
 * through TakeSession and works on that copy unlocked; a login hands its result back through
 * PublishSession in one step. Narrow getters of wide texts convert what the wide getter returned,
 * so the conversion runs after the lock is released. The mutex is not recursive: code that holds
 * it must not call a getter, a setter or another method that locks.
 */
#include "online/KivClient.h"

#include "online/ReplyJson.h"
#include "platform/base/CodePage.h"

namespace kivclient {

CKivClient::CKivClient(const std::wstring& baseUrl) : CKivClient(baseUrl, ReadInstalledAccountSettings()) {}

CKivClient::CKivClient(const std::string& baseUrl) : CKivClient(platform::GbkToWide(baseUrl)) {}

// The product id comes from the parameter, not from m_settings: m_wProductId is declared earlier
// in the class, so it is initialised while m_settings is not yet constructed.
CKivClient::CKivClient(const std::wstring& baseUrl, const AccountSettings& settings)
    : m_wProductId(settings.productId), m_settings(settings) {
  Init(baseUrl);
}

// Only other's lock is needed, since no other thread can reach the new object yet. The mutex is
// not copied; each client has its own.
CKivClient::CKivClient(const CKivClient& other) {
  std::lock_guard guard(other.m_lock);
  CopyFrom(other);
}

CKivClient& CKivClient::operator=(const CKivClient& other) {
  // Self-assignment has to be skipped, because the line below would lock the same mutex twice. For
  // two clients, scoped_lock takes both without deadlock even when another thread assigns them the
  // other way round.
  if (this != &other) {
    std::scoped_lock both(m_lock, other.m_lock);
    CopyFrom(other);
  }
  return *this;
}

CKivClient::~CKivClient() = default;

// Every data member except the lock must be listed here. One left out would keep its default in a
// copy-constructed client and its old value in an assigned one.
void CKivClient::CopyFrom(const CKivClient& other) {
  m_strTicket = other.m_strTicket;
  m_strKivSid = other.m_strKivSid;
  m_strSid = other.m_strSid;
  m_nUid = other.m_nUid;
  m_strUid = other.m_strUid;
  m_nErrno = other.m_nErrno;
  m_strErrMsg = other.m_strErrMsg;
  m_bSystemError = other.m_bSystemError;
  m_strBaseUrl = other.m_strBaseUrl;
  m_bIsLogin = other.m_bIsLogin;
  m_wProductId = other.m_wProductId;
  m_strInitText = other.m_strInitText;
  m_strSessionKey = other.m_strSessionKey;
  m_settings = other.m_settings;
}

void CKivClient::Init(const std::wstring& baseUrl) {
  std::lock_guard guard(m_lock);
  m_strBaseUrl = baseUrl;
  m_strSid.clear();
  m_strUid.clear();
  m_strErrMsg.clear();
  m_nUid = 0;
  m_nErrno = 0;
  m_bIsLogin = false;
}

// All fields are read under one lock, so the copy cannot pair the sid of one login with the uid of
// another.
CKivClient::Session CKivClient::TakeSession() const {
  std::lock_guard guard(m_lock);
  Session s;
  s.ticket = m_strTicket;
  s.kivSid = m_strKivSid;
  s.sid = m_strSid;
  s.uidText = m_strUid;
  s.uid = m_nUid;
  s.isLogin = m_bIsLogin;
  s.initText = m_strInitText;
  s.sessionKey = m_strSessionKey;
  return s;
}

// Login calls this after a failure too: that is how the logged-out state, and the init text and
// key kept for a check code, reach the members.
void CKivClient::PublishSession(const Session& s) {
  std::lock_guard guard(m_lock);
  m_strTicket = s.ticket;
  m_strKivSid = s.kivSid;
  m_strSid = s.sid;
  m_strUid = s.uidText;
  m_nUid = s.uid;
  m_bIsLogin = s.isLogin;
  m_strInitText = s.initText;
  m_strSessionKey = s.sessionKey;
}

bool CKivClient::SetSid(const std::wstring& sid) {
  if (sid.empty()) return false;
  std::lock_guard guard(m_lock);
  m_strSid = sid;
  return true;
}

bool CKivClient::SetUid(int uid) {
  if (uid == -1) return false;
  std::lock_guard guard(m_lock);
  m_nUid = uid;
  return true;
}

void CKivClient::SetIsLogin(bool login) {
  std::lock_guard guard(m_lock);
  m_bIsLogin = login;
}

bool CKivClient::SetErrno(int number) {
  if (number == -1) return false;
  std::lock_guard guard(m_lock);
  m_nErrno = number;
  // A plain number counts as a server's or the client's own, so SetSystemError has to raise this
  // flag again after calling here.
  m_bSystemError = false;
  return true;
}

bool CKivClient::SetErrMsg(const std::wstring& message) {
  if (message.empty()) return false;
  std::lock_guard guard(m_lock);
  m_strErrMsg = message;
  return true;
}

std::wstring CKivClient::GetSidW() const {
  std::lock_guard guard(m_lock);
  return m_strSid;
}

std::string CKivClient::GetSidA() const { return platform::WideToGbk(GetSidW()); }

std::wstring CKivClient::GetKivSidW() const {
  std::lock_guard guard(m_lock);
  return m_strKivSid;
}

std::string CKivClient::GetKivSidA() const { return platform::WideToGbk(GetKivSidW()); }

int CKivClient::GetUid() const {
  std::lock_guard guard(m_lock);
  return m_nUid;
}

std::wstring CKivClient::GetUidStrW() const {
  std::lock_guard guard(m_lock);
  return m_strUid;
}

std::string CKivClient::GetUidStrA() const { return platform::WideToGbk(GetUidStrW()); }

int CKivClient::GetErrno() const {
  std::lock_guard guard(m_lock);
  return m_nErrno;
}

bool CKivClient::ErrnoIsSystemError() const {
  std::lock_guard guard(m_lock);
  return m_bSystemError;
}

std::wstring CKivClient::GetErrMsgW() const {
  std::lock_guard guard(m_lock);
  return m_strErrMsg;
}

std::string CKivClient::GetErrMsgA() const { return platform::WideToGbk(GetErrMsgW()); }

bool CKivClient::IsLogin() const {
  std::lock_guard guard(m_lock);
  return m_bIsLogin;
}

std::string CKivClient::GetTicketA() const {
  std::lock_guard guard(m_lock);
  return m_strTicket;
}

AccountSettings CKivClient::Settings() const {
  std::lock_guard guard(m_lock);
  return m_settings;
}

namespace {

// The string member key of a parsed top-level object.
bool StringMember(const Json::Value& root, const std::string& key, std::string& value) {
  // JsonCpp allows find only on an object or null, so a top-level array or bare text is refused
  // first.
  if (!root.isObject()) return false;
  const Json::Value* member = root.find(key.data(), key.data() + key.size());
  // A member of another type is refused, not converted: {"uid":"12"} yields 12 as text, {"uid":12}
  // yields false.
  if (member == nullptr || !member->isString()) return false;
  value = member->asString();
  return true;
}

}  // namespace

bool CKivClient::GetJsonKeyValue(const std::string& json, const std::string& key, std::string& value) const {
  Json::Value root;
  if (json.empty() || key.empty() || !ParseReplyJsonA(json, root)) return false;
  return StringMember(root, key, value);
}

bool CKivClient::GetJsonKeyValue(const std::wstring& json, const std::wstring& key, std::wstring& value) const {
  Json::Value root;
  std::string narrow;
  if (json.empty() || key.empty() || !ParseReplyJson(json, root)) return false;
  // The parsed tree is searched with a GBK key and its text is read as GBK, hence both
  // conversions. The caller's value is written only after every check has passed.
  if (!StringMember(root, platform::WideToGbk(key), narrow)) return false;
  value = platform::GbkToWide(narrow);
  return true;
}

}  // namespace kivclient
