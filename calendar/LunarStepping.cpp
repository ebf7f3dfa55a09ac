#include "calendar/LunarStepping.h"

#include "calendar/JulGregCalendar.h"
#include "calendar/LunarCalendar.h"
#include "calendar/LunarDaySearch.h"
#include "calendar/LunarTables.h"

namespace {

// A lunar month begins between 20 and about 80 days after Gregorian day 1 of the month with its
// number (later when a leap month came before it); a search that finds nothing by then has failed
// rather than run on.
constexpr int kMaxDaysToMonthStart = 120;

struct Cursor {
  DateInfo solar;
  DateInfo lunar;
};

// The conversion reads dates before 1582-10-15 as Julian ones, so the steps go over that calendar:
// a lunar month may begin on Julian February 29.
bool Step(Cursor& c, SolarToLunarFunction convert) {
  c.solar = GetJulGregNextDay(c.solar);
  return convert(c.solar, c.lunar);
}

bool Advance(Cursor& c, int days, SolarToLunarFunction convert) {
  for (int i = 0; i < days; ++i) {
    if (!Step(c, convert)) return false;
  }
  return true;
}

// Moves on (at least one day when skipFirst) to the next day whose lunar date is day 1 of month.
bool FindMonthStart(Cursor& c, int month, bool skipFirst, int maxDays, SolarToLunarFunction convert) {
  if (skipFirst && !Step(c, convert)) return false;
  for (int i = 0; i <= maxDays; ++i) {
    if (c.lunar.month == month && c.lunar.day == 1) return true;
    if (!Step(c, convert)) return false;
  }
  return false;
}

// Day 1 of the regular month, or of the leap month after it when leap is set.
bool FindLunarMonth(int year, int month, bool leap, SolarToLunarFunction convert, Cursor& c) {
  c.solar = DateInfo(year, month, 1);
  if (!convert(c.solar, c.lunar)) return false;
  if (!FindMonthStart(c, month, false, kMaxDaysToMonthStart, convert)) return false;
  return !leap || FindMonthStart(c, month, true, kMaxDaysToMonthStart, convert);
}

bool HasLeapMonth(int year, int month) { return GetLeapMonthOfYear(year) == month; }

}  // namespace

namespace {

LunarSearch StepToLunarDate(const DateInfo& lunar, SolarToLunarFunction convert, DateInfo& solar) {
  Cursor c;
  if (!FindLunarMonth(lunar.year, lunar.month, lunar.isRunYue, convert, c)) return LunarSearch::kNotFound;
  for (int k = 0; k < 30; ++k) {
    if (k > 0 && c.lunar.day == 1) {
      // The month ended: only day 30 of a 29-day month lands here, on the day after day 29.
      if (lunar.day != 30 || k != 29) return LunarSearch::kNotFound;
      break;
    }
    if (c.lunar.day == lunar.day) break;
    if (k == 29 || !Step(c, convert)) return LunarSearch::kNotFound;
  }
  solar = DateInfo(c.solar.year, c.solar.month, c.solar.day);
  return LunarSearch::kFound;
}

}  // namespace

LunarSearch LunarToSolarByStepping(const DateInfo& lunar, SolarToLunarFunction convert, DateInfo& solar) {
  if (lunar.month < 1 || lunar.month > 12 || lunar.day < 1 || lunar.day > 30) return LunarSearch::kNotFound;
  if (lunar.isRunYue && !HasLeapMonth(lunar.year, lunar.month)) {
    // Where the lunar year starts in the autumn before its Gregorian year, the conversion dates the
    // leap month of that Gregorian year in the lunar year before it; such dates exist.
    return FindSolarDayOfLunarDate(lunar, convert, solar) ? LunarSearch::kFound : LunarSearch::kNoLeapMonth;
  }
  DateInfo stepped;
  const LunarSearch result = StepToLunarDate(lunar, convert, stepped);
  // The walk goes by month number alone; where the era numbering puts the month elsewhere it lands
  // on another month's day, so a day that does not carry the wanted date is looked up exactly.
  DateInfo back;
  if (result == LunarSearch::kFound && convert(stepped, back) && back.year == lunar.year &&
      back.month == lunar.month && back.day == lunar.day && back.isRunYue == lunar.isRunYue) {
    solar = stepped;
    return result;
  }
  if (FindSolarDayOfLunarDate(lunar, convert, solar)) return LunarSearch::kFound;
  if (result == LunarSearch::kFound) solar = stepped;  // day 30 of a 29-day month
  return result;
}

int GetLunarMonthDaysByStepping(int year, int month, bool leap, SolarToLunarFunction convert) {
  if (month < 1 || month > 12) return -1;
  if (leap && !HasLeapMonth(year, month)) return -1;
  Cursor c;
  if (!FindLunarMonth(year, month, leap, convert, c) || c.lunar.year != year || c.lunar.isRunYue != leap) {
    return FindLunarMonthLength(year, month, leap, convert);
  }
  // Day 31 counted from day 1 is the next month's day 1 after a 30-day month, its day 2 otherwise.
  if (!Advance(c, 30, convert)) return -1;
  return c.lunar.day == 1 ? 30 : 29;
}
