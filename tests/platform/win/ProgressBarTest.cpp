// The progress bar: PBM_ messages answer the previous values and keep the position in range; the
// filled part is drawn in proportion, smooth or in blocks, across or upwards.
#include <filesystem>

#include "platform/gdi/Gdi.h"
#include "platform/win/ProgressBar.h"
#include "platform/win/Screen.h"
#include "support/WinFixture.h"

using namespace wintest;
namespace pw = platform::win;

namespace {

// The bars are judged from outside: by the answers to their messages and by the colours that reach
// the screen.
class ProgressBar : public WinTest {
 protected:
  HWND Bar(HWND parent, RECT r, DWORD style) {
    return CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, parent, nullptr, nullptr, nullptr);
  }
  // How many pixels along the bar's middle line (inside its frame) show the bar colour.
  static int Filled(HWND bar, bool vertical) {
    RECT r;
    GetClientRect(bar, &r);
    int n = 0;
    // One frame pixel at each end is left out, so a bar 202 pixels long is measured over 200.
    const int length = (vertical ? r.bottom : r.right) - 2;
    for (int i = 1; i <= length; ++i) {
      // An upright bar fills from the bottom, so i counts upwards: with a height of 202, i = 1
      // looks at y = 200 and i = 200 at y = 1.
      POINT p = vertical ? POINT{r.right / 2, r.bottom - 1 - i} : POINT{i, r.bottom / 2};
      ClientToScreen(bar, &p);
      if (pw::ScreenPixel(p) == GetSysColor(COLOR_HIGHLIGHT)) ++n;
    }
    return n;
  }
};

TEST_F(ProgressBar, MessagesAnswerThePreviousValuesAndKeepTheRange) {
  HWND parent = Make({0, 0, 300, 100});
  HWND bar = Bar(parent, {10, 10, 210, 30}, 0);
  EXPECT_EQ(SendMessageW(bar, PBM_GETRANGE, TRUE, 0), 0);
  EXPECT_EQ(SendMessageW(bar, PBM_GETRANGE, FALSE, 0), 100);
  EXPECT_EQ(SendMessageW(bar, PBM_SETPOS, 40, 0), 0);
  EXPECT_EQ(SendMessageW(bar, PBM_DELTAPOS, 30, 0), 40);
  // The answer 70 is the 40 set first plus the delta of 30; the 500 itself is cut to 100.
  EXPECT_EQ(SendMessageW(bar, PBM_SETPOS, 500, 0), 70);
  EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 100);  // kept within the range
  EXPECT_EQ(SendMessageW(bar, PBM_SETSTEP, 30, 0), 10);
  // The step of 30 takes 100 to 130, which is 30 past the end, and the position read next is 30.
  EXPECT_EQ(SendMessageW(bar, PBM_STEPIT, 0, 0), 100);
  EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 30);  // past the end it starts again
  EXPECT_EQ(SendMessageW(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 20)), MAKELONG(0, 100));
  // The position was 30 under the old range, so narrowing the range to 0..20 has to pull it down
  // to 20.
  EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 20);
  SendMessageW(bar, PBM_SETRANGE32, static_cast<WPARAM>(-50), 50);
  PBRANGE range{};
  SendMessageW(bar, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
  EXPECT_EQ(range.iLow, -50);
  EXPECT_EQ(range.iHigh, 50);
  CProgressCtrl ctrl;
  ASSERT_TRUE(ctrl.Create(WS_CHILD | WS_VISIBLE, RECT{10, 40, 210, 60}, CWnd::FromHandle(parent), 7));
  ctrl.SetRange(0, 4);
  ctrl.SetStep(1);
  ctrl.StepIt();
  // OffsetPos answers the position before the move: StepIt had made it 1, and 1 + 2 gives the 3
  // read next.
  EXPECT_EQ(ctrl.OffsetPos(2), 1);
  EXPECT_EQ(ctrl.GetPos(), 3);
  int low = -1, high = -1;
  ctrl.GetRange(low, high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 4);
}

TEST_F(ProgressBar, TheFilledPartFollowsThePosition) {
  HWND parent = Make({20, 20, 330, 260});
  ShowWindow(parent, SW_SHOW);
  struct Case {
    DWORD style;
    int pos;
    RECT rect;
  };
  // Each bar is 202 pixels long in its own direction, which makes one per cent two pixels of the
  // measured 200.
  const Case cases[] = {
      {PBS_SMOOTH, 0, {10, 10, 212, 28}},   {PBS_SMOOTH, 37, {10, 35, 212, 53}}, {PBS_SMOOTH, 100, {10, 60, 212, 78}},
      {0, 50, {10, 85, 212, 103}},          {0, 100, {10, 110, 212, 128}},       {PBS_VERTICAL | PBS_SMOOTH, 25, {240, 10, 262, 212}},
      {PBS_VERTICAL, 75, {270, 10, 292, 212}},
  };
  std::vector<HWND> bars;
  for (const auto& c : cases) {
    bars.push_back(Bar(parent, c.rect, c.style));
    SendMessageW(bars.back(), PBM_SETPOS, static_cast<WPARAM>(c.pos), 0);
  }
  // Filled reads the screen, so the paints caused by creating the bars and setting their positions
  // must have run before it.
  pw::PaintPending();
  EXPECT_TRUE(pw::SaveWindowPng(parent, std::filesystem::path(ALMANAC_TEST_ARTIFACTS) / "platform" / "win" / "progress.png"));
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const bool vertical = (cases[i].style & PBS_VERTICAL) != 0;
    const int length = (vertical ? cases[i].rect.bottom - cases[i].rect.top : cases[i].rect.right - cases[i].rect.left) - 2;
    // For position 37 this is 200 * 37 / 100 = 74 pixels, which a smooth bar must match exactly.
    const int expected = length * cases[i].pos / 100;
    const int filled = Filled(bars[i], vertical);
    if (cases[i].style & PBS_SMOOTH) {
      EXPECT_EQ(filled, expected) << i;
    } else {
      // Blocks leave gaps of two pixels between them.
      EXPECT_LE(filled, expected) << i;
      EXPECT_GE(filled, expected * 3 / 4) << i;
      // Even a full bar of blocks must show a gap: at position 100 the count has to lie from 150
      // to 199.
      EXPECT_LT(filled, expected) << i;
    }
  }
}

}  // namespace
