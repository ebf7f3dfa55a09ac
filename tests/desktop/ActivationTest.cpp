// Activation comes from the window manager: a pop-up that hides on WA_INACTIVE hides when the
// user activates another program's window, and a click on a window of the program activates it
// again with its focus.
#include "DesktopChild.h"
#include "OutsideView.h"

namespace desktoptest {
namespace {

unsigned long ShownOutside(OutsideView& view, const char* name) {
  unsigned long x = 0;
  EXPECT_TRUE(ServeUntil([&] {
    x = view.FindByName(name);
    return x && view.IsViewable(x);
  })) << name << " is not shown";
  return x;
}

int Deactivations(const RecordingWindow& w) {
  int n = 0;
  for (const MSG& m : w.Of(WM_ACTIVATE))
    if (LOWORD(m.wParam) == WA_INACTIVE) ++n;
  return n;
}

TEST(Activation, PopupHidesWhenAnotherProgramIsActivated) {
  DESKTOP_CHILD_ONLY();
  OutsideView view;
  auto& main = MakeWindow(L"act-main", WS_POPUP | WS_VISIBLE, 0, RECT{40, 40, 240, 240});
  ASSERT_TRUE(ShownOutside(view, "act-main"));
  auto& pop = MakeWindow(L"act-popup", WS_POPUP, WS_EX_TOOLWINDOW, RECT{250, 40, 370, 200}, main.hwnd);
  pop.color = RGB(230, 200, 60);
  pop.onMessage = [&](UINT m, WPARAM wp, LPARAM, LRESULT*) {
    if (m == WM_ACTIVATE && LOWORD(wp) == WA_INACTIVE) ShowWindow(pop.hwnd, SW_HIDE);
    return false;
  };
  ShowWindow(pop.hwnd, SW_SHOW);
  const unsigned long xpop = ShownOutside(view, "act-popup");
  ASSERT_TRUE(xpop);
  // The window manager gives the shown pop-up the focus.
  ASSERT_TRUE(ServeUntil([&] { return view.InputFocus() == xpop; })) << "focus on " << view.InputFocus();
  EXPECT_EQ(GetActiveWindow(), pop.hwnd);
  EXPECT_EQ(Deactivations(pop), 0);

  // The user clicks into another program's window.
  const unsigned long other = view.CreateOtherWindow("other-program", RECT{400, 250, 600, 420});
  ASSERT_TRUE(ServeUntil([&] { return view.IsViewable(other); }));
  view.Click(500, 335);
  EXPECT_TRUE(ServeUntil([&] { return !IsWindowVisible(pop.hwnd); })) << "focus on " << view.InputFocus();
  EXPECT_EQ(Deactivations(pop), 1);
  EXPECT_TRUE(ServeUntil([&] { return !view.IsViewable(xpop); }));
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_TRUE(view.SaveScreen(ArtifactPath("popup-hidden.png")));
}

TEST(Activation, ClickActivatesAndRestoresFocus) {
  DESKTOP_CHILD_ONLY();
  OutsideView view;
  auto& main = MakeWindow(L"focus-main", WS_POPUP | WS_VISIBLE, 0, RECT{40, 40, 240, 240});
  const unsigned long xmain = ShownOutside(view, "focus-main");
  ASSERT_TRUE(xmain);
  SetFocus(main.hwnd);
  ASSERT_TRUE(ServeUntil([&] { return view.InputFocus() == xmain; }));

  const unsigned long other = view.CreateOtherWindow("other-program", RECT{400, 250, 600, 420});
  ASSERT_TRUE(ServeUntil([&] { return view.IsViewable(other); }));
  view.Click(500, 335);
  ASSERT_TRUE(ServeUntil([&] { return GetActiveWindow() == nullptr; }));
  EXPECT_EQ(Deactivations(main), 1);
  ASSERT_FALSE(main.Of(WM_KILLFOCUS).empty());
  EXPECT_EQ(main.Of(WM_KILLFOCUS).back().wParam, 0u);  // the focus left the program
  EXPECT_EQ(GetFocus(), nullptr);
  ASSERT_FALSE(main.Of(WM_ACTIVATEAPP).empty());
  EXPECT_EQ(main.Of(WM_ACTIVATEAPP).back().wParam, static_cast<WPARAM>(FALSE));  // the program lost it

  // A click back on the program's window activates it and gives its focus back.
  const std::size_t setFocusBefore = main.Of(WM_SETFOCUS).size();
  view.Click(140, 140);
  EXPECT_TRUE(ServeUntil([&] { return GetActiveWindow() == main.hwnd && GetFocus() == main.hwnd; }));
  EXPECT_GT(main.Of(WM_SETFOCUS).size(), setFocusBefore);
  EXPECT_EQ(main.Of(WM_ACTIVATEAPP).back().wParam, static_cast<WPARAM>(TRUE));
  EXPECT_TRUE(ServeUntil([&] { return view.InputFocus() == xmain; }));
}

}  // namespace
}  // namespace desktoptest
