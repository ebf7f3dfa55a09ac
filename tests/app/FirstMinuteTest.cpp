// The program's first minute as a person meets it, on the desktop that `make run` sets up (Xvfb,
// openbox, trayer), with real pointer and key input only and the servers out of reach:
// - every title-bar button of the first start's windows, clicked twice (the first click may only
//   bring the window forward), asks its question; the answers do what they say, and the program
//   lives on until the user quits;
// - the window manager's close (Alt+F4) acts as the title bar's close button on those dialogs,
//   and hides the calendar window to the tray, from where a click brings it back;
// - an account entered while no server can be reached is told so in words, saved as its check
//   boxes (clicked) say, and used offline with its own data;
// - a later start shows no box on its way to the calendar window.
// Each step's screen goes to build/test-artifacts/app/first-minute-*.png.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <string>

#include "UserRun.h"
#include "platform/base/CodePage.h"
#include "ui/SavedLogins.h"

namespace apptest {
namespace {

constexpr int kStepMs = 30000;
constexpr const wchar_t* kTitle = L"Movo每日Kelvaro";
// The login-mode dialog: its size, its close button and its two buttons (window coordinates),
// and a point of its picture.
constexpr SIZE kModeSize{551, 236};
constexpr POINT kModeClose{536, 12}, kModeAccount{193, 219}, kModeLoginFree{344, 219}, kModePicture{60, 90};
// The first-run guide: its size, its close button and a point of its picture.
constexpr SIZE kGuideSize{591, 390};
constexpr POINT kGuideClose{576, 12}, kGuidePicture{80, 90};
// The login dialog's size and its controls, in dialog units.
constexpr SIZE kLoginUnits{201, 120};
constexpr POINT kLoginUser{95, 34}, kLoginPassword{100, 66}, kLoginOk{62, 110};
constexpr POINT kLoginRemember{56, 86}, kLoginAuto{128, 86};  // the check boxes' pictures
// A point of the calendar window's time panel, away from its buttons.
constexpr POINT kCalendarPlain{240, 150};

// Answers to a question box: its first button (Yes) has the focus, Tab moves it to No.
const std::vector<const char*> kYes{"Return"};
const std::vector<const char*> kNo{"Tab", "Return"};

class FirstMinute : public UserRun {
 protected:
  FirstMinute() { kind_ = StartKind::kFirst; }

  void Shot(const std::string& step) const { UserRun::Shot("first-minute-" + step + ".png"); }

  unsigned long WaitForModeDialog() { return WaitForProgramWindow(kTitle, kModeSize.cx, kModeSize.cy, kStepMs); }
  unsigned long WaitForGuide() { return WaitForProgramWindow(kTitle, kGuideSize.cx, kGuideSize.cy, kStepMs); }

  // Clicks a point of a window, and once more unless the first click already opened a box: the
  // first click on a window that is not active may only bring it forward.
  void ClickTwice(unsigned long window, POINT at) {
    const RECT r = view_->ScreenRect(window);
    Click(r.left + at.x, r.top + at.y);
    if (WaitUntil([&] { return HasFocus(window) || BoxShown(); }, kStepMs) && !BoxShown())
      Click(r.left + at.x, r.top + at.y);
  }
  bool BoxShown() const {
    const unsigned long box = view_->FindByName(platform::WideToUtf8(L"提示"));
    return box != 0 && view_->IsViewable(box);
  }
  // Gives the window the focus and presses Alt+F4, which the window manager turns into its close.
  void CloseFromTheWindowManager(unsigned long window, POINT plain) {
    ASSERT_TRUE(FocusWindow(window, plain, kStepMs)) << "the window took no focus";
    view_->PressChord("Alt_L", "F4");
  }
  bool Shown(unsigned long window) const { return view_->IsViewable(window); }

  // A first start without servers, up to its login-mode dialog; 0 when it did not show.
  unsigned long StartAtTheModeDialog() {
    UseServers(Servers::kDown);
    Launch();
    const unsigned long mode = WaitForModeDialog();
    EXPECT_NE(mode, 0u) << run_->LastErrors();
    return mode;
  }
  // Closes a window with its close button (clicked twice) or the window manager's close (Alt+F4,
  // after a click at that point): a box asks, and gets the answer's keys.
  enum class Close { kButton, kWindowManager };
  void CloseAndAnswer(unsigned long window, Close how, POINT at, const std::vector<const char*>& answer,
                      const std::string& shot = {}) {
    if (how == Close::kButton) {
      ClickTwice(window, at);
    } else {
      CloseFromTheWindowManager(window, at);
    }
    ASSERT_NE(WaitForBox(kStepMs), 0u) << "nothing asked" << run_->LastErrors();
    EXPECT_TRUE(ProgramAlive()) << run_->LastErrors();
    if (!shot.empty()) Shot(shot);
    EXPECT_TRUE(AnswerBox(answer, kStepMs));
  }
};

class LaterMinute : public FirstMinute {
 protected:
  LaterMinute() { kind_ = StartKind::kLater; }
};

TEST_F(FirstMinute, TheLoginModeDialogAsksBeforeQuittingAndTheAnswersDoWhatTheySay) {
  const unsigned long mode = StartAtTheModeDialog();
  ASSERT_NE(mode, 0u);
  WaitForStill(InWindow(view_->ScreenRect(mode)), kStepMs);
  Shot("0-login-mode");
  // The close button asks; No keeps the dialog and the program.
  CloseAndAnswer(mode, Close::kButton, kModeClose, kNo, "1-login-mode-asks");
  EXPECT_TRUE(ProgramAlive()) << run_->LastErrors();
  EXPECT_TRUE(Shown(mode));
  // The window manager's close asks the same; Yes ends the program cleanly, with nothing chosen.
  CloseAndAnswer(mode, Close::kWindowManager, kModePicture, kYes);
  EXPECT_EQ(WaitForProgramEnd(kStepMs), 0) << run_->LastErrors();
  const std::string chosen = SettingValue("userprofile", "LoginMode");
  EXPECT_TRUE(chosen != "600" && chosen != "601") << chosen;
}

TEST_F(FirstMinute, TheGuidesCloseButtonAsksToGoBackAndQuitsOnNo) {
  const unsigned long mode = StartAtTheModeDialog();
  ASSERT_NE(mode, 0u);
  const RECT r = view_->ScreenRect(mode);
  Click(r.left + kModeLoginFree.x, r.top + kModeLoginFree.y);
  // The login-free account reaches no server and says nothing of it: the guide asks for the owner.
  const unsigned long guide = WaitForGuide();
  ASSERT_NE(guide, 0u) << run_->LastErrors();
  EXPECT_FALSE(BoxShown());
  WaitForStill(InWindow(view_->ScreenRect(guide)), kStepMs);
  Shot("2-guide");
  // Yes goes back to the guide, which stays with the program.
  CloseAndAnswer(guide, Close::kButton, kGuideClose, kYes, "3-guide-asks");
  EXPECT_TRUE(ProgramAlive()) << run_->LastErrors();
  EXPECT_TRUE(Shown(guide));
  // Asked again (from the window manager's close), No leaves the guide and ends the program.
  CloseAndAnswer(guide, Close::kWindowManager, kGuidePicture, kNo);
  EXPECT_EQ(WaitForProgramEnd(kStepMs), 0) << run_->LastErrors();
}

TEST_F(FirstMinute, AnAccountEnteredWithoutServersIsToldSavedAsItsBoxesSayAndUsedOffline) {
  const unsigned long mode = StartAtTheModeDialog();
  ASSERT_NE(mode, 0u);
  const RECT r = view_->ScreenRect(mode);
  Click(r.left + kModeAccount.x, r.top + kModeAccount.y);
  const RECT login = WaitForProgramWindowNamed(L"用户登录", kStepMs);
  ASSERT_GT(login.right, login.left) << "the login dialog did not show";
  WaitForStill(InWindow(login), kStepMs);
  // The dialog opens with the keyboard in the name field.
  FillField(login, kLoginUnits, kLoginUser, "alice", false);
  FillField(login, kLoginUnits, kLoginPassword, "secret1");
  // The account choice ticked both boxes. Unticking "记住密码" clears "自动登录" too; ticking
  // "自动登录" ticks "记住密码" again; unticking it leaves "记住密码" ticked.
  const RECT boxes{login.left + 10, login.top + (login.bottom - login.top) * 75 / kLoginUnits.cy, login.right - 10,
                   login.top + (login.bottom - login.top) * 93 / kLoginUnits.cy};
  for (const POINT& box : {kLoginRemember, kLoginAuto, kLoginAuto}) {
    const Capture before = GrabScreen(boxes);
    ClickDialog(login, kLoginUnits, box.x, box.y);
    EXPECT_TRUE(WaitUntil([&] { return ChangedShare(GrabScreen(boxes), before) > 0; }, kStepMs)) << "no box changed";
  }
  Shot("4-login-boxes");
  ClickDialog(login, kLoginUnits, kLoginOk.x, kLoginOk.y);

  // The box says in words that no server was reached; the system's error number went to standard
  // error only.
  ASSERT_NE(WaitForBox(kStepMs), 0u) << run_->LastErrors();
  Shot("5-login-unreachable");
  EXPECT_NE(run_->LastErrors().find(platform::WideToUtf8(L"登录错误：")), std::string::npos) << run_->LastErrors();
  EXPECT_TRUE(AnswerNotice(kStepMs));

  // The login was saved and its account's own data opened: its people list has no owner yet, so
  // the guide asks for one.
  const unsigned long guide = WaitForGuide();
  ASSERT_NE(guide, 0u) << run_->LastErrors();
  EXPECT_TRUE(std::filesystem::exists(run_->ProgramFolder() / "alice")) << "the account's data were not opened";
  const SavedLogins saved = ReadSavedLogins();
  ASSERT_EQ(saved.records.size(), 1u);
  EXPECT_EQ(SavedUserName(saved.records[0]), L"alice");
  EXPECT_EQ(saved.records[0].rememberPassword, 1);
  EXPECT_EQ(saved.records[0].autoLogin, 0);
  EXPECT_EQ(SavedPassword(saved.records[0]), L"secret1");
  CloseAndAnswer(guide, Close::kButton, kGuideClose, kNo);
  EXPECT_EQ(WaitForProgramEnd(kStepMs), 0) << run_->LastErrors();
}

TEST_F(LaterMinute, AnOfflineStartIsQuietAndTheWindowManagersCloseHidesTheWindowToTheTray) {
  UseServers(Servers::kDown);
  StartProgram();  // fails on any box shown at the start
  const unsigned long calendar = CalendarWindowId();
  ASSERT_NE(calendar, 0u);
  Shot("6-offline-start");

  CloseFromTheWindowManager(calendar, kCalendarPlain);
  EXPECT_TRUE(WaitUntil([&] { return !Shown(calendar); }, kStepMs)) << "Alt+F4 did not hide the window";
  EXPECT_TRUE(ProgramAlive()) << run_->LastErrors();
  Shot("7-hidden-to-the-tray");

  // A click on the tray icon brings it back.
  const unsigned long icon = view_->FindByClass("Almanac");
  ASSERT_NE(icon, 0u) << "no tray icon";
  const RECT at = view_->ScreenRect(icon);
  Click((at.left + at.right) / 2, (at.top + at.bottom) / 2);
  EXPECT_TRUE(WaitUntil([&] { return Shown(calendar); }, kStepMs)) << "the tray icon did not bring the window back";
  kill(program_, SIGTERM);
  EXPECT_EQ(WaitForProgramEnd(kStepMs), 0) << run_->LastErrors();
}

}  // namespace
}  // namespace apptest
