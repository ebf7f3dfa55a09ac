#pragma once
// How a reminder becomes a row of the reminder panel: its text from kind, day count, relation and
// title, and its colour from the day count.
#include <optional>
#include <string>

#include "online/AtRdDateInfo.h"
#include "platform/base/WinTypes.h"

namespace ui {

// The rows stand on the user's background, which stays dark for the panels' white texts: the
// soonest rows are a light red (a dark red would not read there).
constexpr COLORREF kReminderSoon = RGB(0xFF, 0x96, 0x87);  // today or tomorrow: light red
constexpr COLORREF kReminderWeek = 0x0099FF;               // 2 to 7 days ahead: orange
constexpr COLORREF kReminderLater = 0xFFFFFF;              // past, or more than a week ahead

// The row text ("【距今3天】家人张三生日!"), or nothing for a kind other than 6, 7 and 8.
std::optional<std::wstring> ReminderRowText(const AtRdDateInfo& reminder);
COLORREF ReminderRowColour(int daysToGo);

}  // namespace ui
