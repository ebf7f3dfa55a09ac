#pragma once
// Whether a date names a real Gregorian day within the calendar's years, whatever its hour.
#include "calendar/DateInfo.h"
#include "calendar/LunarCalendar.h"

inline constexpr int kFirstCalendarYear = -849;
inline constexpr int kLastCalendarYear = 2199;

inline bool IsRealSolarDay(const DateInfo& date) {
  return date.year >= kFirstCalendarYear && date.year <= kLastCalendarYear && date.month >= 1 &&
         date.month <= 12 && date.day >= 1 && date.day <= GetMonthDays(date.month - 1, date.year);
}
