#pragma once
// The template of the quick-note panel (133) and its control ids.
#include "platform/base/WinTypes.h"

namespace ui {

constexpr UINT IDD_QUICK_NOTES = 133;
constexpr UINT IDC_NOTE_ADD = 1015;
constexpr UINT IDC_NOTE_INPUT = 1013;

void RegisterQuickReminWndTemplates();

}  // namespace ui
