// The login flow of start-up against the fake servers: the login-mode dialog of a first start and
// its three ends, the login-free start, the automatic login with a saved login (also when the
// server refuses it), the interactive account login, refused (going on offline) or with a
// check-code round, and leaving the first-run guide.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "LoginFlowFixture.h"
#include "controls/ExMessageBoxTemplate.h"
#include "core/AstroContextHelpers.h"
#include "core/IPeopleList.h"
#include "online/IPlayer.h"
#include "platform/base/CodePage.h"
#include "ui/CLoginByCap.h"
#include "ui/CLoginDlg.h"
#include "ui/CSetGuideDlg.h"
#include "platform/win/Screen.h"
#include "platform/win/TrayIcon.h"
#include "ui/UiMessages.h"

namespace uitest {
namespace {

namespace pw = platform::win;

constexpr const wchar_t* kModeTitle = L"Movo每日Kelvaro";
constexpr const wchar_t* kLoginTitle = L"用户登录";
constexpr const wchar_t* kCheckCodeTitle = L"请输入校验码";

std::vector<std::wstring> Titles(const std::vector<SeenDialog>& seen) {
  std::vector<std::wstring> out;
  for (const SeenDialog& s : seen) out.push_back(s.text.empty() ? s.title : s.title + L": " + s.text);
  return out;
}

std::string Dump(const std::vector<SeenDialog>& seen) {
  std::string out;
  for (const std::wstring& t : Titles(seen)) out += platform::WideToUtf8(t) + " | ";
  return out;
}

// A small picture of the skin, as the platform sends its check-code picture.
std::string Picture() {
  std::ostringstream bytes;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ALMANAC_APP_DIR) / "Image/Normal/SolenHelp")) {
    if (entry.path().extension() != ".png" || entry.file_size() > 4000) continue;
    bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
    break;
  }
  EXPECT_FALSE(bytes.str().empty());
  return bytes.str();
}

class LoginFlow : public LoginFlowTest {
 protected:
  IPlayer& Player() { return *GetPlayerHelper(); }
  bool HasOwner() {
    IPeopleList* people = nullptr;
    PeopleInfo host;
    return context_->GetPeopleList(&people) && people && people->GetHostPerson(host, false) == 1;
  }
};

// The start-up table: what is stored decides which dialogs open, which account is signed in and
// what is remembered.
struct Scenario {
  const char* name;
  int storedMode;  // 0: none stored
  bool parvelOwner, aliceOwner;
  const wchar_t* savedPassword;  // alice's saved login with automatic login; null: none
  std::vector<LoginFlowTest::Action> actions;
  std::vector<std::wstring> dialogs;
  bool ended;
  int modeAfter;
  int loginType;
  const wchar_t* user;  // the data folder's user
  int guideRuns;
};

const std::vector<Scenario>& Scenarios() {
  using T = LoginFlowTest;
  static const std::vector<Scenario> scenarios = {
      {"FirstStartLoginFree", 0, false, false, nullptr, {T::Click(IDCANCEL)}, {kModeTitle}, false, 600, 1, L"parvel", 1},
      {"FirstStartQuit", 0, false, false, nullptr, {T::Click(ui::ID_TITLE_CLOSE)},
       {kModeTitle, L"提示: 您确定要退出软件？"}, true, 100, 1, L"parvel", 0},
      {"FirstStartQuitRefusedThenLoginFree", 0, true, false, nullptr,
       {[](HWND mode) {
          T::Click(ui::ID_TITLE_CLOSE)(mode);  // answered "no" below: the dialog stays
          T::Click(IDCANCEL)(mode);
        },
        T::Click(IDC_MSGBOX_SECOND)},
       {kModeTitle, L"提示: 您确定要退出软件？"}, false, 600, 1, L"parvel", 0},
      {"LoginFreeStoredOwnerStored", 600, true, false, nullptr, {}, {}, false, 600, 1, L"parvel", 0},
      {"LoginFreeStoredNoOwner", 600, false, false, nullptr, {T::Click(IDCANCEL)}, {kModeTitle}, false, 600, 1,
       L"parvel", 1},
      {"AutomaticLoginWhileLoginFreeIsStored", 600, true, true, L"wonder1", {}, {}, false, 600, 0, L"alice", 0},
      {"AutomaticLoginWithoutOwner", 601, true, false, L"wonder1", {}, {}, false, 601, 0, L"alice", 1},
      {"AccountStoredNoAutomaticLoginOwnerStored", 601, true, false, nullptr, {}, {}, false, 601, 1, L"parvel", 0},
  };
  return scenarios;
}

class StartUp : public LoginFlow, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(StartUp, OpensTheDialogsAndSignsInAsStored) {
  const Scenario& s = Scenarios()[GetParam()];
  if (s.storedMode) WriteSetting(L"LoginMode", s.storedMode);
  if (s.parvelOwner) GiveOwner(L"parvel");
  if (s.aliceOwner) GiveOwner(L"alice");
  if (s.savedPassword) {
    ASSERT_TRUE(WriteSavedLogins({Record(L"alice", s.savedPassword, true)}));
  }
  for (const Action& a : s.actions) Next(a);
  Start();
  const auto seen = TakeSeen();
  EXPECT_EQ(Titles(seen), s.dialogs);
  for (const SeenDialog& d : seen) EXPECT_TRUE(d.coverUp) << platform::WideToUtf8(d.title);
  EXPECT_EQ(dlg_->ProgramEnded(), s.ended);
  EXPECT_EQ(StoredLoginMode(), s.modeAfter);
  if (s.ended) {
    return;
  }
  EXPECT_EQ(Player().GetLoginType(), s.loginType);
  EXPECT_EQ(Player().GetLoginState(), 1);
  EXPECT_EQ(context_->GetUserName(), s.user);
  EXPECT_EQ(Player().GetUserFlag(), 0);
  EXPECT_EQ(dlg_->guideRuns, s.guideRuns);
  EXPECT_TRUE(HasOwner());
  EXPECT_TRUE(dlg_->GetCalendarWindow().IsCoverHidden());
}

INSTANTIATE_TEST_SUITE_P(LoginFlow, StartUp, ::testing::Range<std::size_t>(0, 8),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::string(Scenarios()[info.param].name);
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

TEST_F(LoginFlow, ChoosingAnAccountLogsInAndRemembersTheLogin) {
  Next(Click(IDOK));
  Next(LogIn(L"alice", L"wonder1"));
  Start();
  const auto seen = TakeSeen();
  ASSERT_EQ(seen.size(), 2u) << Dump(seen);
  EXPECT_EQ(seen[0].title, kModeTitle);
  EXPECT_EQ(seen[1].title, kLoginTitle);
  EXPECT_FALSE(dlg_->ProgramEnded());
  EXPECT_EQ(StoredLoginMode(), 601);
  EXPECT_EQ(Player().GetLoginType(), 0);
  EXPECT_EQ(Player().GetUserName(), L"alice");
  EXPECT_EQ(context_->GetUserName(), L"alice");
  EXPECT_EQ(Player().GetUserValue(), 1);  // automatic login was asked for by the account choice
  EXPECT_EQ(dlg_->guideRuns, 1);
  // Saved with its password, automatic login on.
  const SavedLogins saved = ReadSavedLogins();
  ASSERT_EQ(saved.records.size(), 1u);
  EXPECT_EQ(SavedUserName(saved.records[0]), L"alice");
  EXPECT_EQ(SavedPassword(saved.records[0]), L"wonder1");
  EXPECT_EQ(saved.records[0].autoLogin, 1);
  EXPECT_EQ(saved.records[0].rememberPassword, 1);
}

// A login the platform refuses (or that reaches no server) is told, saved, and the program goes
// on offline with that account's own data: an account can be entered while the servers are away.
TEST_F(LoginFlow, ARefusedAccountLoginIsToldSavedAndGoesOnOfflineWithThatAccount) {
  Next(Click(IDOK));
  Next([](HWND dialog) {
    LogIn(L"alice", L"wrong")(dialog);
    if (::IsWindowVisible(dialog)) {
      ADD_FAILURE() << "the login dialog stayed open";
      Click(IDC_LOGIN_CANCEL)(dialog);
    }
  });
  Next(Click(IDC_MSGBOX_FIRST));  // the platform's refusal
  Start();
  const auto seen = TakeSeen();
  ASSERT_EQ(seen.size(), 3u) << Dump(seen);
  EXPECT_EQ(seen[0].title, kModeTitle);
  EXPECT_EQ(seen[1].title, kLoginTitle);
  EXPECT_NE(seen[2].text.find(L"登录错误"), std::wstring::npos) << platform::WideToUtf8(seen[2].text);
  EXPECT_FALSE(dlg_->ProgramEnded());
  EXPECT_EQ(StoredLoginMode(), 601);
  EXPECT_EQ(context_->GetUserName(), L"alice");
  EXPECT_NE(Player().GetUserName(), L"alice");  // not signed in
  EXPECT_EQ(dlg_->guideRuns, 1);  // the account's own people list has no owner yet
  const SavedLogins saved = ReadSavedLogins();
  ASSERT_EQ(saved.records.size(), 1u);
  EXPECT_EQ(SavedUserName(saved.records[0]), L"alice");
  EXPECT_TRUE(dlg_->GetCalendarWindow().IsCoverHidden());
}

TEST_F(LoginFlow, ACheckCodeRoundLogsIn) {
  accounts_->RequireCheckCode(Picture(), "K7Q2");
  GiveOwner(L"alice");
  Next(Click(IDOK));
  Next(LogIn(L"alice", L"wonder1"));
  Next([](HWND dialog) {
    Snapshot(dialog, "login-check-code.png");
    TypeCheckCode("K7Q2")(dialog);
  });
  Start();
  const auto seen = TakeSeen();
  ASSERT_EQ(seen.size(), 3u) << Dump(seen);
  EXPECT_EQ(seen[2].title, kCheckCodeTitle);
  EXPECT_FALSE(dlg_->ProgramEnded());
  EXPECT_EQ(Player().GetLoginType(), 0);
  EXPECT_EQ(Player().GetUserName(), L"alice");
  EXPECT_EQ(dlg_->guideRuns, 0);
}

TEST_F(LoginFlow, CancellingTheLoginAfterChoosingAnAccountEndsTheProgram) {
  Next(Click(IDOK));
  Next(Click(IDC_LOGIN_CANCEL));
  Start();
  EXPECT_EQ(TakeSeen().size(), 2u);
  EXPECT_TRUE(dlg_->ProgramEnded());
  EXPECT_EQ(StoredLoginMode(), 100);
  EXPECT_TRUE(ReadSavedLogins().records.empty());
}

TEST_F(LoginFlow, LeavingTheGuideOfTheLoginFreeStartEndsTheProgram) {
  guideFinishes_ = false;
  Next(Click(IDCANCEL));
  Start();
  EXPECT_EQ(TakeSeen().size(), 1u);
  EXPECT_TRUE(dlg_->ProgramEnded());
  EXPECT_FALSE(::IsWindow(dlg_->m_hWnd));  // the worker's quit went through the host's UM_APP_QUIT
  EXPECT_TRUE(pw::TrayIcons().empty());
  EXPECT_EQ(StoredLoginMode(), 600);
}

// The real guide of a first start: closing it and answering "yes" goes back to it; finishing
// stores the owner, and the calendar window is uncovered.
TEST_F(LoginFlow, AFirstStartAsksForTheOwnerInTheGuide) {
  realGuide_ = true;
  Next(Click(IDCANCEL));
  Next([](HWND guide) {
    Snapshot(guide, "first-start-guide.png");
    Click(ui::ID_TITLE_CLOSE)(guide);  // "yes" below: the guide stays
    auto* dialog = dynamic_cast<CSetGuideDlg*>(CWnd::FromHandlePermanent(guide));
    ASSERT_NE(dialog, nullptr);
    CMZChildInfoDlg& form = dialog->Form();
    form.SetDlgItemText(IDC_PERSON_SURNAME, L"王");
    form.SetDlgItemText(IDC_PERSON_GIVEN_NAME, L"小明");
    CExComboBox& provinces = form.PlacePicker().ProvinceCombo();
    provinces.SetCurSel(static_cast<int>(
        provinces.SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"北京"))));
    form.PlacePicker().SendMessage(WM_COMMAND, MAKEWPARAM(CityProCtrl::IDC_CITY_PROVINCE, CBN_SELCHANGE),
                                   reinterpret_cast<LPARAM>(provinces.m_hWnd));
    Click(IDOK)(guide);
  });
  Next(Click(IDC_MSGBOX_FIRST));
  Start();
  const auto seen = TakeSeen();
  EXPECT_EQ(Titles(seen), (std::vector<std::wstring>{kModeTitle, kModeTitle,
                                                     L"提示: 输入人员信息才可以正常使用软件，是否返回修改！"}));
  EXPECT_FALSE(dlg_->ProgramEnded());
  EXPECT_EQ(dlg_->guideRuns, 1);
  IPeopleList* people = nullptr;
  PeopleInfo host;
  ASSERT_TRUE(context_->GetPeopleList(&people));
  ASSERT_EQ(people->GetHostPerson(host, false), 1);
  EXPECT_EQ(host.sPersonName, platform::WideToGbk(L"王-小明"));
  EXPECT_TRUE(dlg_->GetCalendarWindow().IsCoverHidden());
}

TEST_F(LoginFlow, LeavingTheRealGuideEndsTheProgram) {
  realGuide_ = true;
  Next(Click(IDCANCEL));
  Next(Click(ui::ID_TITLE_CLOSE));
  Next(Click(IDC_MSGBOX_SECOND));
  Start();
  EXPECT_EQ(TakeSeen().size(), 3u);
  EXPECT_TRUE(dlg_->ProgramEnded());
  EXPECT_FALSE(::IsWindow(dlg_->m_hWnd));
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
