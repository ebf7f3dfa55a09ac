/*
 * Answers for the desktop window, which is a reserved handle value without a record in the window
 * table. Its rectangle is therefore read from the primary monitor, and its DC is made over a
 * picture of the screen. The back end's capture is tried first, then a composed picture; with
 * neither, the DC is null.
 */
#include "platform/win/DesktopWindow.h"

#include "platform/gdi/GdiPlatform.h"
#include "platform/win/Backend.h"
#include "platform/win/Screen.h"
#include "platform/win/WinUser.h"

namespace platform::win::detail {
namespace {
// A value no window of the table ever gets (their handles start at 0x10014 and grow by 4).
HWND const kDesktopHandle = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x10010));
}  // namespace

bool IsDesktopHandle(HWND h) { return h && h == kDesktopHandle; }

RECT DesktopWindowRect() {
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &mi);
  return mi.rcMonitor;
}

HDC ScreenCopyDc() {
  RECT area{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN), 0, 0};
  area.right = area.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
  area.bottom = area.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
  std::shared_ptr<platform::gdi::Surface> shot = CurrentBackend().CaptureScreen(area);
  if (!shot) shot = ComposeScreen(&area);
  if (!shot) return nullptr;
  // With a monitor to the left, area.left may be -1920; the offset of 1920 then puts device point
  // (0, 0) at the primary monitor's corner instead of the picture's.
  return platform::gdi::CreateSurfaceDC(shot, POINT{-area.left, -area.top}, nullptr);
}

}  // namespace platform::win::detail

HWND GetDesktopWindow() { return platform::win::detail::kDesktopHandle; }
