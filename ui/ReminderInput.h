#pragma once
// The checks of the reminder dialog and the record it builds from what the user entered.
#include <cstdint>
#include <string>

#include "calendar/DateInfo.h"
#include "online/AtRdDateInfo.h"

namespace ui {

// What the dialog's page holds, as the controls give it.
struct ReminderInput {
  int page = 0;           // 0 birthday, 1 anniversary, 2 memo
  std::int32_t code = 0;  // the edited reminder's code; 0 for a new one
  std::wstring text;      // the name, the title or the detail, by page
  std::wstring relation;  // the relation (birthday) or the category
  std::wstring sex;       // birthday only
  DateInfo date;          // the page's picker, Gregorian
  int timing = 0;         // the timing combo's selection
  bool dayCountEnabled = false;
  std::wstring dayCount;
};

enum class ReminderField { kNone, kText, kDate, kDayCount };

// Checks in the dialog's order and builds the record (texts GBK). On refusal the message of the
// first failure, and the field it concerns; the record is then unspecified.
std::wstring BuildReminder(const ReminderInput& in, AtRdDateInfo& out, ReminderField* bad = nullptr);

}  // namespace ui
