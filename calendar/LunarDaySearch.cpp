#include "calendar/LunarDaySearch.h"

#include "calendar/JulGregCalendar.h"

namespace {

// Lunar year Y is dated on Gregorian days of Y and of the year after it: a little over 731 days.
constexpr int kWindowDays = 733;

struct Walk {
  DateInfo solar;
  DateInfo lunar;
  int daysWalked = 0;
};

bool Forward(Walk& w, int days, SolarToLunarFunction convert) {
  for (int i = 0; i < days; ++i) w.solar = GetJulGregNextDay(w.solar);
  w.daysWalked += days;
  return w.daysWalked <= kWindowDays && convert(w.solar, w.lunar);
}

bool SameMonth(const DateInfo& a, int year, int month, bool leap) {
  return a.year == year && a.month == month && a.isRunYue == leap;
}

// Calls visit(walk) on one day of every lunar month of the window (the first day of each but the
// first, which begins on January 1), until visit returns true; false when the window ends or the converter fails first.
template <typename Visit>
bool ForEachLunarMonth(int year, SolarToLunarFunction convert, Visit visit) {
  Walk w;
  w.solar = DateInfo(year, 1, 1);
  if (!convert(w.solar, w.lunar)) return false;
  for (;;) {
    if (visit(w)) return true;
    // On to day 1 of the next lunar month: the lunar day runs on from the new moon whatever the
    // month is called, so 30 - day days on is day 30 of a 30-day month or the next month's day 1.
    const int toEnd = w.lunar.day >= 1 && w.lunar.day < 30 ? 30 - w.lunar.day : 0;
    if (!Forward(w, toEnd, convert)) return false;
    if (w.lunar.day != 1 && !Forward(w, 1, convert)) return false;
  }
}

}  // namespace

bool FindSolarDayOfLunarDate(const DateInfo& lunar, SolarToLunarFunction convert, DateInfo& solar) {
  return ForEachLunarMonth(lunar.year, convert, [&](const Walk& month) {
    if (lunar.day < month.lunar.day) return false;
    Walk day = month;
    if (!Forward(day, lunar.day - month.lunar.day, convert)) return false;
    if (!SameMonth(day.lunar, lunar.year, lunar.month, lunar.isRunYue) || day.lunar.day != lunar.day) return false;
    solar = DateInfo(day.solar.year, day.solar.month, day.solar.day);
    return true;
  });
}

int FindLunarMonthLength(int year, int month, bool leap, SolarToLunarFunction convert) {
  int length = -1;
  ForEachLunarMonth(year, convert, [&](const Walk& start) {
    // A month's label can change only where a Gregorian month begins, so its first day and the
    // Gregorian first days inside it show every label it has.
    Walk day = start;
    while (!SameMonth(day.lunar, year, month, leap)) {
      int toGregorianFirst = 0;
      DateInfo d = day.solar;
      do {
        d = GetJulGregNextDay(d);
        ++toGregorianFirst;
      } while (d.day != 1);
      const int lunarDay = day.lunar.day + toGregorianFirst;
      if (lunarDay > 30 || !Forward(day, toGregorianFirst, convert)) return false;
      if (day.lunar.day != lunarDay) return false;  // that Gregorian day begins the next lunar month
    }
    // Day 30 exists only in a 30-day month; in a 29-day month that day is the next month's day 1.
    Walk end = day;
    if (!Forward(end, 30 - day.lunar.day, convert)) return false;
    length = end.lunar.day == 30 ? 30 : end.lunar.day == 1 ? 29 : -1;
    return true;
  });
  return length;
}
