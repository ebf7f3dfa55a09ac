// Every dialog and box of the calendar window's menu, opened with real input as a person opens
// them, with the window on top (置顶) and not: each shows, takes its close, and the program goes
// on. Where each stands is checked through X in a test of its own: above the calendar window and
// its cover, inside the work area. Each step's screen goes to build/test-artifacts/app/menu-*.png.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UserRun.h"
#include "WindowChecks.h"
#include "platform/base/CodePage.h"

namespace apptest {
namespace {

constexpr int kStepMs = 30000;
constexpr POINT kMenuButton{262, 11};
// A point of the calendar window's time panel, away from its buttons.
constexpr POINT kCalendarPlain{240, 150};

// The menu's items as its keys reach them (Down presses from the top; separators are skipped),
// and how the window each opens is closed: the window manager's close, or Return for a box.
struct MenuItem {
  const char* name;
  int downs;
  bool box;
};
// "更改用户登录" closes the account's data when its login dialog is left: it comes last.
constexpr MenuItem kDialogItems[] = {
    {"settings", 2, false}, {"owner", 3, false}, {"about", 5, false}, {"idea-board", 6, true}, {"change-user", 7, false},
};
constexpr int kTopmostDowns = 4;

class MenuDialogs : public UserRun {
 protected:
  void Shot(const std::string& step) const { UserRun::Shot("menu-" + step + ".png"); }

  std::vector<unsigned long> ShownProgramWindows() const {
    std::vector<unsigned long> out;
    for (unsigned long w : view_->FindAllByClass("KetraSolenHelp"))
      if (view_->IsViewable(w)) out.push_back(w);
    return out;
  }

  // Opens the menu with its button and chooses an item with keys once the menu shows.
  void Choose(int downs) {
    const std::vector<unsigned long> before = ShownProgramWindows();
    ClickWindow(kMenuButton.x, kMenuButton.y);
    unsigned long menu = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
          for (unsigned long w : ShownProgramWindows())
            if (std::find(before.begin(), before.end(), w) == before.end()) menu = w;
          return menu != 0;
        },
        kStepMs))
        << "the menu did not open";
    WaitForStill(InWindow(view_->ScreenRect(menu)), kStepMs);
    for (int i = 0; i < downs; ++i) PressKey("Down");
    PressKey("Return");
    EXPECT_TRUE(WaitUntil([&] { return !view_->IsViewable(menu); }, kStepMs)) << "the menu stayed open";
  }

  // The window an item opened: a new shown window of the program that is not the cover (which
  // lies exactly over the calendar window).
  unsigned long WaitForOpened(const std::vector<unsigned long>& before) const {
    const RECT calendar = CalendarWindow();
    unsigned long opened = 0;
    WaitUntil(
        [&] {
          for (unsigned long w : ShownProgramWindows()) {
            const RECT r = view_->ScreenRect(w);
            const bool cover = r.left == calendar.left && r.top == calendar.top && r.right == calendar.right;
            if (!cover && std::find(before.begin(), before.end(), w) == before.end()) opened = w;
          }
          return opened != 0;
        },
        kStepMs);
    return opened;
  }
  // A point of a dialog's title band (window coordinates) that no other window of the program
  // covers: its left end, or its middle where the calendar window lies over the left end.
  POINT TitlePointOf(unsigned long dialog) const {
    const RECT r = view_->ScreenRect(dialog), calendar = CalendarWindow();
    const POINT left{r.left + 10, r.top + 10};
    const bool covered = left.x >= calendar.left && left.x < calendar.right && left.y >= calendar.top &&
                         left.y < calendar.bottom;
    return covered ? POINT{(r.right - r.left) / 2, 10} : POINT{10, 10};
  }
  unsigned long Cover() const {
    const RECT calendar = CalendarWindow();
    const unsigned long window = CalendarWindowId();
    for (unsigned long w : ShownProgramWindows()) {
      const RECT r = view_->ScreenRect(w);
      if (w != window && r.left == calendar.left && r.top == calendar.top && r.right == calendar.right) return w;
    }
    return 0;
  }

  // Opens every dialog and box of the menu in turn and closes it; with checkPlacement each must
  // stand above the calendar window and its cover and lie inside the work area.
  void OpenEveryDialog(const std::string& pass, bool checkPlacement) {
    const unsigned long calendar = CalendarWindowId();
    ASSERT_NE(calendar, 0u);
    for (const MenuItem& item : kDialogItems) {
      SCOPED_TRACE(item.name);
      const std::vector<unsigned long> before = ShownProgramWindows();
      Choose(item.downs);
      const unsigned long opened = WaitForOpened(before);
      ASSERT_NE(opened, 0u) << "nothing opened" << run_->LastErrors();
      WaitForStill(InWindow(view_->ScreenRect(opened)), kStepMs);
      Shot(pass + "-" + item.name);
      EXPECT_TRUE(ProgramAlive()) << run_->LastErrors();
      if (checkPlacement) {
        EXPECT_TRUE(StacksAbove(*view_, opened, calendar))
            << Describe(*view_, opened) << " stands below " << Describe(*view_, calendar);
        if (const unsigned long cover = Cover()) {
          EXPECT_TRUE(StacksAbove(*view_, opened, cover)) << Describe(*view_, opened) << " stands below the cover";
        }
        EXPECT_TRUE(InsideWorkArea(*view_, view_->ScreenRect(opened)))
            << Describe(*view_, opened) << " lies outside the work area";
      }
      if (item.box) {
        EXPECT_TRUE(AnswerNotice(kStepMs));
      } else {
        ASSERT_TRUE(FocusWindow(opened, TitlePointOf(opened), kStepMs)) << Describe(*view_, opened) << " took no focus";
        view_->PressChord("Alt_L", "F4");
      }
      EXPECT_TRUE(WaitUntil([&] { return !view_->IsViewable(opened); }, kStepMs))
          << Describe(*view_, opened) << " did not close";
      EXPECT_TRUE(WaitUntil([&] { return Cover() == 0; }, kStepMs)) << "the cover stayed";
      EXPECT_TRUE(ProgramAlive()) << run_->LastErrors();
    }
  }

  void SetTopmost(bool on) {
    Choose(kTopmostDowns);
    EXPECT_TRUE(WaitUntil([&] { return SettingValue("userprofile", "IsCalZD") == (on ? "1" : "0"); }, kStepMs));
  }

  void Run(bool checkPlacement) {
    UseServers(Servers::kDown);
    StartProgram();
    OpenEveryDialog(checkPlacement ? "placed-normal" : "normal", checkPlacement);
    SetTopmost(true);
    OpenEveryDialog(checkPlacement ? "placed-topmost" : "topmost", checkPlacement);
    SetTopmost(false);
    kill(program_, SIGTERM);
    EXPECT_EQ(WaitForProgramEnd(kStepMs), 0) << run_->LastErrors();
  }
};

TEST_F(MenuDialogs, EveryDialogOpensAndClosesWithTheWindowOnTopAndNot) { Run(false); }

TEST_F(MenuDialogs, EveryDialogStandsAboveTheCalendarWindowInsideTheWorkArea) { Run(true); }

}  // namespace
}  // namespace apptest
