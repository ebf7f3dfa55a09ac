#include "calendar/LunarTextInfo.h"

#include "calendar/CycleNames.h"
#include "core/StringHelpers.h"

std::string GetLunarDateText(const DateInfo& lunar) {
  if (lunar.year < 0 || lunar.month < 0 || lunar.month > 12 || lunar.day < 0 || lunar.day > 30) return {};
  std::string year;
  for (const char digit : std::to_string(lunar.year)) year += DigitNames[digit - '0'];
  return FormatString(lunar.isRunYue ? "%s年闰%s%s" : "%s年%s%s", year.c_str(), MonthNumberNames[lunar.month],
                      LunarDayNames[lunar.day]);
}
