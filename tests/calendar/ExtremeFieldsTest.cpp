/*
 * Feeds the calendar functions with field values far outside any calendar and checks that they
 * still return. One test runs over all combinations of the extreme values, mostly dropping the
 * results, since reaching the end without overflow is the point; only a few results are held to a
 * range. The other test pins what is returned where no further day can be represented.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "calendar/AncientLunar.h"
#include "calendar/DayFestivals.h"
#include "calendar/DayNames.h"
#include "calendar/GanZhi.h"
#include "calendar/JulGregCalendar.h"
#include "calendar/LunarCalendar.h"
#include "calendar/LunarTextInfo.h"
#include "calendar/SolarTerms.h"

namespace {

// Field values a JSON record can carry: the ends of the integer range, years far beyond any
// calendar, and the edges of the real ranges.
constexpr int kExtremes[] = {INT_MIN, INT_MIN + 1, -100000001, -850, -1, 0, 1, 2, 12, 13, 23, 24, 31, 60, 100000001, INT_MAX - 1, INT_MAX};

// Every calendar operation on a date of any fields runs without overflow (the sanitizer build
// stops at the first one) and gives a value inside its stated range.
TEST(ExtremeFields, EveryOperationOnAnyDate) {
  // Seventeen values in three nested loops make 4913 dates, which keeps the full product
  // affordable.
  for (int year : kExtremes) {
    for (int month : kExtremes) {
      for (int day : kExtremes) {
        // Hour and minute borrow the day and month values, so they reach the extremes as well
        // without two more loops.
        const int hour = day, minute = month;
        const DateInfo date(year, month, day, hour, minute, (year & 1) != 0);
        (void)GetDayNumber(date);
        (void)GetNextDay(date);
        (void)GetPrevDay(date);
        DateInfo out;
        (void)TrySolarToLunar(date, out);
        (void)TryLunarToSolar(date, out);
        (void)SolarToLunar(date);
        (void)LunarToSolar(date);
        const int lunarDays = GetLunarMonthDays(year, month, date.isRunYue);
        // A lunar month has 29 or 30 days; -1 answers for a month that does not exist.
        EXPECT_TRUE(lunarDays == -1 || lunarDays == 29 || lunarDays == 30);
        (void)GetMonthDays(month, year);
        (void)IsJulGregLeapYear(year);
        (void)GetJulGregMonthDays(year, month);
        (void)GetJulGregDayOfYear(month, year, day);
        (void)GetJulGregDayCount(month, day, year);
        (void)GetJulGregNextDay(date);
        (void)GetLeapDayCount(year, month, day);
        (void)GetPlainDayCount(year, month, day);
        const int weekday = GetWeekday(date);
        EXPECT_TRUE(weekday >= 0 && weekday <= 6) << year << "-" << month << "-" << day;
        (void)GetWeekdayName(date);
        (void)GetConstellationIndex(month, day);
        (void)GetDayGanZhi(date);
        (void)GetStartOfSpringYear(year, month, day);
        int termYear = 0, termMonth = 0;
        GetSolarTermMonth(date, termYear, termMonth);
        (void)GetMonthGanZhiIndex(year, month);
        (void)GetMonthGanZhi(date);
        (void)GetLunarTextInfo(date);
        (void)GetLunarTextInfoOfSolar(date);
        (void)GetLunarDateText(date);
        (void)IsValidSolarDateTime(date);
        StringList solar, lunar, terms;
        (void)GetDayFestivals(date, solar, lunar, terms);
        int y = 0, m = 0, d = 0, kind = 0;
        bool leap = false;
        double fraction = 0;
        (void)SolarToLunarByAstronomy(year, month, day, y, m, d, leap);
        (void)GetLunarDayByAstronomy(year, month, day, kind, fraction);
        (void)GetLunarMonthByAstronomy(month, day, year);
      }
      // These calls need only a year and a month, so they sit outside the day loop. The month
      // value also serves as term number, hour and branch index.
      int m = 0, d = 0, h = 0, mi = 0;
      (void)GetSolarTermDay(year, month);
      (void)GetSolarTermTime(year, month, m, d, h, mi);
      (void)GetSolarTermTimeByFormula(year, month, m, d, h, mi);
      (void)GetLeapMonthCount(year);
      (void)GetHourZhiName(month);
      (void)FindGanZhiIndex(year, month);
    }
    (void)GetJulGregDateOfDayCount(static_cast<long long>(year) * 400);
  }
}

// At the ends of the integer range a day steps no further instead of overflowing.
TEST(ExtremeFields, DaysAtTheEndsOfTheRange) {
  // The day before would need year INT_MIN - 1, so the date comes back unchanged.
  EXPECT_EQ(GetPrevDay(DateInfo(INT_MIN, 1, 1)), DateInfo(INT_MIN, 1, 1));
  EXPECT_EQ(GetNextDay(DateInfo(INT_MAX, 12, 31)), DateInfo(INT_MAX, 12, 31));
  EXPECT_EQ(GetNextDay(DateInfo(2020, 13, INT_MAX)), DateInfo(2020, 13, INT_MAX));
  EXPECT_EQ(GetPrevDay(DateInfo(2020, 0, INT_MIN)), DateInfo(2020, 0, INT_MIN));
  EXPECT_EQ(GetJulGregNextDay(DateInfo(INT_MAX, 12, 31)), DateInfo(INT_MAX, 12, 31));
  // 400 Gregorian years are 146097 days, exactly 20871 weeks, so both dates share a weekday.
  EXPECT_EQ(GetWeekday(DateInfo(INT_MAX, 12, 31)), GetWeekday(DateInfo(INT_MAX - 400, 12, 31)));
  // 2^50 days are about 3 * 10^12 years, more than an int year can hold, so the empty date is
  // returned.
  EXPECT_EQ(GetJulGregDateOfDayCount(1LL << 50), DateInfo());
}

}  // namespace
