// The calendar window on a desktop as small as a laptop's (1280 x 800, the tray at the bottom),
// driven with real pointer and key input and checked through X: it is placed and grows only
// inside the work area. Each step's screen goes to build/test-artifacts/app/desk-*.png.
#include <gtest/gtest.h>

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

std::string Text(RECT r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
         std::to_string(r.bottom - r.top) + ")";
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
      view_->MovePointer(start.x + by.x, start.y + by.y);
      EXPECT_TRUE(WaitUntil(
          [&] {
            const RECT r = CalendarWindow();
            return r.left == expect.x && r.top == expect.y;
          },
          kStepMs))
          << "the window did not follow the pointer to " << expect.x << "," << expect.y << ": " << Text(CalendarWindow());
    }
    view_->Button(false);
  }
};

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

}  // namespace
}  // namespace apptest
