#pragma once
// The dialog template of the pop-up month calendar and its control ids.
#include "platform/base/WinTypes.h"

namespace ui {

constexpr UINT IDD_MONTH_POPUP = 10005;  // pop-up; sized to its background picture
constexpr UINT IDC_YEAR_UP = 1270;
constexpr UINT IDC_YEAR_DOWN = 1282;
constexpr UINT IDC_MONTH_UP = 1256;
constexpr UINT IDC_MONTH_DOWN = 1275;
constexpr UINT IDC_YEAR_LABEL = 1277;
constexpr UINT IDC_MONTH_LABEL = 1278;
constexpr UINT IDC_LUNAR_YEAR_LABEL = 1280;
constexpr UINT IDC_TODAY = 1279;
constexpr UINT IDC_MONTH_TEXT = 2046;  // hidden, no command

// The grid, its scroll bar included, and the pop-up around it.
void RegisterAlendarHelpPopViewTemplates();

}  // namespace ui
