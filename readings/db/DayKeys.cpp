/*
 * Takes the day name from the Gregorian date itself and the month text from its lunar conversion.
 */
#include "readings/db/DayKeys.h"

#include "calendar/GanZhi.h"
#include "calendar/LunarCalendar.h"
#include "calendar/LunarTextInfo.h"

DayKeys GetTermMonthKeys(const DateInfo& solar) {
  const std::string month = GetMonthGanZhi(SolarToLunar(solar));
  // Skips the stem's two GBK bytes: 甲子 leaves 子.
  return {GetDayGanZhi(solar), month.size() > 2 ? month.substr(2) : std::string()};
}

DayKeys GetLunarMonthKeys(const DateInfo& solar) {
  return {GetDayGanZhi(solar), GetLunarTextInfo(SolarToLunar(solar)).sMonthName};
}
