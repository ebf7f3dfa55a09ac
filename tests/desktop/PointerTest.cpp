// The pointer as the desktop moves it: leaving the program's windows reports WM_MOUSELEAVE, and a
// press anywhere outside an open menu closes it.
#include "DesktopChild.h"
#include "OutsideView.h"
#include "platform/win/Menu.h"

namespace desktoptest {
namespace {

TEST(Pointer, LeaveWhenThePointerGoesToTheDesktop) {
  DESKTOP_CHILD_ONLY();
  OutsideView view;
  auto& w = MakeWindow(L"leave-window", WS_POPUP | WS_VISIBLE, 0, RECT{60, 60, 260, 200});
  w.onMessage = [&](UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m == WM_MOUSEMOVE) {
      TRACKMOUSEEVENT t{sizeof t, TME_LEAVE, w.hwnd, 0};
      TrackMouseEvent(&t);
    }
    return false;
  };
  ASSERT_TRUE(ServeUntil([&] { return view.IsViewable(view.FindByName("leave-window")); }));
  const unsigned long other = view.CreateOtherWindow("other-program", RECT{300, 60, 500, 200});
  ASSERT_TRUE(ServeUntil([&] { return view.IsViewable(other); }));

  view.MovePointer(150, 120);
  ASSERT_TRUE(ServeUntil([&] { return !w.Of(WM_MOUSEMOVE).empty(); }));
  Settle(50);
  EXPECT_TRUE(w.Of(WM_MOUSELEAVE).empty());
  // Out to the bare desktop.
  view.MovePointer(600, 400);
  EXPECT_TRUE(ServeUntil([&] { return w.Of(WM_MOUSELEAVE).size() == 1; }));

  // Back in, then straight into another program's window.
  view.MovePointer(150, 120);
  ASSERT_TRUE(ServeUntil([&] { return w.Of(WM_MOUSEMOVE).size() >= 2; }));
  view.MovePointer(400, 120);
  EXPECT_TRUE(ServeUntil([&] { return w.Of(WM_MOUSELEAVE).size() == 2; }));
}

TEST(Pointer, CursorFollowsTheWindowUnderIt) {
  DESKTOP_CHILD_ONLY();
  OutsideView view;
  auto& w = MakeWindow(L"cursor-window", WS_POPUP | WS_VISIBLE, 0, RECT{60, 60, 360, 200});
  CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE, 20, 20, 200, 30, w.hwnd, nullptr, nullptr, nullptr);
  ASSERT_TRUE(ServeUntil([&] { return view.IsViewable(view.FindByName("cursor-window")); }));
  view.MovePointer(300, 170);  // the window itself: its class gives the arrow
  ASSERT_TRUE(ServeUntil([&] { return GetCursor() == LoadCursorW(nullptr, IDC_ARROW); }));
  Settle(50);
  const auto arrow = view.CursorPicture();
  view.MovePointer(150, 95);  // the edit: a text cursor
  ASSERT_TRUE(ServeUntil([&] { return GetCursor() == LoadCursorW(nullptr, IDC_IBEAM); }));
  EXPECT_TRUE(ServeUntil([&] { return view.CursorPicture() != arrow; }));
  const auto beam = view.CursorPicture();
  view.MovePointer(300, 170);
  EXPECT_TRUE(ServeUntil([&] { return view.CursorPicture() == arrow; }));
  EXPECT_NE(beam, arrow);
}

constexpr UINT_PTR kClickTimer = 7, kSafetyTimer = 8;

TEST(Pointer, ClickOutsideClosesTheMenu) {
  DESKTOP_CHILD_ONLY();
  OutsideView view;
  auto& owner = MakeWindow(L"menu-owner", WS_POPUP | WS_VISIBLE, 0, RECT{40, 40, 240, 240});
  ASSERT_TRUE(ServeUntil([&] { return view.IsViewable(view.FindByName("menu-owner")); }));
  SetFocus(owner.hwnd);
  bool safetyFired = false, menuWasShown = false;
  owner.onMessage = [&](UINT m, WPARAM wp, LPARAM, LRESULT*) {
    if (m != WM_TIMER) return false;
    KillTimer(owner.hwnd, wp);
    if (wp == kClickTimer) {
      view.SaveScreen(ArtifactPath("menu-open.png"));
      // The screen shows the menu where it was opened.
      menuWasShown = view.ScreenPixel(110, 110) != view.ScreenPixel(600, 50);
      view.Click(600, 50);  // the bare desktop, far from every window
    } else {
      safetyFired = true;
      ReleaseCapture();
    }
    return true;
  };
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, 101, L"设置");
  AppendMenuW(menu, MF_STRING, 102, L"退出");
  SetTimer(owner.hwnd, kClickTimer, 300, nullptr);
  SetTimer(owner.hwnd, kSafetyTimer, 4000, nullptr);
  const BOOL chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTBUTTON, 100, 100, 0, owner.hwnd, nullptr);
  KillTimer(owner.hwnd, kSafetyTimer);
  DestroyMenu(menu);
  EXPECT_EQ(chosen, 0);
  EXPECT_TRUE(menuWasShown);
  EXPECT_FALSE(safetyFired) << "the press outside did not reach the menu";
  // The pointer is the desktop's again: another program can grab it.
  Settle(100);
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
}  // namespace desktoptest
