#include "readings/db/DayKeys.h"

#include "calendar/GanZhi.h"
#include "calendar/LunarCalendar.h"
#include "calendar/LunarTextInfo.h"

DayKeys GetDayKeys(const DateInfo& solar) {
  DayKeys keys;
  keys.dayGanZhi = GetDayGanZhi(solar);
  const DateInfo lunar = SolarToLunar(solar);
  const std::string month = GetMonthGanZhi(lunar);
  keys.monthBranch = month.size() > 2 ? month.substr(2) : std::string();
  keys.lunarMonthName = GetLunarTextInfo(lunar).sMonthName;
  return keys;
}
