#pragma once
// The template of the reminder panel (132) and its own control id.
#include "platform/base/WinTypes.h"

namespace ui {

constexpr UINT IDD_REMINDERS = 132;
constexpr UINT IDC_REMINDER_ADD = 1018;

void RegisterReminWndTemplates();

}  // namespace ui
