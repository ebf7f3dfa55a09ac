// The splitter bar in a demo dialog, as a plug-in uses it: the dialog places two panes and a bar
// between them and resizes the panes from the bar's WM_NOTIFY; the bar is dragged with the mouse.
#include <vector>

#include "ControlsFixture.h"
#include "controls/CSplitterCtrl.h"
#include "platform/win/CDialog.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"

using namespace controlstest;
namespace pw = platform::win;

namespace {

constexpr int IDD_SPLITTER_DEMO = 9910;
enum : int { IDC_LEFT_PANE = 9911, IDC_RIGHT_PANE, IDC_TOP_PANE, IDC_BOTTOM_PANE, IDC_VBAR, IDC_HBAR };

constexpr platform::win::DialogItem kSplitterItems[] = {
    {L"Static", IDC_LEFT_PANE, 0, 0, 10, 10, WS_VISIBLE | WS_BORDER, L"左窗格"},
    {L"Static", IDC_RIGHT_PANE, 0, 0, 10, 10, WS_VISIBLE | WS_BORDER, L"右窗格"},
    {L"Static", IDC_TOP_PANE, 0, 0, 10, 10, WS_VISIBLE | WS_BORDER, L"上窗格"},
    {L"Static", IDC_BOTTOM_PANE, 0, 0, 10, 10, WS_VISIBLE | WS_BORDER, L"下窗格"},
};
constexpr platform::win::DialogTemplate kSplitterDemo{
    IDD_SPLITTER_DEMO, WS_POPUP | WS_VISIBLE | DS_SETFONT, 0, 0, 0, 280, 200, L"分隔条演示", L"宋体", 9,
    kSplitterItems, std::size(kSplitterItems)};

// Left and right panes beside a vertical bar whose centre is at x 203; top and bottom panes in
// the right column around a horizontal bar whose centre is at y 150.
class SplitterDemo : public CDialog {
 public:
  SplitterDemo() : CDialog(IDD_SPLITTER_DEMO) {}

  CSplitterCtrl vbar, hbar;
  std::vector<std::pair<int, int>> notices;  // (control id, distance)

  CRect PaneRect(int id) const {
    CRect r;
    GetDlgItem(id)->GetWindowRect(&r);
    ScreenToClient(&r);
    return r;
  }

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    GetDlgItem(IDC_LEFT_PANE)->MoveWindow(10, 10, 190, 280);
    GetDlgItem(IDC_RIGHT_PANE)->MoveWindow(206, 10, 200, 130);
    GetDlgItem(IDC_TOP_PANE)->MoveWindow(206, 10, 200, 137);
    GetDlgItem(IDC_BOTTOM_PANE)->MoveWindow(206, 153, 200, 137);
    GetDlgItem(IDC_RIGHT_PANE)->ShowWindow(SW_HIDE);
    vbar.Create(WS_CHILD | WS_VISIBLE, CRect(200, 10, 206, 290), this, IDC_VBAR);
    hbar.Create(WS_CHILD | WS_VISIBLE, CRect(206, 147, 406, 153), this, IDC_HBAR);
    return TRUE;
  }
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    const auto* note = reinterpret_cast<const SPLITTERNOTIFY*>(lParam);
    if (note->hdr.code != SPN_MOVED) return CDialog::OnNotify(wParam, lParam, result);
    notices.emplace_back(static_cast<int>(note->hdr.idFrom), note->delta);
    if (note->hdr.idFrom == IDC_VBAR) {
      CSplitterCtrl::ChangeWidth(GetDlgItem(IDC_LEFT_PANE), note->delta, 1);
      CSplitterCtrl::ChangeWidth(GetDlgItem(IDC_TOP_PANE), -note->delta, 2);
      CSplitterCtrl::ChangeWidth(GetDlgItem(IDC_BOTTOM_PANE), -note->delta, 2);
      CSplitterCtrl::ChangeWidth(&hbar, -note->delta, 2);
    } else {
      CSplitterCtrl::ChangeHeight(GetDlgItem(IDC_TOP_PANE), note->delta, 3);
      CSplitterCtrl::ChangeHeight(GetDlgItem(IDC_BOTTOM_PANE), -note->delta, 4);
    }
    // The helpers move without repainting: the owner repaints once the panes are in place.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return TRUE;
  }
};

class SplitterTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    pw::RegisterDialogTemplate(&kSplitterDemo);
    ASSERT_TRUE(demo_.Create(IDD_SPLITTER_DEMO, &host_));
    demo_.SetWindowPos(nullptr, 150, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    pw::PaintPending();
  }
  void TearDown() override {
    demo_.DestroyWindow();
    ControlsTest::TearDown();
  }
  // Presses on the bar's centre, moves the pointer by (dx, dy) in one move and releases there; a
  // second apart from the last drag, so that no press is taken for a double click.
  void Drag(CSplitterCtrl& bar, int dx, int dy) {
    clock_->Set(clock_->NowMs() + 1000);
    CRect r;
    bar.GetClientRect(&r);
    POINT start = ScreenPoint(bar, r.Width() / 2, r.Height() / 2);
    pw::InjectMouseMove(start);
    pw::InjectMouseButton(pw::MouseButton::kLeft, true, start);
    Pump();
    POINT end{start.x + dx, start.y + dy};
    pw::InjectMouseMove(end);
    Pump();
    pw::InjectMouseButton(pw::MouseButton::kLeft, false, end);
    Pump();
  }
  SplitterDemo demo_;
};

TEST_F(SplitterTest, OrientationComesFromTheRectangle) {
  EXPECT_EQ(demo_.vbar.GetStyle(), CSplitterCtrl::kVertical);
  EXPECT_EQ(demo_.hbar.GetStyle(), CSplitterCtrl::kHorizontal);
  EXPECT_EQ(demo_.hbar.SetStyle(CSplitterCtrl::kVertical), CSplitterCtrl::kHorizontal);
  EXPECT_EQ(demo_.hbar.GetStyle(), CSplitterCtrl::kVertical);
}

TEST_F(SplitterTest, WithoutARangeTheBarStaysPutAndReportsNoDistance) {
  Drag(demo_.vbar, 30, 0);
  EXPECT_EQ(demo_.PaneRect(IDC_VBAR), CRect(200, 10, 206, 290));
  ASSERT_EQ(demo_.notices.size(), 2u);
  for (auto& [id, delta] : demo_.notices) EXPECT_EQ(delta, 0);
  EXPECT_EQ(demo_.PaneRect(IDC_LEFT_PANE).Width(), 190);
}

TEST_F(SplitterTest, DraggingTheVerticalBarResizesItsNeighbours) {
  demo_.vbar.SetRange(50, 80, -1);  // centre 203: 153 to 283
  Drag(demo_.vbar, 30, 0);
  // One notice with the distance on the move and one with what is left (nothing) on release.
  EXPECT_EQ(demo_.notices, (std::vector<std::pair<int, int>>{{IDC_VBAR, 30}, {IDC_VBAR, 0}}));
  EXPECT_EQ(demo_.PaneRect(IDC_VBAR), CRect(230, 10, 236, 290));
  EXPECT_EQ(demo_.PaneRect(IDC_LEFT_PANE), CRect(10, 10, 230, 290));
  EXPECT_EQ(demo_.PaneRect(IDC_TOP_PANE), CRect(236, 10, 406, 147));
  EXPECT_EQ(demo_.PaneRect(IDC_BOTTOM_PANE), CRect(236, 153, 406, 290));
  EXPECT_EQ(demo_.PaneRect(IDC_HBAR), CRect(236, 147, 406, 153));
  EXPECT_EQ(CWnd::GetCapture(), nullptr);

  demo_.hbar.SetRange(40, 40, -1);  // centre 150: 110 to 190
  Drag(demo_.hbar, 0, -20);
  EXPECT_EQ(demo_.PaneRect(IDC_HBAR), CRect(236, 127, 406, 133));
  EXPECT_EQ(demo_.PaneRect(IDC_TOP_PANE), CRect(236, 10, 406, 127));
  EXPECT_EQ(demo_.PaneRect(IDC_BOTTOM_PANE), CRect(236, 133, 406, 290));
  pw::PaintPending();
  ASSERT_TRUE(pw::SaveWindowPng(demo_, Artifact("splitter-dragged.png")));
}

TEST_F(SplitterTest, APointBeyondTheRangeIsClampedToItsEnd) {
  const struct {
    int dx;
    int centre;
  } cases[] = {{200, 283}, {-200, 153}};
  for (const auto& c : cases) {
    demo_.vbar.MoveWindow(200, 10, 6, 280);
    demo_.GetDlgItem(IDC_LEFT_PANE)->MoveWindow(10, 10, 190, 280);
    demo_.notices.clear();
    demo_.vbar.SetRange(153, 283);
    Drag(demo_.vbar, c.dx, 0);
    EXPECT_EQ(demo_.PaneRect(IDC_VBAR).CenterPoint().x, c.centre) << c.dx;
    ASSERT_EQ(demo_.notices.size(), 2u);
    EXPECT_EQ(demo_.notices[0].second, c.centre - 203) << c.dx;
  }
}

TEST_F(SplitterTest, TheResizeCursorFollowsTheOrientation) {
  HoverOver(demo_.vbar, 3, 100);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_SIZEWE));
  HoverOver(demo_.hbar, 100, 3);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_SIZENS));
}

TEST_F(SplitterTest, TheHelpersMoveEdgesAndLeaveWindowsWithoutParentAlone) {
  CWnd* left = demo_.GetDlgItem(IDC_LEFT_PANE);
  CSplitterCtrl::ChangeWidth(left, 10, 2);  // the left edge 10 further left
  EXPECT_EQ(demo_.PaneRect(IDC_LEFT_PANE), CRect(0, 10, 200, 290));
  CSplitterCtrl::ChangeHeight(left, 5, 4);
  EXPECT_EQ(demo_.PaneRect(IDC_LEFT_PANE), CRect(0, 5, 200, 290));
  CSplitterCtrl::ChangeWidth(left, 10, 3);  // a side of the other axis: unchanged
  EXPECT_EQ(demo_.PaneRect(IDC_LEFT_PANE), CRect(0, 5, 200, 290));
  CSplitterCtrl::ChangePos(left, 4, 6);
  EXPECT_EQ(demo_.PaneRect(IDC_LEFT_PANE), CRect(-4, 11, 196, 296));
  CRect before, after;
  host_.GetWindowRect(&before);
  CSplitterCtrl::ChangeWidth(&host_, 10, 1);
  CSplitterCtrl::ChangePos(&host_, 10, 10);
  host_.GetWindowRect(&after);
  EXPECT_EQ(after, before);
}

}  // namespace
