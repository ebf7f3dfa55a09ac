#pragma once
// The dialog template of the analogue clock.
#include "platform/base/WinTypes.h"

namespace ui {

constexpr UINT IDD_CLOCK = 137;  // child, no controls; the time panel makes it 168 x 168 pixels

void RegisterClockWndTemplates();

}  // namespace ui
