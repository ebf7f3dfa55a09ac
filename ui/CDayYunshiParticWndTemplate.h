#pragma once
// The dialog template of the day fortune panel.
#include "platform/base/WinTypes.h"

namespace ui {

constexpr UINT IDD_DAY_FORTUNE = 144;  // child, 159 x 50 dialog units, no controls

void RegisterDayYunshiParticWndTemplates();

}  // namespace ui
