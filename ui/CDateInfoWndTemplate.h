#pragma once
// The dialog template of the month grid.
#include "platform/base/WinTypes.h"

namespace ui {

constexpr UINT IDD_MONTH_GRID = 10002;  // child, no controls; resized to its background picture
constexpr UINT IDC_GRID_SCROLLBAR = 1000;

void RegisterDateInfoWndTemplates();

}  // namespace ui
