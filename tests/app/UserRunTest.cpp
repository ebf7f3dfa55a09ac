// The program from start to quit as a user goes through it, on a display of its own, once with
// the servers answering and once with nobody listening where they should be:
// - the calendar window with every panel: the weather, the time panel with the clock, the day's
//   fortune, the luck guide, the almanac, the reminders and the quick notes (opened with their
//   arrows; a note typed in and stored); the login-free account signs in at the start, and the
//   reminders, which only an account has, show once the user signs in with one (servers up);
// - another day picked in the month grid: the day box, the day's lines, the almanac and the
//   server's panels follow it;
// - a settings change (the panels shown), applied, told, stored and followed by the window;
// - quit from the menu: the program ends cleanly and leaves the note and the setting behind;
//   the next start shows the panels the settings name.
// Each step's screen is saved under build/test-artifacts/app/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>
#include <ctime>
#include <filesystem>

#include <signal.h>
#include <unistd.h>

#include "UserRun.h"
#include "platform/base/CodePage.h"

namespace apptest {
namespace {

// The calendar window's parts (window coordinates).
constexpr RECT kWeatherIcon{12, 24, 70, 60};
constexpr RECT kWeather{10, 22, 279, 106};
constexpr RECT kDayBox{14, 130, 74, 175};
constexpr RECT kDayLines{80, 124, 210, 198};
constexpr RECT kClock{60, 196, 230, 366};
constexpr RECT kFortune{8, 358, 224, 394};  // the stars and the day's fortune text
constexpr RECT kStars{10, 360, 110, 376};
constexpr RECT kFortuneText{8, 376, 224, 394};
constexpr RECT kLuckLines{8, 437, 279, 472};  // the luck guide under its title
constexpr RECT kAlmanacRows{20, 505, 262, 584};
constexpr RECT kReminderArea{1, 612, 279, 686};
constexpr RECT kReminderFirstRow{8, 617, 200, 632};  // above the status line of a panel without rows
constexpr RECT kNoteList{1, 712, 279, 786};
// The panels' arrows and the quick-note input.
constexpr POINT kReminderArrow{266, 599}, kNoteArrow{266, 700}, kNoteInput{90, 699};
constexpr POINT kDayBoxButton{40, 160}, kMenuButton{262, 11};
// The top band's account button (its text: the account's name, or that none is signed in).
constexpr POINT kAccountButton{141, 11};
constexpr RECT kAccountBand{100, 3, 230, 20};
// The login dialog's size and its controls, in dialog units.
constexpr SIZE kLoginUnits{201, 124};
constexpr POINT kLoginUser{95, 34}, kLoginPassword{100, 66}, kLoginOk{62, 104};
// The month grid: its first cell's middle and the cells' pitch.
constexpr int kGridWidth = 271, kGridHeight = 233, kCellX = 25, kCellY = 72, kCellWidth = 34, kCellHeight = 28;
// The settings dialog's size and its controls, in dialog units (the page is centred in it).
constexpr SIZE kSettingsUnits{351, 219}, kPageUnits{326, 160};
constexpr POINT kRemindersBox{94 + 4, 78 + 6}, kApply{238 + 25, 192 + 9}, kCancel{292 + 25, 192 + 9};
constexpr int kExpandedHeight = 801, kSettingsHeight = 726;

// Bounds of waits for one step; polls end as soon as the step is seen, so a loaded machine only
// makes them longer.
constexpr int kStepMs = 30000;

constexpr const wchar_t* kShenzhen = L"[AtRdUserInfoData]\nProvince=广东\nsArea=深圳\nsCity=深圳\n";
constexpr const char* kNote = "tea at 3pm";

// The darkest pixel of a capture, as the sum of its channels. The default skin's lacquer is far
// darker than anything the calendar's cover (its paper at alpha 100 over the window) lets through.
int DarkestSum(const Capture& c) {
  int darkest = 3 * 255;
  for (std::uint32_t p : c.pixels)
    darkest = std::min(darkest, static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)));
  return darkest;
}
constexpr int kUncoveredDarkest = 200;

class UserSteps : public UserRun {
 protected:
  // The run's screenshots are named after it; those of an earlier run go first.
  void Name(const std::string& prefix) {
    prefix_ = prefix;
    const std::filesystem::path folder = std::filesystem::path(ALMANAC_TEST_ARTIFACTS) / "app";
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
      if (entry.path().filename().string().rfind(prefix + "-", 0) == 0) std::filesystem::remove(entry.path(), ignored);
    }
  }
  void Shot(const std::string& step) const { UserRun::Shot(prefix_ + "-" + step + ".png"); }

  // Waits for the window's first look: the weather strip (loading or told) and the time panel.
  void WaitForFirstLook() {
    // The cover shows the window through it, lightened: the start's steps under it end first, and
    // the window shows its own dark lacquer again (no pixel under the cover is that dark).
    ASSERT_TRUE(WaitUntil(
        [&] {
          return !CoverShown() && DarkestSum(Grab(kWeather)) < kUncoveredDarkest && InkShare(Grab(kWeather)) > 0.01 &&
                 InkShare(Grab(kClock)) > 0.05;
        },
        kStepMs))
        << "the calendar window was not painted";
  }

  // Polls until a part shows more than share of ink (text, pictures): a part may be painted in
  // steps, its background first.
  bool HasInk(RECT part, double share) const {
    return WaitUntil([&] { return InkShare(Grab(part)) > share; }, kStepMs);
  }

  // What needs no server: the day box, the day's lines, the clock and the almanac's lines.
  void CheckLocalPanels() {
    for (const RECT& part : {kDayBox, kDayLines, kClock, kAlmanacRows}) {
      EXPECT_TRUE(HasInk(part, 0.02)) << "an empty part at " << part.left << "," << part.top;
    }
  }

  // The date of a day of today's month as the server is asked for it ("y-m-d").
  std::string DateOf(int day) const {
    return std::to_string(today_.tm_year + 1900) + "-" + std::to_string(today_.tm_mon + 1) + "-" + std::to_string(day);
  }

  // The server's panels show the day's answers: the fortune's stars and text, the luck guide's
  // lines; the server was asked for that date by each command.
  void CheckServerPanels(const std::string& date) {
    auto asked = [&](std::uint32_t code) {
      const std::vector<std::string> dates = servers_->Server().AstroDates(code);
      return std::find(dates.begin(), dates.end(), date) != dates.end();
    };
    EXPECT_TRUE(WaitUntil([&] { return asked(5022) && asked(5018) && asked(5025); }, kStepMs))
        << "the fortune commands were not asked for " << date << "\n" << servers_->Log();
    EXPECT_TRUE(HasInk(kStars, 0.05)) << "no stars";
    EXPECT_TRUE(HasInk(kLuckLines, 0.02)) << "no luck guide";
    EXPECT_TRUE(HasInk(kFortuneText, 0.02)) << "no fortune text";
  }

  // Without the server the fortune says the data could not be fetched and draws no stars; the
  // luck guide stays empty under its title.
  void CheckServerPanelsOffline() {
    EXPECT_LT(InkShare(WaitForStill(kStars, kStepMs)), 0.005);
    EXPECT_TRUE(HasInk(kFortuneText, 0.02)) << "no fortune text";
    EXPECT_LT(InkShare(WaitForStill(kLuckLines, kStepMs)), 0.005);
  }

  // Opens the reminder and quick-note panels with their arrows: the window grows to show all.
  void OpenSidePanels() {
    const RECT below{1, 586, 279, 651};
    const Capture reminders = Grab(below);
    ClickWindow(kReminderArrow.x, kReminderArrow.y);
    ASSERT_TRUE(WaitForChange(below, reminders, kStepMs)) << "the reminders did not open";
    const RECT notesRow{1, 686, 279, 726};
    const Capture notes = Grab(notesRow);
    ClickWindow(kNoteArrow.x, kNoteArrow.y);
    ASSERT_TRUE(WaitForChange(notesRow, notes, kStepMs)) << "the quick notes did not open";
    ASSERT_TRUE(WaitUntil([&] { return CalendarWindow().bottom == kExpandedHeight; }, kStepMs));
    WaitForStill(RECT{1, 586, 279, kExpandedHeight}, kStepMs);
    EXPECT_TRUE(HasInk(kReminderArea, 0.005));  // the panel says what it can show
  }

  // Signs in with the user's account from the top band's account button: the login dialog takes
  // the name and password; the window follows the account: its name in the band, the reminders
  // panel lists the account's reminders from the server instead of asking for a login.
  void SignInWithTheAccount() {
    const Capture band = Grab(kAccountBand), reminders = Grab(kReminderArea);
    ClickWindow(kAccountButton.x, kAccountButton.y);
    const RECT dialog = WaitForProgramWindowNamed(L"用户登录", kStepMs);
    ASSERT_GT(dialog.right, dialog.left) << "the login dialog did not show";
    WaitForStill(InWindow(dialog), kStepMs);
    FillField(dialog, kLoginUnits, kLoginUser, ProgramServers::kUser, false);  // the focus is there
    FillField(dialog, kLoginUnits, kLoginPassword, ProgramServers::kPassword);
    Shot("2-account-login");
    ClickDialog(dialog, kLoginUnits, kLoginOk.x, kLoginOk.y);
    EXPECT_TRUE(WaitUntil([&] { return view_->FindByName(platform::WideToUtf8(L"用户登录")) == 0; }, kStepMs))
        << servers_->Log();
    EXPECT_TRUE(WaitForChange(kAccountBand, band, kStepMs)) << "the band does not name the account";
    EXPECT_TRUE(WaitUntil([&] { return !servers_->Server().Requests("downatrdrcddata").empty(); }, kStepMs))
        << servers_->Log();
    EXPECT_TRUE(WaitForChange(kReminderArea, reminders, kStepMs)) << "the reminders did not show";
    EXPECT_TRUE(HasInk(kReminderFirstRow, 0.02)) << "no reminder rows";
    Shot("2-reminders");
  }

  // Types a note and adds it with Return: it shows in the list.
  void AddNote() {
    const Capture before = Grab(kNoteList);
    const RECT input{kNoteInput.x - 30, kNoteInput.y - 8, kNoteInput.x + 30, kNoteInput.y + 8};
    const Capture hint = Grab(input);
    ClickWindow(kNoteInput.x, kNoteInput.y);
    // Focused, the input drops its hint.
    EXPECT_TRUE(WaitForChange(input, hint, kStepMs)) << "the note input took no focus";
    Type(kNote);
    PressKey("Return");
    EXPECT_TRUE(WaitForChange(kNoteList, before, kStepMs)) << "the note did not show";
  }

  // Picks the day a week before or after today (in today's month) in the month grid; the day
  // box, the day's lines and the almanac follow it, and with the server the fortune and the luck
  // guide. The date ("y-m-d") of the picked day.
  std::string PickAnotherDay() {
    const Capture lines = Grab(kDayLines), almanac = Grab(kAlmanacRows);
    const Capture fortune = Grab(kFortune), luck = Grab(kLuckLines);
    ClickWindow(kDayBoxButton.x, kDayBoxButton.y);
    const RECT grid = WaitForProgramWindowOfSize(kGridWidth, kGridHeight, kStepMs);
    EXPECT_GT(grid.right, grid.left) << "the month grid did not open";
    if (grid.right <= grid.left) return {};
    WaitForStill(InWindow(grid), kStepMs);
    Shot("3-month-grid");
    // The grid starts on the Monday of the month's first week.
    std::tm first = today_;
    first.tm_mday = 1;
    mktime(&first);
    const int shift = today_.tm_mday <= 14 ? 7 : -7;
    const int cell = (first.tm_wday + 6) % 7 + today_.tm_mday - 1 + shift;
    const Capture box = Grab(kDayBox);
    Click(grid.left + kCellX + kCellWidth * (cell % 7), grid.top + kCellY + kCellHeight * (cell / 7));
    EXPECT_TRUE(WaitForChange(kDayBox, box, kStepMs)) << "the day box did not change";
    EXPECT_TRUE(WaitUntil([&] { return ProgramWindowOfSize(kGridWidth, kGridHeight).right == 0; }, kStepMs));
    EXPECT_TRUE(WaitForChange(kDayLines, lines, kStepMs)) << "the day's lines did not change";
    EXPECT_TRUE(WaitForChange(kAlmanacRows, almanac, kStepMs)) << "the almanac did not change";
    EXPECT_TRUE(HasInk(kAlmanacRows, 0.02)) << "the almanac's lines were not painted";
    const std::string picked = DateOf(today_.tm_mday + shift);
    if (servers_) {
      EXPECT_TRUE(WaitForChange(kFortune, fortune, kStepMs)) << "the fortune did not change";
      EXPECT_TRUE(WaitForChange(kLuckLines, luck, kStepMs)) << "the luck guide did not change";
      CheckServerPanels(picked);
    } else {
      CheckServerPanelsOffline();
    }
    return picked;
  }

  // Opens the calendar window's menu with its button and waits until it shows and holds still, so
  // that the keys that follow reach it.
  void OpenMenu() {
    auto shown = [&] {
      std::vector<unsigned long> windows;
      for (unsigned long w : view_->FindAllByClass("KetraSolenHelp"))
        if (view_->IsViewable(w)) windows.push_back(w);
      return windows;
    };
    const std::vector<unsigned long> before = shown();
    ClickWindow(kMenuButton.x, kMenuButton.y);
    RECT menu{};
    ASSERT_TRUE(WaitUntil(
        [&] {
          for (unsigned long w : shown())
            if (std::find(before.begin(), before.end(), w) == before.end()) menu = view_->ScreenRect(w);
          return menu.right > menu.left;
        },
        kStepMs))
        << "the menu did not open";
    WaitForStill(InWindow(menu), kStepMs);
  }

  // In the settings dialog (the menu's second item) ticks the reminders, applies, confirms the
  // message and closes the dialog; the setting is stored and the window follows it.
  void ShowRemindersInSettings() {
    OpenMenu();  // keys choose its second item
    PressKey("Down");
    PressKey("Down");
    PressKey("Return");
    const RECT dialog = WaitForProgramWindowNamed(L"设置", kStepMs);
    ASSERT_GT(dialog.right, dialog.left) << "the settings dialog did not show";
    EXPECT_TRUE(dialog.left >= 0 && dialog.top >= 0 && dialog.right <= kScreenWidth && dialog.bottom <= kScreenHeight)
        << "the settings dialog is not on the screen: " << dialog.left << "," << dialog.top;
    const RECT page{(kSettingsUnits.cx - kPageUnits.cx) / 2, (kSettingsUnits.cy - kPageUnits.cy) / 2, 0, 0};
    const RECT inside{dialog.left + 20, dialog.top + 20, dialog.right - 20, dialog.bottom - 20};
    auto grabDialog = [&] {
      Capture c;
      c.width = inside.right - inside.left;
      c.height = inside.bottom - inside.top;
      c.pixels = view_->ScreenPixels(inside);
      return c;
    };
    Capture look = grabDialog();
    WaitUntil(
        [&] {
          usleep(150000);
          Capture next = grabDialog();
          const bool still = ChangedShare(look, next) == 0 && InkShare(next) > 0.01;
          look = std::move(next);
          return still;
        },
        kStepMs);
    Shot("5-settings");
    // The calendar window stays in sight under its cover, dimmed: its clock and texts show
    // through, on this desktop without a compositor too.
    EXPECT_TRUE(CoverShown());
    EXPECT_GT(InkShare(Grab(RECT{0, 100, 280, 400})), 0.02) << "the cover hides the calendar window";
    ClickDialog(dialog, kSettingsUnits, page.left + kRemindersBox.x, page.top + kRemindersBox.y);
    EXPECT_TRUE(WaitUntil([&] { return ChangedShare(grabDialog(), look) > 0; }, kStepMs)) << "the box was not ticked";
    ClickDialog(dialog, kSettingsUnits, kApply.x, kApply.y);
    const RECT told = WaitForProgramWindowNamed(L"提示", kStepMs);
    EXPECT_GT(told.right, told.left) << "no message said the settings were saved";
    WaitForStill(InWindow(told), kStepMs);
    Shot("6-settings-saved");
    EXPECT_TRUE(AnswerNotice(kStepMs)) << "the message did not take its answer";
    ClickDialog(dialog, kSettingsUnits, kCancel.x, kCancel.y);
    EXPECT_TRUE(WaitUntil([&] { return view_->FindByName(platform::WideToUtf8(L"设置")) == 0; }, kStepMs));
    // Stored; the window follows it at the next start.
    EXPECT_EQ(SettingValue("userprofile", "IsShowWhichOne"), "6");
  }

  // Quits from the menu (its last item): the program ends cleanly, the note and the setting stay.
  void QuitFromTheMenu() {
    OpenMenu();
    PressKey("Up");
    PressKey("Return");
    // The program asks first; Return says Yes.
    EXPECT_TRUE(AnswerBox({"Return"}, kStepMs)) << "quitting was not asked";
    EXPECT_EQ(WaitForProgramEnd(kStepMs), 0) << run_->Errors(0);
    Shot("7-ended");
    const std::vector<std::string> notes = StoredNotes();
    EXPECT_NE(std::find(notes.begin(), notes.end(), kNote), notes.end()) << "the note was not stored";
    EXPECT_EQ(SettingValue("userprofile", "IsShowWhichOne"), "6");
  }

  // The next start shows the panels the settings name: the almanac and the reminders open, the
  // quick notes closed. A session end (SIGTERM) ends it.
  void StartAgainWithTheNewSettings() {
    StartProgram();
    EXPECT_TRUE(WaitUntil([&] { return CalendarWindow().bottom == kSettingsHeight; }, kStepMs))
        << CalendarWindow().bottom;
    WaitForFirstLook();
    WaitForStill(RECT{1, 586, 279, kSettingsHeight - 1}, kStepMs);
    Shot("8-next-start");
    kill(program_, SIGTERM);
    EXPECT_EQ(WaitForProgramEnd(kStepMs), 0);
  }

  std::string prefix_;
};

TEST_F(UserSteps, WithServersEveryPanelIsFilledAndFollowsThePickedDay) {
  Name("with-servers");
  UseServers(Servers::kUp);
  WriteUserSettings(kShenzhen);
  StartProgram();
  // The weather strip asks at once and is seen loading until the service answers.
  ASSERT_TRUE(WaitUntil([&] { return servers_->Weather().RequestCount() >= 1; }, kStepMs));
  WaitForFirstLook();
  const Capture loading = WaitForStill(kWeatherIcon, kStepMs);
  Shot("0-start");
  servers_->ReleaseWeather();
  EXPECT_TRUE(WaitForChange(kWeatherIcon, loading, kStepMs)) << "the forecast's picture did not show";
  CheckLocalPanels();
  CheckServerPanels(DateOf(today_.tm_mday));
  // The login-free account signed in over TLS: both packets checked, the ticket turned into a
  // session by the account service and verified by the program's server.
  EXPECT_EQ(servers_->GoodPackets(), 2u) << servers_->Log();
  EXPECT_EQ(servers_->Platform().AccountService().RequestCount(), 1u) << servers_->Log();
  EXPECT_EQ(servers_->Server().Requests("loginByKivSid").size(), 1u) << servers_->Log();
  OpenSidePanels();
  AddNote();
  Shot("1-calendar");
  SignInWithTheAccount();

  PickAnotherDay();
  Shot("4-another-day");
  ShowRemindersInSettings();
  QuitFromTheMenu();
  StartAgainWithTheNewSettings();
}

TEST_F(UserSteps, WithoutServersTheLocalPanelsWorkAndTheOnlineOnesSayTheyAreOffline) {
  Name("without-servers");
  UseServers(Servers::kDown);
  WriteUserSettings(kShenzhen);
  StartProgram();
  WaitForFirstLook();
  const Capture icon = Grab(kWeatherIcon);
  Shot("0-start");
  CheckLocalPanels();
  CheckServerPanelsOffline();
  OpenSidePanels();
  AddNote();
  Shot("1-calendar");
  // The weather strip keeps its no-data picture.
  EXPECT_EQ(ChangedShare(Grab(kWeatherIcon), icon), 0);

  PickAnotherDay();
  Shot("4-another-day");
  EXPECT_EQ(ChangedShare(Grab(kWeatherIcon), icon), 0);
  ShowRemindersInSettings();
  QuitFromTheMenu();
  StartAgainWithTheNewSettings();
}

}  // namespace
}  // namespace apptest
