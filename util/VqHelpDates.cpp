#include <cmath>

#include "calendar/LunarCalendar.h"
#include "util/VqHelp.h"

namespace {

// Half a second in days: a remainder this close to a whole day counts as that day.
constexpr double kHalfSecond = 0.5 / 86400.0;

int WholeDays(double days) { return static_cast<int>(std::trunc(days >= 0 ? days + kHalfSecond : days - kHalfSecond)); }

}  // namespace

int VqHelp::GetDateTimeDiff(const COleDateTime& later, const COleDateTime& earlier, bool nextYear) {
  const int days = WholeDays((later - earlier).GetTotalDays());
  if (days >= 0 || !nextYear) return days;
  int month = later.GetMonth();
  int day = later.GetDay();
  const int year = later.GetYear() + 1;
  if (month == 2 && day == 29 && !IsLeapYear(year)) {
    month = 3;
    day = 1;
  }
  const COleDateTime anniversary(year, month, day, 0, 0, 0);
  if (anniversary.GetStatus() != COleDateTime::valid) return days;
  return WholeDays((anniversary - earlier).GetTotalDays());
}
