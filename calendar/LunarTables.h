#pragma once
// Constant tables of the Gregorian-lunar conversion, all computed or checked at compile time.
#include <array>
#include <cstdint>
#include <string_view>

#include "calendar/AncientLeapMonthDigits.h"
#include "calendar/LeapYear.h"
#include "calendar/LunarYearTableData.h"

// Gregorian month lengths, January first; the second copy has a leading 0 so that a month number
// 1..12 indexes it.
inline constexpr std::array<std::int32_t, 12> MonthDaysTable{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
inline constexpr std::array<std::int32_t, 13> MonthDaysTableFromOne{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// First and last lunar year of LunarYearTable.
inline constexpr int kLunarTableFirstYear = 1900;
inline constexpr int kLunarTableLastYear = 2199;

// One packed entry per lunar year 1900..2199 (index year - 1900): bit 16 the leap month's length
// (1 = 30 days), bits 15..4 months 1..12 (month m in bit 16 - m, 1 = 30 days), bits 3..0 the leap
// month (0 = none). The values are the published calendar, generated into LunarYearTableData.h.
// (LunarYearTable itself is defined there.)

namespace lunar_tables_detail {

constexpr int LunarYearLength(std::uint32_t entry) {
  int days = 348;
  for (std::uint32_t bit = 0x8000; bit > 0x8; bit >>= 1) days += (entry & bit) ? 1 : 0;
  if (entry & 0xF) days += (entry & 0x10000) ? 30 : 29;
  return days;
}

constexpr std::array<std::int32_t, 300> MakeLunarYearDayOffsets() {
  std::array<std::int32_t, 300> offsets{};
  std::int32_t total = 0;
  for (int i = 0; i < 300; ++i) offsets[i] = total += LunarYearLength(LunarYearTable[i]);
  return offsets;
}

constexpr std::array<std::int32_t, 300> MakeSolarYearDayOffsets() {
  std::array<std::int32_t, 300> offsets{};
  std::int32_t total = 0;
  for (int i = 0; i < 300; ++i) offsets[i] = total += IsLeapYear(1900 + i) ? 366 : 365;
  return offsets;
}

constexpr char LeapDigit(std::uint32_t entry) { return "0123456789abc???"[entry & 0xF]; }

constexpr std::array<char, 3050> MakeLeapMonthDigits() {
  std::array<char, 3050> digits{};
  std::size_t i = 0;
  for (char c : LeapMonthDigitsBefore1900) digits[i++] = c;
  for (std::uint32_t entry : LunarYearTable) digits[i++] = LeapDigit(entry);
  digits[i] = '\0';
  return digits;
}

}  // namespace lunar_tables_detail

// Element i = days of lunar years 1900..1900+i (384, 738, 1093, ...).
inline constexpr std::array<std::int32_t, 300> LunarYearDayOffsets = lunar_tables_detail::MakeLunarYearDayOffsets();

// Element i = days of Gregorian years 1900..1900+i (365, 730, 1095, ..., 109573 for 2199).
inline constexpr std::array<std::int32_t, 300> SolarYearDayOffsets = lunar_tables_detail::MakeSolarYearDayOffsets();

// First year of LeapMonthDigits; its index is year - kLeapMonthDigitsFirstYear (year 0 included).
inline constexpr int kLeapMonthDigitsFirstYear = -849;
inline constexpr int kLeapMonthDigitsCount = 3049;
static_assert(LeapMonthDigitsBefore1900.size() == 1900 - kLeapMonthDigitsFirstYear,
              "the digits before 1900 cover -849..1899, year 0 included");

// The leap month of each year -849..2199 as one character ("0" none, "1".."9", "a".."c" months
// 1..12; anything else is unknown), followed by a terminating zero. The characters of 1900..2199
// are the leap months of LunarYearTable.
inline constexpr std::array<char, 3050> LeapMonthDigits = lunar_tables_detail::MakeLeapMonthDigits();

// The leap month (0 none, 1..12) that a LeapMonthDigits character stands for; -1 for any other
// character.
constexpr int LeapMonthFromDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'c') return c - 'a' + 10;
  return -1;
}

// The leap month of year y from LeapMonthDigits (0 none); -1 for an unknown character or a year
// outside -849..2199. Before 1900 the characters are fitted to the month count of the astronomical
// conversion, which reads them; the leap months the calendar has are GetLeapMonthOfYear's.
constexpr int GetLeapMonthDigitOfYear(int year) {
  if (year < kLeapMonthDigitsFirstYear || year > kLunarTableLastYear) return -1;
  return LeapMonthFromDigit(LeapMonthDigits[year - kLeapMonthDigitsFirstYear]);
}
