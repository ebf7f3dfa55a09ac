// The login flow of start-up against the fake servers where no person acts: the login-free start,
// the automatic login with a saved login (also when the server refuses it), and logging out of an
// account. The dialogs a person answers are LoginFlowOnScreen's.
#include <gtest/gtest.h>

#include "LoginFlowFixture.h"
#include "core/AstroContextHelpers.h"
#include "core/IPeopleList.h"
#include "online/IPlayer.h"
#include "platform/base/CodePage.h"

namespace uitest {
namespace {

using LoginFlow = LoginFlowTest;

// The start-ups that open no dialog; those that do are LoginFlowOnScreen's, pressed by a person.
class StartUp : public LoginFlow, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(StartUp, SignsInAsStoredWithoutADialog) {
  const StartScenario& s = StartScenarios()[GetParam()];
  PrepareStart(s);
  Start();
  CheckStart(s);
}

INSTANTIATE_TEST_SUITE_P(LoginFlow, StartUp, ::testing::ValuesIn(StartScenariosOpeningDialogs(false)),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::string(StartScenarios()[info.param].name);
                         });

TEST_F(LoginFlow, AnAutomaticLoginTheServerRefusesGoesOnOfflineWithTheAccountsOwnData) {
  WriteSetting(L"LoginMode", 601);
  GiveOwner(L"alice");
  ASSERT_TRUE(WriteSavedLogins({Record(L"alice", L"changed", true)}));
  Start();
  const auto seen = TakeSeen();
  ASSERT_EQ(seen.size(), 2u) << Dump(seen);
  EXPECT_NE(seen[0].text.find(L"登录错误"), std::wstring::npos) << platform::WideToUtf8(seen[0].text);
  EXPECT_EQ(seen[1].text, L"脱机形式登陆");
  EXPECT_TRUE(seen[0].coverUp);
  EXPECT_FALSE(dlg_->ProgramEnded());
  EXPECT_EQ(context_->GetUserName(), L"alice");
  EXPECT_EQ(Player().GetUserFlag(), 1);
  EXPECT_EQ(Player().GetUserValue(), 1);
  EXPECT_TRUE(HasOwner());
  EXPECT_TRUE(dlg_->GetCalendarWindow().IsCoverHidden());
}

TEST_F(LoginFlow, LoggingOutOfAnAccountSwitchesToTheLoginFreeAccount) {
  GiveOwner(L"parvel");
  GiveOwner(L"alice");
  WriteSetting(L"LoginMode", 601);
  ASSERT_TRUE(WriteSavedLogins({Record(L"alice", L"wonder1", true)}));
  Start();
  ASSERT_EQ(Player().GetLoginType(), 0);
  EXPECT_TRUE(dlg_->Relogin(TRUE));
  EXPECT_EQ(Player().GetLoginType(), 1);
  EXPECT_EQ(Player().GetUserName(), L"parvel");
  EXPECT_EQ(context_->GetUserName(), L"parvel");
  EXPECT_TRUE(TakeSeen().empty());
}

}  // namespace
}  // namespace uitest
