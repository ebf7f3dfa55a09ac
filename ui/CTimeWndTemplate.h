#pragma once
// The dialog template of the time panel.
#include "platform/base/WinTypes.h"

namespace ui {

constexpr UINT IDD_TIME_PANEL = 135;  // child, 265 x 162 dialog units; the calendar window sizes it
constexpr UINT IDC_TIME_ARROW = 1009;
constexpr UINT IDC_TIME_BUTTON = 1010;
constexpr UINT IDC_TIME_DETAIL = 1011;

void RegisterTimeWndTemplates();

}  // namespace ui
