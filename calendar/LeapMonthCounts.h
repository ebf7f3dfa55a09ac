#pragma once
// LeapMonthCounts: the running count of leap years from -849, built at compile time from
// LeapMonthDigits. One value per year -849..-1 and 1..2199 (no year 0), at index year + 849 for a
// negative year and year + 848 otherwise. The value of year y counts the years -849..y whose leap
// character is not "0", plus 1 for the years 1200 through 1499.
#include <array>
#include <cstdint>

#include "calendar/LunarTables.h"

inline constexpr int kLeapMonthCountYears = 3048;

namespace leap_month_counts_detail {

constexpr std::array<std::int32_t, kLeapMonthCountYears> Make() {
  std::array<std::int32_t, kLeapMonthCountYears> counts{};
  std::int32_t running = 0;
  int index = 0;
  for (int year = kLeapMonthDigitsFirstYear; year <= kLunarTableLastYear; ++year) {
    if (year == 0) continue;
    if (LeapMonthDigits[year - kLeapMonthDigitsFirstYear] != '0') ++running;
    counts[index++] = running + (year >= 1200 && year <= 1499 ? 1 : 0);
  }
  return counts;
}

}  // namespace leap_month_counts_detail

inline constexpr std::array<std::int32_t, kLeapMonthCountYears> LeapMonthCounts = leap_month_counts_detail::Make();
