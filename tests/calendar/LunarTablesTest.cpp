/*
 * Checks the packed lunar year table and the arrays that must agree with it: the running day
 * totals and the string of leap month digits. An entry holds the leap month in its low four bits,
 * the lengths of months 12 to 1 in bits 4 to 15 and the length of the leap month in bit 16.
 */
#include <gtest/gtest.h>

#include "calendar/LunarTables.h"

namespace {

TEST(LunarTables, TellingEntriesOfThePublishedCalendar) {
  // In 0x15176 for 2017 the low digit 6 names the leap month and the set bit 16 gives it 30 days.
  const struct {
    int year;
    std::uint32_t entry;
  } cases[] = {
      {1900, 0x4BD8}, {1901, 0x4AE0}, {2012, 0xBAA4}, {2017, 0x15176}, {2020, 0x7954},
      // The 9th month of 2033 begins on 2033-09-23, the day of its new moon, so the 8th month has
      // 29 days and the 9th 30 (the leap 11th month is unchanged).
      {2033, 0x4AFB}, {2199, 0x15556},
  };
  for (const auto& c : cases) EXPECT_EQ(LunarYearTable[c.year - 1900], c.entry) << c.year;
}

TEST(LunarTables, EntriesAreWellFormed) {
  int leapMonths = 0;
  for (int year = 1900; year <= 2199; ++year) {
    const std::uint32_t entry = LunarYearTable[year - 1900];
    const int leap = static_cast<int>(entry & 0xF);
    EXPECT_EQ(entry >> 17, 0u) << year;
    EXPECT_LE(leap, 11) << year;  // no leap 12th month in these years
    if (leap == 0) {
      EXPECT_EQ(entry & 0x10000, 0u) << year;
    }
    if (year >= 1901 && leap != 0) ++leapMonths;
    // The offsets are running totals, so a year's length is the difference from the one before:
    // 738 - 384 = 354 for 1901. Twelve months give 353 to 355 days, thirteen 383 to 385.
    const int length = LunarYearDayOffsets[year - 1900] - (year > 1900 ? LunarYearDayOffsets[year - 1901] : 0);
    EXPECT_TRUE(leap ? (length >= 383 && length <= 385) : (length >= 353 && length <= 355)) << year << ": " << length;
  }
  EXPECT_EQ(leapMonths, 110);
}

TEST(LunarTables, DayOffsets) {
  EXPECT_EQ(LunarYearDayOffsets[0], 384);
  EXPECT_EQ(LunarYearDayOffsets[1], 738);
  EXPECT_EQ(LunarYearDayOffsets[2], 1093);
  EXPECT_EQ(SolarYearDayOffsets[0], 365);
  EXPECT_EQ(SolarYearDayOffsets[1], 730);
  EXPECT_EQ(SolarYearDayOffsets[2], 1095);
  EXPECT_EQ(SolarYearDayOffsets[199], 73049);
  EXPECT_EQ(SolarYearDayOffsets[299], 109573);
  // Lunar 1900-01-01 is day number 31; lunar 2199 ends in Gregorian 2200, after day 109573.
  EXPECT_GT(LunarYearDayOffsets[299] + 30, SolarYearDayOffsets[299]);
}

TEST(LunarTables, LeapMonthDigitsRepeatTheTableFrom1900) {
  // Counting to the first zero byte shows that the string has one character for each year and ends
  // right after the last.
  EXPECT_EQ(std::string_view(LeapMonthDigits.data()).size(), static_cast<size_t>(kLeapMonthDigitsCount));
  for (int year = 1900; year <= 2199; ++year) {
    const char c = LeapMonthDigits[year - kLeapMonthDigitsFirstYear];
    EXPECT_EQ(LeapMonthFromDigit(c), static_cast<int>(LunarYearTable[year - 1900] & 0xF)) << year;
    EXPECT_EQ(GetLeapMonthDigitOfYear(year), static_cast<int>(LunarYearTable[year - 1900] & 0xF)) << year;
  }
  EXPECT_EQ(GetLeapMonthDigitOfYear(2033), 11);
  EXPECT_EQ(GetLeapMonthDigitOfYear(2020), 4);
  EXPECT_EQ(GetLeapMonthDigitOfYear(2021), 0);
}

TEST(LunarTables, LeapMonthDigitCharacters) {
  // Months 10 to 12 are the lower-case letters a to c; other characters give -1, which keeps them
  // apart from 0 for no leap month.
  const struct {
    char c;
    int month;
  } cases[] = {{'0', 0}, {'1', 1}, {'9', 9}, {'a', 10}, {'b', 11}, {'c', 12},
               {'d', -1}, {'A', -1}, {'?', -1}, {' ', -1}, {'\0', -1}};
  for (const auto& c : cases) EXPECT_EQ(LeapMonthFromDigit(c.c), c.month) << c.c;
  EXPECT_EQ(GetLeapMonthDigitOfYear(-850), -1);
  EXPECT_EQ(GetLeapMonthDigitOfYear(2200), -1);
}

}  // namespace
