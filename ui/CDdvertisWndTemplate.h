#pragma once
// The dialog template of the luck guide strip and its control ids.
#include "platform/base/WinTypes.h"

namespace ui {

constexpr UINT IDD_LUCK_GUIDE = 131;  // child, 187 x 37 dialog units
constexpr UINT IDC_LUCK_NUMBER = 1023;
constexpr UINT IDC_LUCK_COLOUR = 1024;
constexpr UINT IDC_LUCK_DIRECTION = 1025;
constexpr UINT IDC_LUCK_TITLE = 1026;
constexpr UINT IDC_LEISURE_LABEL = 1029;
constexpr UINT IDC_LEISURE_LINK = 1030;

void RegisterDdvertisWndTemplates();

}  // namespace ui
