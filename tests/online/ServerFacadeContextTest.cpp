// The context's server facade: made over the server client's account client once there is one,
// kept, released at shutdown; its commands reach the fake program server with the session.
#include <gtest/gtest.h>

#include "OnlineFixture.h"
#include "core/commands/IAstroApiFacader.h"
#include "core/commands/ListTextRecords.h"
#include "platform/base/CodePage.h"

namespace {

TEST_F(OnlineTest, ContextServerFacadeSendsCommandsWithTheSession) {
  CAstroContext context;
  IAstroApiFacader* facade = nullptr;
  EXPECT_EQ(context.GetSessionApiMgr(&facade), 0);  // no server client yet
  EXPECT_EQ(facade, nullptr);

  server_->AddSession("S9", kUid);
  ASSERT_EQ(context.LoginByJson("{\"UserTabName\":\"T123456\",\"User\":\"alice\",\"uid\":123456,\"sid\":\"S9\"}"), 1);
  ASSERT_EQ(context.GetSessionApiMgr(&facade), 1);
  IAstroApiFacader* again = nullptr;
  ASSERT_EQ(context.GetSessionApiMgr(&again), 1);
  EXPECT_EQ(again, facade);

  Json::Value answer;
  answer["sresponbuf"] = platform::GbkToUtf8(R"({"sTitle":"大吉","sExplain":"宜出行"})");
  server_->Override("astrocommand", testsupport::MakeReply(200, testsupport::ServerJson(answer)));
  STRINFO param;
  TITLE_EXP headline;
  ASSERT_TRUE(facade->CallServer(5022, &param, &headline));
  EXPECT_EQ(headline.sTitle, "大吉");
  EXPECT_EQ(server_->Requests("astrocommand").at(0).target, "/svc//astrocommand?sid=S9");

  context.ShutdownContext();
  EXPECT_EQ(context.GetSessionApiMgr(&facade), 0);
}

}  // namespace
