/*
 * Plays the two servers of an account login for tests. The packet service answers an init packet
 * with an init text and an encrypted session key; a login packet must then name that init text and
 * use that key for its fields and its digest. A good login returns an encrypted ticket, which the
 * JSON service trades for a session id. The handlers and the methods that tests call share
 * accounts, keys, sessions and forced replies under one lock.
 */
#include "support/FakeAccountPlatform.h"

// The DES_* routines are deprecated in OpenSSL 3 but remain its DES block interface.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>
#include <openssl/des.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <sstream>

namespace testsupport {

namespace {

constexpr char kTicketPrefix[] = "8D86E0CC-3E73-4d40-B849-55E6E63F9A08=";
constexpr int kInitOk = 20180;
constexpr int kInitFailed = 20181;
constexpr int kLoginOk = 20050;
constexpr int kBadUser = 20042;
constexpr int kCheckCodeWrong = 11007;
constexpr int kClockWrong = 11009;

// Low byte first: C9 32 reads as 0x32C9, 13001. Past the end it gives 0, so a packet too short for
// a command is refused as an unknown one.
std::uint16_t Word(const std::string& b, std::size_t at) {
  if (at + 2 > b.size()) return 0;
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}

// Has no bounds check: callers test the packet's length first.
std::uint32_t Dword(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

void PutWord(std::string& b, std::uint16_t v) {
  b += static_cast<char>(v & 0xFF);
  b += static_cast<char>(v >> 8);
}

// The reply: 2 bytes, status, 4 bytes, 8 bytes of init text, N and the cipher, M and the picture.
std::string PacketReply(int status, const std::string& initText, const std::string& cipherHex,
                        const std::string* picture) {
  std::string b(2, '\0');
  PutWord(b, static_cast<std::uint16_t>(status));
  b.append(4, '\0');
  // Cutting or filling the text to 8 bytes keeps the cipher's length at offset 16 (2 + 2 + 4 + 8).
  std::string text = initText.substr(0, 8);
  text.resize(8, '\0');
  b += text;
  PutWord(b, static_cast<std::uint16_t>(cipherHex.size()));
  b += cipherHex;
  // Without a picture not even its length is written, so a bare refusal is 18 bytes.
  if (picture) {
    PutWord(b, static_cast<std::uint16_t>(picture->size()));
    b += *picture;
  }
  return b;
}

// The first 8 bytes of the key, filled up with zeros, serve as both the DES key and the first
// chaining block. The unchecked call is needed because text keys seldom have the parity bits that
// the checked one demands.
struct DesSchedule {
  DES_key_schedule schedule;
  unsigned char iv[8] = {};
  explicit DesSchedule(const std::string& key) {
    DES_cblock block = {};
    std::memcpy(block, key.data(), std::min<std::size_t>(key.size(), 8));
    DES_set_key_unchecked(&block, &schedule);
    std::memcpy(iv, block, 8);
  }
};

bool TimeIsNow(std::uint32_t time) {
  // With the 3 seconds added, times from 57 s behind to 63 s ahead of this clock pass. The sums
  // are 64-bit, so the packet's 32-bit time cannot wrap.
  const long long now = static_cast<long long>(std::time(nullptr)) + 3;
  return time + 60LL >= now && time <= now + 60LL;
}

}  // namespace

// CBC built from the single-block routine: each plain block is XORed with the cipher block before
// it.
std::string FakeDesEncrypt(const std::string& plain, const std::string& key) {
  DesSchedule des(key);
  std::string padded = plain;
  // The padding is 1 to 8 bytes, each holding the count: 5 bytes gain three 03, and 8 bytes gain a
  // whole block of 08, so decrypting can tell padding from text.
  const std::size_t pad = 8 - plain.size() % 8;
  padded.append(pad, static_cast<char>(pad));
  std::string out;
  unsigned char chain[8];
  std::memcpy(chain, des.iv, 8);
  for (std::size_t at = 0; at < padded.size(); at += 8) {
    DES_cblock in;
    DES_cblock result;
    for (int i = 0; i < 8; ++i) in[i] = static_cast<unsigned char>(padded[at + static_cast<std::size_t>(i)]) ^ chain[i];
    DES_ecb_encrypt(&in, &result, &des.schedule, DES_ENCRYPT);
    std::memcpy(chain, result, 8);
    out.append(reinterpret_cast<const char*>(result), 8);
  }
  return out;
}

// Reverses FakeDesEncrypt. A bad length or bad padding, the usual sign of a wrong key, gives an
// empty string, which looks the same as an empty plain text.
std::string FakeDesDecrypt(const std::string& cipher, const std::string& key) {
  // Also ensures there is a last byte to read as the padding count.
  if (cipher.empty() || cipher.size() % 8 != 0) return {};
  DesSchedule des(key);
  std::string out;
  unsigned char chain[8];
  std::memcpy(chain, des.iv, 8);
  for (std::size_t at = 0; at < cipher.size(); at += 8) {
    DES_cblock in;
    DES_cblock result;
    std::memcpy(in, cipher.data() + at, 8);
    DES_ecb_encrypt(&in, &result, &des.schedule, DES_DECRYPT);
    for (int i = 0; i < 8; ++i) out += static_cast<char>(result[i] ^ chain[i]);
    std::memcpy(chain, in, 8);
  }
  const auto pad = static_cast<unsigned char>(out.back());
  // A count over 8 could exceed the text's length and wrap the subtraction below.
  if (pad < 1 || pad > 8) return {};
  for (std::size_t i = out.size() - pad; i < out.size(); ++i) {
    if (static_cast<unsigned char>(out[i]) != pad) return {};
  }
  out.resize(out.size() - pad);
  return out;
}

// The digits are lower case, and the packet digests are compared with them letter for letter.
std::string FakeMd5Hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr);
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < size; ++i) {
    hex += kDigits[digest[i] >> 4];
    hex += kDigits[digest[i] & 15];
  }
  return hex;
}

std::string FakeHex(const std::string& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (unsigned char b : bytes) {
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  return hex;
}

// Takes both letter cases; an odd length or a character that is no hex digit voids the whole text,
// which FakeDesDecrypt then also answers with an empty string.
std::string FakeUnhex(const std::string& hex) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  if (hex.size() % 2 != 0) return {};
  std::string out;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = digit(hex[i]);
    const int lo = digit(hex[i + 1]);
    if (hi < 0 || lo < 0) return {};
    out += static_cast<char>(hi * 16 + lo);
  }
  return out;
}

// The servers are created first, because the two ConnectTo objects need their ports to lead the
// fake host names to them.
FakeAccountPlatform::FakeAccountPlatform(FakeAccountKeys keys)
    : keys_(std::move(keys)),
      registration_(std::make_unique<FakeHttpServer>(FakeHttpServer::Tls::On)),
      account_(std::make_unique<FakeHttpServer>(FakeHttpServer::Tls::On)) {
  registration_->SetHandler([this](const RecordedRequest& r) { return OnPacket(r); });
  account_->SetHandler([this](const RecordedRequest& r) { return OnAccount(r); });
  connect_ = std::make_unique<ConnectTo>("reg.fake.test", 443, registration_->Port());
  accountConnect_ = std::make_unique<ConnectTo>("acct.fake.test", 443, account_->Port());
}

// The handlers use this object's lock and maps, so both servers are stopped before any member is
// destroyed.
FakeAccountPlatform::~FakeAccountPlatform() {
  registration_->Stop();
  account_->Stop();
}

void FakeAccountPlatform::AddAccount(const std::string& user, const std::string& password, int uid) {
  std::lock_guard guard(lock_);
  accounts_[user] = {password, uid};
}

// From now on init replies carry the picture and logins must send the code, until a login
// succeeds.
void FakeAccountPlatform::RequireCheckCode(std::string picture, std::string code) {
  std::lock_guard guard(lock_);
  picture_ = std::move(picture);
  checkCode_ = std::move(code);
}

// Holds for one init packet; a malformed packet does not use it up.
void FakeAccountPlatform::ForceInitStatus(int status) {
  std::lock_guard guard(lock_);
  initStatus_ = status;
}

// Holds for one login packet that is well formed and names a known init text, even if its digest
// is wrong.
void FakeAccountPlatform::ForceLoginStatus(int status) {
  std::lock_guard guard(lock_);
  loginStatus_ = status;
}

// The next request to the packet service gets exactly these bytes, whatever its method or path,
// and is not listed in Packets().
void FakeAccountPlatform::ReplyRawNext(std::string bytes) {
  std::lock_guard guard(lock_);
  rawNext_ = std::move(bytes);
}

// An empty key brings back the numbered ones.
void FakeAccountPlatform::SetSessionKey(std::string key) {
  std::lock_guard guard(lock_);
  fixedSessionKey_ = std::move(key);
}

// The ticket follows from the uid alone, so OnAccount can compute it again instead of storing
// those it gave out.
std::string FakeAccountPlatform::TicketFor(int uid) { return kTicketPrefix + std::to_string(uid) + "&k=fake"; }

std::string FakeAccountPlatform::SessionIdFor(int uid) { return "KS" + std::to_string(uid); }

bool FakeAccountPlatform::IsSession(const std::string& sid, int uid) const {
  std::lock_guard guard(lock_);
  const auto it = sessions_.find(sid);
  return it != sessions_.end() && it->second == uid;
}

std::optional<int> FakeAccountPlatform::SessionUser(const std::string& sid) const {
  std::lock_guard guard(lock_);
  const auto it = sessions_.find(sid);
  if (it == sessions_.end()) return std::nullopt;
  return it->second;
}

void FakeAccountPlatform::EndSession(const std::string& sid) {
  std::lock_guard guard(lock_);
  sessions_.erase(sid);
}

void FakeAccountPlatform::AddSession(const std::string& sid, int uid) {
  std::lock_guard guard(lock_);
  sessions_[sid] = uid;
}

std::optional<int> FakeAccountPlatform::FindAccount(const std::string& user, const std::string& password) const {
  std::lock_guard guard(lock_);
  const auto it = accounts_.find(user);
  if (it == accounts_.end() || it->second.password != password) return std::nullopt;
  return it->second.uid;
}

std::wstring FakeAccountPlatform::RegistrationUrl() const { return L"https://reg.fake.test"; }

std::wstring FakeAccountPlatform::AccountUrl() const { return L"http://acct.fake.test"; }

// Returns a copy, so a test can look through it while the server goes on recording.
std::vector<SeenPacket> FakeAccountPlatform::Packets() const {
  std::lock_guard guard(lock_);
  return packets_;
}

FakeReply FakeAccountPlatform::OnPacket(const RecordedRequest& request) {
  // Held for the whole reply: InitReply and LoginReply rely on it and take no lock themselves.
  std::lock_guard guard(lock_);
  FakeReply reply;
  reply.contentType = "application/octet-stream";
  if (rawNext_) {
    reply.body = std::move(*rawNext_);
    rawNext_.reset();
    return reply;
  }
  if (request.method != "POST" || request.target != "/Packet/Default.ashx") return MakeReply(404);
  const std::uint16_t command = Word(request.body, 0);
  // Every other command goes to LoginReply, which refuses those it does not know.
  reply.body = command == 13001 ? InitReply(request.body) : LoginReply(request.body);
  return reply;
}

std::string FakeAccountPlatform::InitReply(const std::string& packet) {
  SeenPacket seen;
  seen.size = packet.size();
  seen.command = Word(packet, 0);
  // The 49 bytes are command 2, time 4, zeros 8, product 2, a byte of 1, and 32 digest digits from
  // offset 17.
  if (packet.size() != 49 || packet[16] != 1 || Word(packet, 14) != keys_.productId ||
      packet.substr(6, 8) != std::string(8, '\0')) {
    packets_.push_back(seen);
    return PacketReply(kInitFailed, "", "", nullptr);
  }
  seen.time = Dword(packet, 2);
  // The digest covers decimal text, not packet bytes: time 1000 and product 7 give "13001" "1000"
  // "7" "1", then the init key.
  const std::string check = "13001" + std::to_string(seen.time) + std::to_string(keys_.productId) + "1" + keys_.initKey;
  seen.checkOk = packet.substr(17, 32) == FakeMd5Hex(check);
  packets_.push_back(seen);
  // A forced status goes ahead of the digest and clock checks, but the packet is already recorded.
  if (initStatus_) {
    const int status = *initStatus_;
    initStatus_.reset();
    return PacketReply(status, "", "", nullptr);
  }
  if (!seen.checkOk) return PacketReply(kInitFailed, "", "", nullptr);
  if (!TimeIsNow(seen.time)) return PacketReply(kClockWrong, "", "", nullptr);
  ++inits_;
  char initText[16];  // "IT" and six digits; room for any int keeps the compiler's length check quiet
  std::snprintf(initText, sizeof initText, "IT%06d", inits_);
  // Only accepted inits count, so the first gets IT000001 and sk100001.
  const std::string key = fixedSessionKey_.empty() ? "sk" + std::to_string(100000 + inits_) : fixedSessionKey_;
  // A login does not remove the entry, so one init text can serve several attempts.
  sessionKeys_[initText] = key;
  return PacketReply(kInitOk, initText, FakeHex(FakeDesEncrypt(key, keys_.initKey)),
                     picture_ ? &*picture_ : nullptr);
}

std::string FakeAccountPlatform::LoginReply(const std::string& packet) {
  SeenPacket seen;
  seen.size = packet.size();
  seen.command = Word(packet, 0);
  // Records whatever has been parsed so far. Not for use once the packet is recorded further down,
  // or it would be listed twice.
  auto refuse = [&](int status) {
    packets_.push_back(seen);
    return PacketReply(status, "", "", nullptr);
  };
  // The least length is 19 bytes of head, three empty fields of 2 bytes each and 32 of digest: 57.
  if (packet.size() < 57 || packet.size() > 1024 || (seen.command != 13002 && seen.command != 13004)) {
    return refuse(kInitFailed);
  }
  seen.time = Dword(packet, 2);
  seen.initText = packet.substr(6, 8);
  // Drops the zero filling, as sessionKeys_ is keyed by the bare text.
  seen.initText.resize(std::strlen(seen.initText.c_str()));
  // Three length-prefixed fields from offset 19, each inside the packet.
  std::string fields[3];
  std::size_t at = 19;
  for (std::string& field : fields) {
    // A length cut off by the packet's end reads as 0, and the next test still refuses it. A first
    // field of 16 bytes puts the second at 37.
    const std::size_t length = Word(packet, at);
    if (at + 2 + length > packet.size()) return refuse(kInitFailed);
    field = packet.substr(at + 2, length);
    at += 2 + length;
  }
  // Exactly the digest must remain after the fields, neither short nor with bytes to spare.
  if (at + 32 != packet.size() || packet[16] != 1 || Word(packet, 14) != keys_.productId || Word(packet, 17) != 0) {
    return refuse(kInitFailed);
  }
  const auto keyIt = sessionKeys_.find(seen.initText);
  if (keyIt == sessionKeys_.end()) return refuse(kInitFailed);
  const std::string& key = keyIt->second;
  // The fields enter the digest as sent, still encrypted hex; the session key at the end is not in
  // the packet itself.
  const std::string check = std::to_string(seen.command) + std::to_string(seen.time) + seen.initText +
                            std::to_string(keys_.productId) + "1" + fields[0] + fields[1] + fields[2] + key;
  seen.checkOk = packet.substr(at, 32) == FakeMd5Hex(check);
  // Decrypted before any verdict, so a test can see what was sent even in a login that is then
  // refused.
  seen.user = FakeDesDecrypt(FakeUnhex(fields[0]), key);
  seen.passwordDigest = FakeDesDecrypt(FakeUnhex(fields[1]), key);
  seen.checkCode = FakeDesDecrypt(FakeUnhex(fields[2]), key);
  packets_.push_back(seen);
  if (loginStatus_) {
    const int status = *loginStatus_;
    loginStatus_.reset();
    return PacketReply(status, "", "", nullptr);
  }
  if (!seen.checkOk) return PacketReply(kInitFailed, "", "", nullptr);
  if (!TimeIsNow(seen.time)) return PacketReply(kClockWrong, "", "", nullptr);
  // Comes before the account check, so a wrong code is reported even when the password is wrong
  // too.
  if (picture_ && seen.checkCode != checkCode_) return PacketReply(kCheckCodeWrong, "", "", nullptr);
  const auto account = accounts_.find(seen.user);
  // The packet carries no password, only the digest of password and salt, so the same digest is
  // made here. An unknown user and a wrong password get the same status.
  if (account == accounts_.end() ||
      seen.passwordDigest != FakeMd5Hex(account->second.password + keys_.passwordSalt)) {
    return PacketReply(kBadUser, "", "", nullptr);
  }
  // A success ends the check code: later inits send no picture and later logins need no code.
  picture_.reset();
  return PacketReply(kLoginOk, "", FakeHex(FakeDesEncrypt(TicketFor(account->second.uid), key)), nullptr);
}

FakeReply FakeAccountPlatform::OnAccount(const RecordedRequest& request) {
  const std::string expected = "/login/cookie?appid=" + keys_.appId;
  if (request.method != "POST" || request.target != expected) return MakeReply(404, R"({"msg":"no such service"})");
  Json::Value body;
  std::string errors;
  std::istringstream in(request.body);
  Json::CharReaderBuilder builder;
  // The order matters: members can be looked up only in an object. A missing member reads as null
  // and fails its comparison.
  if (!Json::parseFromStream(builder, in, &body, &errors) || !body.isObject() || body["appid"] != 4 ||
      body["blowfish"] != "" || !body["cookie"].isString()) {
    return MakeReply(400, R"({"msg":"bad request"})");
  }
  const std::string cookie = body["cookie"].asString();
  std::lock_guard guard(lock_);
  for (const auto& [user, account] : accounts_) {
    // Each account's ticket is made afresh and compared. Trading the same ticket again gives the
    // same session id, and revives it if it was ended.
    if (cookie == TicketFor(account.uid)) {
      const std::string sid = SessionIdFor(account.uid);
      sessions_[sid] = account.uid;
      FakeReply reply = MakeReply(200, "{\"sid\":\"" + sid + "\",\"uid\":\"" + std::to_string(account.uid) + "\"}");
      reply.contentType = "application/json";
      return reply;
    }
  }
  return MakeReply(401, R"({"msg":"ticket refused"})");
}

}  // namespace testsupport
