#include "calendar/LunarTextInfo.h"

#include <charconv>
#include <iterator>

#include "calendar/CycleNames.h"
#include "calendar/GanZhi.h"
#include "calendar/LunarCalendar.h"

std::string GetLunarDateText(const DateInfo& lunar) {
  if (lunar.year < 0 || lunar.month < 0 || lunar.month > 12 || lunar.day < 0 || lunar.day > 30) return {};
  // The year's digits one by one, 年, 闰 for a leap month, the month and the day: put together piece
  // by piece, which costs a fraction of a formatted print.
  char digits[16];
  const char* end = std::to_chars(std::begin(digits), std::end(digits), lunar.year).ptr;
  std::string text;
  for (const char* digit = digits; digit != end; ++digit) text += DigitNames[*digit - '0'];
  text += lunar.isRunYue ? "年闰" : "年";
  text += MonthNumberNames[lunar.month];
  text += LunarDayNames[lunar.day];
  return text;
}

LunarTextInfo GetLunarTextInfo(const DateInfo& lunar) {
  DateInfo solar;
  if (!TryLunarToSolar(lunar, solar)) return {};
  const int year = GetStartOfSpringYear(solar.year, solar.month, solar.day);
  const int cycle = (year - 4) % 60;
  if (cycle < 0 || lunar.month < 0 || lunar.month > 12 || lunar.day < 0 || lunar.day > 30) return {};
  LunarTextInfo info;
  info.sShengXiao = ZodiacAnimalNames[cycle % 12];
  info.sYearGan = StemNames[cycle % 10];
  info.sYearZhi = BranchNames[cycle % 12];
  info.sMonthName = LunarMonthNames[lunar.month];
  info.bRunYue = lunar.isRunYue;
  info.sDayName = LunarDayNames[lunar.day];
  return info;
}

LunarTextInfo GetLunarTextInfoOfSolar(const DateInfo& solar) {
  DateInfo lunar;
  if (!TrySolarToLunar(solar, lunar)) return {};
  return GetLunarTextInfo(lunar);
}
