/*
 * Checks the search that finds a lunar date by trying Gregorian days through a converter passed in
 * as a function. With the table conversion as converter it must agree with the direct functions;
 * with converters that fail or mislead it must give up and leave the output as it was.
 */
#include <gtest/gtest.h>

#include "calendar/LunarCalendar.h"
#include "calendar/LunarStepping.h"
#include "calendar/LunarTables.h"

namespace {

// The search over Gregorian days, driven by the table conversion, must find what the table gives.
TEST(LunarStepping, FindsTheTableDatesOfEveryMonth) {
  // Stops at 2198 because lunar 2199 runs on into 2200, where TrySolarToLunar refuses.
  for (int year = 1901; year <= 2198; ++year) {
    const int leap = GetLeapMonthOfYear(year);
    for (int month = 1; month <= 12; ++month) {
      for (bool isLeap : {false, true}) {
        if (isLeap && month != leap) continue;
        // Day 30 is asked of 29-day months too; the search must then find the day after the 29th,
        // as LunarToSolar does.
        for (int day : {1, 15, 29, 30}) {
          const DateInfo lunar(year, month, day, 0, 0, isLeap);
          DateInfo solar;
          ASSERT_EQ(LunarToSolarByStepping(lunar, &TrySolarToLunar, solar), LunarSearch::kFound)
              << year << "/" << month << "/" << day << (isLeap ? " leap" : "");
          ASSERT_EQ(solar, LunarToSolar(lunar)) << year << "/" << month << "/" << day << (isLeap ? " leap" : "");
        }
        ASSERT_EQ(GetLunarMonthDaysByStepping(year, month, isLeap, &TrySolarToLunar), GetLunarMonthDays(year, month, isLeap))
            << year << "/" << month << (isLeap ? " leap" : "");
      }
    }
  }
}

TEST(LunarStepping, MissingLeapMonthIsReported) {
  // The odd date is a marker that shows whether a failed search wrote to its output.
  DateInfo solar(7, 7, 7);
  EXPECT_EQ(LunarToSolarByStepping(DateInfo(2015, 5, 1, 0, 0, true), &TrySolarToLunar, solar), LunarSearch::kNoLeapMonth);
  EXPECT_EQ(solar, DateInfo(7, 7, 7));
  EXPECT_EQ(GetLunarMonthDaysByStepping(2015, 5, true, &TrySolarToLunar), -1);
}

bool NeverConverts(const DateInfo&, DateInfo&) { return false; }

// A converter that never shows the first day of a month.
bool AlwaysTheFifteenth(const DateInfo& solar, DateInfo& lunar) {
  lunar = DateInfo(solar.year, solar.month, 15);
  return true;
}

// Converts only the days of 2020, as a converter whose range ends inside the search would.
bool Only2020(const DateInfo& solar, DateInfo& lunar) { return solar.year == 2020 && TrySolarToLunar(solar, lunar); }

TEST(LunarStepping, GivesUpInsteadOfSearchingOn) {
  const struct {
    SolarToLunarFunction convert;
    DateInfo lunar;
    // True where the month exists and only the day is out of range; the month then has a length,
    // so the -1 check is skipped.
    bool monthFound;
  } cases[] = {
      {&NeverConverts, {2020, 5, 1}, false},
      {&AlwaysTheFifteenth, {2020, 5, 1}, false},
      {&AlwaysTheFifteenth, {2020, 4, 3, 0, 0, true}, false},
      {&Only2020, {2020, 12, 1}, false},  // lunar 2020-12 begins in January 2021
      {&TrySolarToLunar, {2020, 13, 1}, false},
      {&TrySolarToLunar, {2020, 1, 31}, true},
      {&TrySolarToLunar, {2020, 1, 0}, true},
  };
  for (const auto& c : cases) {
    DateInfo solar(7, 7, 7);
    EXPECT_EQ(LunarToSolarByStepping(c.lunar, c.convert, solar), LunarSearch::kNotFound) << c.lunar.month;
    EXPECT_EQ(solar, DateInfo(7, 7, 7));
    if (!c.monthFound) {
      EXPECT_EQ(GetLunarMonthDaysByStepping(c.lunar.year, c.lunar.month, c.lunar.isRunYue, c.convert), -1);
    }
  }
}

}  // namespace
