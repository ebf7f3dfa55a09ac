// Without a window manager or a tray everything still starts and works: windows show, stack,
// take their shapes and the focus, and the tray calls succeed; a tray that starts later gets the
// icon.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cwchar>

#include "DesktopChild.h"
#include "XvfbSession.h"
#include "OutsideView.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/TrayIcon.h"

extern char** environ;

namespace desktoptest {
namespace {

NOTIFYICONDATAW IconData(HWND owner) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = owner;
  data.uID = 5;
  data.uFlags = NIF_MESSAGE | NIF_TIP;
  data.uCallbackMessage = WM_USER + 901;
  std::wcsncpy(data.szTip, L"tip", 127);
  return data;
}

TEST(Bare, EverythingStartsWithoutTrayOrWindowManager) {
  DESKTOP_CHILD_ONLY();
  OutsideView view;
  auto& a = MakeWindow(L"bare-a", WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW, RECT{40, 40, 240, 200});
  auto& b = MakeWindow(L"bare-b", WS_POPUP | WS_VISIBLE, 0, RECT{120, 100, 320, 260});
  b.color = RGB(40, 160, 40);
  unsigned long xa = 0, xb = 0;
  ASSERT_TRUE(ServeUntil([&] {
    xa = view.FindByName("bare-a");
    xb = view.FindByName("bare-b");
    return view.IsViewable(xa) && view.IsViewable(xb);
  }));
  SetWindowRgn(a.hwnd, CreateRoundRectRgn(0, 0, 201, 161, 30, 30), TRUE);
  SetWindowPos(a.hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // a is in front now: the overlap shows its colour.
  EXPECT_TRUE(ServeUntil([&] { return view.ScreenPixel(200, 150) == 0xC82828u; }));
  EXPECT_NE(view.ScreenPixel(41, 41), 0xC82828u);  // a cut corner
  // Activation without a window manager gives the X focus directly.
  SetForegroundWindow(b.hwnd);
  EXPECT_TRUE(ServeUntil([&] { return view.InputFocus() == xb; }));

  NOTIFYICONDATAW data = IconData(a.hwnd);
  EXPECT_TRUE(Shell_NotifyIconW(NIM_ADD, &data));
  Settle(100);
  EXPECT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &data));
  const unsigned long icon = view.FindByClass("Almanac");
  EXPECT_FALSE(view.IsViewable(icon));  // waiting for a tray, out of sight
  EXPECT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));
  EXPECT_TRUE(view.SaveScreen(ArtifactPath("bare-display.png")));
}

TEST(Bare, IconDocksWhenATrayStartsLater) {
  DESKTOP_CHILD_ONLY();
  OutsideView view;
  auto& host = MakeWindow(L"late-host", WS_POPUP, 0, RECT{0, 0, 0, 0});
  NOTIFYICONDATAW data = IconData(host.hwnd);
  ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &data));
  Settle(100);
  const char* argv[] = {"trayer", "--edge", "top", "--height", "24", nullptr};
  pid_t tray = 0;
  ASSERT_EQ(posix_spawnp(&tray, "trayer", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
  unsigned long icon = 0;
  EXPECT_TRUE(ServeUntil([&] {
    icon = view.FindByClass("Almanac");
    return icon && view.ParentOf(icon) != view.Root() && view.IsViewable(icon);
  }, 5000));
  // The tray goes away again: the icon waits out of sight, and the calls still succeed.
  XvfbSession::EndProgram(tray);
  EXPECT_TRUE(ServeUntil([&] { return !view.IsViewable(icon); }));
  EXPECT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &data));
  EXPECT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));
}

}  // namespace
}  // namespace desktoptest
