/*
 * Checks the day count, the next-day step and the astronomical lunar conversion over the Julian
 * and Gregorian calendars together. The long walks start at -849-01-01 and move by
 * GetJulGregNextDay, so they pass the missing year 0 and the ten days dropped in 1582; each walk
 * compares a day with the one before it.
 */
#include <gtest/gtest.h>

#include <string>

#include "calendar/AncientLunar.h"
#include "calendar/JulGregCalendar.h"

namespace {

std::string Text(const DateInfo& d) {
  return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
}

TEST(HistoricalDayCount, RunsOnOverTheMissingYearZero) {
  struct Case {
    DateInfo date;
    int count;
  } cases[] = {
      {{1, 1, 1}, -1},         {{-1, 12, 31}, -2},     {{-1, 1, 1}, -367},  // -1 is a leap year
      {{-2, 12, 31}, -368},    {{-5, 12, 31}, -1463},  {{-4, 1, 1}, -1462},
      {{1582, 10, 4}, 577735}, {{1582, 10, 15}, 577736}, {{1900, 1, 1}, 693596},
  };
  // Year -1 runs from -367 to -2, which is 366 days, and year 1 follows at once with -1.
  for (const Case& c : cases) EXPECT_EQ(GetJulGregDayCount(c.date.month, c.date.day, c.date.year), c.count) << Text(c.date);
}

TEST(HistoricalDayCount, EveryNextDayCountsOneMore) {
  DateInfo d(-849, 1, 1);
  long long count = GetJulGregDayCount64(d.month, d.day, d.year);
  int checked = 0;
  while (d.year < 2200) {
    const DateInfo next = GetJulGregNextDay(d);
    const long long nextCount = GetJulGregDayCount64(next.month, next.day, next.year);
    // ASSERT ends the walk at the first break instead of reporting a failure for each later day.
    ASSERT_EQ(nextCount, count + 1) << Text(d) << " -> " << Text(next);
    d = next;
    count = nextCount;
    ++checked;
  }
  // The walk covers 849 + 2199 = 3048 years, about 1113000 days; the bound shows that it really
  // ran.
  EXPECT_GT(checked, 1100000);
}

TEST(HistoricalDayCount, NextDayFollowsTheJulianCalendarBefore1582) {
  // Without a year 0, leap years before year 1 are -1, -5, -9 and so on, so -5 has a February 29
  // and -4 has none.
  struct Case {
    DateInfo date, next;
  } cases[] = {
      {{1500, 2, 28}, {1500, 2, 29}}, {{1500, 2, 29}, {1500, 3, 1}},  {{1582, 10, 4}, {1582, 10, 15}},
      {{1700, 2, 28}, {1700, 3, 1}},  {{2000, 2, 28}, {2000, 2, 29}}, {{-1, 12, 31}, {1, 1, 1}},
      {{-5, 2, 28}, {-5, 2, 29}},     {{-4, 2, 28}, {-4, 3, 1}},      {{1899, 12, 31}, {1900, 1, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(GetJulGregNextDay(c.date)), Text(c.next)) << Text(c.date);
}

// Every day of the astronomical range gets a lunar day and month, and lunar days run on without a
// jump from the first day to the last.
TEST(HistoricalDayCount, EveryDayFrom849BceTo1900HasALunarDate) {
  int previousDay = 0;
  long days = 0;
  for (DateInfo d(-849, 1, 1); d.year <= 1900; d = GetJulGregNextDay(d)) {
    int y = 0, m = 0, day = 0;
    bool leap = false;
    ASSERT_TRUE(SolarToLunarByAstronomy(d.year, d.month, d.day, y, m, day, leap)) << Text(d);
    ASSERT_TRUE(m >= 1 && m <= 12 && day >= 1 && day <= 30) << Text(d) << ": " << m << "/" << day;
    if (days > 0) {
      // Day 1 is accepted after any day, so this catches gaps and repeats but not a month of the
      // wrong length.
      ASSERT_TRUE(day == previousDay + 1 || day == 1) << Text(d) << ": " << day << " after " << previousDay;
    }
    previousDay = day;
    ++days;
  }
  // In day counts the walk runs from -310099 to 693960, both ends included: 310099 + 693960 + 1 =
  // 1004060.
  EXPECT_EQ(days, 1004060);
}

}  // namespace
