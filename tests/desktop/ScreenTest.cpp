// The monitors and their work area come from the display and the window manager.
#include "DesktopChild.h"
#include "OutsideView.h"
#include "platform/gdi/Gdi.h"

namespace desktoptest {
namespace {

TEST(Screen, WorkAreaLeavesOutThePanel) {
  DESKTOP_CHILD_ONLY();
  OutsideView view;
  const auto work = view.WorkArea();
  ASSERT_TRUE(work.has_value());
  ASSERT_LT(work->bottom, 480) << "the tray panel reserves no room";
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &mi));
  EXPECT_EQ(mi.rcMonitor.right, 640);
  EXPECT_EQ(mi.rcMonitor.bottom, 480);
  EXPECT_EQ(mi.rcWork.top, work->top);
  EXPECT_EQ(mi.rcWork.bottom, work->bottom);
  RECT area{};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0));
  EXPECT_EQ(area.bottom, work->bottom);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
}

}  // namespace
}  // namespace desktoptest

namespace desktoptest {
namespace {

TEST(Screen, DesktopWindowAndScreenCopy) {
  DESKTOP_CHILD_ONLY();
  OutsideView view;
  HWND desktop = GetDesktopWindow();
  ASSERT_NE(desktop, nullptr);
  EXPECT_TRUE(IsWindow(desktop));
  RECT r{};
  ASSERT_TRUE(GetWindowRect(desktop, &r));
  EXPECT_EQ(r.right - r.left, 640);
  EXPECT_EQ(r.bottom - r.top, 480);
  // A window made with the desktop as parent is a top-level window on the screen.
  auto& w = MakeWindow(L"desktop-child", WS_POPUP | WS_VISIBLE, 0, RECT{300, 200, 400, 260}, nullptr);
  HWND child = CreateWindowExW(0, L"DesktopTestWindow", L"of-the-desktop", WS_POPUP | WS_VISIBLE, 50, 50, 80, 60,
                               desktop, nullptr, nullptr, nullptr);
  ASSERT_TRUE(child);
  EXPECT_EQ(GetAncestor(child, GA_ROOT), child);
  ASSERT_TRUE(ServeUntil([&] {
    return view.IsViewable(view.FindByName("desktop-child")) && view.IsViewable(view.FindByName("of-the-desktop"));
  }));
  Settle(100);
  // GetDC(NULL) holds what the screen shows.
  HDC screen = GetDC(nullptr);
  ASSERT_TRUE(screen);
  EXPECT_EQ(GetPixel(screen, 350, 230), w.color);
  EXPECT_EQ(GetPixel(screen, 600, 20), RGB(0, 0, 0));
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, 100, 60);
  HGDIOBJ old = SelectObject(mem, bmp);
  BitBlt(mem, 0, 0, 100, 60, screen, 300, 200, SRCCOPY);
  EXPECT_EQ(GetPixel(mem, 10, 10), w.color);
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  // Points of the desktop window are screen points.
  POINT p{12, 34};
  EXPECT_TRUE(ClientToScreen(desktop, &p));
  EXPECT_EQ(p.x, 12);
  DestroyWindow(child);
}

}  // namespace
}  // namespace desktoptest

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace desktoptest {
namespace {

// A calendar on the desktop is no video player: the display's screen saver still starts when the
// person leaves the computer, while the program runs with its windows shown and its clock ticking.
TEST(Screen, TheScreenSaverStillStartsWhileTheProgramRuns) {
  DESKTOP_CHILD_ONLY();
  MakeWindow(L"saver", WS_POPUP | WS_VISIBLE, 0, RECT{20, 20, 120, 120});
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  int event = 0, error = 0;
  ASSERT_TRUE(XScreenSaverQueryExtension(display, &event, &error)) << "the display has no screen saver extension";
  XSetScreenSaver(display, 1, 0, DontPreferBlanking, AllowExposures);
  XResetScreenSaver(display);
  XSync(display, False);
  XScreenSaverInfo* info = XScreenSaverAllocInfo();
  const bool started = ServeUntil([&] {
    XScreenSaverQueryInfo(display, DefaultRootWindow(display), info);
    return info->state == ScreenSaverOn;
  }, 8000);
  EXPECT_TRUE(started) << "the screen saver's state stayed " << info->state;
  XFree(info);
  XSetScreenSaver(display, 0, 0, DontPreferBlanking, AllowExposures);
  XForceScreenSaver(display, ScreenSaverReset);
  XCloseDisplay(display);
}

}  // namespace
}  // namespace desktoptest
