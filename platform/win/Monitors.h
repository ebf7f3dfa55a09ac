#pragma once
// The monitor set. Tests configure it; the SDL2 back end fills it from the desktop.
#include <vector>

#include "platform/base/WinTypes.h"

namespace platform::win {

struct MonitorSpec {
  RECT rect;     // monitor rectangle in screen coordinates
  RECT work;     // work area (the monitor less the taskbar)
  bool primary;  // exactly one monitor should be primary
};

// Replaces the monitor set; an empty list restores the default single 1920 x 1080 monitor.
void SetMonitors(const std::vector<MonitorSpec>& monitors);
std::vector<MonitorSpec> GetMonitors();

}  // namespace platform::win
