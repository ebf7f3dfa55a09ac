#pragma once
// The one Gregorian leap-year rule of the calendar: divisible by 4 and not by 100, or divisible by
// 400. Written without short-circuit branches, as the conversions meet years in any order.

constexpr bool IsLeapYear(int year) {
  return (static_cast<int>(year % 4 == 0) & static_cast<int>(year % 100 != 0)) | static_cast<int>(year % 400 == 0);
}
