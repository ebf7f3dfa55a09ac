#include "ui/ReminderRows.h"

#include <cstdlib>

#include "core/StringHelpers.h"

namespace ui {

std::optional<std::wstring> ReminderRowText(const AtRdDateInfo& reminder) {
  const wchar_t* tail = nullptr;
  switch (reminder.m_iSubjectType) {
    case 6:
      tail = L"生日!";
      break;
    case 7:
      tail = L"纪念日!";
      break;
    case 8:
      tail = L"!";
      break;
    default:
      return std::nullopt;
  }
  const int days = reminder.m_iToToDay;
  std::wstring text = (days >= 0 ? L"【距今" : L"【过期") + std::to_wstring(std::abs(days)) + L"天】";
  text += AnsiToWideStr(reminder.m_sRelation);
  if (reminder.m_iSubjectType == 8) text += L":";
  text += AnsiToWideStr(reminder.m_sTitle);
  return text + tail;
}

COLORREF ReminderRowColour(int daysToGo) {
  if (daysToGo == 0 || daysToGo == 1) return kReminderSoon;
  if (daysToGo >= 2 && daysToGo <= 7) return kReminderWeek;
  return kReminderLater;
}

}  // namespace ui
