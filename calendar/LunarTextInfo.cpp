#include "calendar/LunarTextInfo.h"

#include "calendar/CycleNames.h"
#include "calendar/GanZhi.h"
#include "calendar/LunarCalendar.h"
#include "core/StringHelpers.h"

std::string GetLunarDateText(const DateInfo& lunar) {
  if (lunar.year < 0 || lunar.month < 0 || lunar.month > 12 || lunar.day < 0 || lunar.day > 30) return {};
  std::string year;
  for (const char digit : std::to_string(lunar.year)) year += DigitNames[digit - '0'];
  return FormatString(lunar.isRunYue ? "%s年闰%s%s" : "%s年%s%s", year.c_str(), MonthNumberNames[lunar.month],
                      LunarDayNames[lunar.day]);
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
