#include "calendar/JulGregCalendar.h"

#include <climits>

#include "calendar/LeapYear.h"

namespace {

constexpr int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The month folded into 1..12 with a true modulo, so that 0 and negative months stay in the table.
int FoldMonth(int month) {
  const int r = static_cast<int>(((static_cast<long long>(month) - 1) % 12 + 12) % 12);
  return r + 1;
}

// Julian dates run up to 1582-10-04; 1582-10-05..14 never existed.
// Day counts of years within about a billion years of year 1, whose year fits an int.
constexpr long long kLargestDayCount = 365LL << 30;

enum class Era { kJulian, kGap, kGregorian };

Era EraOf(int year, int month, int day) {
  if (year < 1582 || (year == 1582 && month < 10)) return Era::kJulian;
  if (year == 1582 && month == 10) {
    if (day <= 4) return Era::kJulian;
    if (day <= 14) return Era::kGap;
  }
  return Era::kGregorian;
}

long long DayOfYear64(int month, int year, int day) {
  long long days = day;
  if (month > 1) {
    const long long before = static_cast<long long>(month) - 1;
    // Months past December wrap into further years of the same length.
    const long long wholeYears = before / 12;
    if (wholeYears > 0) days += wholeYears * (IsJulGregLeapYear(year) ? 366 : 365);
    for (int m = 1; m <= before % 12; ++m) days += GetJulGregMonthDays(year, m);
  }
  return days;
}

long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

int GetJulGregPreviousYear(int year) {
  if (year == 1) return -1;
  return year == INT_MIN ? year : year - 1;
}

int GetJulGregFollowingYear(int year) {
  if (year == -1) return 1;
  return year == INT_MAX ? year : year + 1;
}

bool IsJulGregLeapYear(int year) {
  if (year < 1582) {
    const long long y = year < 0 ? static_cast<long long>(year) - 3 : year;
    return y % 4 == 0;
  }
  if (year == 1582) return false;
  return IsLeapYear(year);
}

int GetJulGregMonthDays(int year, int month) {
  const int m = FoldMonth(month);
  if (m == 2 && IsJulGregLeapYear(year)) return 29;
  return kMonthLengths[m - 1];
}

int GetJulGregDayOfYear(int month, int year, int day) {
  return static_cast<int>(DayOfYear64(month, year, day));
}

long long GetJulGregDayCountOfAstronomicalYear(int month, int day, int astronomicalYear) {
  // The leap rule and the era go by the historical year that the astronomical one stands for.
  const int year = astronomicalYear <= 0 ? GetJulGregPreviousYear(astronomicalYear) : astronomicalYear;
  const long long d = DayOfYear64(month, year, day);
  const long long y = astronomicalYear;
  switch (EraOf(year, month, day)) {
    case Era::kJulian:
      // Floor division, so that the leap days of years 0, -4, ... fall where they belong.
      return d + 365 * y + FloorDiv(y - 1, 4) - 367;
    case Era::kGap:
      return 0;
    case Era::kGregorian:
      break;
  }
  return d + 365 * y + (y - 1) / 400 - (y - 1) / 100 + (y - 1) / 4 - 365;
}

long long GetJulGregDayCount64(int month, int day, int year) {
  return GetJulGregDayCountOfAstronomicalYear(month, day, year < 0 ? year + 1 : year);
}

int GetJulGregDayCount(int month, int day, int year) {
  return static_cast<int>(GetJulGregDayCount64(month, day, year));
}

int GetLeapDayCount(int year, int month, int day) {
  const long long y = year;
  if (y < 0) return static_cast<int>(-((3 - y) / 4));
  if (y < 1582 || (y == 1582 && (month < 10 || (month == 10 && day <= 14)))) return static_cast<int>((y - 1) / 4);
  if (y <= 1700) return static_cast<int>((y - 1) / 4 - 10);
  return static_cast<int>((y - 1) / 4 - (y - 1701) / 100 + (y - 1601) / 400 - 11);
}

int GetPlainDayCount(int year, int month, int day) {
  long long days = 365LL * year;
  if (year > 0) days -= 365;
  return static_cast<int>(days + DayOfYear64(month, year, day));
}

DateInfo GetJulGregDateOfDayCount(long long count) {
  if (count < -kLargestDayCount || count > kLargestDayCount) return DateInfo();
  // The year is first estimated at the Julian mean year length, then moved to the year whose
  // January 1 is the last one on or before the count.
  long long a = FloorDiv((count + 367) * 4, 1461) + 1;
  while (GetJulGregDayCountOfAstronomicalYear(1, 1, static_cast<int>(a)) > count) --a;
  while (GetJulGregDayCountOfAstronomicalYear(1, 1, static_cast<int>(a + 1)) <= count) ++a;
  const int year = a <= 0 ? static_cast<int>(a) - 1 : static_cast<int>(a);
  long long dayOfYear = count - GetJulGregDayCountOfAstronomicalYear(1, 1, static_cast<int>(a)) + 1;
  // The count runs on from 1582-10-04 to 1582-10-15: the ten missing days are put back.
  if (year == 1582 && dayOfYear > DayOfYear64(10, 1582, 4)) dayOfYear += 10;
  int month = 1;
  while (month < 12 && dayOfYear > GetJulGregMonthDays(year, month)) dayOfYear -= GetJulGregMonthDays(year, month++);
  return DateInfo(year, month, static_cast<int>(dayOfYear));
}

DateInfo GetJulGregNextDay(const DateInfo& date) {
  if (date.year == 1582 && date.month == 10 && date.day == 4) return DateInfo(1582, 10, 15);
  if (date.month < 1 || date.month > 12 || date.day < GetJulGregMonthDays(date.year, date.month)) {
    return DateInfo(date.year, date.month, date.day == INT_MAX ? date.day : date.day + 1);
  }
  if (date.month < 12) return DateInfo(date.year, date.month + 1, 1);
  if (date.year == INT_MAX) return DateInfo(date.year, 12, 31);
  return DateInfo(GetJulGregFollowingYear(date.year), 1, 1);
}
