// Skinned statics and picture statics: transparent text that leaves no trace when it changes, the
// font handed over only to a live window, the hover picture, and presses passed to registered
// windows underneath.
#include "ControlsFixture.h"
#include "controls/CSkinPicStatic.h"
#include "controls/CSkinStatic.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"

using namespace controlstest;
namespace pw = platform::win;

namespace {

class StaticTest : public ControlsTest {};

TEST_F(StaticTest, ShorterTextLeavesNoTraceOfTheLongerOne) {
  CEngComStatic label;
  ASSERT_TRUE(label.Create(L"二〇二六年十二月十七日 星期四", WS_CHILD | WS_VISIBLE, CRect(20, 20, 300, 40), &host_));
  pw::PaintPending();
  int inkRight = 0;
  for (int y = 2; y < 18; ++y)
    for (int x = 120; x < 270; ++x) inkRight += !Near(PixelAt(label, x, y), kHostBackground, 8);
  EXPECT_GT(inkRight, 20);  // the long text reaches there
  label.SetWindowText(L"今天");
  inkRight = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 60; x < 280; ++x) inkRight += !Near(PixelAt(label, x, y), kHostBackground, 8);
  EXPECT_EQ(inkRight, 0);
  // White text on the host background.
  int white = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) white += Near(PixelAt(label, x, y), RGB(255, 255, 255), 30);
  EXPECT_GT(white, 5);
}

TEST_F(StaticTest, AFontSetBeforeTheWindowExistsIsOnlyKept) {
  CSkinStatic label;
  LOGFONTW lf{};
  lf.lfHeight = 20;
  label.SetTextFont(lf);  // no window yet: nothing sent
  ASSERT_TRUE(label.Create(L"标签", WS_CHILD | WS_VISIBLE, CRect(20, 20, 200, 44), &host_));
  EXPECT_EQ(label.SendMessage(WM_GETFONT), 0);
  label.SetTextFont(lf);
  LOGFONTW got{};
  ASSERT_NE(label.SendMessage(WM_GETFONT), 0);
  GetObjectW(reinterpret_cast<HGDIOBJ>(label.SendMessage(WM_GETFONT)), sizeof got, &got);
  EXPECT_EQ(got.lfHeight, 20);
}

TEST_F(StaticTest, APictureStaticShowsItsHoverPictureAndPassesPressesOnRegisteredAreas) {
  CEngComPicStatic picture;
  ASSERT_TRUE(picture.Create(L"", WS_CHILD | WS_VISIBLE, CRect(20, 20, 84, 40), &host_));
  HWND under = Make({60, 20, 100, 40}, host_, WS_VISIBLE | WS_CHILD, 1401);
  picture.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  picture.AddItem(CWnd::FromHandle(under));
  const COLORREF normal = PixelAt(picture, 10, 10);
  HoverOver(picture, 10, 10);
  const COLORREF hover = PixelAt(picture, 10, 10);
  EXPECT_FALSE(Near(normal, hover, 2));  // the hover picture's gold wash
  ClearLog();
  pw::InjectClick(ScreenPoint(picture, 50, 10));  // over the registered window
  Pump();
  EXPECT_EQ(Kinds(under, {WM_LBUTTONDOWN}).size(), 1u);
  ClearLog();
  pw::InjectClick(ScreenPoint(picture, 5, 10));  // elsewhere: the static's own
  Pump();
  EXPECT_TRUE(Kinds(under, {WM_LBUTTONDOWN}).empty());
  pw::InjectMouseMove(ScreenPoint(host_, 400, 300));
  Pump();
  EXPECT_TRUE(Near(PixelAt(picture, 10, 10), normal, 2));
}

}  // namespace
