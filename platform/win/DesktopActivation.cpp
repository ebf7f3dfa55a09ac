#include "platform/win/DesktopActivation.h"

#include "platform/win/Desktop.h"

namespace platform::win::detail {
namespace {
HWND g_focusBeforeDeactivation = nullptr;  // UI thread only
}

void DesktopActivated(HWND h) {
  // A disabled window, or one that never takes the activation, stays inactive: the back end asks
  // for the active window again.
  if (!IsWindow(h) || !IsWindowEnabled(h) || (GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_NOACTIVATE)) return;
  if (GetActiveWindow() != h) Activate(h, WA_ACTIVE);
  if (GetFocus()) return;
  HWND back = g_focusBeforeDeactivation;
  g_focusBeforeDeactivation = nullptr;
  SetFocus(back && IsWindow(back) && (back == h || IsChild(h, back)) ? back : h);
}

void DesktopDeactivated() {
  if (!GetActiveWindow()) return;
  g_focusBeforeDeactivation = GetFocus();
  if (GetCapture()) ReleaseCapture();
  Activate(nullptr, WA_INACTIVE);
  SetFocus(nullptr);
}

}  // namespace platform::win::detail
