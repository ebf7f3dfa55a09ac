// The stand-alone picture scroll bar: layout for a number of positions, arrow auto-repeat on the
// virtual clock, page clicks and thumb drags over ranges that start at 0 and elsewhere, empty
// ranges, the wheel and the keys, all reported to the target with WM_VSCROLL.
#include "ControlsFixture.h"
#include "controls/CSkinVerticleScrollbar.h"
#include "platform/win/CWinApp.h"
#include "platform/win/Clock.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"

using namespace controlstest;
namespace pw = platform::win;

namespace {

class VerticleScrollbarTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    target_ = Make({20, 10, 220, 310}, host_, WS_VISIBLE | WS_CHILD, 1500);
    targetWnd_.Attach(target_);
    ASSERT_TRUE(bar_.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, target_, nullptr));
    bar_.m_pTargetWnd = &targetWnd_;
    bar_.LoadResourceImg();
  }
  void TearDown() override {
    bar_.DestroyWindow();
    targetWnd_.Detach();
    ControlsTest::TearDown();
  }
  void Lay(int min, int max, int positions) {
    bar_.SetScrollRange(min, max, TRUE);
    bar_.VerticleScrollbarAutoSize(positions);
    bar_.SetScrollPos(min, TRUE);
    Pump();
    ClearLog();
  }
  // The (code, position) pairs the target received.
  std::vector<std::pair<int, int>> Scrolls() const {
    std::vector<std::pair<int, int>> out;
    for (auto& m : Messages(target_, {WM_VSCROLL}))
      out.emplace_back(LOWORD(m.wParam), static_cast<short>(HIWORD(m.wParam)));
    return out;
  }
  std::pair<int, int> LastScroll() const {
    auto all = Scrolls();
    return all.empty() ? std::make_pair(-1, 0) : all.back();
  }
  void Click(int x, int y) {
    pw::InjectClick(ScreenPoint(bar_, x, y));
    Pump();
  }

  HWND target_ = nullptr;
  CWnd targetWnd_;
  CSkinVerticleScrollbar bar_;
};

// The thumb's share of the 270-pixel track is the page's share of the whole, and each position
// moves it an equal step: the months of a year (one shown), a list (a page of rows), a viewport.
TEST_F(VerticleScrollbarTest, TheThumbShowsThePageAndThePosition) {
  const struct {
    const char* name;
    int max, page;
    int thumb;
  } cases[] = {
      {"12 months, one shown: the shortest thumb", 11, 1, 25},
      {"10 rows, 3 shown", 7, 3, 81},
      {"a page of 9 steps over 18 more", 18, 9, 90},
      {"no more than a page", 0, 5, 270},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bar_.SetScrollRange(0, c.max, TRUE);
    bar_.SetScrollPos(0, TRUE);
    bar_.VerticleScrollbarAutoSize(c.max, c.page);
    CRect r;
    bar_.GetWindowRect(&r);
    targetWnd_.ScreenToClient(&r);
    EXPECT_EQ(r, CRect(185, 0, 200, 300));  // along the target's right edge, the track's width
    EXPECT_EQ(bar_.ThumbRect().Height(), c.thumb);
    EXPECT_EQ(bar_.MovableLength(), 270 - c.thumb);
    EXPECT_EQ(bar_.ThumbRect().top, 15);
    for (int pos = 1; pos <= c.max; ++pos) {
      bar_.ScrollDown(1);
      EXPECT_EQ(bar_.ThumbRect().top, 15 + (270 - c.thumb) * pos / c.max) << pos;
    }
    EXPECT_EQ(bar_.ThumbRect().bottom, 285);  // the last position ends at the down arrow's top
  }
  const CRect before = bar_.ThumbRect();
  EXPECT_FALSE(bar_.SetScrollPos(1, TRUE));  // outside 0 .. 0
  EXPECT_FALSE(bar_.SetScrollPos(-1, TRUE));
  EXPECT_EQ(bar_.ThumbRect(), before);
  // The month calendar's bar, half way through the year.
  bar_.SetScrollRange(0, 11, TRUE);
  bar_.VerticleScrollbarAutoSize(12);
  EXPECT_TRUE(bar_.SetScrollPos(6, TRUE));
  EXPECT_EQ(bar_.ThumbRect().top, 15 + 245 * 6 / 11);
  pw::PaintPending();
  ASSERT_TRUE(pw::SaveWindowPng(host_, Artifact("vertical-scrollbar-month.png")));
}

TEST_F(VerticleScrollbarTest, HoldingTheDownArrowRepeatsEvery200MsAndOnceMoreOnRelease) {
  Lay(0, 100, 100);
  const POINT down = ScreenPoint(bar_, 7, 292);
  pw::InjectMouseMove(down);
  pw::InjectMouseButton(pw::MouseButton::kLeft, true, down);
  Pump();
  EXPECT_TRUE(Scrolls().empty());
  for (int i = 0; i < 3; ++i) {
    pw::AdvanceTime(200);
    Pump();
  }
  EXPECT_EQ(Scrolls(), (std::vector<std::pair<int, int>>{{SB_LINEDOWN, 1}, {SB_LINEDOWN, 2}, {SB_LINEDOWN, 3}}));
  pw::InjectMouseButton(pw::MouseButton::kLeft, false, down);
  Pump();
  EXPECT_EQ(Scrolls().size(), 4u);
  EXPECT_EQ(bar_.GetScrollPos(), 4);
  EXPECT_EQ(Kinds(target_, {UM_THUMB_RELEASED}).size(), 1u);  // the parent hears of the release
  pw::AdvanceTime(1000);  // the timer is gone
  Pump();
  EXPECT_EQ(Scrolls().size(), 4u);
  Click(7, 7);  // the up arrow: one line, and another release notice
  EXPECT_EQ(LastScroll(), std::make_pair(static_cast<int>(SB_LINEUP), 3));
  EXPECT_EQ(Kinds(target_, {UM_THUMB_RELEASED}).size(), 2u);
}

TEST_F(VerticleScrollbarTest, PageClicksMoveByTenWithinTheRealRange) {
  struct Case {
    int min, max;
    int afterDown, afterSecondDown;
  };
  const Case cases[] = {{0, 100, 10, 20}, {50, 150, 60, 70}, {0, 15, 10, 15}, {-20, -12, -12, -12}, {1000, 1005, 1005, 1005}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
    Lay(c.min, c.max, c.max - c.min);
    Click(7, 282);  // below the thumb
    EXPECT_EQ(LastScroll(), std::make_pair(static_cast<int>(SB_PAGEDOWN), c.afterDown));
    EXPECT_GT(bar_.ThumbRect().top, 15);
    Click(7, 282);
    EXPECT_EQ(bar_.GetScrollPos(), c.afterSecondDown);
    Click(7, 17);  // above the thumb
    EXPECT_EQ(LastScroll().first, static_cast<int>(SB_PAGEUP));
    EXPECT_GE(bar_.GetScrollPos(), c.min);
    EXPECT_LE(bar_.GetScrollPos(), c.max);
    // Home and End go to the ends of the range.
    CWinApp app(L"almanac");  // the program's message filter: PreTranslateMessage before dispatch
    bar_.SetFocus();
    pw::InjectKeyPress(VK_END);
    Pump();
    EXPECT_EQ(bar_.GetScrollPos(), c.max);
    EXPECT_EQ(bar_.ThumbRect().bottom, 285);
    pw::InjectKeyPress(VK_HOME);
    Pump();
    EXPECT_EQ(bar_.GetScrollPos(), c.min);
    EXPECT_EQ(bar_.ThumbRect().top, 15);
  }
}

TEST_F(VerticleScrollbarTest, DraggingTheThumbReportsPositionsFromTheMinimum) {
  for (int min : {0, 100}) {
    SCOPED_TRACE(min);
    Lay(min, min + 21, 21);
    ASSERT_EQ(bar_.MovableLength(), 245);  // a thumb of 25 in a track of 270
    const POINT start = ScreenPoint(bar_, 7, 27);
    pw::InjectMouseMove(start);
    pw::InjectMouseButton(pw::MouseButton::kLeft, true, start);
    Pump();
    EXPECT_TRUE(bar_.GetIsPress());
    pw::InjectMouseMove(ScreenPoint(bar_, 7, 27 + 117));  // a little less than half the way
    Pump();
    EXPECT_EQ(LastScroll(), std::make_pair(static_cast<int>(SB_PAGEDOWN), min + 117 * 21 / 245));
    EXPECT_EQ(bar_.ThumbRect().top, 15 + 117);  // the thumb follows the pointer
    pw::InjectMouseMove(ScreenPoint(bar_, 7, 400));  // far past the end: held at the maximum
    Pump();
    EXPECT_EQ(bar_.GetScrollPos(), min + 21);
    EXPECT_EQ(bar_.ThumbRect().bottom, 285);
    pw::InjectMouseButton(pw::MouseButton::kLeft, false, ScreenPoint(bar_, 7, 400));
    Pump();
    EXPECT_FALSE(bar_.GetIsPress());
  }
}

TEST_F(VerticleScrollbarTest, AnEmptyRangeOrNoRoomToMoveDividesByNothing) {
  Lay(5, 5, 0);
  EXPECT_TRUE(bar_.SetScrollPos(5, TRUE));
  bar_.PageDown();
  bar_.PageUp();
  bar_.ScrollDown(3);
  EXPECT_EQ(bar_.GetScrollPos(), 5);
  // A target too low for the shortest thumb: nothing can move, a drag stays at the minimum.
  ::MoveWindow(target_, 20, 10, 200, 40, TRUE);
  bar_.SetScrollRange(0, 50, TRUE);
  bar_.VerticleScrollbarAutoSize(50);
  EXPECT_EQ(bar_.MovableLength(), 0);
  bar_.PageDown();
  bar_.UpdateThumbPosition();
  EXPECT_GE(bar_.GetScrollPos(), 0);
  EXPECT_LE(bar_.GetScrollPos(), 50);
}

TEST_F(VerticleScrollbarTest, TheWheelAndArrowKeysScrollWhileTheBarHasTheFocus) {
  CWinApp app(L"almanac");
  Lay(0, 100, 100);
  bar_.SetFocus();
  pw::InjectMouseWheel(-120, ScreenPoint(bar_, 7, 100));
  Pump();
  EXPECT_EQ(LastScroll(), std::make_pair(static_cast<int>(SB_LINEDOWN), 3));
  pw::InjectMouseWheel(120, ScreenPoint(bar_, 7, 100));
  Pump();
  EXPECT_EQ(LastScroll(), std::make_pair(static_cast<int>(SB_LINEUP), 0));
  pw::InjectKeyPress(VK_DOWN);
  pw::InjectKeyPress(VK_DOWN);
  Pump();
  EXPECT_EQ(bar_.GetScrollPos(), 2);
  pw::InjectKeyPress(VK_UP);
  Pump();
  EXPECT_EQ(bar_.GetScrollPos(), 1);
}

TEST_F(VerticleScrollbarTest, DrawsHoverAndPressedStatesOverTheTrack) {
  Lay(0, 100, 100);
  bar_.SetScrollPos(40, TRUE);
  pw::PaintPending();
  const COLORREF normalDown = PixelAt(bar_, 7, 292);
  HoverOver(bar_, 7, 292);
  const COLORREF hoverDown = PixelAt(bar_, 7, 292);
  EXPECT_FALSE(Near(normalDown, hoverDown, 2));
  const CRect thumb = bar_.ThumbRect();
  const COLORREF track = PixelAt(bar_, 7, 20);
  EXPECT_FALSE(Near(PixelAt(bar_, 7, thumb.top + thumb.Height() / 2), track, 2));
  ASSERT_TRUE(pw::SaveWindowPng(host_, Artifact("vertical-scrollbar.png")));
}

}  // namespace
