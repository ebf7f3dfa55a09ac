#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "calendar/AncientLunar.h"
#include "calendar/JulGregCalendar.h"
#include "calendar/LeapMonthCounts.h"
#include "calendar/LunarCalendar.h"
#include "calendar/LunarTables.h"

namespace {

struct MonthStart {
  int year, month, day, lunarYear, lunarMonth, days;
};

// The published lunar months that begin in 1700..1900.
constexpr MonthStart kPublishedMonths[] = {
#include "calendar/HistoricalMonthStarts.inc"
};

DateInfo Lunar(const DateInfo& solar) {
  DateInfo lunar = SolarToLunar(solar);
  lunar.hour = lunar.minute = 0;
  return lunar;
}

std::string Text(const DateInfo& d) {
  return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day) + (d.isRunYue ? " leap" : "");
}

TEST(LeapMonthDigits, OpenAsStatedAndHoldOnlyLeapCharacters) {
  const std::string_view digits(LeapMonthDigits.data(), kLeapMonthDigitsCount);
  EXPECT_EQ(digits.substr(0, 10), "0c00800500");
  EXPECT_EQ(digits[0 - kLeapMonthDigitsFirstYear], '0');  // year 0 has no dates
  for (char c : digits) EXPECT_NE(LeapMonthFromDigit(c), -1) << c;
}

TEST(LeapMonthDigits, AgreeWithThePublishedLeapMonthsFrom1700) {
  int leapMonths = 0;
  for (const MonthStart& m : kPublishedMonths) {
    if (m.lunarMonth > 0 || m.lunarYear > 1899) continue;
    ++leapMonths;
    EXPECT_EQ(GetLeapMonthOfYear(m.lunarYear), -m.lunarMonth) << m.lunarYear;
  }
  int leapYears = 0;
  for (int y = 1700; y <= 1899; ++y) leapYears += GetLeapMonthOfYear(y) != 0;
  EXPECT_EQ(leapYears, leapMonths);
  EXPECT_GT(leapMonths, 70);
}

TEST(LeapMonthCounts, RunningCountOfLeapYears) {
  struct Case {
    int year, count;
  } cases[] = {{-849, 0}, {-848, 1}, {-847, 1}, {-846, 1}, {-845, 2}, {1900, 1011}, {2199, 1121}};
  for (const Case& c : cases) EXPECT_EQ(GetLeapMonthCount(c.year), c.count) << c.year;
  EXPECT_EQ(GetLeapMonthCount(1499), GetLeapMonthCount(1500) + 1);  // 1500 has no leap month
  EXPECT_EQ(GetLeapMonthCount(0), GetLeapMonthCount(-1));
  EXPECT_EQ(GetLeapMonthCount(1), GetLeapMonthCount(-1) + (GetLeapMonthDigitOfYear(1) != 0));
  EXPECT_EQ(LeapMonthCounts.front(), 0);
  EXPECT_EQ(LeapMonthCounts.back(), 1121);
  EXPECT_EQ(GetLeapMonthCount(-850), 0);
  EXPECT_EQ(GetLeapMonthCount(2200), 0);
}

TEST(AncientLunar, ExamplesOf1900TakeTheAstronomicalPath) {
  struct Case {
    DateInfo solar, lunar;
  } cases[] = {
      {{1900, 1, 31}, {1900, 1, 1}},
      {{1900, 1, 30}, {1899, 12, 30}},
      {{1900, 12, 31}, {1900, 11, 10}},
      {{1900, 9, 24}, {1900, 8, 1, 0, 0, true}},  // the leap 8th month of 1900
  };
  for (const Case& c : cases) EXPECT_EQ(Text(Lunar(c.solar)), Text(c.lunar)) << Text(c.solar);
}

TEST(AncientLunar, DeclinesYearsOutsideItsRange) {
  struct Case {
    int year;
    bool accepted;
  } cases[] = {{-850, false}, {-849, true}, {0, false}, {2199, true}, {2200, false}};
  for (const Case& c : cases) {
    int y = 12345, m = 0, d = 0;
    bool leap = false;
    EXPECT_EQ(SolarToLunarByAstronomy(c.year, 6, 1, y, m, d, leap), c.accepted) << c.year;
    if (!c.accepted) {
      EXPECT_EQ(y, c.year);
    }
  }
  EXPECT_EQ(Text(Lunar(DateInfo(-850, 6, 1))), "-850-6-1");
}

TEST(AncientLunar, MeanAngleKeepsOnlyTheFractionOfTurns) {
  const double twoPi = 2 * 3.1415926535;
  EXPECT_DOUBLE_EQ(GetMeanAngle(0, 0, 0, 0.75933, 0.0002172, 1.55e-7), 0.75933);
  EXPECT_NEAR(GetMeanAngle(10, 0, 0.25, 0, 0, 0), twoPi * 0.5, 1e-12);
  EXPECT_NEAR(GetMeanAngle(1, 2, 0, 1, 0.5, 0.25), 1 - 0.5 * 4 - 0.25 * 8, 1e-12);
}

TEST(AncientLunar, PhaseOfTheDay) {
  int kind = -1;
  double fraction = 0;
  EXPECT_EQ(GetLunarDayByAstronomy(1900, 1, 31, kind, fraction), 1);
  EXPECT_EQ(kind, 1);
  EXPECT_GE(fraction, 0);
  EXPECT_LT(fraction, 1);
  EXPECT_EQ(GetLunarDayByAstronomy(1900, 2, 3, kind, fraction), 4);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(fraction, -1);
  // The full moon after the new moon of 1900-01-31 fell on February 14 or 15.
  int fullMoonDays = 0;
  for (int d = 13; d <= 16; ++d) {
    GetLunarDayByAstronomy(1900, 2, d, kind, fraction);
    fullMoonDays += kind == 2;
  }
  EXPECT_EQ(fullMoonDays, 1);
}

// Over the years of the table the mean moon is a day off in five lunar months; every day that differs
// lies in the months known to be at risk (seven months and the months before the leap month of 2033).
TEST(AncientLunar, AgreesWithTheYearTableExceptKnownMonths) {
  struct Range {
    DateInfo from, to;
  } known[] = {
      {{1914, 11, 17}, {1914, 12, 16}}, {{1916, 2, 3}, {1916, 3, 3}},   {{1920, 11, 10}, {1920, 12, 9}},
      {{1924, 3, 5}, {1924, 4, 3}},     {{1933, 7, 22}, {1933, 8, 20}}, {{1956, 12, 2}, {1956, 12, 31}},
      {{2018, 11, 7}, {2018, 12, 6}},   {{2033, 9, 23}, {2033, 12, 21}},
  };
  auto inKnown = [&](const DateInfo& d) {
    const int n = GetDayNumber(d);
    for (const Range& r : known)
      if (n >= GetDayNumber(r.from) && n <= GetDayNumber(r.to)) return true;
    return false;
  };
  int differing = 0;
  for (DateInfo d(1901, 1, 1); d.year <= 2050; d = GetNextDay(d)) {
    int y = 0, m = 0, day = 0;
    bool leap = false;
    ASSERT_TRUE(SolarToLunarByAstronomy(d.year, d.month, d.day, y, m, day, leap));
    const DateInfo table = Lunar(d);
    const bool same = y == table.year && m == table.month && day == table.day && leap == table.isRunYue;
    if (!same) {
      ++differing;
      EXPECT_TRUE(inKnown(d)) << Text(d) << " gives " << Text(DateInfo(y, m, day, 0, 0, leap)) << ", table "
                              << Text(table);
    }
  }
  EXPECT_EQ(differing, 150);
}

// Every day of 1700..1900 against the published calendar. The mean new moon may put the first day
// of a month one day early or late; apart from such a shifted month boundary, every lunar date is
// the published one.
TEST(AncientLunar, AgreesWithThePublishedCalendarFrom1700To1900) {
  std::map<int, int> days, oneDayOff;
  std::vector<std::string> wrong;
  DateInfo reference;  // the published lunar date of the day before
  DateInfo solar(kPublishedMonths[0].year, kPublishedMonths[0].month, kPublishedMonths[0].day);
  size_t next = 0;
  for (; solar.year <= 1900; solar = GetNextDay(solar)) {
    DateInfo published;
    const MonthStart* m = next < std::size(kPublishedMonths) ? &kPublishedMonths[next] : nullptr;
    if (m != nullptr && solar.year == m->year && solar.month == m->month && solar.day == m->day) {
      published = DateInfo(m->lunarYear, std::abs(m->lunarMonth), 1, 0, 0, m->lunarMonth < 0);
      ++next;
    } else {
      published = reference;
      ++published.day;
    }
    const DateInfo got = Lunar(solar);
    const int century = solar.year / 100 * 100;
    ++days[century];
    if (!(got == published)) {
      // A boundary one day off: the day is still the last day of the month before, or already the
      // first day of the next month, while the published month begins a day earlier or later.
      const bool stillPrevious = got.day == reference.day + 1 && got.month == reference.month &&
                                 got.isRunYue == reference.isRunYue && published.day == 1;
      const bool alreadyNext = got.day == 1 && published.day >= 29;
      const bool shiftedDay = got.year == published.year && got.month == published.month &&
                              got.isRunYue == published.isRunYue && std::abs(got.day - published.day) == 1;
      if (stillPrevious || alreadyNext || shiftedDay) {
        ++oneDayOff[century];
      } else {
        wrong.push_back(Text(solar) + " gives " + Text(got) + ", published " + Text(published));
      }
    }
    reference = published;
  }
  EXPECT_EQ(next, std::size(kPublishedMonths));
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " days, first " << (wrong.empty() ? "" : wrong.front());
  for (const auto& [century, total] : days) {
    const int off = oneDayOff[century];
    std::cout << "[ agreement ] " << century << "s: " << total - off << " of " << total
              << " days as published, " << off << " a day off at a month boundary\n";
    // A month boundary one day off happens in a few percent of the months.
    EXPECT_LT(off * 20, total) << century;
  }
}

}  // namespace
