// Mouse and keyboard input turned into window messages: hit tests, capture, hover and leave,
// double clicks, focus and key routing.
#include "platform/win/ToolTip.h"
#include "support/WinFixture.h"

using namespace wintest;
namespace pw = platform::win;

namespace {

class InputRoutingTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    top_ = Make({100, 100, 300, 300});
    left_ = Make({10, 10, 90, 90}, top_, WS_VISIBLE, 1);
    right_ = Make({110, 10, 190, 90}, top_, WS_VISIBLE, 2);
    Pump();
    ClearLog();
  }
  HWND top_, left_, right_;
};

TEST_F(InputRoutingTest, ClicksGoToTheDeepestWindowInClientCoordinates) {
  pw::InjectClick(Pt(120, 130));  // left_ at client (10, 20)
  Pump();
  auto downs = Messages(nullptr, {WM_LBUTTONDOWN});
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].hwnd, left_);
  EXPECT_EQ(PointOf(downs[0].lParam).x, 10);
  EXPECT_EQ(PointOf(downs[0].lParam).y, 20);
  EXPECT_EQ(downs[0].wParam & MK_LBUTTON, MK_LBUTTON);
  // Between the children the parent gets it.
  ClearLog();
  pw::InjectClick(Pt(200, 150));
  Pump();
  EXPECT_EQ(Messages(nullptr, {WM_LBUTTONDOWN}).at(0).hwnd, top_);
}

TEST_F(InputRoutingTest, DisabledChildLetsTheParentHaveTheClickAndHiddenOnesAreSkipped) {
  EnableWindow(left_, FALSE);
  ShowWindow(right_, SW_HIDE);
  pw::InjectClick(Pt(120, 130));
  pw::InjectClick(Pt(220, 130));
  Pump();
  auto downs = Messages(nullptr, {WM_LBUTTONDOWN});
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_EQ(downs[0].hwnd, top_);
  EXPECT_EQ(downs[1].hwnd, top_);
}

TEST_F(InputRoutingTest, CaptureKeepsMouseMessagesUntilReleased) {
  On(left_, [](HWND h, UINT m, WPARAM, LPARAM, bool*) -> LRESULT {
    if (m == WM_LBUTTONDOWN) SetCapture(h);
    if (m == WM_LBUTTONUP) ReleaseCapture();
    return 0;
  });
  pw::InjectMouseMove(Pt(120, 130));
  pw::InjectMouseButton(pw::MouseButton::kLeft, true, Pt(120, 130));
  pw::InjectMouseMove(Pt(250, 150));  // over right_, but captured
  pw::InjectMouseMove(Pt(500, 500));  // outside the window altogether
  pw::InjectMouseButton(pw::MouseButton::kLeft, false, Pt(500, 500));
  pw::InjectMouseMove(Pt(250, 150));
  Pump();
  auto moves = Messages(nullptr, {WM_MOUSEMOVE, WM_LBUTTONUP});
  ASSERT_EQ(moves.size(), 5u);
  EXPECT_EQ(moves[1].hwnd, left_);
  EXPECT_EQ(PointOf(moves[1].lParam).x, 140);  // 250 - 110
  EXPECT_EQ(moves[2].hwnd, left_);
  EXPECT_EQ(PointOf(moves[2].lParam).y, 390);  // 500 - 110, outside: still client coordinates
  EXPECT_EQ(moves[3].hwnd, left_);
  EXPECT_EQ(moves[3].msg, static_cast<UINT>(WM_LBUTTONUP));
  EXPECT_EQ(moves[4].hwnd, right_);  // released: routing by position again
  EXPECT_EQ(Kinds(left_, {WM_CAPTURECHANGED}).size(), 1u);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(InputRoutingTest, HoverAfterTheHoverTimeAndLeaveWhenTheCursorGoes) {
  On(left_, [](HWND h, UINT m, WPARAM, LPARAM, bool*) -> LRESULT {
    if (m == WM_MOUSEMOVE) {
      TRACKMOUSEEVENT t{sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, h, 1};
      TrackMouseEvent(&t);
    }
    return 0;
  });
  pw::InjectMouseMove(Pt(120, 130));
  Pump();
  EXPECT_TRUE(Kinds(left_, {WM_MOUSEHOVER}).empty());
  pw::AdvanceTime(1);
  ASSERT_EQ(Kinds(left_, {WM_MOUSEHOVER}).size(), 1u);
  EXPECT_EQ(PointOf(Messages(left_, {WM_MOUSEHOVER})[0].lParam).x, 10);
  pw::AdvanceTime(100);  // hover is reported once per request
  EXPECT_EQ(Kinds(left_, {WM_MOUSEHOVER}).size(), 1u);
  pw::InjectMouseMove(Pt(250, 130));  // onto right_
  Pump();
  EXPECT_EQ(Kinds(left_, {WM_MOUSELEAVE}).size(), 1u);
  pw::InjectMouseMove(Pt(260, 130));
  Pump();
  EXPECT_EQ(Kinds(left_, {WM_MOUSELEAVE}).size(), 1u);  // reported once
}

TEST_F(InputRoutingTest, DefaultHoverTimeAndMovesInsideTheHoverRectangle) {
  On(left_, [](HWND h, UINT m, WPARAM, LPARAM, bool*) -> LRESULT {
    if (m == WM_MOUSEMOVE) {
      TRACKMOUSEEVENT q{sizeof(TRACKMOUSEEVENT), TME_QUERY, nullptr, 0};
      TrackMouseEvent(&q);
      if (!(q.dwFlags & TME_HOVER) || q.hwndTrack != h) {
        TRACKMOUSEEVENT t{sizeof(TRACKMOUSEEVENT), TME_HOVER, h, HOVER_DEFAULT};
        TrackMouseEvent(&t);
      }
    }
    return 0;
  });
  pw::InjectMouseMove(Pt(120, 130));
  pw::AdvanceTime(300);
  pw::InjectMouseMove(Pt(121, 130));  // inside the hover rectangle: the wait goes on
  pw::AdvanceTime(100);
  EXPECT_EQ(Kinds(left_, {WM_MOUSEHOVER}).size(), 1u);
  ClearLog();
  pw::InjectMouseMove(Pt(150, 150));  // a real move restarts the hover wait
  pw::AdvanceTime(399);
  EXPECT_TRUE(Kinds(left_, {WM_MOUSEHOVER}).empty());
  pw::AdvanceTime(1);
  EXPECT_EQ(Kinds(left_, {WM_MOUSEHOVER}).size(), 1u);
}

TEST_F(InputRoutingTest, TrackingAWindowNotUnderTheCursorReportsLeaveAtOnce) {
  pw::InjectMouseMove(Pt(250, 130));
  Pump();
  TRACKMOUSEEVENT t{sizeof(TRACKMOUSEEVENT), TME_LEAVE, left_, 0};
  TrackMouseEvent(&t);
  Pump();
  EXPECT_EQ(Kinds(left_, {WM_MOUSELEAVE}).size(), 1u);
}

TEST_F(InputRoutingTest, DoubleClicksNeedTheClassStyleTimeAndPlace) {
  HWND dbl = Make({10, 100, 90, 180}, top_, WS_VISIBLE, 3, kLogDblClass);
  struct Case {
    HWND target;
    std::uint64_t gap;
    LONG dx;
    bool expectDouble;
  };
  const Case cases[] = {
      {dbl, 100, 0, true},    {dbl, 500, 0, true},    {dbl, 501, 0, false},
      {dbl, 100, 3, false},   {left_, 100, 0, false},
  };
  for (const auto& c : cases) {
    RECT r;
    GetWindowRect(c.target, &r);
    const POINT p{r.left + 20, r.top + 20};
    pw::InjectClick(p);
    Pump();
    ClearLog();
    pw::AdvanceTime(c.gap);
    pw::InjectClick(Pt(p.x + c.dx, p.y));
    Pump();
    EXPECT_EQ(Kinds(c.target, {WM_LBUTTONDBLCLK}).size(), c.expectDouble ? 1u : 0u) << "gap " << c.gap;
    EXPECT_EQ(Kinds(c.target, {WM_LBUTTONDOWN}).size(), c.expectDouble ? 0u : 1u);
    pw::AdvanceTime(1000);  // no carry-over into the next case
  }
}

TEST_F(InputRoutingTest, FocusMessagesNameTheOtherWindow) {
  SetFocus(left_);
  ClearLog();
  EXPECT_EQ(SetFocus(right_), left_);
  auto kill = Messages(left_, {WM_KILLFOCUS});
  auto set = Messages(right_, {WM_SETFOCUS});
  ASSERT_EQ(kill.size(), 1u);
  ASSERT_EQ(set.size(), 1u);
  EXPECT_EQ(reinterpret_cast<HWND>(kill[0].wParam), right_);
  EXPECT_EQ(reinterpret_cast<HWND>(set[0].wParam), left_);
  // Kill comes before set.
  auto both = Messages(nullptr, {WM_KILLFOCUS, WM_SETFOCUS});
  EXPECT_EQ(both[0].msg, static_cast<UINT>(WM_KILLFOCUS));
  // A focused window that is hidden gives the focus to its parent; a disabled one loses it.
  ShowWindow(right_, SW_HIDE);
  EXPECT_EQ(GetFocus(), top_);
  SetFocus(left_);
  EnableWindow(left_, FALSE);
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(InputRoutingTest, KeysGoToTheFocusAndMakeCharacters) {
  // Alt+F4 would close the window by default; this one keeps it for itself.
  On(right_, [](HWND, UINT m, WPARAM, LPARAM, bool* handled) -> LRESULT {
    *handled = m == WM_SYSKEYDOWN;
    return 0;
  });
  SetFocus(right_);
  ClearLog();
  pw::InjectKey(VK_SHIFT, true);
  pw::InjectKeyPress('A');
  pw::InjectKey(VK_SHIFT, false);
  pw::InjectKeyPress('B');
  pw::InjectKey(VK_MENU, true);
  pw::InjectKeyPress(VK_F4);
  pw::InjectKey(VK_MENU, false);
  pw::InjectKey('C', true, true);  // its character comes as text
  pw::InjectText(L"中");
  pw::InjectKey('C', false);
  Pump();
  std::wstring chars;
  for (auto& l : Messages(right_, {WM_CHAR})) chars += static_cast<wchar_t>(l.wParam);
  EXPECT_EQ(chars, L"Ab中");
  auto sys = Messages(right_, {WM_SYSKEYDOWN});
  ASSERT_EQ(sys.size(), 2u);  // Alt itself and F4
  EXPECT_EQ(sys[1].wParam, VK_F4);
  EXPECT_NE(sys[1].lParam & (1 << 29), 0);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  EXPECT_TRUE(IsWindow(top_));
}

TEST_F(InputRoutingTest, AltF4ClosesTheTopLevelWindowByDefault) {
  SetFocus(right_);
  pw::InjectKey(VK_MENU, true);
  pw::InjectKeyPress(VK_F4);
  pw::InjectKey(VK_MENU, false);
  Pump();
  EXPECT_FALSE(IsWindow(top_));
}

TEST_F(InputRoutingTest, KeyStateFollowsPressesAndToggles) {
  SetFocus(left_);
  pw::InjectKey(VK_LSHIFT, true);
  Pump();
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);
  EXPECT_LT(GetKeyState(VK_LSHIFT), 0);
  EXPECT_GE(GetKeyState(VK_RSHIFT), 0);
  pw::InjectKey(VK_LSHIFT, false);
  pw::InjectKeyPress(VK_CAPITAL);
  Pump();
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
  pw::InjectKeyPress(VK_CAPITAL);
  Pump();
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
}

TEST_F(InputRoutingTest, WheelGoesToTheFocusAndBubblesToParents) {
  SetFocus(left_);
  ClearLog();
  pw::InjectMouseWheel(-WHEEL_DELTA, Pt(250, 130));
  Pump();
  auto wl = Messages(nullptr, {WM_MOUSEWHEEL});
  ASSERT_EQ(wl.size(), 2u);  // left_ did not handle it, so its parent got it too
  EXPECT_EQ(wl[0].hwnd, left_);
  EXPECT_EQ(wl[1].hwnd, top_);
  EXPECT_EQ(static_cast<SHORT>(HIWORD(wl[0].wParam)), -WHEEL_DELTA);
  EXPECT_EQ(PointOf(wl[0].lParam).x, 250);  // screen coordinates
}

TEST_F(InputRoutingTest, ClickActivatesTheTopLevelWindowAndSetCursorAsksFirst) {
  HWND other = Make({400, 100, 500, 200});
  EXPECT_EQ(GetActiveWindow(), other);
  ClearLog();
  pw::InjectClick(Pt(120, 130));
  Pump();
  EXPECT_EQ(GetActiveWindow(), top_);
  auto act = Messages(top_, {WM_ACTIVATE});
  ASSERT_EQ(act.size(), 1u);
  EXPECT_EQ(LOWORD(act[0].wParam), WA_CLICKACTIVE);
  auto order = Kinds(left_, {WM_SETCURSOR, WM_LBUTTONDOWN});
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order[0], static_cast<UINT>(WM_SETCURSOR));
  POINT c;
  GetCursorPos(&c);
  EXPECT_EQ(c.x, 120);
}

// A window that answers HTTRANSPARENT lets a click through to the window under it: a tool tip (a
// top-level window) to the window below it, a plain static to a sibling under it or its parent.
TEST_F(InputRoutingTest, AClickOnATransparentWindowReachesTheWindowUnderIt) {
  HWND tip = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, TOOLTIPS_CLASSW, L"tip", WS_POPUP, 0, 0, 0, 0, top_,
                             nullptr, nullptr, nullptr);
  ASSERT_TRUE(tip);
  SetWindowPos(tip, HWND_TOPMOST, 150, 150, 80, 20, SWP_SHOWWINDOW | SWP_NOACTIVATE);
  HWND under = Make({0, 0, 80, 30}, right_, WS_VISIBLE, 3);  // right_ at (210..290, 110..190) on screen
  HWND label = CreateWindowExW(0, L"Static", L"label", WS_CHILD | WS_VISIBLE, 0, 10, 80, 40, right_, nullptr, nullptr,
                               nullptr);
  ASSERT_TRUE(label);
  SetWindowPos(label, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);  // above `under`
  Pump();
  const struct {
    POINT at;
    HWND target;
    POINT client;
  } cases[] = {
      {{160, 155}, left_, {50, 45}},   // through the tip to the child of the window below
      {{200, 160}, top_, {100, 60}},   // through the tip to the window itself
      {{220, 125}, under, {10, 15}},   // through the label to the sibling under it
      {{220, 150}, right_, {10, 40}},  // through the label to its parent
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.at.x << "," << c.at.y);
    ClearLog();
    pw::AdvanceTime(1000);  // never a double click
    pw::InjectClick(c.at);
    Pump();
    auto downs = Messages(nullptr, {WM_LBUTTONDOWN});
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].hwnd, c.target);
    EXPECT_EQ(PointOf(downs[0].lParam).x, c.client.x);
    EXPECT_EQ(PointOf(downs[0].lParam).y, c.client.y);
  }
  DestroyWindow(tip);
}

}  // namespace
