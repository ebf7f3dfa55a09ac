// The monitors and their work area come from the display and the window manager.
#include "DesktopChild.h"
#include "OutsideView.h"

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
