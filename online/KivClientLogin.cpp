// The account login: the init and login exchanges with the registration endpoint, the ticket
// login with its fallback, the verification with the program's server, and the logout.
#include <json/value.h>

#include <climits>
#include <ctime>

#include "core/JsonWriter.h"
#include "online/CheckCodePicture.h"
#include "online/DesCbc.h"
#include "online/KivClient.h"
#include "online/KivErrorCodes.h"
#include "online/LoginPackets.h"
#include "online/MD5Checksum.h"
#include "online/ReplyLimits.h"
#include "platform/base/CodePage.h"

namespace kivclient {

namespace {

// The fixed text before the user id in a login ticket: "<text>=<uid>&...".
constexpr std::string_view kTicketUidPrefix = "8D86E0CC-3E73-4d40-B849-55E6E63F9A08=";
constexpr std::size_t kDigestChars = 32;

DWORD PacketTime() { return static_cast<DWORD>(std::time(nullptr) + 3); }

// A user id text: 1 to 10 decimal digits and no more than INT_MAX. Anything else (a sign, blanks,
// letters) is no user id.
bool ParseUserId(std::string_view text, int& out) {
  if (text.empty() || text.size() > 10) return false;
  long long value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
    value = value * 10 + (ch - '0');
  }
  if (value > INT_MAX) return false;
  out = static_cast<int>(value);
  return true;
}

// The user id that a ticket carries after its fixed text, when it has one.
bool TicketUserId(std::string_view ticket, int& out) {
  if (ticket.substr(0, kTicketUidPrefix.size()) != kTicketUidPrefix) return false;
  std::string_view rest = ticket.substr(kTicketUidPrefix.size());
  std::size_t digits = 0;
  while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
  return ParseUserId(rest.substr(0, digits), out);
}

std::string HexCipher(std::string_view plain, std::string_view key) { return BytesToHexUpper(DesCbcEncrypt(plain, key)); }

std::wstring JsonBody(const Json::Value& value) { return platform::GbkToWide(WriteJson(value)); }

}  // namespace

bool CKivClient::LogInit(int* checkCodeFlag) {
  Session session = TakeSession();
  const bool ok = RunInit(session, checkCodeFlag);
  std::lock_guard guard(m_lock);
  m_strInitText = session.initText;
  m_strSessionKey = session.sessionKey;
  return ok;
}

bool CKivClient::RunInit(Session& session, int* checkCodeFlag) {
  const AccountSettings settings = Settings();
  const auto packet = BuildInitPacket(PacketTime(), m_wProductId, settings.initKey);
  std::vector<BYTE> received;
  if (!PostPacket(packet.data(), static_cast<DWORD>(packet.size()), received)) return false;
  PacketReply reply;
  if (!ReadPacketReply(received, true, reply)) {
    SetKivError(kKivInitUnknown, KivErrorText(kKivInitUnknown));
    return false;
  }
  if (reply.status != kKivInitOk) {
    const KivError error = InitStatusError(reply.status);
    SetKivError(error.number, error.text);
    return false;
  }
  if (checkCodeFlag) *checkCodeFlag = 0;
  session.initText = reply.initText;
  const std::vector<BYTE> cipher = HexTextToBytes(reply.cipherHex);
  if (cipher.size() % 8 == 0) session.sessionKey = DesCbcDecrypt(settings.initKey, cipher);
  if (reply.picture.empty()) return true;
  // The session key and init text stay for the login that follows with the check code.
  if (SaveCheckCodePicture(reply.picture)) {
    if (checkCodeFlag) *checkCodeFlag = 1;
    SetKivError(kKivCheckCodeSaved, KivErrorText(kKivCheckCodeSaved));
  } else {
    SetKivError(kKivNeedCheckCode, KivErrorText(kKivNeedCheckCode));
  }
  return false;
}

bool CKivClient::Login(const std::wstring& user, const std::wstring& password, const std::wstring& checkCode,
                       bool command, const std::wstring&, int* checkCodeFlag) {
  return Login(platform::WideToGbk(user), platform::WideToGbk(password), platform::WideToGbk(checkCode), command,
               std::string(), checkCodeFlag);
}

bool CKivClient::Login(const std::string& user, const std::string& password, const std::string& checkCode,
                       bool command, const std::string&, int* checkCodeFlag) {
  Session session = TakeSession();
  const bool ok = LoginSequence(session, user, password, checkCode, command, checkCodeFlag);
  PublishSession(session);
  return ok;
}

bool CKivClient::LoginSequence(Session& session, const std::string& user, const std::string& password,
                               const std::string& checkCode, bool command, int* checkCodeFlag) {
  // Refused before any exchange: the packet's buffer cannot hold the fields.
  if (LoginFieldChars(user.size()) + LoginFieldChars(kDigestChars) + LoginFieldChars(checkCode.size()) >
      kLoginFieldRoom) {
    SetKivError(kKivFieldsTooLong, KivErrorText(kKivFieldsTooLong));
    return false;
  }
  // The packet's fields are DES ciphers: without the routines (said on standard error) nothing is sent.
  if (!DesCbcUsable()) {
    SetKivError(kKivLoginUnknown, KivErrorText(kKivLoginUnknown));
    return false;
  }
  if (checkCode.empty() && !RunInit(session, checkCodeFlag)) return false;

  const std::string salted = password + Settings().passwordSalt;
  char digest[kDigestChars + 1];
  Md5HexA(digest, sizeof digest, reinterpret_cast<const BYTE*>(salted.data()), salted.size());
  LoginFields fields;
  fields.user = HexCipher(user, session.sessionKey);
  fields.password = HexCipher(std::string_view(digest, kDigestChars), session.sessionKey);
  fields.checkCode = HexCipher(checkCode, session.sessionKey);
  const WORD commandNumber = command ? kLoginCommandFlagged : kLoginCommand;
  const auto packet =
      BuildLoginPacket(commandNumber, PacketTime(), session.initText, m_wProductId, fields, session.sessionKey);
  if (!packet) {
    SetKivError(kKivFieldsTooLong, KivErrorText(kKivFieldsTooLong));
    return false;
  }
  std::vector<BYTE> received;
  if (!PostPacket(packet->data(), static_cast<DWORD>(packet->size()), received)) return false;
  PacketReply reply;
  if (!ReadPacketReply(received, false, reply)) {
    SetKivError(kKivLoginUnknown, KivErrorText(kKivLoginUnknown));
    return false;
  }
  SetErrno(reply.status);
  if (reply.status != kKivLoginOk) {
    const KivError error = LoginStatusError(reply.status);
    SetKivError(error.number, error.text);
    return false;
  }
  const std::vector<BYTE> cipher = HexTextToBytes(reply.cipherHex);
  const std::string ticket = cipher.size() % 8 == 0 ? DesCbcDecrypt(session.sessionKey, cipher) : std::string();
  if (FinishLogin(session, user, password, ticket)) return true;
  // The session may be half replaced by now: a failed login never leaves the client logged in.
  session.isLogin = false;
  return false;
}

bool CKivClient::FinishLogin(Session& session, const std::string& user, const std::string& password,
                             const std::string& ticket) {
  session.isLogin = true;  // the program's server takes "/login" only from a logged-in client
  const int timeout = static_cast<int>(Settings().timeoutMs);
  if (!TicketLogin(session, ticket)) {
    SetKivError(kKivTicketFailed, KivErrorText(kKivTicketFailed));
    Json::Value body;
    body["password"] = password;
    body["username"] = user;
    std::string reply;
    // The password goes only over verified TLS: to port 443 of the program's server, which offers
    // HTTPS there or has no fallback login. Never over plain HTTP, whatever broke the ticket login.
    if (!Request(Endpoint::kProgramServer, session, reply, kHttpPost, L"/login", JsonBody(body), true, timeout,
                 kSessionReplyLimit)) {
      // Without a session from either road a verification could only pass on a bare status 200.
      SetKivError(kKivTicketFailed, KivErrorText(kKivTicketFailed));
      return false;
    }
    if (!TakeSessionReply(reply, session)) return false;
  }
  int ticketUid = 0;
  if (TicketUserId(ticket, ticketUid)) session.uid = ticketUid;
  session.uidText = std::to_wstring(session.uid);
  session.ticket = ticket;

  Json::Value verify;
  verify["kivsid"] = platform::WideToGbk(session.kivSid);
  verify["uid"] = platform::WideToGbk(session.uidText);
  std::string reply;
  if (!Request(Endpoint::kProgramServer, session, reply, kHttpPost, L"/loginByKivSid", JsonBody(verify), false,
               timeout, kSessionReplyLimit)) {
    SetKivError(kKivVerifyFailed, KivErrorText(kKivVerifyFailed));
    return false;
  }
  return true;
}

bool CKivClient::LoginByTicket(const std::wstring& unused1, const std::wstring& ticket, const std::wstring& unused2) {
  return LoginByTicket(std::string(), platform::WideToGbk(ticket), std::string());
}

bool CKivClient::LoginByTicket(const std::string&, const std::string& ticket, const std::string&) {
  Session session = TakeSession();
  if (!TicketLogin(session, ticket)) return false;
  PublishSession(session);
  return true;
}

bool CKivClient::TicketLogin(Session& session, const std::string& ticket) {
  Json::Value body;
  body["appid"] = 4;
  body["blowfish"] = "";
  body["cookie"] = ticket;
  std::string reply;
  if (!Request(Endpoint::kAccountService, session, reply, kHttpPost, L"/login/cookie", JsonBody(body), true,
               static_cast<int>(Settings().timeoutMs), kSessionReplyLimit) ||
      !TakeSessionReply(reply, session)) {
    return false;
  }
  session.ticket = ticket;
  return true;
}

bool CKivClient::TakeSessionReply(const std::string& reply, Session& session) const {
  std::string sid;
  std::string uidText;
  int uid = 0;
  if (!GetJsonKeyValue(reply, "sid", sid) || sid.empty()) return false;
  if (!GetJsonKeyValue(reply, "uid", uidText) || !ParseUserId(uidText, uid)) return false;
  session.sid = platform::GbkToWide(sid);
  session.kivSid = session.sid;
  session.uidText = platform::GbkToWide(uidText);
  session.uid = uid;
  session.isLogin = true;
  return true;
}

bool CKivClient::Logout() {
  const Session session = TakeSession();
  if (!session.isLogin) return false;
  std::string reply;
  if (!Request(Endpoint::kProgramServer, session, reply, kHttpPost, L"/logout", L"{\"vercode\":\"1000\"}", true,
               static_cast<int>(Settings().timeoutMs), kSessionReplyLimit)) {
    return false;
  }
  std::lock_guard guard(m_lock);
  m_bIsLogin = false;
  return true;
}

}  // namespace kivclient
