/*
 * Checks the arithmetic under the calendar that is Julian up to 1582-10-04 and Gregorian from
 * 1582-10-15: leap years, month lengths, day of the year, day counts and the sixty-day cycle. The
 * functions take plain ints in differing orders, (year, month) in one and (month, day, year) in
 * another, so swapped arguments would still compile.
 */
#include <gtest/gtest.h>

#include <climits>

#include "calendar/JulGregCalendar.h"

namespace {

TEST(JulGregCalendar, LeapYearsFollowJulianThenGregorianRule) {
  const struct {
    int year;
    bool leap;
  } cases[] = {{1500, true}, {1600, true}, {4, true},     {-1, true},    {-5, true},   {2000, true},
               {1584, true}, {1582, false}, {1700, false}, {1900, false}, {-2, false}, {-4, false}};
  for (const auto& c : cases) EXPECT_EQ(IsJulGregLeapYear(c.year), c.leap) << c.year;
}

// The month is folded into 1 to 12 and the year stays as given: 14 is February of 2000 itself, -10
// is February, INT_MIN is April and INT_MAX is July.
TEST(JulGregCalendar, MonthLengthsFoldTheMonth) {
  const struct {
    int year, month, days;
  } cases[] = {{1500, 2, 29}, {1900, 2, 28}, {2000, 2, 29}, {2001, 4, 30}, {2001, 13, 31},
               {2000, 14, 29}, {2001, 0, 31}, {2001, -10, 28}, {2001, INT_MIN, 30}, {2001, INT_MAX, 31}};
  for (const auto& c : cases) EXPECT_EQ(GetJulGregMonthDays(c.year, c.month), c.days) << c.year << "/" << c.month;
}

TEST(JulGregCalendar, DayOfYear) {
  EXPECT_EQ(GetJulGregDayOfYear(1, 2001, 1), 1);
  EXPECT_EQ(GetJulGregDayOfYear(12, 2000, 31), 366);
  // 31 + 29 + 1 = 61, as 1500 has a February 29 in the Julian calendar.
  EXPECT_EQ(GetJulGregDayOfYear(3, 1500, 1), 61);  // Julian leap year
  EXPECT_EQ(GetJulGregDayOfYear(13, 2001, 1), 366);  // month 13 is January of the next round
  EXPECT_EQ(GetJulGregDayOfYear(1, 2001, 0), 0);
}

TEST(JulGregCalendar, DayCountRunsOnAcrossTheCalendarChange) {
  // The dropped days October 5 to 14 count as 0. Elsewhere the day is not checked: 2000-01-00 is
  // simply one less than 2000-01-01.
  const struct {
    int year, month, day, count;
  } cases[] = {{1, 1, 1, -1},           {1582, 10, 4, 577735}, {1582, 10, 15, 577736}, {1582, 10, 10, 0},
               {1582, 10, 5, 0},        {1582, 10, 14, 0},     {1900, 1, 1, 693596},   {1899, 12, 31, 693595},
               {2000, 1, 0, 730119},    {2000, 1, 1, 730120}};
  for (const auto& c : cases) {
    EXPECT_EQ(GetJulGregDayCount(c.month, c.day, c.year), c.count) << c.year << "-" << c.month << "-" << c.day;
  }
}

int SexagenaryDayIndex(int y, int m, int d) {
  // The remainder is negative for early dates; adding 60 and reducing again brings it into 0 to
  // 59.
  return ((GetLeapDayCount(y, m, d) + GetPlainDayCount(y, m, d) + 12) % 60 + 60) % 60;
}

TEST(JulGregCalendar, SexagenaryDayIndexStepsByOneEveryDay) {
  // Index 54 is 戊午, the starting point that ties the steps below to real day names.
  EXPECT_EQ(SexagenaryDayIndex(2000, 1, 1), 54);
  // From -849 to 2199, over the missing year 0 and the ten missing days of 1582.
  DateInfo d(-849, 1, 1);
  int previous = SexagenaryDayIndex(d.year, d.month, d.day);
  while (d.year < 2200) {
    d = GetJulGregNextDay(d);
    const int index = SexagenaryDayIndex(d.year, d.month, d.day);
    ASSERT_EQ(index, (previous + 1) % 60) << d.year << "-" << d.month << "-" << d.day;
    previous = index;
  }
}

TEST(JulGregCalendar, LeapDayCountByEra) {
  const struct {
    // The count falls from 395 to 385 at the change because the ten dropped days are taken off. By
    // the end of 1700 it has gained 29, the multiples of four from 1584 without 1700 itself: 385 +
    // 29 = 414.
    int year, month, day, count;
  } cases[] = {{-1, 1, 1, -1},     {-5, 1, 1, -2},    {1, 1, 1, 0},        {1582, 10, 14, 395},
               {1582, 10, 15, 385}, {1700, 12, 31, 414}, {1701, 1, 1, 414}, {2000, 1, 1, 486}};
  for (const auto& c : cases) {
    EXPECT_EQ(GetLeapDayCount(c.year, c.month, c.day), c.count) << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(JulGregCalendar, YearsFarOutsideTheCalendarStayDefined) {
  for (int year : {INT_MIN, INT_MIN + 1, -1000000, 1000000, INT_MAX}) {
    // The 64-bit count must still tell January 1 from January 2 at the ends of the int range; the
    // calls after it need only return.
    EXPECT_EQ(GetJulGregDayCount64(1, 1, year) + 1, GetJulGregDayCount64(1, 2, year));
    (void)GetJulGregDayCount(12, 31, year);
    (void)GetLeapDayCount(year, 12, 31);
    (void)GetPlainDayCount(year, 12, 31);
    (void)GetJulGregDayOfYear(INT_MAX, year, INT_MAX);
  }
}

}  // namespace
