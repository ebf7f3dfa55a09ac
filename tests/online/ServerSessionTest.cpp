// The server client's configuration, sign-in paths, ticket take-over, sign-out and server date,
// through the context that owns it, against the fake account platform and program server.
#include <gtest/gtest.h>

#include <fstream>

#include "OnlineFixture.h"
#include "core/CAstroContext.h"
#include "online/SolClient.h"
#include "platform/base/CodePage.h"
#include "platform/base/OleDateTime.h"

namespace {

using testsupport::FakeAccountPlatform;
using testsupport::MakeReply;

// Fixture that gives each test its own context and a server client made directly over it, with the
// fakes of OnlineTest running underneath. Tests reach both through Context() and Client(), sign in
// through Login(), then check the client's state against the requests that the fake program server
// and the fake account platform recorded.
class ServerSession : public OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    contextHolder_ = std::make_unique<CAstroContext>();  // after the program folder is set
    // The client is built on a reference to the context, so the context has to exist first.
    clientHolder_ = std::make_unique<SolClient>(*contextHolder_);
  }
  void TearDown() override {
    // Tear down in the reverse of SetUp: the client goes while the context it refers to is still
    // alive, and both go before the base class takes down its part.
    clientHolder_.reset();
    contextHolder_.reset();
    OnlineTest::TearDown();
  }

  // Shortens the seven-argument sign-in. The caller's error string is used when given, otherwise a
  // local one takes the text; the flag is dropped, so a test that needs it has to call the full
  // form.
  int Login(const std::wstring& user, const std::wstring& password, std::wstring* error = nullptr, int kind = 0) {
    std::wstring text;
    int flag = -1;
    return Client().Login(user, password, L"", 0, error ? error : &text, &flag, kind);
  }

  // Declared before the client holder, so plain member destruction would also release the client
  // first.
  std::unique_ptr<CAstroContext> contextHolder_;
  std::unique_ptr<SolClient> clientHolder_;
  CAstroContext& Context() { return *contextHolder_; }
  SolClient& Client() { return *clientHolder_; }
};

TEST_F(ServerSession, ConfigurationNeedsAllThreeKeys) {
  // The port key is present but empty, which counts as not configured. The temporary stream closes
  // at the end of the statement, so the file is complete before Login reads it.
  std::ofstream(ConfigPath()) << "[KivClient]\nserver=127.0.0.1\nport=\nurl=/svc/\n";
  std::wstring error;
  EXPECT_EQ(Login(L"parvel", L"", &error), 0);
  EXPECT_EQ(error, L"读取配置信息失败");
  EXPECT_EQ(Client().GetKivClient(), nullptr);  // the next call reads the file again

  std::ofstream(ConfigPath()) << "[KivClient]\nserver=srv.example\nport=8080\nurl=/x/\n";
  std::wstring url;
  ASSERT_TRUE(SolClient::ReadServerConfig(platform::PathToWide(program_ / "config.ini"), &url));
  EXPECT_EQ(url, L"http://srv.example:8080/x/");
  EXPECT_EQ(Login(L"parvel", L"", &error), 1);
  EXPECT_NE(Client().GetKivClient(), nullptr);
}

TEST_F(ServerSession, LocalAndGuestSignInsSendNothing) {
  DateInfo before;
  // Before any sign-in the server date falls back to the local clock. Hour and minute are not
  // compared, since they can move on between the two readings.
  Client().GetServerDate(&before);
  const COleDateTime now = COleDateTime::GetCurrentTime();
  EXPECT_EQ(before.year, now.GetYear());
  EXPECT_EQ(before.day, now.GetDay());

  EXPECT_EQ(Login(L"parvel", L""), 1);
  // A local sign-in returns 1 yet leaves the state at 0; a result of 1 alone does not mean there
  // is a server session.
  EXPECT_EQ(Client().GetLoginState(), 0);
  EXPECT_EQ(Client().GetUserName(), L"parvel");
  EXPECT_EQ(Client().GetLoginType(), 1);

  EXPECT_EQ(Login(L"guest", L"anything", nullptr, 0), 1);
  EXPECT_EQ(Client().GetLoginState(), 1);
  EXPECT_EQ(Client().GetLoginType(), 1);  // not stored for a guest
  EXPECT_TRUE(Client().IsGuest());
  // A guest has state 1, but signing out still sends no logout request, as the counts below
  // confirm.
  EXPECT_EQ(Client().Logout(), 1);
  EXPECT_EQ(server_->RequestCount(), 0u);
  EXPECT_TRUE(platform_->Packets().empty());
}

TEST_F(ServerSession, AccountSignInStoresTheTicketAndReadsUserinit) {
  // The third argument is the saved ticket and the last one says whether the login is remembered.
  // With false, the sign-in goes by the password.
  Context().SetLoginInfo(L"alice", L"", L"", L"", false);
  std::wstring error;
  ASSERT_EQ(Login(L"alice", L"secret", &error, 0), 1) << platform::WideToUtf8(error);
  EXPECT_EQ(Client().GetLoginState(), 1);
  EXPECT_EQ(Client().GetLoginType(), 0);
  EXPECT_EQ(Client().GetUid(), kUid);
  EXPECT_EQ(Client().GetUserTabName(), L"T123456");
  EXPECT_EQ(Context().GetLoginTicket(), platform::GbkToWide(FakeAccountPlatform::TicketFor(kUid)));
  DateInfo date;
  Client().GetServerDate(&date);
  EXPECT_EQ(date, DateInfo(2012, 3, 5, 14, 20, false));
  const auto init = server_->Requests("userinit");
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(init[0].target, "/svc/userinit?sid=KS123456");
  // Compared as exact text, so member order, spacing and the final newline all count.
  EXPECT_EQ(init[0].body, "{\"username\":\"alice\",\"vercode\":\"301\"}\n");

  // A date without a time keeps the hour and minute.
  server_->SetSysDate("2013-7-9");
  ASSERT_EQ(Login(L"alice", L"secret"), 1);
  Client().GetServerDate(&date);
  EXPECT_EQ(date, DateInfo(2013, 7, 9, 14, 20, false));
}

TEST_F(ServerSession, FailedSignInKeepsTheSavedTicketAndTheSession) {
  Context().SetLoginInfo(L"alice", L"", L"GOOD-TICKET", L"", false);
  // A local session is set up first so that the failure has something to disturb. The state of 0
  // checked at the end is parvel's own local state, not a reset: ticket, user and state may change
  // only once a sign-in has succeeded.
  ASSERT_EQ(Login(L"parvel", L""), 1);
  std::wstring error;
  EXPECT_EQ(Login(L"alice", L"wrong", &error), 0);
  EXPECT_EQ(error, L"登录错误：20001 无效的用户或密码\n");
  EXPECT_EQ(Context().GetLoginTicket(), L"GOOD-TICKET");
  EXPECT_EQ(Client().GetUserName(), L"parvel");
  EXPECT_EQ(Client().GetLoginState(), 0);
}

TEST_F(ServerSession, RememberedLoginUsesTheStoredTicket) {
  Context().SetLoginInfo(L"alice", L"", L"", L"", true);
  std::wstring error;
  // Remembered but without a ticket: the sign-in fails before anything is sent, and the password
  // given here is not used in its place.
  EXPECT_EQ(Login(L"alice", L"secret", &error), 0);
  EXPECT_EQ(error, L"登录错误：请重新输入密码！");
  EXPECT_EQ(server_->RequestCount() + platform_->Packets().size(), 0u);

  Context().SetLoginInfo(L"alice", L"", platform::GbkToWide(FakeAccountPlatform::TicketFor(kUid)), L"", true);
  ASSERT_EQ(Login(L"alice", L"ignored", &error), 1) << platform::WideToUtf8(error);
  EXPECT_TRUE(platform_->Packets().empty());  // no packets: the ticket signs in
  EXPECT_EQ(Client().GetUid(), kUid);
}

TEST_F(ServerSession, UserinitFailuresAreReported) {
  struct Case {
    testsupport::FakeReply reply;
    const wchar_t* error;
  } cases[] = {
      {MakeReply(500, "{\"msg\":\"busy\"}"), L"用户初始化错误：500 busy\n"},
      {MakeReply(200, "not json"), L"返回用户信息错误"},
      {MakeReply(200, "{\"stbname\":5,\"sysdate\":\"2012-1-1\"}"), L"返回用户信息错误"},
      {MakeReply(200, "[\"T1\"]"), L"返回用户信息错误"},
  };
  // The account platform accepts the password each time and only the userinit step goes wrong. A
  // 500 is told with its status and msg; text that is not JSON, a table name that is not a string
  // and an array in place of an object share one message.
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::WideToUtf8(c.error));
    server_->Override("userinit", c.reply);
    std::wstring error;
    EXPECT_EQ(Login(L"alice", L"secret", &error), 0);
    EXPECT_EQ(error, c.error);
    // Passing the first step alone must not leave the client half signed in.
    EXPECT_EQ(Client().GetLoginState(), 0);
    EXPECT_EQ(Client().GetUserTabName(), L"");
  }
}

// A server that cannot be reached is told in the user's words, without the system's error number
// (that goes to standard error).
TEST_F(ServerSession, AnUnreachableServerIsToldInWordsWithoutTheSystemsNumber) {
  // Only the platform's registration server is stopped, so the sign-in breaks off at the account
  // step.
  platform_->Registration().Stop();
  Context().SetLoginInfo(L"alice", L"", L"", L"", false);
  std::wstring error;
  EXPECT_EQ(Login(L"alice", L"secret", &error), 0);
  EXPECT_EQ(error, L"登录错误：无法连接服务器，请检查网络");
  EXPECT_EQ(Client().GetLoginState(), 0);
}

TEST_F(ServerSession, JsonTicketTakesOverTheSession) {
  // The session exists on the server, so the tickets below are refused for their own content: not
  // an object, a negative uid, or a uid, sid or User of the wrong type.
  server_->AddSession("S77", 77);
  const struct {
    const wchar_t* ticket;
    int result;
  } refused[] = {
      {L"not json", 0},
      {L"null", 0},
      {L"[1]", 0},
      {L"{\"User\":\"bob\",\"uid\":-3,\"sid\":\"S77\"}", 0},
      {L"{\"User\":\"bob\",\"uid\":\"77\",\"sid\":\"S77\"}", 0},
      {L"{\"User\":\"bob\",\"uid\":77,\"sid\":77}", 0},
      {L"{\"User\":[],\"uid\":77,\"sid\":\"S77\"}", 0},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(platform::WideToUtf8(c.ticket));
    EXPECT_EQ(Client().LoginByJson(c.ticket), c.result);
    EXPECT_EQ(Client().GetLoginState(), 0);
    EXPECT_EQ(Client().GetUserName(), L"");
  }
  ASSERT_EQ(Client().LoginByJson(
                L"{\"UserTabName\":\"T77\",\"User\":\"bob\",\"uid\":77,\"sysDate\":\"2014-2-3 4:5:6\",\"sid\":\"S77\"}"),
            1);
  EXPECT_EQ(Client().GetLoginState(), 1);
  EXPECT_EQ(Client().GetUserName(), L"bob");
  EXPECT_EQ(Client().GetUid(), 77);
  EXPECT_EQ(Client().GetKivClient()->GetUid(), 77);
  DateInfo date;
  Client().GetServerDate(&date);
  // The seconds of 4:5:6 are dropped.
  EXPECT_EQ(date, DateInfo(2014, 2, 3, 4, 5, false));
  // Requests are allowed at once, with the ticket's session.
  PeopleInfoList list;
  EXPECT_EQ(Client().DownloadPeopleList(&list, 0), 1);
  EXPECT_EQ(server_->Requests("downloaddata").at(0).target, "/svc/downloaddata?sid=S77");
  EXPECT_TRUE(platform_->Packets().empty());
}

TEST_F(ServerSession, ContextMakesTheClientAndSignsOutAtShutdown) {
  CAstroContext context;
  IPlayer* player = nullptr;
  // The context has no client until its first sign-in makes one.
  EXPECT_EQ(context.GetPlayer(&player), 0);
  std::wstring error;
  ASSERT_EQ(context.LoginUser(L"parvel", L"", L"", 0, &error, nullptr, 1), 1);
  ASSERT_EQ(context.GetPlayer(&player), 1);
  IServer* server = nullptr;
  ASSERT_EQ(context.GetServer(&server), 1);
  CKivClient* session = nullptr;
  // Taken during the local sign-in and used again after the account sign-in, so the client must
  // keep the same session object across sign-ins.
  ASSERT_EQ(context.GetSession(&session), 1);
  EXPECT_EQ(player->GetUserName(), L"parvel");

  context.SetLoginInfo(L"alice", L"", L"", L"", false);
  int flag = -1;
  ASSERT_EQ(context.LoginUser(L"alice", L"secret", L"", 1, &error, &flag, 0), 1) << platform::WideToUtf8(error);
  EXPECT_EQ(flag, 0);
  EXPECT_TRUE(session->IsLogin());
  // UserTabName and sysDate may be left out of a ticket. The take-over and the shutdown together
  // produce a single logout request.
  EXPECT_EQ(context.LoginByJson("{\"User\":\"x\",\"uid\":1,\"sid\":\"S1\"}"), 1);
  context.ShutdownContext();
  EXPECT_EQ(server_->Requests("logout").size(), 1u);
  EXPECT_EQ(context.GetPlayer(&player), 0);
}

}  // namespace
