// The account login end to end against the fake account platform (which decrypts and checks every
// packet) and the fake program server: the whole sequence, each platform status, the check-code
// picture, the ticket login and its fallback, the verification, hostile packet replies, logout.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "OnlineFixture.h"
#include "online/CheckCodePicture.h"
#include "online/KivErrorCodes.h"
#include "platform/net/HttpSettings.h"

namespace {

using testsupport::FakeAccountPlatform;
using testsupport::MakeReply;

class AccountLogin : public OnlineTest {
 protected:
  // Fills in the account most tests use. The fourth argument stays false, which makes the login
  // packet command 13002; a test that needs 13004 calls the client directly.
  bool Login(CKivClient& client, const std::string& user = "alice", const std::string& password = "secret",
             const std::string& checkCode = "", int* flag = nullptr) {
    return client.Login(user, password, checkCode, false, std::string(), flag);
  }
};

TEST_F(AccountLogin, PasswordLoginRunsEveryStepWithPacketsThePlatformAccepts) {
  auto client = NewClient();
  // Starts at a value the login does not give, so the 0 expected below proves that the client
  // wrote the flag.
  int flag = -1;
  ASSERT_TRUE(Login(*client, "alice", "secret", "", &flag)) << client->GetErrMsgA();
  EXPECT_EQ(flag, 0);
  EXPECT_TRUE(client->IsLogin());
  EXPECT_EQ(client->GetSidW(), L"KS123456");
  EXPECT_EQ(client->GetKivSidW(), L"KS123456");
  EXPECT_EQ(client->GetUid(), kUid);
  EXPECT_EQ(client->GetUidStrW(), L"123456");
  EXPECT_EQ(client->GetTicketA(), FakeAccountPlatform::TicketFor(kUid));
  EXPECT_EQ(client->GetErrno(), 200);

  const auto packets = platform_->Packets();
  // One packet for the init and one for the login; the indexes below rely on that order.
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(packets[0].command, 13001);
  EXPECT_EQ(packets[0].size, 49u);
  EXPECT_TRUE(packets[0].checkOk);
  EXPECT_EQ(packets[1].command, 13002);
  EXPECT_TRUE(packets[1].checkOk);
  EXPECT_EQ(packets[1].user, "alice");
  EXPECT_EQ(packets[1].passwordDigest, testsupport::FakeMd5Hex("secret" + platform_->Keys().passwordSalt));
  EXPECT_EQ(packets[1].checkCode, "");
  // The sum is 169 bytes. Its 80 is the fixed length of a digested password, so a longer password
  // would leave the size as it is.
  EXPECT_EQ(packets[1].size, 57u + 16u + 80u + 16u);

  const auto verify = server_->Requests("loginByKivSid");
  ASSERT_EQ(verify.size(), 1u);
  EXPECT_EQ(verify[0].target, "/svc//loginByKivSid");  // the base URL ends with "/"
  EXPECT_EQ(verify[0].body, "{\"kivsid\":\"KS123456\",\"uid\":\"123456\"}\n");
  EXPECT_TRUE(server_->Requests("login").empty());

  std::wstring reply;
  // An ordinary request after the login: the session id goes into the query, and the path is
  // joined with one slash where the login steps have two.
  EXPECT_TRUE(client->DoHttpMethod(reply, CKivClient::kHttpPost, L"userinit", L"{}", false, 2000));
  EXPECT_EQ(server_->Requests("userinit").at(0).target, "/svc/userinit?sid=KS123456");
}

TEST_F(AccountLogin, CommandFlagAndGbkUserNameReachThePlatform) {
  platform_->AddAccount("\xD5\xC5\xC8\xFD", "pw", 7);  // 张三
  auto client = NewClient();
  ASSERT_TRUE(client->Login(L"张三", L"pw", L"", true, L"", nullptr)) << client->GetErrMsgA();
  // Packet 0 is the init, so the login is packet 1. The true passed as fourth argument is what
  // turns command 13002 into 13004.
  EXPECT_EQ(platform_->Packets().at(1).command, 13004);
  EXPECT_EQ(platform_->Packets().at(1).user, "\xD5\xC5\xC8\xFD");
  EXPECT_EQ(client->GetUid(), 7);
}

TEST_F(AccountLogin, EachPlatformStatusGivesItsErrorAndNoSession) {
  // The first field picks the exchange that gets the forced status. The client's number can differ
  // from the platform's: 20005 becomes 20182 in the init but stays 20005 in the login, and a login
  // status of 20042 is reported as 20001. The same number can also carry another text, as 11010
  // does for the two exchanges.
  struct Case {
    bool init;
    int status;
    int number;
    const wchar_t* text;
  } cases[] = {
      {true, 11007, 11007, L"校验码不正确"},     {true, 11009, 11009, L"电脑时间不对"},
      {true, 11010, 11010, L"初始化次数太多"},   {true, 20181, 20181, L"初始化失败"},
      {true, 20005, 20182, L"初始化未知错误"},   {false, 11007, 11007, L"校验码不正确"},
      {false, 11009, 11009, L"电脑时间不对"},     {false, 11010, 11010, L"登录次数太多"},
      {false, 20001, 20001, L"无效的用户或密码"}, {false, 20042, 20001, L"无效的用户或密码"},
      {false, 20005, 20005, L"保存密码己过期，请重新输入"}, {false, 20049, 20049, L"登录限制"},
      {false, 20054, 20054, L"验证码不正确"},     {false, 20092, 20092, L"邮箱账号未激活"},
      {false, 20181, 20181, L"初始化失败"},       {false, 20180, 20093, L"未知错误"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.init ? "init " : "login ") << c.status);
    if (c.init) {
      platform_->ForceInitStatus(c.status);
    } else {
      platform_->ForceLoginStatus(c.status);
    }
    // A new client for each case, so that no error or session of the case before can satisfy the
    // checks.
    auto client = NewClient();
    EXPECT_FALSE(Login(*client));
    EXPECT_EQ(client->GetErrno(), c.number);
    EXPECT_EQ(client->GetErrMsgW(), c.text);
    EXPECT_FALSE(client->IsLogin());
  }
  // None of the refusals may get as far as the verification, which needs a session.
  EXPECT_TRUE(server_->Requests("loginByKivSid").empty());
  // A wrong password is the platform's own answer, not a forced one.
  auto client = NewClient();
  EXPECT_FALSE(Login(*client, "alice", "wrong"));
  // The last forced login status, 20180, would have given 20093, so 20001 shows that the platform
  // judged the password itself.
  EXPECT_EQ(client->GetErrno(), 20001);
}

TEST_F(AccountLogin, CheckCodePictureIsKeptPrivatelyAndTheNextLoginSkipsTheInit) {
  const std::string jpeg = "\xFF\xD8\xFF\xE0 picture bytes \x00\x01\xFF\xD9";
  platform_->RequireCheckCode(std::string(jpeg.data(), jpeg.size()), "ab12");
  // A link planted where the picture goes is replaced, not written through.
  const auto planted = temp_.Path() / "planted";
  std::ofstream(planted) << "keep";
  std::filesystem::create_symlink(planted, kivclient::CheckCodeFolder() / "solcap.jpg");
  auto client = NewClient();
  int flag = -1;
  EXPECT_FALSE(Login(*client, "alice", "secret", "", &flag));
  std::ifstream keep(planted);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(keep), {}), "keep");
  // 1 tells the caller that a picture is ready to be shown. The login stops there with 20184,
  // before any login packet is sent.
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(client->GetErrno(), 20184);
  EXPECT_EQ(client->GetErrMsgW(), L"校验码失败");
  const auto path = kivclient::CheckCodePicturePath();
  // The picture lies in a folder of its own directly below the runtime folder. An ASSERT, because
  // the mode checks below mean nothing for another place.
  ASSERT_EQ(path.parent_path().parent_path(), runtime_);
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), jpeg);
  struct stat st {};
  ASSERT_EQ(stat(path.parent_path().c_str(), &st), 0);
  // The mask drops the file type bits of st_mode and leaves the permissions: the folder and the
  // picture are open to their owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // It has to be the same client, since the login packet is built with the key its earlier init
  // brought. The two packets are that init and this login.
  ASSERT_TRUE(Login(*client, "alice", "secret", "ab12", &flag)) << client->GetErrMsgA();
  const auto packets = platform_->Packets();
  ASSERT_EQ(packets.size(), 2u);  // no second init
  EXPECT_EQ(packets[1].checkCode, "ab12");
}

TEST_F(AccountLogin, CheckCodeFolderThatIsALinkIsNotUsed) {
  const auto elsewhere = temp_.Path() / "elsewhere";
  std::filesystem::create_directories(elsewhere);
  // The link takes the name of the picture's folder before the client can make it, and points to a
  // folder that must stay empty.
  std::filesystem::create_directory_symlink(elsewhere, runtime_ / "almanac-checkcode");
  platform_->RequireCheckCode("JPEG", "x");
  auto client = NewClient();
  int flag = -1;
  EXPECT_FALSE(Login(*client, "alice", "secret", "", &flag));
  // Without a stored picture there is nothing to show, so the flag is 0 and the error 20183, where
  // a kept picture gives 1 and 20184.
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(client->GetErrno(), 20183);
  EXPECT_EQ(client->GetErrMsgW(), L"需要校验码");
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
}

TEST_F(AccountLogin, RefusedTicketFallsBackToThePasswordLogin) {
  // The account service turns the ticket down, which leaves the password login at the program
  // server as the other way to a session.
  platform_->AccountService().SetHandler([](const auto&) { return MakeReply(401, R"({"msg":"no"})"); });
  auto client = NewClient();
  ASSERT_TRUE(Login(*client)) << client->GetErrMsgA();
  // The number and the text part ways here: the number ends at 200 for the login that worked,
  // while the text still tells of the refused ticket.
  EXPECT_EQ(client->GetErrno(), 200);
  EXPECT_EQ(client->GetErrMsgW(), L"登录票据失败");  // set on the way, kept
  EXPECT_EQ(client->GetSidW(), L"KS123456");
  EXPECT_EQ(client->GetUid(), kUid);
  const auto fallback = server_->Requests("login");
  ASSERT_EQ(fallback.size(), 1u);
  // The session id in the query is empty because no session exists yet at this step.
  EXPECT_EQ(fallback[0].target, "/svc//login?sid=");
  EXPECT_EQ(fallback[0].body, "{\"password\":\"secret\",\"username\":\"alice\"}\n");
  // It went over TLS to port 443 of the program's server, not to its plain port.
  EXPECT_EQ(server_->Tls().Requests().size(), 1u);
  EXPECT_EQ(server_->Tls().LastRequest().body, fallback[0].body);
  // A session from the fallback goes through the same verification as one from a ticket.
  EXPECT_EQ(server_->Requests("loginByKivSid").size(), 1u);
}

TEST_F(AccountLogin, WithoutHttpsOnTheProgramServerThePasswordIsNeverSent) {
  platform_->AccountService().SetHandler([](const auto&) { return MakeReply(401, R"({"msg":"no"})"); });
  const struct {
    const char* what;
    std::string connectTo;  // where a connection to port 443 of the server goes
  } cases[] = {
      {"nothing listens on 443", "127.0.0.1:443:127.0.0.1:" + std::to_string(testsupport::RefusedPort())},
      {"443 speaks plain HTTP", "127.0.0.1:443:127.0.0.1:" + std::to_string(server_->Port())},
  };
  // The connection table outlives a client, so it is put back after the loop. The loop uses EXPECT
  // and not ASSERT, which would return from the test before that and leave later tests with the
  // changed route.
  const std::vector<std::string> saved = platform::net::ConnectToForTesting();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> entries = {c.connectTo};  // the first entry for a host and port counts
    // The saved entries stay behind the new one, so the other hosts are still routed to the fakes.
    entries.insert(entries.end(), saved.begin(), saved.end());
    platform::net::SetConnectToForTesting(entries);
    auto client = NewClient();
    EXPECT_FALSE(Login(*client));
    EXPECT_EQ(client->GetErrno(), 20094);
    EXPECT_EQ(client->GetErrMsgW(), L"登录票据失败");
    EXPECT_FALSE(client->IsLogin());
  }
  platform::net::SetConnectToForTesting(saved);
  // Both listeners are searched because the second case leads port 443 to the plain one, where a
  // password sent without TLS would turn up in a request body.
  for (const auto* side : {&server_->Http(), &server_->Tls()}) {
    for (const auto& request : side->Requests()) EXPECT_EQ(request.body.find("secret"), std::string::npos);
  }
  EXPECT_TRUE(server_->Requests("loginByKivSid").empty());
}

TEST_F(AccountLogin, NoSessionFromEitherRoadIsAFailedLogin) {
  platform_->AccountService().SetHandler([](const auto&) { return MakeReply(401, R"({"msg":"no"})"); });
  // With the ticket refused as well, this closes the second way to a session. The error is then
  // 20094 and there is nothing to verify.
  server_->Override("login", MakeReply(500, R"({"msg":"down"})"));
  auto client = NewClient();
  EXPECT_FALSE(Login(*client));
  EXPECT_EQ(client->GetErrno(), 20094);
  EXPECT_FALSE(client->IsLogin());
  EXPECT_TRUE(server_->Requests("loginByKivSid").empty());
}

TEST_F(AccountLogin, FailedVerificationLeavesTheClientLoggedOut) {
  // The ticket login has already given a session when this refusal comes, so the client must drop
  // it again: IsLogin turns false and the request at the end is refused too.
  server_->Override("loginByKivSid", MakeReply(403, R"({"msg":"refused"})"));
  auto client = NewClient();
  EXPECT_FALSE(Login(*client));
  EXPECT_EQ(client->GetErrno(), 20095);
  EXPECT_EQ(client->GetErrMsgW(), L"登录验证失败");
  EXPECT_FALSE(client->IsLogin());
  std::string reply;
  EXPECT_FALSE(client->DoHttpMethod(reply, CKivClient::kHttpPost, "userinit", "{}", false, 2000));
}

TEST_F(AccountLogin, FieldsTooLongForThePacketAreRefusedBeforeAnyExchange) {
  auto client = NewClient();
  EXPECT_FALSE(Login(*client, std::string(600, 'u')));
  EXPECT_EQ(client->GetErrno(), 20096);
  EXPECT_EQ(client->GetErrMsgW(), L"用户名或校验码过长");
  EXPECT_FALSE(Login(*client, "alice", "secret", std::string(500, 'c')));
  EXPECT_EQ(client->GetErrno(), 20096);
  // Not even an init was sent, so the lengths are checked before the first exchange.
  EXPECT_TRUE(platform_->Packets().empty());
  // A password of any length digests to the same 80 characters.
  EXPECT_FALSE(Login(*client, "alice", std::string(5000, 'p')));
  // 20001 and not 20096: the long password passed the length check and was turned down by the
  // platform as wrong.
  EXPECT_EQ(client->GetErrno(), 20001);
}

TEST_F(AccountLogin, HostileInitRepliesAreRefused) {
  // The byte counts are given because the strings hold zero bytes, at which a plain literal would
  // end. The bytes D4 4E are 20180, low byte first. The length 10 00 promises 16 bytes of cipher
  // where 2 follow, and FF FF promises 65535 of picture where 4 follow. The literal is split
  // before AB because the \x escape would otherwise take A and B as further hex digits.
  struct Case {
    const char* name;
    std::string bytes;
    int number;
  } cases[] = {
      {"empty reply", "", 20182},
      {"cipher length past the end", std::string("\0\0\xD4\x4E\0\0\0\0IT000001\x10\x00" "AB", 20), 20182},
      {"picture length past the end", std::string("\0\0\xD4\x4E\0\0\0\0IT000001\x00\x00\xFF\xFF" "JPEG", 22), 20182},
      {"zero bytes only", std::string(64, '\0'), 20182},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform_->ReplyRawNext(c.bytes);
    auto client = NewClient();
    int flag = -1;
    EXPECT_FALSE(client->LogInit(&flag));
    // A refused init leaves the caller's flag as it was.
    EXPECT_EQ(flag, -1);
    EXPECT_EQ(client->GetErrno(), c.number);
  }
  // Over the receive buffer: refused by the connector on both attempts.
  AccountSettings once = Settings();
  // The raw reply is meant for one exchange; with a single attempt no retry can meet an ordinary
  // reply and succeed.
  once.attempts = 1;
  CKivClient client(server_->BaseUrl(), once);
  platform_->ReplyRawNext(std::string(60001, 'x'));
  EXPECT_FALSE(client.LogInit(nullptr));
  EXPECT_EQ(client.GetErrMsgW(), L"WINHTTP传输失败");
  EXPECT_EQ(client.GetErrno(), 122);
}

TEST_F(AccountLogin, InitWithoutKeyOrPictureGivesAnEmptySessionKey) {
  // Just two zero bytes and the status 20180, low byte first. The reply ends before any key or
  // picture, and that counts as a good init without a check code.
  platform_->ReplyRawNext(std::string("\0\0\xD4\x4E", 4));
  auto client = NewClient();
  int flag = -1;
  EXPECT_TRUE(client->LogInit(&flag));
  EXPECT_EQ(flag, 0);
}

TEST_F(AccountLogin, InitCipherOfAnOddBlockCountKeepsTheSessionKey) {
  auto client = NewClient();
  // This init gives the client the key that the rest of the test depends on.
  ASSERT_TRUE(client->LogInit(nullptr));  // init text IT000001 with its session key
  // Twelve bytes of cipher: not whole blocks, so the key of the first init stays.
  platform_->ReplyRawNext(std::string("\0\0\xD4\x4E\0\0\0\0IT000001\x18\x00", 18) + "0123456789ABCDEF01234567");
  // The length 18 00 is 24, low byte first, and matches the 24 hex digits sent, which stand for
  // the twelve bytes. The reply is well formed, so the init succeeds although its cipher yields no
  // new key.
  ASSERT_TRUE(client->LogInit(nullptr));
  // A login with a check code sends no init: the platform accepts the packet only under that key.
  ASSERT_TRUE(Login(*client, "alice", "secret", "any")) << client->GetErrMsgA();
  // The last packet is the login; had the second init replaced or cleared the key, the platform's
  // check of it would fail.
  EXPECT_TRUE(platform_->Packets().back().checkOk);
}

TEST_F(AccountLogin, TicketLoginTakesOnlyAWholeSession) {
  // A session needs a JSON object with a non-empty text sid and a uid given as text that is a
  // positive number in range. So 77 without quotes is refused, and 99999999999 is too, being
  // beyond a 32-bit int.
  struct Case {
    const char* body;
    bool ok;
  } cases[] = {
      {R"({"sid":"S9","uid":"77"})", true},   {R"({"sid":"S9","uid":77})", false},
      {R"({"sid":"S9","uid":"-5"})", false},  {R"({"sid":"S9"})", false},
      {R"({"sid":5,"uid":"1"})", false},      {R"({"sid":"","uid":"1"})", false},
      {R"([{"sid":"S9","uid":"77"}])", false}, {"not json", false},
      {R"({"sid":"S9","uid":"99999999999"})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    const std::string body = c.body;
    platform_->AccountService().SetHandler([body](const auto&) { return MakeReply(200, body); });
    auto client = NewClient();
    // An id from before shows that a refused ticket overwrites nothing. It also shows that an id
    // alone is no login: IsLogin stays false with it.
    client->SetSid(L"old");
    EXPECT_EQ(client->LoginByTicket(L"", L"T1", L""), c.ok);
    EXPECT_EQ(client->IsLogin(), c.ok);
    EXPECT_EQ(client->GetSidW(), c.ok ? L"S9" : L"old");
    EXPECT_EQ(client->GetUid(), c.ok ? 77 : 0);
  }
  // The cases differ in the reply and not in the ticket, so the last request stands for all of
  // them.
  const auto request = platform_->AccountService().LastRequest();
  EXPECT_EQ(request.target, "/login/cookie?appid=4b7e1a90c3");
  EXPECT_EQ(request.body, "{\"appid\":4,\"blowfish\":\"\",\"cookie\":\"T1\"}\n");
}

TEST_F(AccountLogin, LogoutEndsTheSessionOverTls) {
  auto client = NewClient();
  // Without a session the logout fails on the client's side; the count of 0 shows that the server
  // was not asked.
  EXPECT_FALSE(client->Logout());
  EXPECT_EQ(server_->RequestCount(), 0u);
  ASSERT_TRUE(Login(*client));
  ASSERT_TRUE(client->Logout());
  EXPECT_FALSE(client->IsLogin());
  const auto logout = server_->Requests("logout");
  ASSERT_EQ(logout.size(), 1u);
  EXPECT_EQ(logout[0].target, "/svc//logout?sid=KS123456");
  EXPECT_EQ(logout[0].body, "{\"vercode\":\"1000\"}");
  // The session is gone on the server as well, not just forgotten by the client.
  EXPECT_FALSE(server_->HasSession("KS123456"));
  // The first logout cleared the session, so a second one is refused like the one before the
  // login.
  EXPECT_FALSE(client->Logout());
}

}  // namespace
