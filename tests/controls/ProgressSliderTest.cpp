// The picture progress bar and slider in a demo dialog, as a plug-in uses them: the dialog places a
// progress bar and sliders, keeps the sliders' scroll notifications and lets the sliders show its
// own background (a hollow control colour). Values are set by call, the sliders are driven by mouse
// and keys; what is drawn is checked against the skin pictures.
#include <vector>

#include "ControlsFixture.h"
#include "controls/CEngComProgress.h"
#include "controls/CEngComSliderControl.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/WinPath.h"
#include "platform/win/CDialog.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"
#include "platform/win/WindowDc.h"

using namespace controlstest;
namespace pw = platform::win;

namespace {

constexpr int IDD_PROGRESS_DEMO = 9920;
enum : int { IDC_PROGRESS = 9921, IDC_SLIDER, IDC_ONE_TICK_SLIDER, IDC_PLAIN_SLIDER };

constexpr platform::win::DialogItem kProgressItems[] = {
    {L"Static", -1, 4, 2, 120, 10, WS_VISIBLE, L"进度与滑块"},
};
constexpr platform::win::DialogTemplate kProgressDemo{
    IDD_PROGRESS_DEMO, WS_POPUP | WS_VISIBLE | DS_SETFONT, 0, 0, 0, 240, 160, L"进度条演示", L"宋体", 9,
    kProgressItems, std::size(kProgressItems)};

constexpr const wchar_t* kThumb = L"Image/Normal/Controls/EngComSliderControl/指标.png";
constexpr const wchar_t* kTick = L"Image/Normal/Controls/EngComSliderControl/指标-底部点.png";
constexpr const wchar_t* kChannel = L"Image/Normal/Controls/EngComSliderControl/指标-底1.png";

constexpr COLORREF kDemoBackground = RGB(60, 110, 70);

struct Scroll {
  UINT code;
  int pos;
  int id;
  bool operator==(const Scroll&) const = default;
};

// A progress bar 101 wide; a slider 0..10 with a tick every 5; a slider 5..5 (one tick); a slider
// without tick marks. The channel of a 216-wide slider runs from x 8 to 208.
class ProgressDemo : public CDialog {
 public:
  ProgressDemo() : CDialog(IDD_PROGRESS_DEMO) {}

  CEngComProgress progress;
  CEngComSliderControl slider, oneTick, plain;
  std::vector<Scroll> scrolls;
  COLORREF background = kDemoBackground;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    progress.Create(WS_CHILD | WS_VISIBLE, CRect(20, 30, 121, 46), this, IDC_PROGRESS);
    slider.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBS_AUTOTICKS, CRect(20, 60, 236, 100), this, IDC_SLIDER);
    slider.SetRange(0, 10);
    slider.SetTicFreq(5);
    slider.SetPageSize(3);
    oneTick.Create(WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS, CRect(20, 110, 236, 150), this, IDC_ONE_TICK_SLIDER);
    oneTick.SetRange(5, 5);
    plain.Create(WS_CHILD | WS_VISIBLE | TBS_NOTICKS, CRect(20, 160, 236, 200), this, IDC_PLAIN_SLIDER);
    return TRUE;
  }
  BOOL OnEraseBkgnd(CDC* dc) override {
    CRect r;
    GetClientRect(&r);
    dc->FillSolidRect(&r, background);
    return TRUE;
  }
  HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT type) override {
    // The sliders draw no background of their own: they show the dialog's; the label stands on it.
    if (wnd && (wnd->GetDlgCtrlID() >= IDC_SLIDER && wnd->GetDlgCtrlID() <= IDC_PLAIN_SLIDER))
      return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
    dc->SetBkColor(background);
    labelBrush_.DeleteObject();
    labelBrush_.CreateSolidBrush(background);
    return labelBrush_;
  }
  void OnHScroll(UINT code, UINT pos, CScrollBar* bar) override {
    const int id = bar ? reinterpret_cast<CWnd*>(bar)->GetDlgCtrlID() : 0;
    scrolls.push_back({code, static_cast<int>(pos), id});
  }

 private:
  CBrush labelBrush_;
};

class ProgressSliderTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    pw::RegisterDialogTemplate(&kProgressDemo);
    ASSERT_TRUE(demo_.Create(IDD_PROGRESS_DEMO, &host_));
    demo_.SetWindowPos(nullptr, 150, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    pw::PaintPending();
  }
  void TearDown() override {
    demo_.DestroyWindow();
    ControlsTest::TearDown();
  }

  // Whether a client pixel of a control shows a picture's pixel over the dialog's background.
  bool ShowsPicture(CWnd& control, int x, int y, const wchar_t* picture, int px, int py) {
    return Near(PixelAt(control, x, y), PictureOver(picture, px, py, demo_.background), 8);
  }
  static bool Reddish(COLORREF c) { return GetRValue(c) > GetGValue(c) + 60 && GetRValue(c) > GetBValue(c) + 60; }

  // Presses at a client point of the slider, moves to another and releases there.
  void Drag(CWnd& control, POINT from, POINT to) {
    clock_->Set(clock_->NowMs() + 1000);
    const POINT start = ScreenPoint(control, from.x, from.y), end = ScreenPoint(control, to.x, to.y);
    pw::InjectMouseMove(start);
    pw::InjectMouseButton(pw::MouseButton::kLeft, true, start);
    Pump();
    pw::InjectMouseMove(end);
    Pump();
    pw::InjectMouseButton(pw::MouseButton::kLeft, false, end);
    Pump();
  }

  ProgressDemo demo_;
};

TEST_F(ProgressSliderTest, ProgressValuesOutsideTheirLimitsAreIgnored) {
  CEngComProgress& p = demo_.progress;
  EXPECT_EQ(p.GetLower(), 0);
  EXPECT_EQ(p.GetUpper(), 10);
  EXPECT_EQ(p.GetStep(), 2);
  EXPECT_EQ(p.GetPos(), 0);
  EXPECT_EQ(p.GetFrameBorder(), 1);
  EXPECT_EQ(p.GetBorderColor(), RGB(136, 174, 210));

  p.SetRange(5, 5);
  p.SetRange(9, 3);
  EXPECT_EQ(p.GetLower(), 0);
  EXPECT_EQ(p.GetUpper(), 10);
  for (int bad : {-1, 11}) {
    p.SetPos(bad);
    EXPECT_EQ(p.GetPos(), 0) << bad;
  }
  p.SetPos(10);
  EXPECT_EQ(p.GetPos(), 10);
  for (int bad : {0, -2, 10, 12}) {
    p.SetStep(bad);
    EXPECT_EQ(p.GetStep(), 2) << bad;
  }
  p.SetStep(9);
  EXPECT_EQ(p.GetStep(), 9);
}

TEST_F(ProgressSliderTest, StepItMovesByOneAndStopsAtTheEnds) {
  CEngComProgress& p = demo_.progress;
  p.SetPos(9);
  EXPECT_TRUE(p.StepIt(true));  // by one, not by the step of 2
  EXPECT_EQ(p.GetPos(), 10);
  EXPECT_FALSE(p.StepIt(true));
  EXPECT_EQ(p.GetPos(), 10);
  p.SetPos(1);
  EXPECT_TRUE(p.StepIt(false));
  EXPECT_EQ(p.GetPos(), 0);
  EXPECT_FALSE(p.StepIt(false));
  EXPECT_EQ(p.GetPos(), 0);
}

TEST_F(ProgressSliderTest, TheBarPictureFillsThePositionsShareOfTheWidth) {
  CEngComProgress& p = demo_.progress;  // 101 x 16
  const struct {
    int pos;
    int filled;  // 101 * pos / 10, truncated
  } cases[] = {{0, 0}, {5, 50}, {7, 70}, {10, 101}};
  for (const auto& c : cases) {
    p.SetPos(c.pos);
    pw::PaintPending();
    int red = 0;
    for (int x = 1; x < 99; ++x) red += Reddish(PixelAt(p, x, 8)) ? 1 : 0;
    // Column 0 and the columns from 99 on carry the frame or lie beyond it.
    EXPECT_EQ(red, std::clamp(c.filled - 1, 0, 98)) << "position " << c.pos;
    if (c.pos == 5) {
      ASSERT_TRUE(pw::SaveWindowPng(demo_, Artifact("progress-slider.png")));
    }
  }
  // The one-pixel frame around (0, 0)-(99, 14) in the fixed colour, not the settable one.
  EXPECT_EQ(PixelAt(p, 0, 8), RGB(172, 97, 8));
  EXPECT_EQ(PixelAt(p, 99, 8), RGB(172, 97, 8));
  EXPECT_EQ(PixelAt(p, 50, 14), RGB(172, 97, 8));
  EXPECT_EQ(PixelAt(p, 50, 0), RGB(172, 97, 8));
}

TEST_F(ProgressSliderTest, AnotherStyleReloadsThePicturesAndMayKeepTheBorderColour) {
  CEngComProgress& p = demo_.progress;
  p.SetPos(10);
  p.SetStyle(L"Missing", RGB(1, 2, 3));
  EXPECT_EQ(p.GetBorderColor(), RGB(1, 2, 3));
  EXPECT_EQ(p.ItemPicPath(), L"Image/Missing/controls/SkinProgress/skin_progress_item.png");
  EXPECT_FALSE(Reddish(PixelAt(p, 50, 8)));  // no picture of that style: nothing drawn
  p.SetStyle(L"Normal", 0xFFFFFFFF);
  EXPECT_EQ(p.GetBorderColor(), RGB(1, 2, 3));
  EXPECT_TRUE(Reddish(PixelAt(p, 50, 8)));

  // Another bar picture by name; a null name reloads the stored one, an empty name is ignored.
  p.SetItemPic(CStringW(L"/Controls/EngComSliderControl/指标-底1.png"));
  EXPECT_FALSE(Reddish(PixelAt(p, 50, 8)));
  p.SetItemPic(CStringW());
  p.SetItemPic(static_cast<const wchar_t*>(nullptr));
  EXPECT_EQ(p.ItemPicPath(), L"Image/Normal/Controls/EngComSliderControl/指标-底1.png");
  p.SetItemPic(L"/controls/SkinProgress/skin_progress_item.png");
  EXPECT_TRUE(Reddish(PixelAt(p, 50, 8)));
}

TEST_F(ProgressSliderTest, TheSliderDrawsItsThumbChannelAndTicksFromPictures) {
  CEngComSliderControl& s = demo_.slider;
  CRect thumb, channel;
  s.GetThumbRect(&thumb);
  s.GetChannelRect(&channel);
  ASSERT_EQ(channel.left, 8);
  ASSERT_EQ(channel.right, 208);
  // The thumb picture at the thumb rectangle's top-left, at its own size.
  EXPECT_TRUE(ShowsPicture(s, thumb.left + 5, thumb.top + 4, kThumb, 5, 4));
  // Three ticks (0, 5, 10) spaced evenly along the channel, 7 pixels under it.
  const std::vector<POINT> expected{{8, channel.bottom + 7}, {108, channel.bottom + 7}, {208, channel.bottom + 7}};
  ASSERT_EQ(s.TickSpots().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(s.TickSpots()[i].x, expected[i].x);
    EXPECT_EQ(s.TickSpots()[i].y, expected[i].y);
    EXPECT_TRUE(ShowsPicture(s, expected[i].x + 1, expected[i].y + 1, kTick, 1, 1)) << i;
  }
  // The channel picture over the channel away from the thumb; the dialog's background elsewhere.
  EXPECT_TRUE(ShowsPicture(s, 150, channel.top + 2, kChannel, 150 - channel.left, 2));
  EXPECT_EQ(PixelAt(s, 150, 2), kDemoBackground);
}

TEST_F(ProgressSliderTest, OneTickIsDrawnAtTheChannelsStartAndNoTickMarksDrawNone) {
  ASSERT_EQ(demo_.oneTick.GetNumTics(), 1u);
  CRect channel;
  demo_.oneTick.GetChannelRect(&channel);
  ASSERT_EQ(demo_.oneTick.TickSpots().size(), 1u);
  EXPECT_EQ(demo_.oneTick.TickSpots()[0].x, channel.left);
  EXPECT_TRUE(ShowsPicture(demo_.oneTick, channel.left + 1, channel.bottom + 8, kTick, 1, 1));

  ASSERT_EQ(demo_.plain.GetNumTics(), 0u);
  EXPECT_TRUE(demo_.plain.TickSpots().empty());
}

TEST_F(ProgressSliderTest, DraggingTheThumbMovesItAndTellsTheDialog) {
  CEngComSliderControl& s = demo_.slider;
  CRect before;
  s.GetThumbRect(&before);
  Drag(s, before.CenterPoint(), CPoint(108, before.CenterPoint().y));
  EXPECT_EQ(s.GetPos(), 5);
  EXPECT_EQ(demo_.scrolls, (std::vector<Scroll>{{TB_THUMBTRACK, 5, IDC_SLIDER},
                                                {TB_THUMBPOSITION, 5, IDC_SLIDER},
                                                {TB_ENDTRACK, 0, IDC_SLIDER}}));
  CRect after;
  s.GetThumbRect(&after);
  EXPECT_EQ(after.left - before.left, 100);
  EXPECT_TRUE(ShowsPicture(s, after.left + 5, after.top + 4, kThumb, 5, 4));
  // Where the thumb was, the channel and the dialog's background show again.
  EXPECT_EQ(PixelAt(s, before.left + 5, before.top + 1), kDemoBackground);
  pw::PaintPending();
  ASSERT_TRUE(pw::SaveWindowPng(demo_, Artifact("slider-dragged.png")));
}

TEST_F(ProgressSliderTest, KeysMoveTheThumbByLinePageAndToTheEnds) {
  CEngComSliderControl& s = demo_.slider;
  s.SetFocus();
  const struct {
    UINT key;
    int pos;
    UINT code;
  } steps[] = {{VK_RIGHT, 1, TB_LINEDOWN}, {VK_NEXT, 4, TB_PAGEDOWN}, {VK_END, 10, TB_BOTTOM},
               {VK_RIGHT, 10, TB_LINEDOWN}, {VK_LEFT, 9, TB_LINEUP}, {VK_HOME, 0, TB_TOP}};
  for (const auto& step : steps) {
    demo_.scrolls.clear();
    pw::InjectKeyPress(step.key);
    Pump();
    EXPECT_EQ(s.GetPos(), step.pos) << step.key;
    ASSERT_EQ(demo_.scrolls.size(), 2u) << step.key;
    EXPECT_EQ(demo_.scrolls[0].code, step.code);
    EXPECT_EQ(demo_.scrolls[1].code, static_cast<UINT>(TB_ENDTRACK));
    CRect thumb;
    s.GetThumbRect(&thumb);
    EXPECT_TRUE(ShowsPicture(s, thumb.left + 5, thumb.top + 4, kThumb, 5, 4)) << step.key;
  }
}

TEST_F(ProgressSliderTest, TheSliderKeepsTheBackgroundOfItsFirstDrawing) {
  demo_.background = RGB(150, 40, 160);
  demo_.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  pw::PaintPending();
  EXPECT_EQ(PixelAt(demo_, 10, 70), RGB(150, 40, 160));
  EXPECT_EQ(PixelAt(demo_.slider, 150, 2), kDemoBackground);
}

TEST_F(ProgressSliderTest, TheControlsGiveBackTheirSurfacesAndBitmaps) {
  demo_.DestroyWindow();
  Pump();
  const auto before = platform::gdi::LiveGdiObjects();
  {
    ProgressDemo other;
    ASSERT_TRUE(other.Create(IDD_PROGRESS_DEMO, &host_));
    pw::PaintPending();
    other.progress.SetPos(6);
    other.slider.SetFocus();
    pw::InjectKeyPress(VK_END);
    Pump();
    pw::PaintPending();
    other.DestroyWindow();
  }
  Pump();
  EXPECT_EQ(Describe(platform::gdi::LiveGdiObjects()), Describe(before));
}

TEST_F(ProgressSliderTest, ProgramFolderPathsWithEitherSlash) {
  const std::wstring folder = platform::ForwardSlashes(platform::PathToWide(platform::ProgramFolder()));
  std::wstring back = folder;
  for (wchar_t& c : back)
    if (c == L'/') c = L'\\';
  const struct {
    const wchar_t* path;
    int forward;
    std::wstring expected;
  } cases[] = {
      {L"Image/a.png", 1, folder + L"/Image/a.png"},
      {L"/Image/a.png", 1, folder + L"/Image/a.png"},
      {L"Image\\a.png", 0, back + L"\\Image\\a.png"},
      {L"\\Image\\a.png", 0, back + L"\\Image\\a.png"},
  };
  for (const auto& c : cases) {
    CStringW path(c.path);
    CEngComSliderControl::TransExeAbPath(path, c.forward);
    EXPECT_EQ(std::wstring(path.GetString()), c.expected) << c.path;
  }
  // The default pictures are kept as full paths.
  EXPECT_EQ(std::wstring(demo_.slider.ThumbPath().GetString()), folder + L"/" + kThumb);
}

}  // namespace
