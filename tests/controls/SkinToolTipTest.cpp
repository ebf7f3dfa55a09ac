// The picture tool tip in the demo dialog: shown after the initial delay on the virtual clock and
// hidden when the pointer leaves or the pop time passes; sized for its lines (two line heights plus
// padding and margins for two lines), placed below the pointer, kept 20 pixels from the screen's
// right edge, rounded corners, the picture or the plain fill, text centred or wrapped.
#include "ControlsFixture.h"
#include "PictureDemoDialog.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"
#include "platform/win/WindowDc.h"

using namespace controlstest;
namespace pw = platform::win;

namespace {

constexpr UINT kInitialDelayMs = 500;

class SkinToolTipTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    ASSERT_TRUE(demo_.Create(IDD_PICTURE_DEMO, &host_));
    demo_.SetWindowPos(nullptr, 150, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    pw::PaintPending();
  }
  void TearDown() override {
    demo_.DestroyWindow();
    ControlsTest::TearDown();
  }
  // Rests the pointer on a label for the initial delay; returns where the pointer is on screen.
  POINT RestOn(int labelId, int dx = 20) {
    const CRect label = demo_.ItemRect(labelId);
    const POINT at = ScreenPoint(demo_, label.left + dx, label.top + 8);
    pw::InjectMouseMove(at);
    Pump();
    pw::AdvanceTime(kInitialDelayMs);
    Pump();
    pw::PaintPending();
    return at;
  }
  CRect TipRect() {
    CRect r;
    demo_.tip.GetWindowRect(&r);
    return r;
  }
  // Line height and widest line of the tip's text in the tip's font.
  std::pair<int, int> Measure(const std::vector<CStringW>& lines) {
    CClientDC dc(&demo_.tip);
    HGDIOBJ old = dc.SelectObject(static_cast<HGDIOBJ>(demo_.tip.GetFont()->GetSafeHandle()));
    TEXTMETRICW tm{};
    dc.GetTextMetrics(&tm);
    int widest = 0;
    for (const CStringW& l : lines) widest = std::max(widest, static_cast<int>(dc.GetTextExtent(l).cx));
    dc.SelectObject(old);
    return {tm.tmHeight, widest};
  }
  // Rows of the tip that hold dark text ink, as (first, last).
  std::pair<int, int> InkRows() {
    const CRect r = TipRect();
    int first = -1, last = -1;
    for (int y = 0; y < r.Height(); ++y)
      for (int x = 12; x < r.Width() - 12; ++x)
        if (GetGValue(PixelAt(demo_.tip, x, y)) < 100) {
          if (first < 0) first = y;
          last = y;
          break;
        }
    return {first, last};
  }
  PictureDemoDialog demo_;
};

TEST_F(SkinToolTipTest, ShowsOnTheClockSizedForTwoLinesBelowThePointerAndHidesAgain) {
  CSkinToolTip& tip = demo_.tip;
  EXPECT_FALSE(tip.GetStyle() & WS_BORDER);
  RECT margin{};
  tip.GetMargin(&margin);
  EXPECT_EQ(margin.left + margin.top + margin.right + margin.bottom, 40);

  const CRect label = demo_.ItemRect(IDC_DEMO_TWO_LINE_LABEL);
  pw::InjectMouseMove(ScreenPoint(demo_, label.left + 20, label.top + 8));
  Pump();
  pw::AdvanceTime(kInitialDelayMs - 1);
  EXPECT_FALSE(tip.IsWindowVisible());
  pw::AdvanceTime(1);
  Pump();
  ASSERT_TRUE(tip.IsWindowVisible());
  POINT pointer;
  GetCursorPos(&pointer);
  const auto [lineHeight, widest] = Measure({L"立春：二十四节气之首", L"太阳到达黄经三百一十五度"});
  EXPECT_EQ(TipRect(), CRect(pointer.x, pointer.y + GetSystemMetrics(SM_CYCURSOR), pointer.x + widest + 4 + 20,
                             pointer.y + GetSystemMetrics(SM_CYCURSOR) + 2 * lineHeight + 4 + 20));
  CStringW text;
  tip.GetWindowText(text);
  EXPECT_EQ(text, kTwoLineTip);
  pw::PaintPending();
  ASSERT_TRUE(pw::SaveWindowPng(tip, Artifact("tool-tip-two-lines.png")));
  // Both lines are drawn, wrapped at the line break: ink spans more than one line height.
  const auto [first, last] = InkRows();
  EXPECT_GT(last - first, lineHeight);
  EXPECT_GE(first, 10);
  EXPECT_LE(last, TipRect().Height() - 10);

  // The pointer leaves the tool: hidden; back on the other label, a new tip after the delay, gone
  // at the pop time.
  pw::InjectMouseMove(ScreenPoint(demo_, 300, 280));
  Pump();
  EXPECT_FALSE(tip.IsWindowVisible());
  RestOn(IDC_DEMO_ONE_LINE_LABEL);
  ASSERT_TRUE(tip.IsWindowVisible());
  tip.GetWindowText(text);
  EXPECT_EQ(text, kOneLineTip);
  pw::AdvanceTime(5000);
  Pump();
  EXPECT_FALSE(tip.IsWindowVisible());
}

TEST_F(SkinToolTipTest, OneLineIsCentredAndTheCornersAreRounded) {
  CSkinToolTip& tip = demo_.tip;
  RestOn(IDC_DEMO_ONE_LINE_LABEL);
  ASSERT_TRUE(tip.IsWindowVisible());
  const auto [lineHeight, widest] = Measure({kOneLineTip});
  const CRect r = TipRect();
  EXPECT_EQ(r.Height(), lineHeight + 4 + 20);
  EXPECT_EQ(r.Width(), widest + 4 + 20);
  const auto [first, last] = InkRows();
  ASSERT_GE(first, 0);
  EXPECT_LE(std::abs((first + last) - (r.Height() - 1)), 3) << first << ".." << last << " in " << r.Height();
  pw::PaintPending();
  ASSERT_TRUE(pw::SaveWindowPng(tip, Artifact("tool-tip-one-line.png")));
  // The corner pixel shows what lies under the tip; one pixel in, the tip's own picture.
  const POINT corner{r.left, r.top};
  EXPECT_FALSE(Near(pw::ScreenPixel(corner), PixelAt(tip, 3, r.Height() / 2), 6));
  EXPECT_TRUE(Near(PixelAt(tip, 4, r.Height() / 2), PixelAt(tip, r.Width() - 5, r.Height() / 2), 10));
}

TEST_F(SkinToolTipTest, ATipNearTheRightEdgeEndsTwentyPixelsBeforeIt) {
  const int screen = GetSystemMetrics(SM_CXSCREEN);
  CRect dialog;
  demo_.GetWindowRect(&dialog);
  demo_.SetWindowPos(nullptr, screen - dialog.Width(), 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  const CRect label = demo_.ItemRect(IDC_DEMO_TWO_LINE_LABEL);
  const POINT at = RestOn(IDC_DEMO_TWO_LINE_LABEL, label.Width() - 5);
  ASSERT_TRUE(demo_.tip.IsWindowVisible());
  const CRect r = TipRect();
  EXPECT_EQ(r.right, screen - 20);
  EXPECT_LT(r.left, at.x);
  EXPECT_EQ(r.top, at.y + GetSystemMetrics(SM_CYCURSOR));
}

TEST_F(SkinToolTipTest, ATipThatWouldRunOffTheBottomGoesAboveThePointer) {
  const int screen = GetSystemMetrics(SM_CYSCREEN);
  demo_.SetWindowPos(nullptr, 150, screen - 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  const POINT at = RestOn(IDC_DEMO_TWO_LINE_LABEL);
  ASSERT_TRUE(demo_.tip.IsWindowVisible());
  const CRect r = TipRect();
  EXPECT_EQ(r.bottom, at.y);
  EXPECT_EQ(r.left, at.x);
}

TEST_F(SkinToolTipTest, APictureThatCannotBeReadGivesThePlainFill) {
  CSkinToolTip& tip = demo_.tip;
  ASSERT_NE(tip.Picture(), nullptr);
  RestOn(IDC_DEMO_ONE_LINE_LABEL);
  const COLORREF pictured = PixelAt(tip, 6, 6);
  EXPECT_FALSE(Near(pictured, CSkinToolTip::kPlainFill, 3));
  CStringW missing = L"Image/Normal/Controls/SkinToopTip/none.png";
  tip.SetPic(missing);
  EXPECT_EQ(tip.Picture(), nullptr);
  EXPECT_EQ(PixelAt(tip, 6, 6), CSkinToolTip::kPlainFill);
  CStringW back = L"Image/Normal/Controls/SkinToopTip/bkg.png";
  tip.SetPic(back);
  EXPECT_NE(tip.Picture(), nullptr);
  EXPECT_TRUE(Near(PixelAt(tip, 6, 6), pictured, 3));
}

}  // namespace
