// The account client's three request operations against plain fake servers: login rules, URLs,
// the judging of replies, retries with a lowered time-out, and the JSON member reader.
#include <gtest/gtest.h>

#include "online/KivClient.h"
#include "support/FakeHttpServer.h"
#include "support/ReplyText.h"

namespace {

using testsupport::FakeHttpServer;
using testsupport::GbkReply;
using testsupport::MakeReply;

// The time-out of 300 is well under the delay of 1000 used for late replies below. The account
// address has a path of its own, /acct, which must show up in front of the request's path.
AccountSettings FastSettings(const FakeHttpServer& server) {
  AccountSettings s;
  s.accountUrl = server.BaseUrlW() + L"/acct";
  s.versionUrl = server.BaseUrlW();
  s.appId = L"0123456789";
  s.timeoutMs = 300;
  return s;
}

class KivClientRequests : public ::testing::Test {
 protected:
  FakeHttpServer server_;
  // Declared after server_, whose address it needs. The base address ends in a slash, so a path
  // that starts with one gives two in the request.
  CKivClient client_{server_.BaseUrlW() + L"/", FastSettings(server_)};

  // Sets the flag and the session together: the flag lets requests out, and the session is what
  // they carry as sid.
  void LogIn(const std::wstring& sid = L"abc") {
    client_.SetIsLogin(true);
    client_.SetSid(sid);
  }
  bool Post(const std::wstring& path, std::wstring& reply, CKivClient::enmHttpMethod method = CKivClient::kHttpPost) {
    return client_.DoHttpMethod(reply, method, path, L"{}", false, 300);
  }
};

// The login state is checked before anything is sent. A refusal leaves the error number at 0 and
// the message empty, so the return value is its only sign. /login is refused here, though
// DoHttpKivLoginMethod accepts it, while /loginByTicket goes out without a sid.
TEST_F(KivClientRequests, LoggedOutOnlySessionFreePathsAreSent) {
  std::wstring reply;
  EXPECT_FALSE(Post(L"userinit", reply));
  std::string narrowReply;
  EXPECT_FALSE(client_.DoHttpMethod(narrowReply, CKivClient::kHttpPost, "/login", "{}", false, 300));
  EXPECT_EQ(server_.RequestCount(), 0u);
  EXPECT_EQ(client_.GetErrno(), 0);
  EXPECT_EQ(client_.GetErrMsgW(), L"");

  server_.Reply(MakeReply(200, "ok"));
  EXPECT_TRUE(Post(L"/loginByTicket", reply));
  EXPECT_EQ(reply, L"ok");
  EXPECT_EQ(server_.LastRequest().target, "//loginByTicket");
}

// The method argument has no effect on the program server: a GET is sent as POST. After a success
// the error number holds the HTTP status, 200, so it must not be read as zero for success.
TEST_F(KivClientRequests, LoggedInRequestsCarryTheSessionAndAlwaysPost) {
  LogIn();
  std::wstring reply;
  EXPECT_TRUE(Post(L"astrocommand", reply, CKivClient::kHttpGet));
  const auto request = server_.LastRequest();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.target, "/astrocommand?sid=abc");
  EXPECT_EQ(client_.GetErrno(), 200);
}

// Only 200 is a success; even 204 fails. The message comes from the reply's msg member, or is a
// general text when there is no body. A failure leaves the caller's reply string as it was.
TEST_F(KivClientRequests, RepliesOtherThan200FailWithTheirMessage) {
  LogIn();
  std::wstring reply = L"before";
  server_.Reply(MakeReply(204));
  EXPECT_FALSE(Post(L"x", reply));
  EXPECT_EQ(client_.GetErrno(), 204);
  EXPECT_EQ(client_.GetErrMsgW(), L"未知错误");
  EXPECT_EQ(reply, L"before");

  server_.Reply(MakeReply(500, GbkReply(L"{\"msg\":\"维护中\"}")));
  EXPECT_FALSE(Post(L"x", reply));
  EXPECT_EQ(client_.GetErrno(), 500);
  EXPECT_EQ(client_.GetErrMsgW(), L"维护中");
  EXPECT_EQ(client_.GetErrMsgA(), "\xCE\xAC\xBB\xA4\xD6\xD0");

  server_.Reply(MakeReply(503, "{\"msg\":\"\"}"));
  EXPECT_FALSE(Post(L"x", reply));
  EXPECT_EQ(client_.GetErrno(), 503);
  // The number has moved on to 503 while the text still dates from the 500 before it, so the two
  // may come from different requests.
  EXPECT_EQ(client_.GetErrMsgW(), L"维护中");  // an empty message never replaces one
}

TEST_F(KivClientRequests, ReplyStringsReadAsTheirJsonValues) {
  LogIn();
  std::wstring reply;
  // A backslash, a quote, a slash, \u escapes (one a surrogate pair) and GBK text, each decoded once.
  server_.Reply(MakeReply(500, GbkReply(L"{\"msg\":\"a\\\\b \\\"q\\\" \\/ \\u4e2d\\ud83d\\ude00 文\"}")));
  EXPECT_FALSE(Post(L"x", reply));
  // The surrogate pair ends up as a single question mark, because GBK has no code for that
  // character. The other escapes are decoded exactly once.
  EXPECT_EQ(client_.GetErrMsgW(), L"a\\b \"q\" / 中? 文");
  // The reply itself comes back as received, for the JSON reader.
  server_.Reply(MakeReply(200, "{\"t\":\"a\\\\b\"}"));
  EXPECT_TRUE(Post(L"x", reply));
  EXPECT_EQ(reply, L"{\"t\":\"a\\\\b\"}");
}

// Both clients fail without an HTTP status, and the error number holds the system's code instead.
// An address that can't be split has a message of its own, ending in a line break; a refused
// connection is reported with the time-out text, so only the number tells the two causes apart.
TEST_F(KivClientRequests, TransportFailuresCarryTheSystemError) {
  CKivClient unsplittable(L"no url", FastSettings(server_));
  unsplittable.SetIsLogin(true);
  std::wstring reply;
  EXPECT_FALSE(unsplittable.DoHttpMethod(reply, CKivClient::kHttpPost, L"x", L"", false, 300));
  EXPECT_NE(unsplittable.GetErrno(), 0);
  EXPECT_EQ(unsplittable.GetErrMsgW(), L"解析URL失败\n");

  CKivClient refused(L"http://127.0.0.1:" + std::to_wstring(testsupport::RefusedPort()) + L"/", FastSettings(server_));
  refused.SetIsLogin(true);
  EXPECT_FALSE(refused.DoHttpMethod(reply, CKivClient::kHttpPost, L"x", L"", false, 300));
  EXPECT_EQ(refused.GetErrMsgW(), L"超时等待，请重新连接");
  EXPECT_EQ(refused.GetErrno(), 12029);  // cannot connect
}

// A request that timed out may already have been carried out by the server, so sending it a second
// time could do its work twice.
TEST_F(KivClientRequests, ProgramServerIsAskedOnceEvenWhenSlow) {
  LogIn();
  server_.Reply(MakeReply(200, "late", 1000));
  std::wstring reply;
  EXPECT_FALSE(Post(L"x", reply));
  EXPECT_EQ(client_.GetErrno(), 12002);  // timed out
  EXPECT_EQ(server_.RequestCount(), 1u);
}

// Needs no login. The first attempt runs into the time-out and the second gets the queued 10500.
// The secure argument is true in this call, yet the plain server is reached, so the flag doesn't
// matter here. Unlike DoHttpMethod, GET stays GET.
TEST_F(KivClientRequests, VersionServiceIsPlainHttpAndRetriedOnce) {
  server_.Reply(MakeReply(200, "late", 1000));
  server_.Reply(MakeReply(200, "10500"));
  std::wstring reply;
  EXPECT_TRUE(client_.DoHttpVersionMethod(reply, CKivClient::kHttpGet, L"/v?app=x", L"", true, 300));
  EXPECT_EQ(reply, L"10500");
  const auto requests = server_.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].method, "GET");
  EXPECT_EQ(requests[1].target, "/v?app=x");

  server_.Stop();
  EXPECT_FALSE(client_.DoHttpVersionMethod(reply, CKivClient::kHttpGet, L"/v", L"", false, 300));
  EXPECT_EQ(client_.GetErrMsgW(), L"WINHTTP传输失败");
}

// Works without a login but lets only certain paths through: /other is refused before anything is
// sent. The application id is added as appid, and the reply is read as UTF-8, where DoHttpMethod
// expects GBK.
TEST_F(KivClientRequests, AccountServiceCarriesTheApplicationId) {
  std::wstring reply;
  EXPECT_FALSE(client_.DoHttpKivLoginMethod(reply, CKivClient::kHttpPost, L"/other", L"{}", false, 300));
  EXPECT_EQ(server_.RequestCount(), 0u);
  server_.Reply(MakeReply(200, "{\"k\":\"\xE4\xB8\xAD\"}"));  // UTF-8
  EXPECT_TRUE(client_.DoHttpKivLoginMethod(reply, CKivClient::kHttpPost, L"/login", L"{}", false, 300));
  EXPECT_EQ(server_.LastRequest().target, "/acct/login?appid=0123456789");
  EXPECT_EQ(reply, L"{\"k\":\"中\"}");
}

// An empty session and a user id of -1 stand for no value. The setters return false for them and
// keep what was set before, so they can't be used to clear a session.
TEST_F(KivClientRequests, SettersRefuseTheNoValueMarkers) {
  EXPECT_TRUE(client_.SetSid(L"s1"));
  EXPECT_FALSE(client_.SetSid(L""));
  EXPECT_EQ(client_.GetSidW(), L"s1");
  EXPECT_EQ(client_.GetSidA(), "s1");
  EXPECT_TRUE(client_.SetUid(5));
  EXPECT_FALSE(client_.SetUid(-1));
  EXPECT_EQ(client_.GetUid(), 5);
  CKivClient copy(client_);
  EXPECT_EQ(copy.GetSidW(), L"s1");
  EXPECT_EQ(copy.GetUid(), 5);
}

TEST(KivClientJson, GetJsonKeyValueTakesOnlyTopLevelStrings) {
  CKivClient client(L"http://127.0.0.1/", AccountSettings{});
  struct Case {
    std::string json;
    std::string key;
    bool found;
    std::string value;
  } cases[] = {
      {R"({"sid":"abc"})", "sid", true, "abc"},
      {R"({"sid":5})", "sid", false, "kept"},
      {R"({"sid":null})", "sid", false, "kept"},
      {R"({"a":{"sid":"x"}})", "sid", false, "kept"},
      {R"(["sid"])", "sid", false, "kept"},
      {"not json", "sid", false, "kept"},
      {"", "sid", false, "kept"},
      {R"({"sid":"abc"})", "", false, "kept"},
      {R"({"sid":"abc"} trailing)", "sid", false, "kept"},
      {"{\"sid\":\"\xD6\xD0\\u6587\"}", "sid", true, "\xD6\xD0\xCE\xC4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Must survive a failed search, so callers can put a default value in before the call.
    std::string value = "kept";
    EXPECT_EQ(client.GetJsonKeyValue(c.json, c.key, value), c.found);
    EXPECT_EQ(value, c.value);
  }
  std::wstring wide;
  EXPECT_TRUE(client.GetJsonKeyValue(L"{\"msg\":\"维护\"}", L"msg", wide));
  EXPECT_EQ(wide, L"维护");
}

}  // namespace
