// The rolling button strip in a demo dialog, as a plug-in places it: as many buttons as fit,
// centred between the arrows, the arrows moving the shown group one button at a time, clicks on
// buttons selecting them and reaching the parent, and a resize showing the first buttons again.
#include <vector>

#include "ControlsFixture.h"
#include "controls/CRollBtnCtrl.h"
#include "platform/gdi/GdiPlatform.h"
#include "platform/win/CDialog.h"
#include "platform/win/DialogTemplate.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"

using namespace controlstest;
namespace pw = platform::win;

namespace {

constexpr int IDD_ROLL_DEMO = 9960;
constexpr UINT IDC_ROLL = 9961;
constexpr pw::DialogTemplate kRollDemo{IDD_ROLL_DEMO, WS_POPUP | WS_VISIBLE | DS_SETFONT, 0, 0, 0, 200, 60,
                                       L"选项条演示", L"宋体", 9, nullptr, 0};
// The arrows are 16 px wide and the item buttons 64 px: 250 px hold three buttons.
constexpr int kStripWidth = 250;

class RollDemoDialog : public CDialog {
 public:
  RollDemoDialog() : CDialog(IDD_ROLL_DEMO) {}
  CRollBtnCtrl strip;
  std::vector<std::pair<WPARAM, LPARAM>> rolled;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    strip.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 20, 10 + kStripWidth, 50), this, IDC_ROLL);
    return TRUE;
  }
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == UM_ROLL_COMMAND) rolled.emplace_back(wParam, lParam);
    return CDialog::WindowProc(msg, wParam, lParam);
  }
};

class RollBtnCtrlTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    pw::RegisterDialogTemplate(&kRollDemo);
    ASSERT_TRUE(demo_.Create(IDD_ROLL_DEMO, &host_));
    demo_.SetWindowPos(nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  void TearDown() override {
    demo_.DestroyWindow();
    ControlsTest::TearDown();
  }
  void Fill(int n) {
    const wchar_t* names[] = {L"八字", L"紫微", L"星座", L"生肖", L"血型", L"姓名", L"解梦"};
    for (int i = 0; i < n; ++i) demo_.strip.AddStringItem(names[i]);
    pw::PaintPending();
  }
  void Click(CWnd& wnd) {
    CRect r;
    wnd.GetClientRect(&r);
    pw::AdvanceTime(1000);
    pw::InjectClick(ScreenPoint(wnd, r.Width() / 2, r.Height() / 2));
    Pump();
  }
  // The indexes of the visible buttons, left to right.
  std::vector<int> Visible() {
    std::vector<int> shown;
    for (int i = 0; i < demo_.strip.ItemCount(); ++i)
      if (demo_.strip.Item(i)->IsWindowVisible()) shown.push_back(i);
    return shown;
  }
  RollDemoDialog demo_;
};

TEST_F(RollBtnCtrlTest, ButtonsThatFitAreCentredBetweenTheArrows) {
  CRollBtnCtrl& strip = demo_.strip;
  CRect left, right;
  strip.LeftArrow().GetWindowRect(&left);
  strip.RightArrow().GetWindowRect(&right);
  strip.ScreenToClient(&left);
  strip.ScreenToClient(&right);
  EXPECT_EQ(left, CRect(0, 3, 16, 27));
  EXPECT_EQ(right, CRect(kStripWidth - 16, 3, kStripWidth, 27));
  Fill(2);
  EXPECT_EQ(strip.ShownCount(), 2);
  CRect first;
  strip.Item(0)->GetWindowRect(&first);
  strip.ScreenToClient(&first);
  EXPECT_EQ(first.left, 16 + (kStripWidth - 32 - 128) / 2);
  EXPECT_EQ(first.top, (30 - 24) / 2);
  Fill(5);  // seven in all
  EXPECT_EQ(strip.ShownCount(), 3);
  EXPECT_EQ(strip.FirstShown(), 0);
  EXPECT_EQ(Visible(), (std::vector<int>{0, 1, 2}));
  ASSERT_TRUE(pw::SaveWindowPng(demo_, Artifact("roll-strip.png")));
}

TEST_F(RollBtnCtrlTest, TheArrowsMoveTheGroupOneButtonAtATimeUntilTheEnds) {
  CRollBtnCtrl& strip = demo_.strip;
  Fill(6);
  for (int expected : {1, 2, 3, 3}) {
    Click(strip.RightArrow());
    EXPECT_EQ(strip.FirstShown(), expected);
  }
  EXPECT_EQ(Visible(), (std::vector<int>{3, 4, 5}));
  pw::PaintPending();
  ASSERT_TRUE(pw::SaveWindowPng(demo_, Artifact("roll-strip-scrolled.png")));
  Click(strip.LeftArrow());
  EXPECT_EQ(Visible(), (std::vector<int>{2, 3, 4}));
  // A resize shows the first buttons again.
  strip.SetWindowPos(nullptr, 0, 0, kStripWidth + 10, 30, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(strip.FirstShown(), 0);
  EXPECT_EQ(Visible(), (std::vector<int>{0, 1, 2}));
  for (int i = 0; i < 5; ++i) Click(strip.LeftArrow());
  EXPECT_EQ(strip.FirstShown(), 0);
}

TEST_F(RollBtnCtrlTest, AClickSelectsTheButtonAndReachesTheParent) {
  CRollBtnCtrl& strip = demo_.strip;
  Fill(4);
  Click(*strip.Item(1));
  ASSERT_EQ(demo_.rolled.size(), 1u);
  EXPECT_EQ(demo_.rolled[0].first, static_cast<WPARAM>(CRollBtnCtrl::kFirstItemId + 1));
  EXPECT_EQ(demo_.rolled[0].second, 1);
  EXPECT_FALSE(strip.Item(1)->IsWindowEnabled());
  EXPECT_TRUE(strip.Item(0)->IsWindowEnabled());
  pw::PaintPending();
  ASSERT_TRUE(pw::SaveWindowPng(demo_, Artifact("roll-strip-selected.png")));
  Click(*strip.Item(2));
  EXPECT_TRUE(strip.Item(1)->IsWindowEnabled());
  EXPECT_FALSE(strip.Item(2)->IsWindowEnabled());
  // The program's selection leaves the others as they are; indexes outside are ignored.
  strip.SetSelectItem(0);
  EXPECT_FALSE(strip.Item(0)->IsWindowEnabled());
  EXPECT_FALSE(strip.Item(2)->IsWindowEnabled());
  strip.SetSelectItem(-1);
  strip.SetSelectItem(4);
  EXPECT_TRUE(strip.Item(3)->IsWindowEnabled());
}

TEST_F(RollBtnCtrlTest, AStripNarrowerThanTwoArrowsAndAButtonShowsNone) {
  CRollBtnCtrl narrow;
  ASSERT_TRUE(narrow.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 5, 100, 35), &demo_, 9962));
  narrow.AddStringItem(L"八字");
  narrow.AddStringItem(L"紫微");
  EXPECT_EQ(narrow.ShownCount(), 0);
  EXPECT_FALSE(narrow.Item(0)->IsWindowVisible());
  // Its arrows move the first index up to the end, and still no button comes into view.
  for (int i = 0; i < 3; ++i) narrow.SendMessage(WM_COMMAND, MAKEWPARAM(CRollBtnCtrl::kRightArrowId, 0), 0);
  EXPECT_EQ(narrow.FirstShown(), 2);
  EXPECT_FALSE(narrow.Item(0)->IsWindowVisible());
  EXPECT_FALSE(narrow.Item(1)->IsWindowVisible());
  narrow.DestroyWindow();
}

}  // namespace
