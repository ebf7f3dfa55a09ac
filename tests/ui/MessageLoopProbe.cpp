#include "MessageLoopProbe.h"

#include "platform/win/Clock.h"
#include "platform/win/WinUser.h"

namespace uitest {

namespace {

constexpr UINT_PTR kProbeTimer = 0x7E57;
constexpr UINT kProbeMs = 10;
bool probeFired = false;

void OnProbe(HWND, UINT, UINT_PTR, DWORD) { probeFired = true; }

}  // namespace

bool WindowTimerFires(HWND hwnd) {
  probeFired = false;
  if (!::SetTimer(hwnd, kProbeTimer, kProbeMs, &OnProbe)) return false;
  platform::win::AdvanceTime(kProbeMs * 2);
  ::KillTimer(hwnd, kProbeTimer);
  return probeFired;
}

}  // namespace uitest
