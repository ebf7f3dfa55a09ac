#pragma once
// The dialog template of the good and bad hours pop-up.
#include "platform/base/WinTypes.h"

namespace ui {

constexpr UINT IDD_HOURS_POPUP = 141;  // pop-up, no controls; 146 x 300 pixels

void RegisterJiXiongPopWndTemplates();

}  // namespace ui
