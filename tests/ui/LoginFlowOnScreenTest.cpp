// The login flow of start-up pressed by a person's pointer and typed with the keyboard, on a display
// of its own: the login-mode dialog's buttons and title-bar close (quitting asked, answered either
// way), an account typed into the login dialog and sent (accepted, refused and going on offline, or
// with a check-code round), the login cancelled, and the first-run guide left or filled in.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "LoginFlowFixture.h"
#include "OnScreen.h"
#include "controls/ExMessageBoxTemplate.h"
#include "core/IPeopleList.h"
#include "platform/base/CodePage.h"
#include "platform/win/TrayIcon.h"
#include "ui/CBaseDialog.h"
#include "ui/CLoginByCap.h"
#include "ui/CLoginDlg.h"
#include "ui/CSetGuideDlg.h"
#include "ui/UiMessages.h"

namespace uitest {
namespace {

namespace pw = platform::win;

constexpr const wchar_t* kModeTitle = L"Movo每日Kelvaro";
constexpr const wchar_t* kLoginTitle = L"用户登录";
constexpr const wchar_t* kCheckCodeTitle = L"请输入校验码";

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

class LoginFlowOnScreen : public OnScreen<LoginFlowTest> {
 protected:
  // The button of a dialog: a control of that id, or the title bar's close button.
  static HWND ButtonOf(HWND dialog, int id) {
    if (id == static_cast<int>(ui::ID_TITLE_CLOSE)) {
      auto* base = dynamic_cast<CBaseDialog*>(CWnd::FromHandlePermanent(dialog));
      return base && base->CloseButton() ? base->CloseButton()->m_hWnd : nullptr;
    }
    return ::GetDlgItem(dialog, id);
  }
  // Clicks a button once the dialog is on the screen, takes input and holds the display's
  // keyboard, and waits until the click is answered: the dialog ended, or another dialog opened
  // from it (which its own step answered).
  // The program's own active window is not waited for: after a box that a dialog opened ends, the
  // window layer makes another window of the program active while the window manager gives the
  // keyboard back to the dialog (a fault of the layer); a person's click still reaches the dialog.
  void Press(HWND dialog, int id) {
    RECT r;
    ::GetWindowRect(dialog, &r);
    const POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    std::string what = platform::WideToUtf8(wintest::TextOfWindow(dialog));
    what.append(" on the screen taking input");
    if (!input_->ServeUntil(
            [&] { return ::IsWindowVisible(dialog) && ::IsWindowEnabled(dialog) && input_->KeyboardAt(middle); }, what)) {
      Shot("login-flow-not-taking-input.png");
      return;
    }
    const HWND button = ButtonOf(dialog, id);
    ASSERT_NE(button, nullptr) << id;
    const std::size_t seen = SeenCount();
    input_->Click(button);
    input_->ServeUntil([&] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog) || SeenCount() > seen; },
                       "the button " + std::to_string(id) + " of \"" + platform::WideToUtf8(wintest::TextOfWindow(dialog)) +
                           "\" answered");
  }
  Action Presses(std::vector<int> ids) {
    return [this, ids](HWND dialog) {
      for (int id : ids) Press(dialog, id);
    };
  }
  // The account typed into the login dialog's fields and sent with its button.
  Action TypeLogin(const std::wstring& user, const std::wstring& password) {
    return [this, user, password](HWND dialog) {
      if (!input_->WaitShown(dialog)) return;
      input_->TypeInto(::GetDlgItem(dialog, IDC_LOGIN_USER), user, true);
      input_->TypeInto(::GetDlgItem(dialog, IDC_LOGIN_PASSWORD), password, true);
      Press(dialog, IDC_LOGIN_OK);
    };
  }
  void Shot(const char* name) { EXPECT_TRUE(input_->View().SaveScreen(Artifact(name))) << name; }
};

class StartUpOnScreen : public LoginFlowOnScreen, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(StartUpOnScreen, OpensTheDialogsTheirButtonsAnswerAndSignsInAsStored) {
  ON_SCREEN_ONLY();
  const StartScenario& s = StartScenarios()[GetParam()];
  PrepareStart(s);
  for (const std::vector<int>& presses : s.presses) Next(Presses(presses));
  Start();
  CheckStart(s);
}

INSTANTIATE_TEST_SUITE_P(LoginFlowOnScreen, StartUpOnScreen, ::testing::ValuesIn(StartScenariosOpeningDialogs(true)),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::string(StartScenarios()[info.param].name);
                         });

TEST_F(LoginFlowOnScreen, ChoosingAnAccountLogsInAndRemembersTheLogin) {
  ON_SCREEN_ONLY();
  Next(Presses({IDOK}));
  Next([&](HWND dialog) {
    if (input_->WaitShown(dialog)) Shot("login-flow-login-dialog.png");
    TypeLogin(L"alice", L"wonder1")(dialog);
  });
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
TEST_F(LoginFlowOnScreen, ARefusedAccountLoginIsToldSavedAndGoesOnOfflineWithThatAccount) {
  ON_SCREEN_ONLY();
  Next(Presses({IDOK}));
  Next(TypeLogin(L"alice", L"wrong"));
  Next([&](HWND box) {
    if (input_->WaitShown(box)) Shot("login-flow-refused.png");
    Press(box, IDC_MSGBOX_FIRST);  // the platform's refusal
  });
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

// An account entered while no server answers is used offline under its own name: the calendar
// window's band names it, never the login-free account, at once, after the program started again
// with its automatic login, and after logging in with it again from the band.
TEST_F(LoginFlowOnScreen, AnAccountUsedWithoutServersIsNamedInTheBand) {
  ON_SCREEN_ONLY();
  StopServers();
  Next(Presses({IDOK}));
  Next(TypeLogin(L"alice", L"wonder1"));  // the account choice ticked automatic login
  Next(Presses({IDC_MSGBOX_FIRST}));      // no server reached
  Start();
  ASSERT_EQ(TakeSeen().size(), 3u);
  ASSERT_EQ(ReadSavedLogins().records.size(), 1u);
  ASSERT_EQ(ReadSavedLogins().records[0].autoLogin, 1);
  EXPECT_EQ(AccountName(), L"alice");

  // The next start logs in with the saved login, reaches no server and says so twice.
  Next(Presses({IDC_MSGBOX_FIRST}));
  Next(Presses({IDC_MSGBOX_FIRST}));
  Restart();
  const auto restart = TakeSeen();
  ASSERT_EQ(restart.size(), 2u) << Dump(restart);
  EXPECT_EQ(restart[1].text, L"脱机形式登陆");
  EXPECT_EQ(context_->GetUserName(), L"alice");
  EXPECT_EQ(AccountName(), L"alice");

  // Logged in once more from the band's account button.
  Next(TypeLogin(L"alice", L"wonder1"));
  Next(Presses({IDC_MSGBOX_FIRST}));
  CParvelCalendarWnd& calendar = dlg_->GetCalendarWindow();
  const HWND account = calendar.Button(ui::IDC_CAL_ACCOUNT).m_hWnd;
  input_->Click(account);
  input_->ServeUntil([&] { return SeenCount() == 2 && calendar.IsCoverHidden(); }, "the login from the band ended");
  const auto again = TakeSeen();
  ASSERT_EQ(again.size(), 2u) << Dump(again);
  EXPECT_EQ(again[0].title, kLoginTitle);
  EXPECT_EQ(AccountName(), L"alice");
  Shot("login-flow-offline-account-band.png");
}

TEST_F(LoginFlowOnScreen, ACheckCodeRoundLogsIn) {
  ON_SCREEN_ONLY();
  accounts_->RequireCheckCode(Picture(), "K7Q2");
  GiveOwner(L"alice");
  Next(Presses({IDOK}));
  Next(TypeLogin(L"alice", L"wonder1"));
  Next([&](HWND dialog) {
    if (!input_->WaitShown(dialog)) return;
    input_->TypeInto(::GetDlgItem(dialog, IDC_CHECK_CODE), L"K7Q2", true);
    Shot("login-flow-check-code.png");
    Press(dialog, IDC_CHECK_CODE_LOGIN);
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

TEST_F(LoginFlowOnScreen, CancellingTheLoginAfterChoosingAnAccountEndsTheProgram) {
  ON_SCREEN_ONLY();
  Next(Presses({IDOK}));
  Next(Presses({IDC_LOGIN_CANCEL}));
  Start();
  EXPECT_EQ(TakeSeen().size(), 2u);
  EXPECT_TRUE(dlg_->ProgramEnded());
  EXPECT_EQ(StoredLoginMode(), 100);
  EXPECT_TRUE(ReadSavedLogins().records.empty());
}

TEST_F(LoginFlowOnScreen, LeavingTheGuideOfTheLoginFreeStartEndsTheProgram) {
  ON_SCREEN_ONLY();
  guideFinishes_ = false;
  Next(Presses({IDCANCEL}));
  Start();
  EXPECT_EQ(TakeSeen().size(), 1u);
  EXPECT_TRUE(dlg_->ProgramEnded());
  EXPECT_FALSE(::IsWindow(dlg_->m_hWnd));  // the worker's quit went through the host's UM_APP_QUIT
  EXPECT_TRUE(pw::TrayIcons().empty());
  EXPECT_EQ(StoredLoginMode(), 600);
}

// The real guide of a first start: closing it and answering "yes" goes back to it; the owner typed
// in and the province chosen, finishing stores the owner, and the calendar window is uncovered.
TEST_F(LoginFlowOnScreen, AFirstStartAsksForTheOwnerInTheGuide) {
  ON_SCREEN_ONLY();
  realGuide_ = true;
  Next(Presses({IDCANCEL}));
  Next([&](HWND guide) {
    if (!input_->WaitShown(guide)) return;
    Shot("login-flow-first-start-guide.png");
    Press(guide, static_cast<int>(ui::ID_TITLE_CLOSE));  // "yes" below: the guide stays
    auto* dialog = dynamic_cast<CSetGuideDlg*>(CWnd::FromHandlePermanent(guide));
    ASSERT_NE(dialog, nullptr);
    CMZChildInfoDlg& form = dialog->Form();
    input_->TypeInto(::GetDlgItem(form.m_hWnd, IDC_PERSON_SURNAME), L"王", true);
    input_->TypeInto(::GetDlgItem(form.m_hWnd, IDC_PERSON_GIVEN_NAME), L"小明", true);
    ASSERT_TRUE(input_->PickWithPointer(form.PlacePicker().ProvinceCombo().m_hWnd, L"北京"));
    Shot("login-flow-first-start-guide-filled.png");
    Press(guide, IDOK);
  });
  Next(Presses({IDC_MSGBOX_FIRST}));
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

TEST_F(LoginFlowOnScreen, LeavingTheRealGuideEndsTheProgram) {
  ON_SCREEN_ONLY();
  realGuide_ = true;
  Next(Presses({IDCANCEL}));
  Next(Presses({static_cast<int>(ui::ID_TITLE_CLOSE)}));
  Next(Presses({IDC_MSGBOX_SECOND}));
  Start();
  EXPECT_EQ(TakeSeen().size(), 3u);
  EXPECT_TRUE(dlg_->ProgramEnded());
  EXPECT_FALSE(::IsWindow(dlg_->m_hWnd));
}

}  // namespace
}  // namespace uitest
