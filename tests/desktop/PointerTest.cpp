// The pointer as the desktop moves it: leaving the program's windows reports WM_MOUSELEAVE, a
// press anywhere outside an open menu closes it, and a drop-down list takes the wheel, typed
// digits and the keys.
#include <string>

#include "DesktopChild.h"
#include "OutsideView.h"
#include "platform/win/Menu.h"
#include "platform/win/StdControls.h"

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

// The years of a date picker in a drop-down list: opened by a click, scrolled by the wheel over
// it, 1985 typed as digits, taken with Return; the list opens as whole rows.
TEST(Pointer, DropDownListTakesTheWheelTypedDigitsAndKeys) {
  DESKTOP_CHILD_ONLY();
  OutsideView view;
  auto& w = MakeWindow(L"combo-window", WS_POPUP | WS_VISIBLE, 0, RECT{60, 60, 360, 400});
  HWND combo = CreateWindowExW(0, L"ComboBox", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS,
                               20, 20, 120, 250, w.hwnd, nullptr, nullptr, nullptr);
  for (int y = 1900; y <= 2100; ++y) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_wstring(y).c_str()));
  SendMessageW(combo, CB_SETCURSEL, 2026 - 1900, 0);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(combo, &info));
  HWND list = info.hwndList;
  ASSERT_TRUE(ServeUntil([&] { return view.IsViewable(view.FindByName("combo-window")); }));
  Settle(50);
  auto top = [&] { return static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0)); };
  auto year = [&] { return 1900 + static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0)); };

  view.Click(60 + 50, 60 + 30);  // the field
  ASSERT_TRUE(ServeUntil([&] { return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0 && IsWindowVisible(list); }));
  RECT client;
  GetClientRect(list, &client);
  const int rowHeight = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
  EXPECT_EQ(client.bottom % rowHeight, 0) << "a row cut at the bottom";
  const int opened = top();
  EXPECT_LE(opened, 2026 - 1900);
  EXPECT_GT(opened + client.bottom / rowHeight, 2026 - 1900) << "this year in view";
  RECT lr;
  GetWindowRect(list, &lr);
  view.Click(lr.left + 20, lr.top + 20, 4);  // the wheel, away from the user: earlier years
  view.Click(lr.left + 20, lr.top + 20, 4);
  EXPECT_TRUE(ServeUntil([&] { return top() == opened - 6; })) << top();
  for (const char* digit : {"1", "9", "8", "5"}) view.PressKey(digit);  // the digit keys of the keyboard
  EXPECT_TRUE(ServeUntil([&] { return year() == 1985; })) << year();
  view.SaveScreen(ArtifactPath("combo-years.png"));
  view.PressKey("Return");
  EXPECT_TRUE(ServeUntil([&] { return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) == 0; }));
  view.PressKey("Next");  // closed: a page of years on
  EXPECT_TRUE(ServeUntil([&] { return year() > 1985; })) << year();
}

}  // namespace
}  // namespace desktoptest
