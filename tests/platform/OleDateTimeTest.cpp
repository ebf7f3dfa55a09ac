/*
 * Checks a date class that stores a date as a double counting days from 1899-12-30, with the time
 * of day as the fraction. Most care goes to values before that day, where the fraction still
 * counts forward from midnight, so the stored numbers do not run in time order. Impossible or
 * out-of-range dates must turn invalid, and that state must carry over into arithmetic and field
 * getters.
 */
#include "platform/base/OleDateTime.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(OleDateTime, EncodesAsOleAutomationDates) {
  struct Case {
    int y, mo, d, h, mi, s;
    double value;
  } cases[] = {
      {1899, 12, 30, 0, 0, 0, 0.0},   {1899, 12, 31, 12, 0, 0, 1.5},   {1900, 1, 1, 0, 0, 0, 2.0},
      {2000, 1, 1, 0, 0, 0, 36526.0}, {1899, 12, 29, 6, 0, 0, -1.25},  {1899, 12, 28, 18, 0, 0, -2.75},
      {100, 1, 1, 0, 0, 0, -657434.0},
  };
  // For 1899-12-29 06:00 the day is -1 and the quarter day is added to its size, not its value:
  // -1.25. Reading it back must give hour 6, not 18.
  for (const auto& c : cases) {
    const COleDateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
    ASSERT_EQ(t.GetStatus(), COleDateTime::valid);
    EXPECT_DOUBLE_EQ(t.m_dt, c.value) << c.y << "-" << c.mo << "-" << c.d;
    EXPECT_EQ(t.GetYear(), c.y);
    EXPECT_EQ(t.GetMonth(), c.mo);
    EXPECT_EQ(t.GetDay(), c.d);
    EXPECT_EQ(t.GetHour(), c.h);
  }
}

TEST(OleDateTime, DifferencesAreContinuousAcrossTheEpoch) {
  // From 1899-12-29 18:00 to 1900-01-01 06:00 is 2.5 days, though the encoded values differ by 3.25.
  const COleDateTime before(1899, 12, 29, 18, 0, 0);
  const COleDateTime after(1900, 1, 1, 6, 0, 0);
  // before is stored as -1.75 but lies only 0.25 days ahead of the epoch, and after is 2.25, so
  // the distance is 0.25 + 2.25 = 2.5.
  EXPECT_DOUBLE_EQ((after - before).GetTotalDays(), 2.5);
  EXPECT_DOUBLE_EQ((before - after).GetTotalDays(), -2.5);
  const COleDateTime back = after - COleDateTimeSpan(2.5);
  EXPECT_EQ(back, before);
  EXPECT_EQ(back.GetDay(), 29);
  EXPECT_EQ(back.GetHour(), 18);
  EXPECT_LT(before, after);
}

TEST(OleDateTime, FieldsAndWeekdays) {
  const COleDateTime t(2024, 3, 1, 23, 59, 59);
  EXPECT_EQ(t.GetDayOfWeek(), 6);  // a Friday
  // 31 days of January, 29 of February in a leap year, and 1.
  EXPECT_EQ(t.GetDayOfYear(), 61);
  EXPECT_EQ(t.GetMinute(), 59);
  EXPECT_EQ(t.GetSecond(), 59);
  EXPECT_EQ(COleDateTime(1899, 12, 30, 0, 0, 0).GetDayOfWeek(), 7);
  // Sunday is 1 and Saturday 7. This day is stored as -6, where a plain remainder by 7 would come
  // out negative.
  EXPECT_EQ(COleDateTime(1899, 12, 24, 0, 0, 0).GetDayOfWeek(), 1);
  // Seconds round to the nearest: 23:59:59.6 reads as the next midnight.
  const COleDateTime late(t.m_dt + 0.6 / 86400);
  EXPECT_EQ(late.GetDay(), 2);
  EXPECT_EQ(late.GetHour(), 0);
}

TEST(OleDateTime, ImpossibleDatesAreInvalid) {
  // 1900 is no leap year, being divisible by 100 but not by 400; 2000, tested below, is one.
  const int bad[][6] = {{2023, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0}, {2024, 4, 31, 0, 0, 0},
                        {99, 1, 1, 0, 0, 0},    {10000, 1, 1, 0, 0, 0}, {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0}};
  for (const auto& b : bad) {
    COleDateTime t;
    EXPECT_EQ(t.SetDateTime(b[0], b[1], b[2], b[3], b[4], b[5]), 1);
    EXPECT_EQ(t.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(t.GetYear(), -1);
    EXPECT_EQ((t - COleDateTime()).GetStatus(), COleDateTimeSpan::invalid);
  }
  EXPECT_EQ(COleDateTime(2000, 2, 29, 0, 0, 0).GetStatus(), COleDateTime::valid);
}

// A value outside the years 100 to 9999 (or no number at all) holds no date: it is invalid, and so
// is a sum that leaves the range.
TEST(OleDateTime, ValuesOutsideTheYearRangeAreInvalid) {
  const double first = COleDateTime(100, 1, 1, 0, 0, 0).m_dt;
  const double last = COleDateTime(9999, 12, 31, 23, 59, 59).m_dt;
  EXPECT_EQ(COleDateTime(first).GetYear(), 100);
  EXPECT_EQ(COleDateTime(last).GetYear(), 9999);
  // The value is smaller than first yet later on the same day, so the lower bound cannot be a
  // plain comparison with first.
  EXPECT_EQ(COleDateTime(first - 0.75).GetStatus(), COleDateTime::valid);  // 100-01-01 18:00
  const double bad[] = {first - 1, last + 1, 3e6, -1e300, 1e300, std::nan(""), HUGE_VAL, -HUGE_VAL};
  for (const double value : bad) {
    SCOPED_TRACE(value);
    const COleDateTime t(value);
    EXPECT_EQ(t.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(t.GetYear(), -1);
    EXPECT_EQ(t.GetDayOfWeek(), -1);
  }
  EXPECT_EQ((COleDateTime(last) + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
  EXPECT_EQ((COleDateTime(first) - COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
  EXPECT_EQ((COleDateTime(last) - COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::valid);
}

}  // namespace
