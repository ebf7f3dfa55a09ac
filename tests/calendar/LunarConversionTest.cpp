/*
 * Checks the conversion between Gregorian and lunar dates in both directions, and the Gregorian
 * day arithmetic beneath it. Two slow walks over the year table, written out here, recompute the
 * results, and one test holds the library to them for the days of 1901 to 2199. Other tests pin
 * known dates, the edges of the range, leap months that a year lacks and years before the table.
 * The plain functions report a refusal in the date they return and the Try functions by returning
 * false, so the refusal tests look at both.
 */
#include <gtest/gtest.h>

#include <climits>

#include "calendar/AncientLunar.h"
#include "calendar/LunarCalendar.h"
#include "calendar/LunarTables.h"

namespace {

// The leap mark is needed to tell failures apart: 2020-4-1 and 2020-4-1 leap are 30 days apart.
std::string Show(const DateInfo& d) {
  return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day) + " " +
         std::to_string(d.hour) + ":" + std::to_string(d.minute) + (d.isRunYue ? " leap" : "");
}

// The conversions as a year-by-year and month-by-month walk over the table, the way the results
// are defined; the library searches precomputed offsets instead and must agree on every day.
int MonthLength(std::uint32_t entry, int month) { return (entry & (1u << (16 - month))) ? 30 : 29; }
// Bit 16 holds the length of the leap month and counts only when the low four bits name one, so
// callers check those first.
int LeapLength(std::uint32_t entry) { return (entry & 0x10000) ? 30 : 29; }
int YearLength(std::uint32_t entry) {
  int days = 0;
  for (int m = 1; m <= 12; ++m) days += MonthLength(entry, m);
  return days + ((entry & 0xF) ? LeapLength(entry) : 0);
}

DateInfo WalkSolarToLunar(const DateInfo& solar) {
  // Subtracting 30 makes 1900-01-31, day number 31, the first day of lunar 1900.
  int n = GetDayNumber(solar) - 30;
  int year = 1900;
  while (n > 0 && year <= 2199) n -= YearLength(LunarYearTable[year++ - 1900]);
  // The loop steps past the year that holds the day, so a negative rest is undone by adding that
  // year's length again. A rest of 0 is left for the next branch.
  if (n < 0) n += YearLength(LunarYearTable[--year - 1900]);
  // A rest of 0 is the last day of the year just subtracted. 1901-02-18 is day number 414, so n
  // starts at 384, the length of lunar 1900, and ends at 0 with year at 1901; the result is
  // 1900-12-30. Month 12 can stand for the last month because the table has no leap 12th month.
  if (n == 0) {
    --year;
    return DateInfo(year, 12, MonthLength(LunarYearTable[year - 1900], 12), solar.hour, solar.minute);
  }
  const std::uint32_t entry = LunarYearTable[year - 1900];
  // Read from the digit string instead of the entry's low four bits, so a disagreement between the
  // two would show up as well. Index 0 is the year -849.
  const int leap = LeapMonthFromDigit(LeapMonthDigits[year + 849]);
  int month = 0, length = 0;
  bool isLeap = false;
  for (int m = 1; m <= 12 && n > 0; ++m) {
    n -= length = MonthLength(entry, m);
    month = m;
    isLeap = false;
    // The leap month follows the plain month of the same number and is entered only while days
    // remain. For 2020-05-23 n starts at 120; months 1 to 4 take 29, 30, 30 and 30 and leave 1,
    // the leap month takes 29 and leaves -28, and -28 + 29 gives day 1.
    if (m == leap && n > 0) {
      n -= length = LeapLength(entry);
      isLeap = true;
    }
  }
  return DateInfo(year, month, n + length, solar.hour, solar.minute, isLeap);
}

// Adds up the days before the lunar date to a day number, then finds the Gregorian year and month
// by subtraction. Only a leap month that the year lacks is refused; the year must be 1900 to 2199,
// because it indexes the table directly.
DateInfo WalkLunarToSolar(const DateInfo& lunar) {
  const std::uint32_t entry = LunarYearTable[lunar.year - 1900];
  const int leap = static_cast<int>(entry & 0xF);
  if (lunar.isRunYue && leap != lunar.month) return DateInfo(-2, 0, 0, lunar.hour, lunar.minute);
  int dayNumber = lunar.year == 1900 ? 0 : LunarYearDayOffsets[lunar.year - 1901];
  // The plain month of the same number is already over when a leap month begins, so it is counted
  // too.
  const int last = lunar.isRunYue ? lunar.month : lunar.month - 1;
  for (int m = 1; m <= last; ++m) dayNumber += MonthLength(entry, m);
  if (leap && !lunar.isRunYue && lunar.month > leap) dayNumber += LeapLength(entry);
  dayNumber += lunar.day + 30;
  int i = 0;
  while (i < 300 && SolarYearDayOffsets[i] < dayNumber) ++i;
  // Here i is the first year whose last day number reaches dayNumber. Beyond the table i is 300
  // and the rest counts from the end of 2199, which puts the last weeks of lunar 2199 into the
  // year 2200.
  int r = dayNumber - (i ? SolarYearDayOffsets[i - 1] : 0);
  int month = 1;
  for (; month <= 12; ++month) {
    const int length = GetMonthDays(month - 1, 1900 + i);
    if (r - length <= 0) break;
    r -= length;
  }
  return DateInfo(1900 + i, month, r, lunar.hour, lunar.minute);
}

struct SolarLunarCase {
  DateInfo solar;
  DateInfo lunar;
};

TEST(LunarConversion, DatesBothWays) {
  const SolarLunarCase cases[] = {
      {{2015, 2, 19}, {2015, 1, 1}},
      {{2014, 1, 30}, {2013, 12, 30}},
      {{2020, 5, 23}, {2020, 4, 1, 0, 0, true}},
      {{2020, 6, 21}, {2020, 5, 1}},
      {{2033, 12, 22}, {2033, 11, 1, 0, 0, true}},
      {{2034, 1, 20}, {2033, 12, 1}},
      {{1901, 1, 1}, {1900, 11, 11}},
      {{2199, 12, 31}, {2199, 11, 14}},
      {{2000, 2, 5, 23, 59}, {2000, 1, 1, 23, 59}},
      // The published calendar begins the 9th month of 2033 on the day of its new moon.
      {{2033, 9, 22}, {2033, 8, 29}},
      {{2033, 9, 23}, {2033, 9, 1}},
      {{2033, 10, 22}, {2033, 9, 30}},
      {{2033, 10, 23}, {2033, 10, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Show(c.solar));
    EXPECT_EQ(SolarToLunar(c.solar), c.lunar);
    EXPECT_EQ(LunarToSolar(c.lunar), c.solar);
    DateInfo lunar, solar;
    EXPECT_TRUE(TrySolarToLunar(c.solar, lunar));
    EXPECT_TRUE(TryLunarToSolar(c.lunar, solar));
    EXPECT_EQ(lunar, c.lunar);
    EXPECT_EQ(solar, c.solar);
  }
}

TEST(LunarConversion, EveryDayOfTheTableRoundTripsAndMatchesTheWalk) {
  DateInfo day(1901, 1, 1, 7, 45);
  int days = 0;
  while (day.year <= 2199) {
    // Set again on each pass because GetNextDay gives a date without the time; the conversions
    // have to carry 7:45 through.
    day.hour = 7;
    day.minute = 45;
    const DateInfo lunar = SolarToLunar(day);
    ASSERT_EQ(lunar, WalkSolarToLunar(day)) << Show(day);
    ASSERT_EQ(LunarToSolar(lunar), WalkLunarToSolar(lunar)) << Show(lunar);
    // 1901-02-19 is the first day of lunar 1901. The days before it belong to lunar 1900 and are
    // compared with the walk alone.
    if (day.year > 1901 || day.month > 2 || (day.month == 2 && day.day >= 19)) {
      ASSERT_EQ(LunarToSolar(lunar), day) << Show(lunar);
    }
    day = GetNextDay(day);
    ++days;
  }
  // Day number 109573 is the last of 2199, and the 365 days of 1900 are not visited.
  EXPECT_EQ(days, 109573 - 365);
}

TEST(LunarConversion, EveryLunarDayOfTheTableYearsIsOneGregorianDay) {
  // Lunar 1900..2199 day by day, the leap months included, land on consecutive Gregorian days.
  DateInfo expected(1900, 1, 31);
  for (int year = 1900; year <= 2199; ++year) {
    const int leap = GetLeapMonthOfYear(year);
    for (int m = 1; m <= 12; ++m) {
      // The plain month has to come first, since the leap month of the same number follows it and
      // expected moves on one day at a time.
      for (bool isLeap : {false, true}) {
        if (isLeap && m != leap) continue;
        const std::uint32_t entry = LunarYearTable[year - 1900];
        const int length = isLeap ? LeapLength(entry) : MonthLength(entry, m);
        if (year >= 1901) {
          EXPECT_EQ(GetLunarMonthDays(year, m, isLeap), length) << year << "/" << m;
        }
        for (int d = 1; d <= length; ++d) {
          const DateInfo lunar(year, m, d, 0, 0, isLeap);
          ASSERT_EQ(LunarToSolar(lunar), expected) << Show(lunar);
          expected = GetNextDay(expected);
        }
      }
    }
  }
  // Bit 4 of the 2199 entry 0x15556 is set, so month 12 has 30 days and ends on 2200-02-14;
  // expected already stands one day later.
  EXPECT_EQ(expected, DateInfo(2200, 2, 14 + 1));
}

// The day is checked against 30, not against the length of the month. Leap month 4 of 2020 has 29
// days, so its day 30 is 2020-06-21, the same day as 5/1.
TEST(LunarConversion, DayThirtyOfAShortMonthIsTheDayAfterDayTwentyNine) {
  ASSERT_EQ(GetLunarMonthDays(2020, 4, true), 29);
  EXPECT_EQ(LunarToSolar(DateInfo(2020, 4, 30, 0, 0, true)), GetNextDay(LunarToSolar(DateInfo(2020, 4, 29, 0, 0, true))));
  EXPECT_EQ(LunarToSolar(DateInfo(2199, 12, 29)), DateInfo(2200, 2, 13));
}

// The range check comes before the leap month check: month 0 with the leap flag returns the
// argument, not the year -2. The time and the flag are kept, and the Try function leaves its
// output alone.
TEST(LunarConversion, LunarArgumentsOutsideTheRangeComeBackUnchanged) {
  const DateInfo cases[] = {
      {2020, 13, 1, 5, 6},        {2020, 0, 1, 5, 6, true}, {2020, 1, 31, 5, 6},   {2020, 1, 0, 5, 6},
      {-850, 1, 1, 5, 6},         {2200, 1, 1, 5, 6},       {INT_MIN, 1, 1, 5, 6}, {INT_MAX, 1, 1, 5, 6},
      {2020, INT_MIN, INT_MAX},   {2020, 4, -1, 0, 0, true},
  };
  for (const DateInfo& c : cases) {
    EXPECT_EQ(LunarToSolar(c), c) << Show(c);
    DateInfo untouched(1, 2, 3);
    EXPECT_FALSE(TryLunarToSolar(c, untouched)) << Show(c);
    EXPECT_EQ(untouched, DateInfo(1, 2, 3));
  }
}

TEST(LunarConversion, MissingLeapMonthGivesYearMinusTwo) {
  const DateInfo cases[] = {{2015, 5, 1, 8, 9, true}, {2020, 5, 1, 8, 9, true}, {2021, 1, 1, 8, 9, true}, {1900, 7, 1, 8, 9, true}};
  for (const DateInfo& c : cases) {
    EXPECT_EQ(LunarToSolar(c), DateInfo(-2, 0, 0, 8, 9)) << Show(c);
    DateInfo solar;
    EXPECT_FALSE(TryLunarToSolar(c, solar)) << Show(c);
  }
  // Lunar 1900 does have a leap 8th month. Months 1 to 8 have 236 days, and 236 + 1 + 30 is day
  // number 267, which is 1900-09-24.
  EXPECT_EQ(LunarToSolar(DateInfo(1900, 8, 1, 0, 0, true)), DateInfo(1900, 9, 24));
}

TEST(LunarConversion, GregorianDatesOutsideTheConversionComeBackUnchanged) {
  const DateInfo cases[] = {
      {2020, 13, 1, 5, 6},    {2020, 0, 1, 5, 6},     {2020, 1, 0, 5, 6},      {2020, 1, 32, 5, 6},
      {2200, 1, 1, 5, 6},     {-850, 12, 31, 5, 6},   {INT_MIN, 1, 1, 5, 6},   {INT_MAX, 12, 31, 5, 6},
      {2000, INT_MAX, INT_MAX}, {2000, INT_MIN, INT_MIN},
  };
  for (const DateInfo& c : cases) {
    // The expected date is built without the leap flag, since only the date and the time of the
    // argument come back.
    EXPECT_EQ(SolarToLunar(c), DateInfo(c.year, c.month, c.day, c.hour, c.minute)) << Show(c);
    DateInfo untouched(1, 2, 3);
    EXPECT_FALSE(TrySolarToLunar(c, untouched)) << Show(c);
    EXPECT_EQ(untouched, DateInfo(1, 2, 3));
  }
  // The leap flag of a Gregorian argument never survives.
  EXPECT_FALSE(SolarToLunar(DateInfo(2200, 1, 1, 0, 0, true)).isRunYue);
}

// The Gregorian year decides the route, so dates of 1900 take the astronomical one even when they
// fall in lunar 1900. Where that conversion fails, the argument is expected back without its leap
// flag.
TEST(LunarConversion, GregorianYearsBeforeTheTableGoToTheAstronomicalConversion) {
  for (const DateInfo& solar : {DateInfo(1900, 12, 31, 3, 4), DateInfo(1900, 1, 31), DateInfo(1500, 6, 1), DateInfo(-849, 3, 1)}) {
    int y = 0, m = 0, d = 0;
    bool leap = false;
    DateInfo expected(solar.year, solar.month, solar.day, solar.hour, solar.minute);
    if (SolarToLunarByAstronomy(solar.year, solar.month, solar.day, y, m, d, leap)) {
      expected = DateInfo(y, m, d, solar.hour, solar.minute, leap);
    }
    EXPECT_EQ(SolarToLunar(solar), expected) << Show(solar);
  }
}

TEST(LunarConversion, LunarYearsBeforeTheTable) {
  // The first three as published; -849/6/3 as the astronomical months of -849 give it.
  const struct {
    DateInfo lunar, solar;
  } cases[] = {
      {{1899, 6, 10, 1, 2}, {1899, 7, 17, 1, 2}},
      {{1850, 5, 1}, {1850, 6, 10}},
      {{1000, 8, 15}, {1000, 9, 15}},
      {{-849, 6, 3}, {-849, 5, 10}},
      {{1499, 11, 1, 0, 0, true}, {-2, 0, 0}},  // no leap month, see LunarMonthsBefore1900Test
      {{-849, 1, 31}, {-849, 1, 31}},            // out of range: the argument comes back
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Show(LunarToSolar(c.lunar)), Show(c.solar)) << Show(c.lunar);
    DateInfo solar;
    // The way back is tried only for dates that were converted; the last two cases are refused.
    if (TryLunarToSolar(c.lunar, solar)) {
      EXPECT_EQ(Show(SolarToLunar(solar)), Show(c.lunar));
    }
  }
}

// A length of -1 stands for both a month outside the range and a leap month that the year lacks.
TEST(LunarConversion, LunarMonthLengths) {
  const struct {
    int year, month;
    bool leap;
    int days;
  } cases[] = {
      {2020, 4, true, 29}, {2020, 5, true, -1}, {2020, 4, false, 30}, {2017, 6, true, 30}, {2033, 8, false, 29},
      {2033, 9, false, 30}, {2033, 11, true, 29}, {2020, 0, false, -1}, {2020, 13, false, -1}, {2020, 13, true, -1},
      {INT_MIN, 1, false, -1}, {INT_MAX, 12, true, -1}, {2200, 12, false, -1}, {-850, 12, false, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(GetLunarMonthDays(c.year, c.month, c.leap), c.days) << c.year << "/" << c.month;
  EXPECT_EQ(GetLunarMonthDays(1900, 8, true), 29);
}

TEST(GregorianDays, DayNumbers) {
  // Day number 1 is 1900-01-01. The years 1900 to 1999 have 36500 + 24 days, as 1900 is no leap
  // year, so 2000-01-01 is 36525. Month 13 counts on from the end of December, and month 0 adds
  // nothing.
  const struct {
    DateInfo date;
    int number;
  } cases[] = {{{1900, 1, 1}, 1},      {{1900, 1, 31}, 31},    {{2000, 1, 1}, 36525}, {{2000, 3, 1}, 36585},
               {{2099, 12, 31}, 73049}, {{2199, 12, 31}, 109573}, {{1900, 13, 1}, 366}, {{1900, 0, 1}, 1}};
  for (const auto& c : cases) EXPECT_EQ(GetDayNumber(c.date), c.number) << Show(c.date);
  (void)GetDayNumber(DateInfo(INT_MAX, INT_MAX, INT_MAX));
  (void)GetDayNumber(DateInfo(INT_MIN, INT_MIN, INT_MIN));
}

TEST(GregorianDays, MonthLengthsAndLeapYears) {
  // The month argument counts from 0, so 1 is February. Indexes outside 0 to 11 give 0 days.
  EXPECT_EQ(GetMonthDays(1, 2000), 29);
  EXPECT_EQ(GetMonthDays(1, 1900), 28);
  EXPECT_EQ(GetMonthDays(1, 2004), 29);
  EXPECT_EQ(GetMonthDays(0, 2001), 31);
  EXPECT_EQ(GetMonthDays(10, 2001), 30);
  EXPECT_EQ(GetMonthDays(12, 2001), 0);
  EXPECT_EQ(GetMonthDays(-1, 2001), 0);
  EXPECT_EQ(GetMonthDays(INT_MIN, 2001), 0);
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_TRUE(IsLeapYear(1600));
  EXPECT_FALSE(IsLeapYear(1500));  // the Gregorian rule, also before 1582
  EXPECT_FALSE(IsLeapYear(2100));
}

TEST(GregorianDays, NextAndPreviousDay) {
  // The ten days after 1582-10-04 do not exist for stepping in either direction, although 1500
  // already follows the Gregorian leap rule. Year 0 is an ordinary year here, between -1 and 1.
  const struct {
    DateInfo day, next;
  } cases[] = {
      {{1582, 10, 4}, {1582, 10, 15}}, {{2099, 12, 31}, {2100, 1, 1}}, {{2100, 2, 28}, {2100, 3, 1}},
      {{2000, 2, 28}, {2000, 2, 29}},  {{2000, 2, 29}, {2000, 3, 1}},  {{2001, 4, 30}, {2001, 5, 1}},
      {{2001, 1, 31}, {2001, 2, 1}},   {{1500, 2, 28}, {1500, 3, 1}},  {{-1, 12, 31}, {0, 1, 1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetNextDay(c.day), c.next) << Show(c.day);
    EXPECT_EQ(GetPrevDay(c.next), c.day) << Show(c.next);
  }
  // A neighbouring day comes back without the time and the leap flag of the argument.
  EXPECT_EQ(GetNextDay(DateInfo(2020, 5, 5, 10, 30, true)), DateInfo(2020, 5, 6));
  EXPECT_EQ(GetPrevDay(DateInfo(2020, 5, 5, 10, 30, true)), DateInfo(2020, 5, 4));
  // A day past the end of its month rolls over instead of counting on.
  EXPECT_EQ(GetNextDay(DateInfo(2001, 2, 30)), DateInfo(2001, 3, 1));
}

}  // namespace
