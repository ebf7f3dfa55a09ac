/*
 * Checks the times of the 24 solar terms, which come from stored moments for 2012 to 2016 and from
 * a formula for other years. The tests pin both sources, hold them against each other, and check
 * the refusal of bad terms, the order of the terms and the table of term dates. Terms are numbered
 * in three ways: the time functions count from 0 in early January, GetSolarTermDay counts from 1,
 * and the names and the date table begin with 立春.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "calendar/SolarTermTables.h"
#include "calendar/SolarTerms.h"

namespace {

// The default of -7 is no valid value for any field, so a Moment still equal to Moment{} shows
// that a refused call wrote nothing.
struct Moment {
  int month = -7, day = -7, hour = -7, minute = -7;
  bool operator==(const Moment&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Moment& m) {
  return os << m.month << "-" << m.day << " " << m.hour << ":" << m.minute;
}

bool TermTime(int year, int term, Moment& m) { return GetSolarTermTime(year, term, m.month, m.day, m.hour, m.minute); }

std::string Text(const SolarTermDateText& t) { return std::string(t.data()); }

TEST(SolarTerms, MomentsFromTheStoredTableAndFromTheFormula) {
  // The seconds of a stored moment are dropped: 6:43:54 for term 0 of 2012 is expected as 6:43.
  const struct {
    int year, term;
    Moment expected;
  } cases[] = {
      {2012, 0, {1, 6, 6, 43}},    {2012, 2, {2, 4, 18, 22}},   {2016, 23, {12, 21, 18, 44}},
      {2016, 12, {7, 7, 0, 3}},    // stored moment; the formula gives July 6
      {2011, 23, {12, 22, 13, 33}}, {2017, 0, {1, 5, 11, 55}},  {2000, 2, {2, 4, 20, 35}},
      {2000, 23, {12, 21, 21, 29}}, {1900, 2, {2, 4, 14, 3}},
  };
  for (const auto& c : cases) {
    Moment m;
    ASSERT_TRUE(TermTime(c.year, c.term, m)) << c.year << "/" << c.term;
    EXPECT_EQ(m, c.expected) << c.year << "/" << c.term;
  }
}

TEST(SolarTerms, TermOutsideTheYearIsRefusedAndLeavesTheOutputs) {
  for (int term : {24, 25, -1, INT_MIN, INT_MAX}) {
    // One year that uses the formula and two with stored moments, so that a bad term is refused on
    // both routes.
    for (int year : {2000, 2012, 2016}) {
      Moment m;
      EXPECT_FALSE(TermTime(year, term, m)) << year << "/" << term;
      EXPECT_EQ(m, Moment{}) << year << "/" << term;
    }
  }
}

// Either answer is accepted for such years: a refusal that leaves the outputs alone, or a month
// and day within their ranges.
TEST(SolarTerms, YearsFarOutsideAnyCalendarNeverGiveADayOutsideTheYear) {
  for (int year : {INT_MIN, -1000000, 1000000, INT_MAX}) {
    for (int term = 0; term < 24; ++term) {
      Moment m;
      if (TermTime(year, term, m)) {
        EXPECT_TRUE(m.month >= 1 && m.month <= 12 && m.day >= 1 && m.day <= 31) << year << "/" << term;
      } else {
        EXPECT_EQ(m, Moment{});
      }
    }
  }
}

TEST(SolarTerms, FormulaMomentsAreProperTimesInOrder) {
  // Every formula moment of 1800..2099 is a real time of day, and the terms follow each other
  // 14 to 17 days apart.
  for (int year = 1800; year <= 2099; ++year) {
    int previousDay = -100;
    for (int term = 0; term < 24; ++term) {
      Moment m;
      ASSERT_TRUE(GetSolarTermTimeByFormula(year, term, m.month, m.day, m.hour, m.minute));
      ASSERT_TRUE(m.hour >= 0 && m.hour <= 23 && m.minute >= 0 && m.minute <= 59) << year << "/" << term << " " << m;
      // GetSolarTermDay takes the term one higher and gives the day of the year with the time as
      // its fraction; the cast keeps the whole day.
      const int dayOfYear = static_cast<int>(GetSolarTermDay(year, term + 1));
      if (term > 0) {
        EXPECT_GE(dayOfYear - previousDay, 14);
        EXPECT_LE(dayOfYear - previousDay, 17);
      }
      previousDay = dayOfYear;
    }
  }
}

TEST(SolarTerms, MinuteRoundingUpToTheHourStaysInTheHour) {
  // 立春 1815 lies in the last half minute of its hour.
  Moment m;
  ASSERT_TRUE(TermTime(1815, 2, m));
  // The fraction of the day times 24 gives the hours, and the fraction of those times 60 the
  // minutes. From 59.5 on, rounding would give minute 60, so 59 is expected and the hour stays.
  const double c = GetSolarTermDay(1815, 3);
  const double f = (c - static_cast<int>(c)) * 24;
  ASSERT_GE((f - static_cast<int>(f)) * 60, 59.5);
  EXPECT_EQ(m.hour, static_cast<int>(f));
  EXPECT_EQ(m.minute, 59);
}

TEST(SolarTerms, StoredMomentsAreWellFormedAndCloseToTheFormula) {
  for (int year = 2012; year <= 2016; ++year) {
    for (int term = 0; term < 24; ++term) {
      // The moments lie in one row, 24 to a year: term 23 of 2016 is at 4 * 24 + 23 = 119.
      const char* text = SolarTermMoments[(year - 2012) * 24 + term];
      int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
      char rest = 0;
      // The final %c catches anything after the seconds; a count of 6 means that the text ended
      // there.
      ASSERT_EQ(std::sscanf(text, "%d-%d-%d$%d:%d:%d%c", &y, &mo, &d, &h, &mi, &s, &rest), 6) << text;
      EXPECT_EQ(y, year) << text;
      EXPECT_TRUE(h < 24 && mi < 60 && s < 60) << text;
      // Written back without zero padding, the numbers give the text itself.
      char again[40];
      std::snprintf(again, sizeof again, "%d-%d-%d$%d:%d:%d", y, mo, d, h, mi, s);
      EXPECT_STREQ(again, text);
      Moment formula;
      ASSERT_TRUE(GetSolarTermTimeByFormula(year, term, formula.month, formula.day, formula.hour, formula.minute));
      // Counting 32 days to a month keeps differences within one month exact in minutes. Term 12
      // of 2016 is stored as July 7 0:03 while the formula gives July 6, so the formula time must
      // be 23:33 or later.
      const int stored = ((mo * 32 + d) * 24 + h) * 60 + mi;
      const int computed = ((formula.month * 32 + formula.day) * 24 + formula.hour) * 60 + formula.minute;
      EXPECT_LE(std::abs(stored - computed), 30) << text;
    }
  }
  EXPECT_STREQ(SolarTermMoments[0], "2012-1-6$6:43:54");
  EXPECT_STREQ(SolarTermMoments[2], "2012-2-4$18:22:22");
  EXPECT_STREQ(SolarTermMoments[119], "2016-12-21$18:44:6");
}

TEST(SolarTerms, DateTableRowsFollowTheFormula) {
  // Row 0 is 1900 and column 0 is 立春, term 2 of the time functions. Terms 0 and 1 are in columns
  // 22 and 23, and still carry the January dates of the row's own year.
  const auto& table = SolarTermDates();
  EXPECT_EQ(Text(table[0][0]), "19000204");
  EXPECT_EQ(Text(table[0][22]), "19000106");
  EXPECT_EQ(Text(table[0][23]), "19000120");
  EXPECT_EQ(Text(table[199][22]), "20990105");
  EXPECT_EQ(Text(table[199][23]), "20990120");
  EXPECT_EQ(Text(table[116][10]), "20160706");  // 小暑 2016 by the formula, not the stored moment
  // Repeated calls must return the same table object, not a new one.
  EXPECT_EQ(&SolarTermDates(), &table);
  EXPECT_STREQ(SolarTermNames[0], "立春");
  EXPECT_STREQ(SolarTermNames[10], "小暑");
  EXPECT_STREQ(SolarTermNames[23], "大寒");
}

TEST(SolarTerms, ValidDateTimesWithinTheYears1800To2099) {
  const struct {
    DateInfo date;
    bool valid;
  } cases[] = {
      {{2000, 2, 29, 12, 0}, true},  {{1800, 1, 1, 0, 0}, true},   {{2099, 12, 31, 23, 59}, true},
      {{1900, 2, 29, 12, 0}, false}, {{1799, 12, 31, 0, 0}, false}, {{2100, 1, 1, 0, 0}, false},
      {{2000, 1, 1, 24, 0}, false},  {{2000, 1, 1, 0, 60}, false},  {{2000, 1, 1, -1, 0}, false},
      {{2000, 1, 1, 0, -1}, false},  {{2000, 13, 1, 0, 0}, false},  {{2000, 0, 1, 0, 0}, false},
      {{2000, 4, 31, 0, 0}, false},  {{2000, 1, 0, 0, 0}, false},   {{2001, 2, 29, 0, 0}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsValidSolarDateTime(c.date), c.valid)
        << c.date.year << "-" << c.date.month << "-" << c.date.day << " " << c.date.hour << ":" << c.date.minute;
  }
}

}  // namespace
