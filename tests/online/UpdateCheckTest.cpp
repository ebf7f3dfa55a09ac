// The context's update check against the fake program server: the guest user asks nothing, the
// server's version decides, and the updater starts as the update flag, the user's request and
// setting 4 (automatic update) say. The shell's recording stand-in shows what was started.
#include <gtest/gtest.h>

#include "OnlineFixture.h"
#include "core/IUserProfileMgr.h"
#include "core/UserProfileSettings.h"
#include "platform/base/CodePage.h"
#include "platform/base/ShellExecute.h"
#include "support/ReplyText.h"

namespace {

class UpdateCheck : public OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    platform::RecordShellCalls(true);
    context_ = std::make_unique<CAstroContext>();
    ASSERT_EQ(context_->InitContext(), 1);
    context_->GetUserProfileMgr(&settings_);
  }
  void TearDown() override {
    context_->ShutdownContext();
    context_.reset();
    platform::RecordShellCalls(false);
    OnlineTest::TearDown();
  }

  // Signs in as "guest" without any exchange.
  void SignInAsGuest() {
    std::wstring error;
    ASSERT_EQ(context_->LoginUser(L"guest", L"", L"", 0, &error, nullptr, 1), 1) << platform::WideToUtf8(error);
  }
  // Takes over a server session of "alice".
  void SignInToTheServer() {
    server_->AddSession("S1", kUid);
    ASSERT_EQ(context_->LoginByJson("{\"UserTabName\":\"T123456\",\"User\":\"alice\",\"uid\":123456,\"sid\":\"S1\"}"),
              1);
  }
  void ServerAnswers(int update, int serverVersion) {
    Json::Value answer;
    answer["bUpdate"] = update;
    answer["lMinVer"] = 10000;
    answer["bShowInfo"] = 0;
    answer["iServerVer"] = serverVersion;
    answer["sInfo"] = "";
    server_->SetVerInfo(answer);
  }
  size_t UpdaterStarts() const {
    size_t n = 0;
    for (const platform::ShellCall& call : platform::RecordedShellCalls()) {
      EXPECT_EQ(call.verb, L"open");
      EXPECT_EQ(call.file, platform::PathToWide(program_ / "update" / "Quellan.exe"));
      ++n;
    }
    return n;
  }

  std::unique_ptr<CAstroContext> context_;
  IUserProfileMgr* settings_ = nullptr;
};

TEST_F(UpdateCheck, WithoutAServerClientItFails) {
  EXPECT_EQ(context_->CheckUpdate(true), 0);
  EXPECT_EQ(UpdaterStarts(), 0u);
}

TEST_F(UpdateCheck, TheGuestAsksNothingAndStartsTheUpdaterOnlyWhenAutomatic) {
  SignInAsGuest();
  struct Case {
    bool automatic;
    bool asked;
    size_t starts;
  } cases[] = {{true, false, 1}, {false, false, 0}, {true, true, 0}, {false, true, 0}};
  for (const Case& c : cases) {
    platform::RecordShellCalls(true);
    ASSERT_TRUE(settings_->SetBool(kSettingAutoUpdate, c.automatic));
    EXPECT_EQ(context_->CheckUpdate(c.asked), 2);
    EXPECT_EQ(UpdaterStarts(), c.starts) << c.automatic << c.asked;
  }
  EXPECT_TRUE(server_->Requests("getverinfo").empty());
}

TEST_F(UpdateCheck, TheServersVersionAndFlagDecide) {
  SignInToTheServer();
  struct Case {
    int update;
    int version;
    bool automatic;
    bool asked;
    int result;
    size_t starts;
  } cases[] = {
      {1, 10405, true, true, 3, 0},    // the same version: up to date
      {1, 10300, true, true, 3, 0},    // an older one on the server
      {0, 10406, false, true, 1, 1},   // asked: starts even with automatic update off
      {1, 10406, false, false, 1, 1},  // the server asks for the update
      {0, 10406, true, false, 1, 1},   // automatic update on
      {0, 10406, false, false, 1, 0},  // automatic update off: a newer version, nothing started
  };
  for (const Case& c : cases) {
    platform::RecordShellCalls(true);
    ServerAnswers(c.update, c.version);
    ASSERT_TRUE(settings_->SetBool(kSettingAutoUpdate, c.automatic));
    EXPECT_EQ(context_->CheckUpdate(c.asked), c.result) << c.update << " " << c.version;
    EXPECT_EQ(UpdaterStarts(), c.starts) << c.update << " " << c.version;
  }
}

TEST_F(UpdateCheck, AFailedQueryStartsNothing) {
  SignInToTheServer();
  server_->Override("getverinfo", testsupport::MakeReply(200, "not json"));
  EXPECT_EQ(context_->CheckUpdate(true), 0);
  EXPECT_EQ(UpdaterStarts(), 0u);
}

}  // namespace
