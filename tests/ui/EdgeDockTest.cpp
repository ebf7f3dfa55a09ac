// Edge docking: the docking geometry when the window is dragged to each edge, the poll and the
// slide out and back in on the virtual clock, two monitors, and the monitor table's limit.
#include <algorithm>

#include "UiFixture.h"
#include "platform/win/Clock.h"
#include "platform/win/DialogTemplate.h"
#include "platform/win/Input.h"
#include "platform/win/Monitors.h"
#include "ui/CFlexBaseDlg.h"
#include "ui/MonitorTable.h"
#include "ui/UiMessages.h"

using namespace uitest;
namespace pw = platform::win;

namespace {

constexpr pw::DialogTemplate kDockTemplate{static_cast<int>(IDD_CALENDAR_WINDOW), WS_POPUP, 0, 0, 0, 100, 80, L"",
                                           nullptr, 0, nullptr, 0};

class EdgeDockTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    pw::RegisterDialogTemplate(&kDockTemplate);
  }
  void TearDown() override {
    dlg_.reset();
    UiTest::TearDown();
    pw::SetMonitors({});
  }
  // Opens the 300 x 200 window at (x, y) (after the monitors are set).
  void Open(int x = 800, int y = 400) {
    dlg_ = std::make_unique<CFlexBaseDlg>();
    ASSERT_TRUE(dlg_->Create(IDD_CALENDAR_WINDOW, nullptr));
    dlg_->SetWindowPos(nullptr, x, y, 300, 200, SWP_NOZORDER | SWP_SHOWWINDOW);
  }
  // Drags the window by a point 100, 50 inside it until the cursor is at `to`; the pointer rests
  // on the window after the release unless `rest` is false (the release is the last it sees).
  void DragTo(POINT to, bool rest = true) {
    RECT r = Rect();
    const POINT from{r.left + 100, r.top + 50};
    pw::InjectMouseMove(from);
    pw::InjectMouseButton(pw::MouseButton::kLeft, true, from);
    pw::InjectMouseMove(POINT{(from.x + to.x) / 2, (from.y + to.y) / 2});
    pw::InjectMouseMove(to);
    pw::InjectMouseButton(pw::MouseButton::kLeft, false, to);
    if (rest) pw::InjectMouseMove(to);  // the pointer rests on the window after the release
    Pump();
  }
  RECT Rect() {
    RECT r;
    dlg_->GetWindowRect(&r);
    return r;
  }
  // Lets ms pass on the virtual clock.
  void Wait(int ms) {
    pw::AdvanceTime(static_cast<std::uint64_t>(ms));
    Pump();
  }

  std::unique_ptr<CFlexBaseDlg> dlg_;
};

TEST_F(EdgeDockTest, DraggingIntoAnEdgeZoneDocksToThatEdge) {
  const struct {
    POINT cursor;
    int side;
    RECT expected;
  } cases[] = {
      {{900, 10}, CFlexBaseDlg::kTop, {800, -2, 1100, 198}},  // edge height 2 above the top
      {{900, 1040}, CFlexBaseDlg::kBottom, {800, 850, 1100, 1050}},  // above the 30-pixel taskbar
      {{10, 450}, CFlexBaseDlg::kLeft, {0, 400, 300, 600}},
      {{1905, 450}, CFlexBaseDlg::kRight, {1620, 400, 1920, 600}},
      {{5, 5}, CFlexBaseDlg::kTop, {-95, -2, 205, 198}},  // the corner: the top test comes first
      {{1000, 500}, CFlexBaseDlg::kNotDocked, {900, 450, 1200, 650}},
  };
  for (const auto& c : cases) {
    Open();
    DragTo(c.cursor);
    const RECT r = Rect();
    EXPECT_EQ(dlg_->DockSide(), c.side) << c.cursor.x << "," << c.cursor.y;
    EXPECT_EQ(r.left, c.expected.left) << c.cursor.x << "," << c.cursor.y;
    EXPECT_EQ(r.top, c.expected.top) << c.cursor.x << "," << c.cursor.y;
    EXPECT_EQ(r.right, c.expected.right) << c.cursor.x << "," << c.cursor.y;
    EXPECT_EQ(r.bottom, c.expected.bottom) << c.cursor.x << "," << c.cursor.y;
    dlg_.reset();
  }
}

TEST_F(EdgeDockTest, ATopDockedWindowSlidesOutWhenLeftAndBackInOnTheStripAThirdPerTick) {
  Open();
  EXPECT_TRUE(dlg_->GetExStyle() & WS_EX_TOOLWINDOW);
  DragTo({900, 10});
  Wait(20);  // the slide started by the hit tests during the drag ends at once
  ASSERT_EQ(Rect().top, -2);
  pw::InjectMouseMove({900, 600});  // away: more than 10 pixels below the window
  Pump();
  // The poll notices within 200 ms and starts the slide; then a third of the height per slide
  // tick (5 ms asked, no faster than the window system's shortest timer period).
  const int tick = std::max<int>(ui::kDockSlideMs, USER_TIMER_MINIMUM);
  int waited = 0;
  while (Rect().top == -2 && waited < 400) Wait(1), ++waited;
  EXPECT_LE(waited, 200 + tick);
  EXPECT_EQ(Rect().bottom, 198 - 66);
  Wait(tick);
  EXPECT_EQ(Rect().bottom, 198 - 132);
  Wait(tick);
  EXPECT_EQ(Rect().bottom, 4);  // a strip as high as the frame width stays
  EXPECT_TRUE(dlg_->SlideFinished());
  Wait(50);
  EXPECT_EQ(Rect().bottom, 4);
  EXPECT_EQ(Rect().right - Rect().left, 300);

  pw::InjectMouseMove({900, 2});  // onto the strip: the hit test brings it back
  Pump();
  waited = 0;
  while (Rect().top == -196 && waited < 50) Wait(1), ++waited;
  EXPECT_LE(waited, tick);
  EXPECT_EQ(Rect().top, -196 + 66);
  Wait(tick);
  EXPECT_EQ(Rect().top, -196 + 132);
  Wait(tick);
  EXPECT_EQ(Rect().top, -2);
  EXPECT_TRUE(dlg_->Polling());
  EXPECT_TRUE(dlg_->SlideFinished());
}

// While a modal dialog of the window runs (the window is disabled) it stays where it is: no slide
// away when the pointer leaves, none back when it comes to the strip; the slide goes on after.
TEST_F(EdgeDockTest, ADisabledDockedWindowDoesNotSlideUntilItIsEnabledAgain) {
  Open();
  DragTo({900, 10});
  Wait(20);
  ASSERT_EQ(Rect().top, -2);
  dlg_->EnableWindow(FALSE);
  pw::InjectMouseMove({900, 600});
  Pump();
  Wait(600);
  EXPECT_EQ(Rect().top, -2) << "slid away from under its dialog";
  dlg_->EnableWindow(TRUE);
  int waited = 0;
  while (Rect().top == -2 && waited < 400) Wait(1), ++waited;
  EXPECT_LT(Rect().top, -2) << "did not slide away once enabled";
  Wait(100);
  ASSERT_EQ(Rect().bottom, 4);
  dlg_->EnableWindow(FALSE);
  pw::InjectMouseMove({900, 2});  // onto the strip
  Pump();
  Wait(100);
  EXPECT_EQ(Rect().bottom, 4) << "came back while disabled";
  dlg_->EnableWindow(TRUE);
  pw::InjectMouseMove({901, 2});
  Pump();
  Wait(100);
  EXPECT_EQ(Rect().top, -2);
}

TEST_F(EdgeDockTest, EachDockedSideHidesAgainstItsEdgeAndABottomWindowComesBackOverTheTaskbar) {
  const struct {
    POINT drag;
    RECT hidden, shown;
  } cases[] = {
      {{900, 1040}, {800, 1076, 1100, 1276}, {800, 880, 1100, 1080}},
      {{10, 450}, {-296, 400, 4, 600}, {0, 400, 300, 600}},
      {{1905, 450}, {1916, 400, 2216, 600}, {1620, 400, 1920, 600}},
  };
  for (const auto& c : cases) {
    Open();
    DragTo(c.drag);
    pw::InjectMouseMove({960, 300});
    Pump();
    Wait(200 + 10 * 10);
    RECT r = Rect();
    EXPECT_EQ(r.left, c.hidden.left) << c.drag.x << "," << c.drag.y;
    EXPECT_EQ(r.top, c.hidden.top) << c.drag.x << "," << c.drag.y;
    const POINT strip{(std::max<LONG>(r.left, 0) + std::min<LONG>(r.right, 1919)) / 2, (std::max<LONG>(r.top, 0) + std::min<LONG>(r.bottom, 1079)) / 2};
    pw::InjectMouseMove(strip);
    Pump();
    Wait(10 * 10);
    r = Rect();
    EXPECT_EQ(r.left, c.shown.left) << c.drag.x << "," << c.drag.y;
    EXPECT_EQ(r.top, c.shown.top) << c.drag.x << "," << c.drag.y;
    EXPECT_EQ(r.bottom, c.shown.bottom) << c.drag.x << "," << c.drag.y;
    dlg_.reset();
  }
}

// The drop is the last the window hears of the pointer on it (the next place it learns lies far
// away, as when the pointer is read only after a quick hand has moved on): it slides away all the same.
TEST_F(EdgeDockTest, AWindowDroppedDockedSlidesAwayWhenThePointerIsNextSeenFarFromIt) {
  const struct {
    POINT drag;
    RECT hidden;
  } cases[] = {
      {{900, 10}, {800, -196, 1100, 4}},
      {{900, 1040}, {800, 1076, 1100, 1276}},
      {{10, 450}, {-296, 400, 4, 600}},
      {{1905, 450}, {1916, 400, 2216, 600}},
  };
  for (const auto& c : cases) {
    Open();
    DragTo(c.drag, false);
    EXPECT_TRUE(dlg_->Polling()) << c.drag.x << "," << c.drag.y;
    pw::InjectMouseMove({960, 300});
    Pump();
    Wait(200 + 10 * 10);
    const RECT r = Rect();
    EXPECT_EQ(r.left, c.hidden.left) << c.drag.x << "," << c.drag.y;
    EXPECT_EQ(r.top, c.hidden.top) << c.drag.x << "," << c.drag.y;
    dlg_.reset();
  }
}

TEST_F(EdgeDockTest, WithTwoMonitorsTheLeftZoneIsOnlyAtTheLeftmostAndRightHidingUsesTheLastMonitor) {
  // The second monitor lies left of the primary: the table sorts it first.
  pw::SetMonitors({{{0, 0, 1920, 1080}, {0, 0, 1920, 1050}, true}, {{-1280, 0, 0, 1024}, {-1280, 0, 0, 1024}, false}});
  Open(200, 400);
  EXPECT_EQ(ui::MonitorTable::Get().Count(), 2u);
  EXPECT_EQ(ui::MonitorTable::Get().First().left, -1280);
  DragTo({10, 450});  // the left edge of the primary is no left zone
  EXPECT_EQ(dlg_->DockSide(), CFlexBaseDlg::kNotDocked);
  DragTo({-1275, 450});
  EXPECT_EQ(dlg_->DockSide(), CFlexBaseDlg::kLeft);
  EXPECT_EQ(Rect().left, -1280);
  DragTo({-10, 450});  // the right edge of the monitor under the cursor
  EXPECT_EQ(dlg_->DockSide(), CFlexBaseDlg::kRight);
  EXPECT_EQ(Rect().right, 0);
  pw::InjectMouseMove({-700, 300});
  Pump();
  Wait(200 + 10 * 40);
  // Hidden against the right edge of the monitor with the largest left edge.
  EXPECT_EQ(Rect().left, 1920 - 4);
}

TEST(MonitorTableTest, HoldsTenMonitorsAtMostSortedStablyByLeftEdge) {
  std::vector<RECT> monitors;
  for (int i = 0; i < 12; ++i) monitors.push_back(RECT{(11 - i) * 100, i, (11 - i) * 100 + 100, 100});
  monitors.push_back(RECT{-5, 0, 0, 0});
  ui::MonitorTable table;
  table.Fill(monitors);
  ASSERT_EQ(table.Count(), 10u);
  EXPECT_EQ(table.First().left, 200);  // entries 10.. were never taken in
  EXPECT_EQ(table.Last().left, 1100);
  table.Fill({RECT{50, 1, 0, 0}, RECT{0, 2, 0, 0}, RECT{50, 3, 0, 0}, RECT{0, 4, 0, 0}});
  const int tops[] = {2, 4, 1, 3};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(table.Entry(i).top, tops[i]);
  EXPECT_FALSE([&] {
    ui::MonitorTable full;
    for (int i = 0; i < 10; ++i) full.Append(RECT{});
    return full.Append(RECT{});
  }());
}

TEST_F(EdgeDockTest, TheDesktopEnumerationStopsAtTenMonitors) {
  std::vector<pw::MonitorSpec> specs;
  for (int i = 0; i < 12; ++i) specs.push_back({{i * 800, 0, i * 800 + 800, 600}, {i * 800, 0, i * 800 + 800, 600}, i == 0});
  pw::SetMonitors(specs);
  ui::MonitorTable::Get().Refill();
  EXPECT_EQ(ui::MonitorTable::Get().Count(), 10u);
  EXPECT_EQ(ui::MonitorTable::Get().Last().left, 9 * 800);
}

}  // namespace
