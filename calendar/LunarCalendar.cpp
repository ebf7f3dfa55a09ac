#include "calendar/LunarCalendar.h"

#include <climits>

#include "calendar/AncientLunarMonths.h"
#include "calendar/JulGregCalendar.h"
#include "calendar/LunarTables.h"

namespace {

constexpr int kFirstTableSolarYear = 1901;
constexpr int kFirstYear = -849;
// Day number of lunar 1900-01-01 (Gregorian 1900-01-31), less one.
constexpr int kLunarEpochDayNumber = 30;

// Days before each Gregorian month, January first, and the year length at the end.
constexpr std::array<int, 13> MakeDaysBeforeMonth(bool leap) {
  std::array<int, 13> before{};
  for (int m = 0; m < 12; ++m) before[m + 1] = before[m] + MonthDaysTable[m] + (leap && m == 1 ? 1 : 0);
  return before;
}
constexpr std::array<int, 13> kDaysBeforeMonth = MakeDaysBeforeMonth(false);
constexpr std::array<int, 13> kDaysBeforeMonthLeap = MakeDaysBeforeMonth(true);

// Days before each lunar year 1900..2199 from lunar 1900-01-01, and the total at the end.
constexpr std::array<int, 301> MakeLunarYearStarts() {
  std::array<int, 301> starts{};
  for (int i = 0; i < 300; ++i) starts[i + 1] = LunarYearDayOffsets[i];
  return starts;
}
constexpr std::array<int, 301> kLunarYearStarts = MakeLunarYearStarts();

// Days before each Gregorian year 1900..2201 from 1900-01-01, counted from 0.
constexpr std::array<int, 303> MakeSolarYearStarts() {
  std::array<int, 303> starts{};
  for (int i = 0; i < 300; ++i) starts[i + 1] = SolarYearDayOffsets[i];
  starts[301] = starts[300] + 365;  // 2200
  starts[302] = starts[301] + 365;
  return starts;
}
constexpr std::array<int, 303> kSolarYearStarts = MakeSolarYearStarts();

// The Gregorian month (1..12) of each day of the year 1..366, for common and leap years.
constexpr std::array<std::array<std::uint8_t, 367>, 2> MakeMonthOfDayOfYear() {
  std::array<std::array<std::uint8_t, 367>, 2> months{};
  for (int leap = 0; leap < 2; ++leap) {
    const std::array<int, 13> before = MakeDaysBeforeMonth(leap == 1);
    for (int m = 0; m < 12; ++m)
      for (int d = before[m] + 1; d <= before[m + 1]; ++d) months[leap][d] = static_cast<std::uint8_t>(m + 1);
  }
  return months;
}
constexpr std::array<std::array<std::uint8_t, 367>, 2> kMonthOfDayOfYear = MakeMonthOfDayOfYear();

// The months of a lunar year in order: regular months 1..12 with the leap month right after the
// regular month of its number. Element p is the day (from 0) on which the month at position p
// begins; the element after the last month is the year's length, repeated to the end.
using MonthStarts = std::array<std::uint16_t, 14>;

constexpr std::array<MonthStarts, 300> MakeLunarMonthStarts() {
  std::array<MonthStarts, 300> table{};
  for (int i = 0; i < 300; ++i) {
    const std::uint32_t entry = LunarYearTable[i];
    const int leap = static_cast<int>(entry & 0xF);
    int day = 0;
    int p = 0;
    for (int m = 1; m <= 12; ++m) {
      table[i][p++] = static_cast<std::uint16_t>(day);
      day += (entry & (1u << (16 - m))) ? 30 : 29;
      if (m == leap) {
        table[i][p++] = static_cast<std::uint16_t>(day);
        day += (entry & 0x10000) ? 30 : 29;
      }
    }
    for (; p < 14; ++p) table[i][p] = static_cast<std::uint16_t>(day);
  }
  return table;
}
constexpr std::array<MonthStarts, 300> kLunarMonthStarts = MakeLunarMonthStarts();

static_assert(LunarYearDayOffsets[0] == 384 && LunarYearDayOffsets[1] == 738 && LunarYearDayOffsets[2] == 1093);
static_assert(SolarYearDayOffsets[199] == 73049 && SolarYearDayOffsets[299] == 109573);
static_assert([] {
  for (int i = 0; i < 300; ++i) {
    if (kLunarMonthStarts[i][13] != LunarYearDayOffsets[i] - (i ? LunarYearDayOffsets[i - 1] : 0)) return false;
  }
  return true;
}());

// Regular and leap month of the position p of a year whose leap month is leap (0 none).
void MonthAtPosition(int p, int leap, int& month, bool& isLeap) {
  const int hasLeap = static_cast<int>(leap != 0);
  isLeap = (hasLeap & static_cast<int>(p == leap)) != 0;
  month = p + 1 - (hasLeap & static_cast<int>(p >= leap));
}

// One step of a field that may hold any value: the ends of the integer range stay where they are.
int Increment(int v) { return v == INT_MAX ? v : v + 1; }
int Decrement(int v) { return v == INT_MIN ? v : v - 1; }

bool IsGregorianDateShape(const DateInfo& d) { return d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= 31; }

// Lunar date of a day number inside the table (searching the precomputed year and month offsets
// gives the same day as walking year by year and month by month).
bool SolarToLunarByTable(int dayNumber, DateInfo& lunar) {
  const int d0 = dayNumber - kLunarEpochDayNumber - 1;  // 0 = lunar 1900-01-01
  if (d0 < 0 || d0 >= kLunarYearStarts[300]) return false;
  // A lunar new year lies within a few weeks of its place at the mean year length (365.2422 days),
  // so the year is the estimate, the one before or the one after. The two steps are taken without
  // branches, which keeps dates in random order as fast as dates in order.
  int i = static_cast<int>(static_cast<long long>(d0) * 10000 / 3652422) - 1;
  i = i < 0 ? 0 : (i > 299 ? 299 : i);
  i += kLunarYearStarts[i + 1] <= d0;
  i += kLunarYearStarts[i + 1] <= d0;
  const int inYear = d0 - kLunarYearStarts[i];
  const MonthStarts& starts = kLunarMonthStarts[i];
  // Months have 29 or 30 days, so the position is inYear / 30 or the one after it.
  int p = inYear / 30;
  p += starts[p + 1] <= inYear;
  int month = 0;
  bool isLeap = false;
  MonthAtPosition(p, static_cast<int>(LunarYearTable[i] & 0xF), month, isLeap);
  lunar = DateInfo(kLunarTableFirstYear + i, month, inYear - starts[p] + 1, 0, 0, isLeap);
  return true;
}

// Gregorian date of a day number 1..(end of 2200).
bool DateOfDayNumber(int dayNumber, DateInfo& solar) {
  if (dayNumber < 1 || dayNumber > kSolarYearStarts[301]) return false;
  // The year at the mean Gregorian year length is the right one or next to it.
  int i = static_cast<int>(static_cast<long long>(dayNumber - 1) * 400 / 146097);
  i += static_cast<int>(kSolarYearStarts[i + 1] < dayNumber) - static_cast<int>(kSolarYearStarts[i] >= dayNumber);
  const int year = 1900 + i;
  const int r = dayNumber - kSolarYearStarts[i];
  const bool leap = IsLeapYear(year);
  const int m = kMonthOfDayOfYear[leap][r];
  solar = DateInfo(year, m, r - (leap ? kDaysBeforeMonthLeap : kDaysBeforeMonth)[m - 1]);
  return true;
}

enum class LunarResult { kFound, kOutOfRange, kNoSuchMonth, kNotFound };

LunarResult LunarToSolarByTable(const DateInfo& lunar, DateInfo& solar) {
  if (lunar.year < kLunarTableFirstYear || lunar.year > kLunarTableLastYear) return LunarResult::kNotFound;
  const int i = lunar.year - kLunarTableFirstYear;
  const int leap = static_cast<int>(LunarYearTable[i] & 0xF);
  if (lunar.isRunYue && leap != lunar.month) return LunarResult::kNoSuchMonth;
  const int p = lunar.isRunYue || (leap != 0 && lunar.month > leap) ? lunar.month : lunar.month - 1;
  const int dayNumber = kLunarYearStarts[i] + kLunarMonthStarts[i][p] + lunar.day + kLunarEpochDayNumber;
  return DateOfDayNumber(dayNumber, solar) ? LunarResult::kFound : LunarResult::kNotFound;
}

bool ConvertSolar(const DateInfo& solar, DateInfo& lunar) {
  if (!IsGregorianDateShape(solar)) return false;
  if (solar.year >= kFirstTableSolarYear && solar.year <= kLunarTableLastYear) {
    return SolarToLunarByTable(GetDayNumber(solar), lunar);
  }
  if (solar.year < kFirstYear || solar.year >= kFirstTableSolarYear || solar.year == 0) return false;
  // Before 1901 the lunar months are the astronomical ones (historical calendar, Julian before
  // 1582-10-15); the ten days that calendar skipped have no lunar date.
  if (solar.year == 1582 && solar.month == 10 && solar.day > 4 && solar.day < 15) return false;
  int y = 0, m = 0, d = 0;
  bool leap = false;
  if (!GetAncientLunarDate(GetJulGregDayCount64(solar.month, solar.day, solar.year), y, m, d, leap)) return false;
  lunar = DateInfo(y, m, d, 0, 0, leap);
  return true;
}

LunarResult ConvertLunar(const DateInfo& lunar, DateInfo& solar) {
  if (lunar.year < kFirstYear || lunar.year > kLunarTableLastYear || lunar.month < 1 || lunar.month > 12 ||
      lunar.day < 1 || lunar.day > 30) {
    return LunarResult::kOutOfRange;
  }
  if (lunar.year >= kLunarTableFirstYear) return LunarToSolarByTable(lunar, solar);
  long long firstDay = 0;
  int length = 0;
  if (!GetAncientLunarMonth(lunar.year, lunar.month, lunar.isRunYue, firstDay, length)) {
    // A leap month the year does not have, or a month that a calendar reform removed (8/12, 237/12).
    return LunarResult::kNoSuchMonth;
  }
  // Day 30 of a 29-day month is the day after day 29, as in the table years.
  solar = GetJulGregDateOfDayCount(firstDay + lunar.day - 1);
  return LunarResult::kFound;
}

// The converted date with the hour and minute of the argument.
DateInfo WithTimeOf(DateInfo date, const DateInfo& argument) {
  date.hour = argument.hour;
  date.minute = argument.minute;
  return date;
}

}  // namespace

int GetDayNumber(const DateInfo& date) {
  const long long y = date.year;
  long long days = 365 * y + (y - 1) / 400 + (y - 1) / 4 - (y - 1) / 100 - 693960;
  const int monthsBefore = date.month < 1 ? 0 : (date.month > 12 ? 12 : date.month - 1);
  days += kDaysBeforeMonth[monthsBefore] + static_cast<long long>(date.day);
  days += static_cast<int>(IsLeapYear(date.year)) & static_cast<int>(date.month > 2);
  return static_cast<int>(days);
}

int GetMonthDays(int monthIndex, int year) {
  if (monthIndex < 0 || monthIndex > 11) return 0;
  return MonthDaysTable[monthIndex] + (monthIndex == 1 && IsLeapYear(year) ? 1 : 0);
}

DateInfo GetNextDay(const DateInfo& date) {
  if (date.year == 1582 && date.month == 10 && date.day == 4) return DateInfo(1582, 10, 15);
  const int length = date.month >= 1 && date.month <= 12 ? GetMonthDays(date.month - 1, date.year) : 0;
  if (date.day < length || length == 0) return DateInfo(date.year, date.month, Increment(date.day));
  if (date.month == 12) return date.year == INT_MAX ? DateInfo(date.year, 12, 31) : DateInfo(date.year + 1, 1, 1);
  return DateInfo(date.year, date.month + 1, 1);
}

DateInfo GetPrevDay(const DateInfo& date) {
  if (date.year == 1582 && date.month == 10 && date.day == 15) return DateInfo(1582, 10, 4);
  if (date.day != 1) return DateInfo(date.year, date.month, Decrement(date.day));
  if (date.month == 1) return date.year == INT_MIN ? DateInfo(date.year, 1, 1) : DateInfo(date.year - 1, 12, 31);
  if (date.month < 2 || date.month > 13) return DateInfo(date.year, Decrement(date.month), 0);
  return DateInfo(date.year, date.month - 1, GetMonthDays(date.month - 2, date.year));
}

bool TrySolarToLunar(const DateInfo& solar, DateInfo& lunar) {
  DateInfo result;
  if (!ConvertSolar(solar, result)) return false;
  lunar = WithTimeOf(result, solar);
  return true;
}

DateInfo SolarToLunar(const DateInfo& solar) {
  DateInfo lunar;
  if (TrySolarToLunar(solar, lunar)) return lunar;
  return DateInfo(solar.year, solar.month, solar.day, solar.hour, solar.minute);
}

bool TryLunarToSolar(const DateInfo& lunar, DateInfo& solar) {
  DateInfo result;
  if (ConvertLunar(lunar, result) != LunarResult::kFound) return false;
  solar = WithTimeOf(result, lunar);
  return true;
}

DateInfo LunarToSolar(const DateInfo& lunar) {
  DateInfo result;
  switch (ConvertLunar(lunar, result)) {
    case LunarResult::kOutOfRange:
      return lunar;
    case LunarResult::kNoSuchMonth:
      result = DateInfo(-2, 0, 0);
      break;
    case LunarResult::kNotFound:
      result = DateInfo(-1, 0, 0);
      break;
    case LunarResult::kFound:
      break;
  }
  return WithTimeOf(result, lunar);
}

int GetLunarMonthDays(int year, int month, bool leap) {
  if (month < 1 || month > 12) return -1;
  // Lunar 1900 is in the year table too; the astronomical months of Gregorian 1900 agree with it.
  if (year >= kLunarTableFirstYear && year <= kLunarTableLastYear) {
    const std::uint32_t entry = LunarYearTable[year - kLunarTableFirstYear];
    if (leap) {
      if (static_cast<int>(entry & 0xF) != month) return -1;
      return (entry & 0x10000) ? 30 : 29;
    }
    return (entry & (1u << (16 - month))) ? 30 : 29;
  }
  long long firstDay = 0;
  int length = -1;
  return GetAncientLunarMonth(year, month, leap, firstDay, length) ? length : -1;
}

int GetLeapMonthOfYear(int year) {
  if (year >= kLunarTableFirstYear && year <= kLunarTableLastYear) return GetLeapMonthDigitOfYear(year);
  if (year == 0) return 0;
  return GetAncientLeapMonth(year);
}
