// The calendar window on a desktop as small as a laptop's (1280 x 800, the tray at the bottom),
// driven with real pointer and key input and checked through X: it is placed and grows only
// inside the work area; docked at an edge and slid away, the strip the window manager leaves on
// the screen brings it back; the tray icon's menu opens beside the pointer, closes on Escape or a
// click elsewhere and asks before quitting. Each step's screen goes to
// build/test-artifacts/app/desk-*.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "UserRun.h"
#include "WindowChecks.h"

namespace apptest {
namespace {

constexpr int kStepMs = 30000;
// A point of the calendar window's time panel, away from its buttons: the window is dragged by it.
constexpr POINT kCalendarPlain{240, 150};
// The reminder and quick-note panels' arrows with the default panels (the almanac open).
constexpr POINT kReminderArrow{266, 599}, kNoteArrow{266, 700};
constexpr int kDefaultHeight = 651, kRemindersOpenHeight = 726, kAllOpenHeight = 801;
constexpr POINT kMenuButton{262, 11};
constexpr int kCalendarWidth = 280;
constexpr const char* kProgramClass = "KetraSolenHelp";
// How far the tray menu may lie from the pointer that opened it.
constexpr int kBesidePointer = 12;

std::string Text(RECT r) {
  char text[64];
  std::snprintf(text, sizeof text, "(%ld,%ld %ldx%ld)", static_cast<long>(r.left), static_cast<long>(r.top),
                static_cast<long>(r.right - r.left), static_cast<long>(r.bottom - r.top));
  return text;
}

class DeskPlacement : public UserRun {
 protected:
  DeskPlacement() { screenHeight_ = 800; }

  void Shot(const std::string& step) const { UserRun::Shot("desk-" + step + ".png"); }

  RECT Area() const {
    const std::optional<RECT> area = view_->WorkArea();
    return area ? *area : RECT{};
  }
  int Height() const {
    const RECT r = CalendarWindow();
    return r.bottom - r.top;
  }

  // Drags the calendar window by a plain point of it: presses there and moves the pointer along
  // the offsets from that point, each once the window has taken the move before (expect: the
  // window's left and top after each), then lets go. A drag begins only once the program has seen
  // the press, so each move waits for the window to follow.
  void DragWindow(POINT from, const std::vector<std::pair<POINT, POINT>>& moves) {
    const RECT w = CalendarWindow();
    const POINT start{w.left + from.x, w.top + from.y};
    view_->MovePointer(start.x, start.y);
    view_->Button(true);
    for (const auto& [by, expect] : moves) {
      const POINT to{start.x + by.x, start.y + by.y};
      view_->MovePointer(to.x, to.y);
      // A hand goes on moving: when the program took the press only after this move, the next
      // small move carries the window along.
      EXPECT_TRUE(WaitUntil(
          [&] {
            const RECT r = CalendarWindow();
            if (r.left == expect.x && r.top == expect.y) return true;
            view_->MovePointer(to.x + 1, to.y);
            view_->MovePointer(to.x, to.y);
            return false;
          },
          kStepMs))
          << "the window did not follow the pointer to " << expect.x << "," << expect.y << ": " << Text(CalendarWindow());
    }
    view_->Button(false);
  }

  std::vector<unsigned long> ShownProgramWindows() const {
    std::vector<unsigned long> out;
    for (unsigned long w : view_->FindAllByClass(kProgramClass))
      if (view_->IsViewable(w)) out.push_back(w);
    return out;
  }
  // A window of the program that shows within timeoutMs and was not shown before; 0 when none.
  unsigned long WaitForNewWindow(const std::vector<unsigned long>& before, int timeoutMs) const {
    unsigned long opened = 0;
    WaitUntil(
        [&] {
          for (unsigned long w : ShownProgramWindows())
            if (std::find(before.begin(), before.end(), w) == before.end()) opened = w;
          return opened != 0;
        },
        timeoutMs);
    return opened;
  }

  // Opens the tray icon's menu with the right button at the icon's middle; the menu's window.
  unsigned long OpenTrayMenu(POINT at) {
    const std::vector<unsigned long> before = ShownProgramWindows();
    Click(at.x, at.y, 3);
    const unsigned long menu = WaitForNewWindow(before, kStepMs);
    if (menu) WaitForStill(InWindow(view_->ScreenRect(menu)), kStepMs);
    return menu;
  }
  void Click(int x, int y, unsigned button = 1) { view_->Click(x, y, button); }
};

// How far a point lies from a rectangle (0 inside it).
int DistanceTo(RECT r, POINT p) {
  const int dx = p.x < r.left ? r.left - p.x : (p.x >= r.right ? p.x - r.right + 1 : 0);
  const int dy = p.y < r.top ? r.top - p.y : (p.y >= r.bottom ? p.y - r.bottom + 1 : 0);
  return std::max(dx, dy);
}

TEST_F(DeskPlacement, TheCalendarWindowStaysInsideTheWorkArea) {
  UseServers(Servers::kDown);
  StartProgram();
  const RECT area = Area();
  ASSERT_GT(area.bottom, area.top) << "the window manager names no work area";
  ASSERT_LT(area.bottom - area.top, kAllOpenHeight) << "the test needs a work area lower than every panel open";
  ASSERT_TRUE(WaitUntil([&] { return Height() == kDefaultHeight; }, kStepMs)) << Text(CalendarWindow());
  RECT w = CalendarWindow();
  Shot("0-start");
  EXPECT_TRUE(InsideWorkArea(*view_, w)) << Text(w) << " work area " << Text(area);
  EXPECT_EQ(w.right, area.right);
  EXPECT_EQ(w.top, area.top);

  // Dragged 60 pixels down, the window still fits; with the reminders open it would run past the
  // bottom of the work area, so it moves up.
  DragWindow(kCalendarPlain, {{{0, 60}, {w.left, area.top + 60}}});
  ClickWindow(kReminderArrow.x, kReminderArrow.y);
  ASSERT_TRUE(WaitUntil([&] { return Height() == kRemindersOpenHeight; }, kStepMs)) << Text(CalendarWindow());
  w = CalendarWindow();
  Shot("1-reminders-open");
  EXPECT_TRUE(InsideWorkArea(*view_, w)) << Text(w) << " work area " << Text(area);
  EXPECT_EQ(w.bottom, area.bottom);

  // With the quick notes open too the panels need more than the work area: the window fills it,
  // and the quick notes' list is shortened (it scrolls) instead of running under the tray.
  ClickWindow(kNoteArrow.x, kNoteArrow.y);
  ASSERT_TRUE(WaitUntil([&] { return CalendarWindow().top == area.top; }, kStepMs)) << Text(CalendarWindow());
  w = CalendarWindow();
  Shot("2-all-open");
  EXPECT_TRUE(InsideWorkArea(*view_, w)) << Text(w) << " work area " << Text(area);
  EXPECT_EQ(w.bottom - w.top, area.bottom - area.top);

  // Closing the quick notes gives the window its own height back.
  ClickWindow(kNoteArrow.x, kNoteArrow.y);
  ASSERT_TRUE(WaitUntil([&] { return Height() == kRemindersOpenHeight; }, kStepMs)) << Text(CalendarWindow());
  w = CalendarWindow();
  Shot("3-notes-closed");
  EXPECT_TRUE(InsideWorkArea(*view_, w)) << Text(w) << " work area " << Text(area);
  EXPECT_TRUE(ProgramAlive()) << run_->LastErrors();
}

TEST_F(DeskPlacement, TheTrayMenuOpensBesideThePointerClosesAndAsksBeforeQuitting) {
  UseServers(Servers::kDown);
  StartProgram();
  const unsigned long calendar = CalendarWindowId();
  ASSERT_NE(calendar, 0u);
  // "关闭Dorrin", the menu's first item, hides the window to the tray.
  ClickWindow(kMenuButton.x, kMenuButton.y);
  ASSERT_TRUE(WaitUntil([&] { return ShownProgramWindows().size() > 1; }, kStepMs)) << "the menu did not open";
  PressKey("Down");
  PressKey("Return");
  ASSERT_TRUE(WaitUntil([&] { return !view_->IsViewable(calendar); }, kStepMs)) << "the window stayed";
  const unsigned long icon = view_->FindByClass("Almanac");
  ASSERT_NE(icon, 0u) << "no tray icon";
  const RECT iconRect = view_->ScreenRect(icon);
  const POINT at{(iconRect.left + iconRect.right) / 2, (iconRect.top + iconRect.bottom) / 2};

  // The menu opens beside the pointer, inside the work area, and nothing of it lies under the
  // pointer; Escape closes it, though no window of the program has the keyboard.
  unsigned long menu = OpenTrayMenu(at);
  ASSERT_NE(menu, 0u) << "the tray menu did not open";
  RECT m = view_->ScreenRect(menu);
  Shot("tray-menu");
  EXPECT_GT(DistanceTo(m, at), 0) << "the menu lies under the pointer: " << Text(m);
  // The pointer on the tray lies outside the work area: the menu keeps to the work area's edge.
  const RECT area = Area();
  EXPECT_LE(DistanceTo(m, at), DistanceTo(area, at) + kBesidePointer)
      << "the menu lies away from the pointer: " << Text(m) << " pointer " << at.x << "," << at.y;
  EXPECT_TRUE(InsideWorkArea(*view_, m)) << Text(m) << " work area " << Text(area);
  PressKey("Escape");
  EXPECT_TRUE(WaitUntil([&] { return !view_->IsViewable(menu); }, kStepMs)) << "Escape did not close the menu";

  // A left click where the right click was closes the menu and chooses nothing: the program
  // goes on, and the next right click opens the menu again.
  menu = OpenTrayMenu(at);
  ASSERT_NE(menu, 0u) << "the tray menu did not open again";
  Click(at.x, at.y);
  EXPECT_TRUE(WaitUntil([&] { return !view_->IsViewable(menu); }, kStepMs)) << "a click elsewhere left the menu open";
  EXPECT_EQ(WaitForBox(0), 0u) << "the click chose an item";
  EXPECT_TRUE(ProgramAlive()) << run_->LastErrors();

  // "退出", the last item, asks first: No keeps the program, Yes ends it.
  menu = OpenTrayMenu(at);
  ASSERT_NE(menu, 0u) << "the tray menu did not open after the click";
  PressKey("Up");
  PressKey("Return");
  ASSERT_NE(WaitForBox(kStepMs), 0u) << "quitting was not asked";
  Shot("tray-quit-question");
  ASSERT_TRUE(AnswerBox({"Tab", "Return"}, kStepMs)) << "the question did not take No";
  EXPECT_TRUE(ProgramAlive()) << run_->LastErrors();
  menu = OpenTrayMenu(at);
  ASSERT_NE(menu, 0u) << "the tray menu did not open after No";
  PressKey("Up");
  PressKey("Return");
  ASSERT_TRUE(AnswerBox({"Return"}, kStepMs)) << "the question did not take Yes";
  EXPECT_EQ(WaitForProgramEnd(kStepMs), 0) << run_->LastErrors();
}

TEST_F(DeskPlacement, TheStripOfAWindowDockedAtTheEdgeBringsItBack) {
  UseServers(Servers::kDown);
  StartProgram();
  const RECT area = Area();
  ASSERT_TRUE(WaitUntil([&] { return Height() == kDefaultHeight; }, kStepMs)) << Text(CalendarWindow());
  const RECT shown = CalendarWindow();
  // Dragged into the right edge's zone, the window docks there; the pointer leaving it slides it
  // out of sight but for a strip that the window manager keeps on the screen.
  const unsigned long calendar = CalendarWindowId();
  ASSERT_NE(calendar, 0u);
  ASSERT_FALSE(view_->HasState(calendar, "_NET_WM_STATE_ABOVE")) << "the window starts on top of others";
  // Away from the edge first, then into its zone, where the window snaps to the edge.
  const int toEdge = area.right - 8 - (shown.left + kCalendarPlain.x);
  DragWindow(kCalendarPlain, {{{-40, 0}, {shown.left - 40, shown.top}}, {{toEdge, 0}, {shown.left, shown.top}}});
  // The drop on the docked window starts its watch for the pointer leaving; the hand then
  // passes over the window (its left margin, beside the panels) and away from it, quicker than
  // the program reads the pointer when the machine is busy.
  const int middle = (shown.top + shown.bottom) / 2;
  view_->MovePointer(shown.left + 5, middle);
  ASSERT_TRUE(WaitUntil([&] { return CalendarWindow().left == shown.left; }, kStepMs))
      << "the window did not stay at the edge: " << Text(CalendarWindow());
  view_->MovePointer(area.right / 2, middle);
  // Out of sight but for a strip: the window stops where it slid to.
  int last = INT32_MIN;
  ASSERT_TRUE(WaitUntil(
      [&] {
        const int left = CalendarWindow().left;
        const bool still = left == last;
        last = left;
        return still && left >= area.right - kCalendarWidth / 3;
      },
      kStepMs))
      << "the window did not slide away: " << Text(CalendarWindow());
  const RECT hidden = CalendarWindow();
  Shot("docked-hidden");
  ASSERT_LT(hidden.left, area.right) << "nothing of the window stayed on the screen";
  // The pointer on the middle of whatever strip stays brings the window back, whole.
  view_->MovePointer((hidden.left + area.right) / 2, middle);
  EXPECT_TRUE(WaitUntil([&] { return CalendarWindow().left == area.right - kCalendarWidth; }, kStepMs))
      << "hovering the strip " << Text(hidden) << " did not bring the window back: " << Text(CalendarWindow());
  Shot("docked-back");
  EXPECT_TRUE(ProgramAlive()) << run_->LastErrors();
}

}  // namespace
}  // namespace apptest
