// The astro command protocol end to end: commands posted through a signed-in account client to the
// fake program server, request bodies as they arrive, replies of the wrong shape, server failures,
// and what the server facade reports.
#include <gtest/gtest.h>

#include <memory>

#include "calendar/DateInfo.h"
#include "core/commands/AlmanacDayRecords.h"
#include "core/commands/AstroCommandProtocol.h"
#include "core/commands/CAstroApiMgr.h"
#include "core/commands/CSeverApiFacaderMgr.h"
#include "core/commands/CharacterList.h"
#include "core/commands/CommandCodes.h"
#include "core/commands/FortuneRecords.h"
#include "core/commands/ListTextRecords.h"
#include "online/KivClient.h"
#include "platform/base/CodePage.h"
#include "support/FakeProgramServer.h"

namespace {

using kivclient::CKivClient;
using testsupport::FakeProgramServer;
using testsupport::MakeReply;

// The server's answer: the result's JSON text (given in GBK, sent in UTF-8 with the server's \u
// escapes) as the string "sresponbuf".
testsupport::FakeReply Answer(const std::string& resultJson) {
  Json::Value reply;
  reply["sresponbuf"] = platform::GbkToUtf8(resultJson);
  reply["iresult"] = 0;
  return MakeReply(200, testsupport::ServerJson(reply));
}

class AstroCommandProtocolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = std::make_unique<FakeProgramServer>(nullptr);
    server_->AddSession("S1", 7);
    AccountSettings settings;
    settings.timeoutMs = 2000;
    client_ = std::make_unique<CKivClient>(server_->BaseUrl(), settings);
    client_->SetIsLogin(true);
    client_->SetSid(std::wstring(L"S1"));
  }
  std::size_t Commands() const { return server_->Requests("astrocommand").size(); }

  std::unique_ptr<FakeProgramServer> server_;
  std::unique_ptr<CKivClient> client_;
};

TEST_F(AstroCommandProtocolTest, RequestBodiesOfEachRecordFamily) {
  // A day command, a character-list command and a fortune command, as the server receives them
  // (UTF-8, every slash written as \/), each with the session id.
  const DateInfo day(2012, 5, 1, 8, 30);
  STRINFO text;
  text.strInfo = "a/b 中文";
  TITLE_EXP headline;
  headline.sTitle = "运\"势";
  const struct {
    std::uint32_t cmd;
    const IAstroData* param;
    const char* wire;
  } cases[] = {
      {CMD_GET_DAY_YIJI, &day,
       R"({"comdcode":4001,"paramcontent":"{\"day\":1,\"hour\":8,\"isRunYue\":false,\"minute\":30,\"month\":5,)"
       R"(\"year\":2012}\n"})"
       "\n"},
      {2102, &text, R"({"comdcode":2102,"paramcontent":"{\"strInfo\":\"a\/b 中文\"}\n"})"
                    "\n"},
      {5022, &headline, R"({"comdcode":5022,"paramcontent":"{\"sExplain\":\"\",\"sTitle\":\"运\\\"势\"}\n"})"
                        "\n"},
  };
  for (const auto& c : cases) {
    server_->Override("astrocommand", Answer("{}"));
    Json::Value reply;
    ASSERT_TRUE(SendAstroCommand(client_.get(), *c.param, c.cmd, reply)) << c.cmd;
    const auto requests = server_->Requests("astrocommand");
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().body, platform::GbkToUtf8(c.wire)) << c.cmd;
    EXPECT_NE(requests.back().target.find("?sid=S1"), std::string::npos);
    EXPECT_EQ(requests.back().method, "POST");
  }
}

TEST_F(AstroCommandProtocolTest, RepliesAreReadIntoTheResultRecord) {
  CSeverApiFacaderMgr sender(client_.get());
  server_->Override("astrocommand", Answer(R"({"sCrash":"冲鼠","sAppropriate":"祭祀 出行","sQuit":"嫁娶"})"));
  const DateInfo day(2012, 5, 1);
  CCYjInfo yiJi;
  ASSERT_TRUE(sender.CallServer(CMD_GET_DAY_YIJI, const_cast<DateInfo*>(&day), &yiJi));
  EXPECT_EQ(yiJi.sCrash, "冲鼠");
  EXPECT_EQ(yiJi.sAppropriate, "祭祀 出行");

  server_->Override("astrocommand",
                    Answer(R"({"vecSimpleCharacter":[{"sCharacter":"后","sTraditChar":"後","iJtCount":1}]})"));
  STRINFO text;
  SP_CHARACTER_LIST characters;
  ASSERT_TRUE(sender.CallServer(2102, &text, &characters));
  ASSERT_EQ(characters.vecSimpleCharacter.size(), 1u);
  EXPECT_EQ(characters.vecSimpleCharacter[0].sTraditChar, "後");

  // Through the server facade: the day's headline.
  CAstroApiMgr facade(client_.get());
  server_->Override("astrocommand", Answer(R"({"sTitle":"吉\/利","sExplain":"宜\u51fa行"})"));
  TITLE_EXP headline;
  ASSERT_TRUE(facade.CallServer(5022, &text, &headline));
  EXPECT_EQ(headline.sTitle, "吉/利");
  EXPECT_EQ(headline.sExplain, "宜出行");
  EXPECT_FALSE(facade.Call(5022, &text, &headline));
}

TEST_F(AstroCommandProtocolTest, RepliesOfTheWrongShapeFailAfterOneRequest) {
  CSeverApiFacaderMgr sender(client_.get());
  Json::Value numberBuf;
  numberBuf["sresponbuf"] = 5;
  const testsupport::FakeReply replies[] = {
      MakeReply(200, testsupport::ServerJson(numberBuf)),
      MakeReply(200, R"({"other":"{}"})"),
      MakeReply(200, "42"),
      MakeReply(200, R"("text")"),
      MakeReply(200, "not json"),
      MakeReply(200, ""),
      Answer("{not json"),
      Answer(R"({"sCrash":["a list"]})"),
      Answer("17"),
  };
  const DateInfo day(2012, 5, 1);
  for (const auto& reply : replies) {
    const std::size_t before = Commands();
    server_->Override("astrocommand", reply);
    CCYjInfo yiJi;
    yiJi.sQuit = "untouched";
    EXPECT_FALSE(sender.CallServer(CMD_GET_DAY_YIJI, const_cast<DateInfo*>(&day), &yiJi)) << reply.body;
    EXPECT_EQ(yiJi.sQuit, "untouched");
    EXPECT_EQ(Commands(), before + 1) << reply.body;
  }
}

TEST_F(AstroCommandProtocolTest, ServerFailuresAreTriedFourTimes) {
  CSeverApiFacaderMgr sender(client_.get());
  const DateInfo day(2012, 5, 1);
  for (int i = 0; i < 3; ++i) server_->Override("astrocommand", MakeReply(500, "busy"));
  server_->Override("astrocommand", Answer(R"({"sQuit":"第四次"})"));
  CCYjInfo yiJi;
  ASSERT_TRUE(sender.CallServer(CMD_GET_DAY_YIJI, const_cast<DateInfo*>(&day), &yiJi));
  EXPECT_EQ(yiJi.sQuit, "第四次");
  EXPECT_EQ(Commands(), 4u);

  for (int i = 0; i < 5; ++i) server_->Override("astrocommand", MakeReply(503, "down"));
  CCYjInfo failed;
  EXPECT_FALSE(sender.CallServer(CMD_GET_DAY_YIJI, const_cast<DateInfo*>(&day), &failed));
  EXPECT_EQ(Commands(), 8u);
  EXPECT_EQ(client_->GetErrno(), 503);
  EXPECT_TRUE(failed.sQuit.empty());
}

TEST_F(AstroCommandProtocolTest, NoClientOrNoSessionSendsNothing) {
  const DateInfo day(2012, 5, 1);
  CCYjInfo yiJi;
  CSeverApiFacaderMgr withoutClient(nullptr);
  EXPECT_FALSE(withoutClient.CallServer(CMD_GET_DAY_YIJI, const_cast<DateInfo*>(&day), &yiJi));
  CKivClient loggedOut(server_->BaseUrl(), AccountSettings());
  CSeverApiFacaderMgr notSignedIn(&loggedOut);
  EXPECT_FALSE(notSignedIn.CallServer(CMD_GET_DAY_YIJI, const_cast<DateInfo*>(&day), &yiJi));
  EXPECT_EQ(server_->RequestCount(), 0u);
}

TEST_F(AstroCommandProtocolTest, ACommandWhoseReplyFillsNoRecordSucceedsWithTheResultUntouched) {
  CSeverApiFacaderMgr sender(client_.get());
  STRINFO text;
  // 4005 and CMD_FIND_HDJR_NAME have no reply record, module 70000 no conversion, 5002 none in its
  // table and 2101 is not the character-list code of its module: the exchange succeeded, so the
  // command did.
  for (std::uint32_t cmd : {4005u, 4012u, 6001u, 5002u, 2101u}) {
    server_->Override("astrocommand", Answer(R"({"sTitle":"t","sCrash":"c","vecDetailOrgName":["x"]})"));
    TITLE_EXP untouched;
    untouched.sTitle = "kept";
    EXPECT_TRUE(sender.CallServer(cmd, &text, &untouched)) << cmd;
    EXPECT_EQ(untouched.sTitle, "kept") << cmd;
    EXPECT_TRUE(untouched.sExplain.empty()) << cmd;
  }
  EXPECT_EQ(Commands(), 5u);
  // A code that has a record fails when the caller's result is of another class, or when the
  // reply does not read into it, and the result stays as it was.
  server_->Override("astrocommand", Answer(R"({"sTitle":"t","sCrash":"c"})"));
  TITLE_EXP wrongClass;
  wrongClass.sTitle = "kept";
  EXPECT_FALSE(sender.CallServer(CMD_GET_DAY_YIJI, &text, &wrongClass));
  EXPECT_EQ(wrongClass.sTitle, "kept");
  // Without a successful exchange a code without a record fails too.
  for (int i = 0; i < 4; ++i) server_->Override("astrocommand", MakeReply(503, "down"));
  TITLE_EXP unanswered;
  EXPECT_FALSE(sender.CallServer(6001, &text, &unanswered));
}

TEST(AstroCommandConversions, TablesNameTheRecordOfEachCode) {
  const Json::Value list = [] {
    Json::Value v;
    v["vecComUseName"][0]["sDetailOriginalName"] = "嫁娶";
    return v;
  }();
  COMUSENAME names;
  EXPECT_TRUE(ConvertDayResult(list, names, 12));
  ASSERT_EQ(names.vecComUseName.size(), 1u);
  for (std::uint32_t index : {4u, 5u, 11u, 13u, 1000u}) EXPECT_FALSE(ConvertDayResult(list, names, index));
  PALACE_JXVALUE_FORMOBILE palace;
  for (std::uint32_t cmd : {5016u, 5017u, 5018u}) EXPECT_TRUE(ConvertFortuneResult(Json::Value(Json::objectValue), palace, cmd));
  EXPECT_FALSE(ConvertFortuneResult(Json::Value(Json::objectValue), palace, 5022));  // wants a TITLE_EXP
}

}  // namespace
