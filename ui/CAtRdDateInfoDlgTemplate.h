#pragma once
// The template of the reminder dialog (10003) and its control ids.
#include "platform/base/WinTypes.h"

namespace ui {

constexpr UINT IDD_REMINDER_DIALOG = 10003;
constexpr UINT IDC_RMD_TAB_BIRTHDAY = 2024;
constexpr UINT IDC_RMD_TAB_ANNIVERSARY = 2025;
constexpr UINT IDC_RMD_TAB_MEMO = 1271;
constexpr UINT IDC_RMD_NAME_LABEL = 2026;
constexpr UINT IDC_RMD_TITLE_LABEL = 2027;
constexpr UINT IDC_RMD_NAME = 2028;
constexpr UINT IDC_RMD_TITLE = 2029;
constexpr UINT IDC_RMD_SEX_LABEL = 2030;
constexpr UINT IDC_RMD_SEX = 2031;
constexpr UINT IDC_RMD_RELATION = 2032;
constexpr UINT IDC_RMD_CATEGORY = 2033;
constexpr UINT IDC_RMD_DETAIL_LABEL = 2034;
constexpr UINT IDC_RMD_TIMING = 2035;
constexpr UINT IDC_RMD_DAY_COUNT = 2037;
constexpr UINT IDC_RMD_DATE_LABEL = 2038;
constexpr UINT IDC_RMD_RELATION_LABEL = 2040;
constexpr UINT IDC_RMD_CATEGORY_LABEL = 2041;
constexpr UINT IDC_RMD_TIMING_LABEL = 2042;
constexpr UINT IDC_RMD_DAYS_LABEL = 2043;
constexpr UINT IDC_RMD_DETAIL = 2045;
constexpr UINT IDC_RMD_PICKER_BIRTHDAY = 1250;
constexpr UINT IDC_RMD_PICKER_ANNIVERSARY = 1251;
constexpr UINT IDC_RMD_PICKER_MEMO = 9999;

void RegisterAtRdDateInfoDlgTemplates();

}  // namespace ui
