#pragma once
// The template of the quick-note pop-up (146) and its control ids.
#include "platform/base/WinTypes.h"

namespace ui {

constexpr UINT IDD_NOTE_POPUP = 146;
constexpr UINT IDC_NOTE_POPUP_EDIT = 1028;
constexpr UINT IDC_NOTE_POPUP_CHANGE = 1;  // IDOK, "修改"
constexpr UINT IDC_NOTE_POPUP_CANCEL = 2;  // IDCANCEL, "取消"
constexpr UINT IDC_NOTE_POPUP_DELETE = 3;  // "删除"
constexpr UINT IDC_NOTE_POPUP_CLOSE = 4;   // picture only, top right

void RegisterStenographyPopWndTemplates();

}  // namespace ui
