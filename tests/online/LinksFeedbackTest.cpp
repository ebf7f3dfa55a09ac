// The requests with bodies of their own: name test, suggested link, fortune page address, latest
// version number and feedback, against the fake program server and a fake version service.
#include <gtest/gtest.h>

#include "OnlineFixture.h"
#include "online/SuggestAnswers.h"
#include "platform/base/Profile.h"
#include "support/ReplyText.h"

namespace {

using testsupport::MakeReply;

// Each test starts with client_ signed in by a JSON ticket. That sign-in makes no exchange, so the
// first body recorded for a request path comes from the test itself.
class LinksFeedback : public SignedInTest {};

TEST_F(LinksFeedback, NameTestSendsItsQueryAndTellsTheServersErrorReplies) {
  // The client's strings are GBK and the request bodies are UTF-8: the family name goes in as two
  // bytes and is expected in the body as three. sOption is left unset here and must be sent as an
  // empty string.
  const NameTestQuery query{"\xD5\xC5", "\xC8\xFD", "\xC4\xD0", "all"};
  std::array<std::string, 5> results;
  // Starting from "unset" proves that a successful call writes the code "0" itself.
  std::wstring code = L"unset";

  server_->SetNameTestReply("[{\"sXgResult\":\"a\",\"sSyResult\":\"b\",\"sHyResult\":\"c\",\"sJkResult\":\"d\","
                            "\"sTdResult\":\"\\u5409\"}]");
  ASSERT_EQ(client_->NameTest(query, &code, &results), 1);
  EXPECT_EQ(code, L"0");
  EXPECT_EQ(results[0], "a");
  EXPECT_EQ(results[4], "\xBC\xAA");  // 吉
  const Json::Value body = server_->Bodies("nametestds").at(0);
  EXPECT_EQ(body["soption"], "");
  EXPECT_EQ(body["sFamilyName"], "\xE5\xBC\xA0");

  NameTestQuery two = query;
  two.sOption = "2";
  // An error reply makes the call return 0 and hands its text over unchanged as the code. The
  // second case pins that a leading line break is kept, so "\r\n-2" does not become "-2".
  struct Case {
    std::string reply;
    std::wstring code;
  } errors[] = {{"-3", L"-3"}, {"\r\n-2", L"\r\n-2"}, {"-6", L"-6"}};
  for (const Case& c : errors) {
    server_->SetNameTestReply(c.reply);
    EXPECT_EQ(client_->NameTest(two, &code, &results), 0);
    EXPECT_EQ(code, c.code);
  }
  EXPECT_EQ(server_->Bodies("nametestds").back()["soption"], "2");

  // A 204 reply leaves the code as it was, while the unlisted "-7" below sets it to "0" and still
  // returns 0. A caller must therefore test the result first, since a code of "0" alone does not
  // mean success.
  code = L"kept";
  server_->Override("nametestds", MakeReply(204));
  EXPECT_EQ(client_->NameTest(query, &code, &results), 0);
  EXPECT_EQ(code, L"kept");
  server_->SetNameTestReply("-7");  // no error reply, and no JSON
  EXPECT_EQ(client_->NameTest(query, &code, &results), 0);
  EXPECT_EQ(code, L"0");
}

TEST_F(LinksFeedback, SuggestedLinkOfTheLuckGuide) {
  SuggestLinkQuery query;
  query.iOld = 34;
  // Both strings start non-empty to show that an empty list counts as success and clears them.
  std::string title = "t", url = "u";
  ASSERT_EQ(client_->GetSuggestLink(query, &title, &url), 1);  // an empty list
  EXPECT_EQ(title, "");
  EXPECT_EQ(url, "");
  EXPECT_EQ(server_->Requests("playsuggest").at(0).body, "{\"iOld\":34,\"iSour\":301,\"sSex\":\"\xE7\x94\xB7\"}\n");

  server_->SetSuggestLink("\xE8\xBF\x90\xE5\x8A\xBF", "http://x.test/a?b=1");
  ASSERT_EQ(client_->GetSuggestLink(query, &title, &url), 1);
  EXPECT_EQ(title, "\xD4\xCB\xCA\xC6");  // 运势
  EXPECT_EQ(url, "http://x.test/a?b=1");
  // A bare object in place of the list fails the call, and the title from the call before must
  // survive.
  server_->Override("playsuggest", MakeReply(200, "{\"stitle\":\"x\"}"));
  EXPECT_EQ(client_->GetSuggestLink(query, &title, &url), 0);
  EXPECT_EQ(title, "\xD4\xCB\xCA\xC6");
}

TEST_F(LinksFeedback, FortunePageAddressCarriesTheSessionInBase64) {
  std::wstring url;
  ASSERT_EQ(client_->GetFortuneUrl(&url), 1);
  // A taken-over ticket sets no account-service session id.
  EXPECT_EQ(url, L"http://fortune.fake.test/Fortune?kivc=c2lkPSZ1aWQ9MTIzNDU2JnRpZD0mYmlkPQ==");

  // A client that has not signed in gets 0. After a real login through the account platform there
  // is a session id to carry, so the encoded part differs from the one expected above for the
  // ticket.
  SolClient fresh(*context_);
  EXPECT_EQ(fresh.GetFortuneUrl(&url), 0);
  std::wstring error;
  ASSERT_EQ(fresh.Login(L"alice", L"secret", L"", 0, &error, nullptr, 0), 1);
  ASSERT_EQ(fresh.GetFortuneUrl(&url), 1);
  EXPECT_EQ(url, L"http://fortune.fake.test/Fortune?kivc=c2lkPUtTMTIzNDU2JnVpZD0xMjM0NTYmdGlkPSZiaWQ9");
}

TEST_F(LinksFeedback, LatestVersionNumberFromTheVersionService) {
  testsupport::FakeHttpServer versions;
  const std::wstring config = platform::PathToWide(program_ / "config.ini");
  // The service address goes into config.ini before the new client is built, so the request
  // reaches this fake and not the fixture's server.
  WritePrivateProfileStringW(L"Services", L"VersionService", versions.BaseUrlW().c_str(), config.c_str());
  SolClient client(*context_);  // needs no sign-in: it makes its account client itself
  // The number is read despite the line break behind it. An empty body gives 0, and so does the
  // 404 below although its body holds a number.
  versions.Reply(MakeReply(200, "10500\r\n"));
  EXPECT_EQ(client.GetVersionText(), 10500);
  const auto request = versions.LastRequest();
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.target, "/KetraAstro/GetVersion.asp?app=KetraAstro");
  versions.Reply(MakeReply(200, ""));
  EXPECT_EQ(client.GetVersionText(), 0);
  versions.Reply(MakeReply(404, "10600"));  // a completed exchange is not tried again
  EXPECT_EQ(client.GetVersionText(), 0);
}

TEST_F(LinksFeedback, FeedbackIsPostedAndItsAnswersListed) {
  // The slash is escaped as \/ in the JSON text that is sent. That is the same character to a JSON
  // parser, so the stored suggestion has a plain slash.
  EXPECT_TRUE(client_->PostSuggest(L"界面/很好"));
  EXPECT_EQ(server_->Suggestions().at(0), "\xE7\x95\x8C\xE9\x9D\xA2/\xE5\xBE\x88\xE5\xA5\xBD");
  const std::string post = server_->Requests("suggestanswer").at(0).body;
  EXPECT_EQ(post,
            "{\"opflag\":\"post\",\"param\":{\"contactinfo\":\"ssssww\",\"sour\":\"PCMirelva\",\"suggest\":"
            "\"\xE7\x95\x8C\xE9\x9D\xA2\\/\xE5\xBE\x88\xE5\xA5\xBD\"}}\n");

  Json::Value reply;
  reply["code"] = 0;
  reply["msg"] = "ok";
  reply["data"][0]["USER_NAME"] = "u1";
  reply["data"][0]["CONTENT"] = "c1";
  reply["data"][0]["SUBMIT_TIME"] = "2013-1-1";
  reply["data"][0]["REPLY"][0]["CONTENT"] = "\xE8\xB0\xA2\xE8\xB0\xA2";  // 谢谢
  reply["data"][0]["REPLY"][0]["DATETIME"] = "2013-1-2";
  // The second entry has a user name and nothing else. Missing members must not fail the reading,
  // and a missing REPLY gives an empty reply list.
  reply["data"][1]["USER_NAME"] = "u2";
  server_->SetSuggestAnswers(reply);
  SuggestAnswers answers;
  ASSERT_TRUE(client_->GetSuggestAnswers(&answers));
  // The count travels as the string "10", not as a number.
  EXPECT_EQ(server_->Requests("suggestanswer").at(1).body,
            "{\"opflag\":\"get\",\"param\":{\"count\":\"10\",\"sour\":\"PCMirelva\"}}\n");
  EXPECT_EQ(answers.sMsg, "ok");
  ASSERT_EQ(answers.vecEntries.size(), 2u);
  ASSERT_EQ(answers.vecEntries[0].vecReply.size(), 1u);
  EXPECT_EQ(answers.vecEntries[0].vecReply[0].sContent, "\xD0\xBB\xD0\xBB");
  EXPECT_TRUE(answers.vecEntries[1].vecReply.empty());

  // The replies are a null, text that is no JSON, a data member that is an object instead of a
  // list, and a REPLY that is a number. In the last one the fault sits inside an entry, and even
  // then no entry may reach the caller.
  for (const char* bad : {"null", "not json", "{\"data\":{\"USER_NAME\":\"x\"}}", "{\"data\":[{\"REPLY\":7}]}"}) {
    server_->Override("suggestanswer", MakeReply(200, bad));
    SuggestAnswers untouched;
    EXPECT_FALSE(client_->GetSuggestAnswers(&untouched)) << bad;
    EXPECT_TRUE(untouched.vecEntries.empty());
  }
}

}  // namespace
