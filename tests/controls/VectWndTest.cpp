// The scrolling viewport: a taller content scrolled in steps of 15 pixels by the wheel, the keys and
// the bar's reports; a content that fits fills or centres; size reports from the content; release.
#include "ControlsFixture.h"
#include "controls/CVectWnd.h"
#include "platform/win/CWinApp.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"

using namespace controlstest;
namespace pw = platform::win;

namespace {

class VectWndTest : public ControlsTest {
 protected:
  // A content of the given height inside a 200 x viewportHeight viewport at (10, 10) of the host.
  void Wrap(int contentHeight, int viewportHeight) {
    content_ = Make({10, 10, 210, 10 + contentHeight}, host_, WS_VISIBLE | WS_CHILD, 1600);
    On(content_, [](HWND h, UINT msg, WPARAM wParam, LPARAM, bool* handled) -> LRESULT {
      if (msg != WM_ERASEBKGND) return 0;
      // Bands of 15 pixels in two colours, so that a scrolled content shows where it stands.
      RECT r;
      GetClientRect(h, &r);
      for (int y = 0; y < r.bottom; y += 15) {
        HBRUSH brush = CreateSolidBrush((y / 15) % 2 ? RGB(230, 200, 120) : RGB(250, 245, 230));
        RECT band{0, y, r.right, y + 15};
        FillRect(reinterpret_cast<HDC>(wParam), &band, brush);
        DeleteObject(brush);
      }
      *handled = true;
      return 1;
    });
    contentWnd_.Attach(content_);
    view_ = AddVectWnd(&contentWnd_);
    ASSERT_NE(view_->GetSafeHwnd(), nullptr);
    view_->SaveShowRect(CRect(0, 0, 200, contentHeight));
    view_->MoveWindow(10, 10, 200, viewportHeight);
    view_->ShowWindow(SW_SHOW);
    Pump();
  }
  void TearDown() override {
    ReleaseVectWnd(view_);
    if (contentWnd_.m_hWnd) contentWnd_.Detach();
    ControlsTest::TearDown();
  }
  // The content's window rectangle in the viewport's client coordinates.
  CRect ContentPlace() {
    CRect r;
    contentWnd_.GetWindowRect(&r);
    view_->ScreenToClient(&r);
    return r;
  }
  void ReportPosition(int position) {
    view_->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, position), 0);
    Pump();
  }

  HWND content_ = nullptr;
  CWnd contentWnd_;
  CVectWnd* view_ = nullptr;
};

TEST_F(VectWndTest, ATallerContentScrollsInStepsOf15Pixels) {
  struct Case {
    int contentHeight, overflow, steps;
    std::vector<std::pair<int, int>> positionAndTop;
  };
  const Case cases[] = {{415, 315, 21, {{21, -315}, {10, -150}, {0, 0}}}, {110, 10, 1, {{1, -10}, {0, 0}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contentHeight);
    Wrap(c.contentHeight, 100);
    EXPECT_TRUE(view_->IsKindOf(RUNTIME_CLASS(CVectWnd)));
    EXPECT_TRUE(view_->IsBarShown());
    EXPECT_TRUE(view_->ScrollBar().IsWindowVisible());
    EXPECT_EQ(view_->Overflow(), c.overflow);
    EXPECT_EQ(view_->Steps(), c.steps);
    EXPECT_EQ(contentWnd_.GetParent(), view_);
    EXPECT_EQ(ContentPlace().Height(), c.contentHeight);
    CRect room;
    view_->GetClientRect(&room);
    EXPECT_EQ(room.Width(), 185);  // without the bar
    for (auto [position, top] : c.positionAndTop) {
      ReportPosition(position);
      EXPECT_EQ(ContentPlace().top, top) << position;
    }
    EXPECT_FALSE(Messages(content_, {UM_VECT_SIZED}).empty());
    ReleaseVectWnd(view_);
    view_ = nullptr;
    EXPECT_FALSE(::IsWindow(content_));  // the content window went with its viewport
    contentWnd_.Detach();
  }
}

TEST_F(VectWndTest, TheWheelAndKeysOverTheContentMoveItAndNeverCloseTheDialog) {
  CWinApp app(L"almanac");
  Wrap(415, 100);
  ::SetFocus(content_);
  pw::InjectMouseWheel(-120, ScreenPoint(content_, 50, 50));
  Pump();
  EXPECT_EQ(view_->ScrollPos(), 3);
  EXPECT_EQ(ContentPlace().top, -45);
  pw::InjectMouseWheel(120, ScreenPoint(content_, 50, 50));
  Pump();
  EXPECT_EQ(ContentPlace().top, 0);
  // The thumb shows a page of 6 steps among 21 more (the shortest thumb, 25 of the 70 pixels):
  // dragging it 11 of its 45 pixels of travel moves 5 steps, to the end shows the content's bottom.
  const CRect thumb = view_->ScrollBar().ThumbRect();
  EXPECT_EQ(thumb.Height(), 25);
  EXPECT_EQ(view_->ScrollBar().MovableLength(), 45);
  pw::InjectMouseMove(ScreenPoint(view_->ScrollBar(), 7, thumb.top + 5));
  pw::InjectMouseButton(pw::MouseButton::kLeft, true, ScreenPoint(view_->ScrollBar(), 7, thumb.top + 5));
  pw::InjectMouseMove(ScreenPoint(view_->ScrollBar(), 7, thumb.top + 16));
  Pump();
  EXPECT_EQ(view_->ScrollPos(), 5);
  EXPECT_EQ(ContentPlace().top, -75);
  pw::InjectMouseMove(ScreenPoint(view_->ScrollBar(), 7, 99));
  pw::InjectMouseButton(pw::MouseButton::kLeft, false, ScreenPoint(view_->ScrollBar(), 7, 99));
  Pump();
  EXPECT_EQ(ContentPlace().top, -315);
  EXPECT_FALSE(Kinds(view_->GetSafeHwnd(), {UM_THUMB_RELEASED}).size() > 1);
  ASSERT_TRUE(pw::SaveWindowPng(host_, Artifact("viewport-scrolled.png")));
  for (UINT key : {VK_RETURN, VK_ESCAPE}) {
    MSG msg{};
    msg.hwnd = content_;
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    EXPECT_TRUE(view_->PreTranslateMessage(&msg)) << key;
  }
}

TEST_F(VectWndTest, AContentThatFitsFillsOrCentresAndResetsThePosition) {
  Wrap(415, 100);
  ReportPosition(7);
  // The content shrinks below the viewport's height.
  view_->ReshSaveSize(CRect(0, 0, 120, 60));
  Pump();
  EXPECT_FALSE(view_->IsBarShown());
  EXPECT_FALSE(view_->ScrollBar().IsWindowVisible());
  EXPECT_EQ(view_->ScrollPos(), 0);
  EXPECT_EQ(ContentPlace(), CRect(0, 0, 200, 100));  // fills the viewport
  view_->SetMidShowWnd(TRUE);
  view_->ReshSaveSize(CRect(0, 0, 120, 60));
  Pump();
  // The show rectangle reaches 15 pixels short of the right edge; its size is centred both ways.
  EXPECT_EQ(ContentPlace(), CRect(7, 20, 192, 80));
}

TEST_F(VectWndTest, ATallerSizeReportedAfterResettingThePositionStartsAtTheTop) {
  Wrap(415, 100);
  ReportPosition(12);
  view_->SetPostScroll(0);
  // The content reports its new client rectangle through the viewport's message.
  contentWnd_.MoveWindow(0, 0, 185, 600, FALSE);
  view_->PostMessage(UM_RESH_SAVE_SIZE, 0, 0);
  Pump();
  EXPECT_TRUE(view_->IsBarShown());
  EXPECT_EQ(view_->Steps(), 500 / 15);
  EXPECT_EQ(view_->ScrollBar().GetScrollPos(), 0);
  EXPECT_EQ(view_->ScrollBar().ThumbRect().top, view_->ScrollBar().UpArrowRect().bottom);
  EXPECT_EQ(ContentPlace().top, 0);
  EXPECT_EQ(ContentPlace().Height(), 600);
  // A message for the content passes through.
  ClearLog();
  view_->SendMessage(UM_RESH_CON, 7, 8);
  Pump();
  ASSERT_EQ(Messages(content_, {UM_RESH_CON}).size(), 1u);
  EXPECT_EQ(Messages(content_, {UM_RESH_CON})[0].wParam, 7u);
}

TEST(VectWndRelease, ANullViewportIsIgnored) { EXPECT_EQ(ReleaseVectWnd(nullptr), 1); }

}  // namespace
