#pragma once
// A fake account platform on loopback: the registration endpoint (HTTPS, reached as
// reg.fake.test:443) that really decrypts and checks the init and login packets with a DES-CBC and
// MD5 of its own, and the account service (plain HTTP) that turns login tickets into sessions.
// The fake program server asks it whether a session id belongs to a user.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "support/FakeHttpServer.h"
#include "support/TestCertificates.h"

namespace testsupport {

struct FakeAccountKeys {
  std::string initKey = "Kt7pQ2xZ";
  std::string passwordSalt = "\xA3\xAC\xA1\xA3KetraSolen1";  // "，。KetraSolen1" in GBK
  std::uint16_t productId = 301;
  std::string appId = "4b7e1a90c3";
};

// One packet as the endpoint read it.
struct SeenPacket {
  std::uint16_t command = 0;
  std::uint32_t time = 0;
  bool checkOk = false;  // the MD5 check matched
  std::string initText;  // login packets: bytes 6..13 up to the first zero
  std::string user;      // login packets: the decrypted fields
  std::string passwordDigest;
  std::string checkCode;
  std::size_t size = 0;
};

class FakeAccountPlatform {
 public:
  explicit FakeAccountPlatform(FakeAccountKeys keys = {});
  ~FakeAccountPlatform();

  // An account (user and password in GBK) with its user id.
  void AddAccount(const std::string& user, const std::string& password, int uid);
  // Init replies carry picture until a login packet brings code.
  void RequireCheckCode(std::string picture, std::string code);
  // The next init (or login) reply carries this platform status instead of its own answer.
  void ForceInitStatus(int status);
  void ForceLoginStatus(int status);
  // The next reply of the registration endpoint is exactly these bytes.
  void ReplyRawNext(std::string bytes);
  // Init replies carry this session key (8 characters by default, made per init).
  void SetSessionKey(std::string key);

  // The ticket the platform issues to uid, and the session id the account service gives for it.
  static std::string TicketFor(int uid);
  static std::string SessionIdFor(int uid);
  // True when sid is a session the account service gave to uid (and not ended).
  bool IsSession(const std::string& sid, int uid) const;
  // The user of a session id the account service gave, or nothing.
  std::optional<int> SessionUser(const std::string& sid) const;
  void EndSession(const std::string& sid);
  void AddSession(const std::string& sid, int uid);
  // The user id of an account with this password, or nothing.
  std::optional<int> FindAccount(const std::string& user, const std::string& password) const;

  std::wstring RegistrationUrl() const;  // "https://reg.fake.test" (port 443 leads to the fake)
  // "http://acct.fake.test": the ticket login asks for TLS, so port 443 leads to the fake.
  std::wstring AccountUrl() const;
  const FakeAccountKeys& Keys() const { return keys_; }
  std::vector<SeenPacket> Packets() const;
  FakeHttpServer& Registration() { return *registration_; }
  FakeHttpServer& AccountService() { return *account_; }

 private:
  FakeReply OnPacket(const RecordedRequest& request);
  FakeReply OnAccount(const RecordedRequest& request);
  std::string InitReply(const std::string& packet);
  std::string LoginReply(const std::string& packet);

  FakeAccountKeys keys_;
  TrustTestCa trust_;
  std::unique_ptr<FakeHttpServer> registration_;
  std::unique_ptr<FakeHttpServer> account_;
  std::unique_ptr<ConnectTo> connect_;
  std::unique_ptr<ConnectTo> accountConnect_;

  mutable std::mutex lock_;
  struct Account {
    std::string password;
    int uid;
  };
  std::map<std::string, Account> accounts_;
  std::map<std::string, std::string> sessionKeys_;  // init text -> session key
  std::map<std::string, int> sessions_;             // session id -> uid
  std::vector<SeenPacket> packets_;
  std::optional<std::string> picture_;
  std::string checkCode_;
  std::optional<int> initStatus_;
  std::optional<int> loginStatus_;
  std::optional<std::string> rawNext_;
  std::string fixedSessionKey_;
  int inits_ = 0;
};

// DES-CBC with PKCS #5 padding, the key text as key and initial vector, over single-block DES
// of OpenSSL: the fake's own implementation, independent of the program's.
std::string FakeDesEncrypt(const std::string& plain, const std::string& key);
// Empty when the cipher is not a multiple of 8 or its padding is wrong.
std::string FakeDesDecrypt(const std::string& cipher, const std::string& key);
std::string FakeMd5Hex(const std::string& text);
std::string FakeHex(const std::string& bytes);  // uppercase pairs
std::string FakeUnhex(const std::string& hex);  // empty on a character that is no hex digit

}  // namespace testsupport
