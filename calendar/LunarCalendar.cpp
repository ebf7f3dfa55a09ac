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

// Every month of lunar years 1900..2199 in order, one packed entry each: bits 0..16 the day (from 0
// = lunar 1900-01-01) on which it begins, bits 17..25 its year less 1900, bits 26..29 its number,
// bit 30 set for a leap month. A leap month follows the regular month of its number. The entry
// after the last month holds only the day after the table.
constexpr int kLunarTableMonths = [] {
  int months = 0;
  for (std::uint32_t entry : LunarYearTable) months += (entry & 0xF) ? 13 : 12;
  return months;
}();
constexpr int kLunarTableDays = LunarYearDayOffsets[299];

constexpr std::uint32_t kMonthStartMask = (1u << 17) - 1;
constexpr std::uint32_t PackLunarMonth(int start, int yearIndex, int month, bool leap) {
  return static_cast<std::uint32_t>(start) | static_cast<std::uint32_t>(yearIndex) << 17 |
         static_cast<std::uint32_t>(month) << 26 | (leap ? 1u << 30 : 0u);
}
constexpr int MonthStart(std::uint32_t packed) { return static_cast<int>(packed & kMonthStartMask); }
constexpr int MonthYearIndex(std::uint32_t packed) { return static_cast<int>(packed >> 17 & 0x1FF); }
constexpr int MonthNumber(std::uint32_t packed) { return static_cast<int>(packed >> 26 & 0xF); }
constexpr bool MonthIsLeap(std::uint32_t packed) { return (packed >> 30 & 1) != 0; }

constexpr std::array<std::uint32_t, kLunarTableMonths + 1> MakeLunarMonths() {
  std::array<std::uint32_t, kLunarTableMonths + 1> months{};
  int day = 0;
  int k = 0;
  for (int i = 0; i < 300; ++i) {
    const std::uint32_t entry = LunarYearTable[i];
    const int leap = static_cast<int>(entry & 0xF);
    for (int m = 1; m <= 12; ++m) {
      months[k++] = PackLunarMonth(day, i, m, false);
      day += (entry & (1u << (16 - m))) ? 30 : 29;
      if (m == leap) {
        months[k++] = PackLunarMonth(day, i, m, true);
        day += (entry & 0x10000) ? 30 : 29;
      }
    }
  }
  months[k] = static_cast<std::uint32_t>(day);
  return months;
}
constexpr std::array<std::uint32_t, kLunarTableMonths + 1> kLunarMonths = MakeLunarMonths();

// The position in kLunarMonths of month 1 of each lunar year 1900..2199.
constexpr std::array<std::uint16_t, 300> MakeFirstMonthOfYear() {
  std::array<std::uint16_t, 300> first{};
  int k = 0;
  for (int i = 0; i < 300; ++i) {
    first[i] = static_cast<std::uint16_t>(k);
    k += (LunarYearTable[i] & 0xF) ? 13 : 12;
  }
  return first;
}
constexpr std::array<std::uint16_t, 300> kFirstMonthOfYear = MakeFirstMonthOfYear();

// The month holding a day lies next to the month that the mean length of a lunation (29.530588
// days, taken as 35508 / 2^20 of a month per day) gives: the estimate is the month itself, the one
// before or the one after, which two comparisons of the starts of the estimated month and the next
// settle without branches. The same work for every day of the table, in whatever order the days come.
constexpr int LunarMonthOfDay(int d0) {
  int k = static_cast<int>((static_cast<std::uint32_t>(d0) * 35508u) >> 20);
  k = k < kLunarTableMonths - 1 ? k : kLunarTableMonths - 1;
  const std::size_t estimate = static_cast<std::size_t>(k);
  return k + static_cast<int>(MonthStart(kLunarMonths[estimate + 1]) <= d0) -
         static_cast<int>(MonthStart(kLunarMonths[estimate]) > d0);
}

static_assert(LunarYearDayOffsets[0] == 384 && LunarYearDayOffsets[1] == 738 && LunarYearDayOffsets[2] == 1093);
static_assert(SolarYearDayOffsets[199] == 73049 && SolarYearDayOffsets[299] == 109573);
static_assert(kLunarTableDays <= static_cast<int>(kMonthStartMask));
static_assert(static_cast<std::uint64_t>(kLunarTableDays) * 35508u < (1ull << 32));
static_assert(MonthStart(kLunarMonths[kLunarTableMonths]) == kLunarTableDays);
static_assert([] {
  for (int i = 0; i < 300; ++i) {
    if (MonthStart(kLunarMonths[kFirstMonthOfYear[i]]) != (i ? LunarYearDayOffsets[i - 1] : 0)) return false;
  }
  // Every day of the table finds the month that begins on or before it and ends after it.
  for (int d0 = 0; d0 < kLunarTableDays; ++d0) {
    const int k = LunarMonthOfDay(d0);
    if (k < 0 || k >= kLunarTableMonths || MonthStart(kLunarMonths[k]) > d0 || MonthStart(kLunarMonths[k + 1]) <= d0) return false;
  }
  return true;
}());

// One step of a field that may hold any value: the ends of the integer range stay where they are.
int Increment(int v) { return v == INT_MAX ? v : v + 1; }
int Decrement(int v) { return v == INT_MIN ? v : v - 1; }

bool IsGregorianDateShape(const DateInfo& d) { return d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= 31; }

// GetDayNumber of a date of the shape above in Gregorian 1901..2199: the year's start from the
// table, the days before the month (2100 is the one year divisible by 4 there that is not a leap year).
constexpr std::array<int, 26> kDaysBeforeMonthBoth = [] {
  std::array<int, 26> both{};
  for (int m = 0; m < 13; ++m) {
    both[static_cast<std::size_t>(m)] = kDaysBeforeMonth[static_cast<std::size_t>(m)];
    both[static_cast<std::size_t>(m + 13)] = kDaysBeforeMonthLeap[static_cast<std::size_t>(m)];
  }
  return both;
}();
int DayNumberInTable(const DateInfo& d) {
  const int leap = static_cast<int>((d.year & 3) == 0) & static_cast<int>(d.year != 2100);
  return kSolarYearStarts[static_cast<std::size_t>(d.year - 1900)] +
         kDaysBeforeMonthBoth[static_cast<std::size_t>(leap * 13 + d.month - 1)] + d.day;
}

// Every Gregorian date of the table years has its lunar date in the table.
static_assert(kSolarYearStarts[300] - kLunarEpochDayNumber - 1 < kLunarTableDays);

bool IsInTableYears(const DateInfo& solar) {
  return IsGregorianDateShape(solar) && solar.year >= kFirstTableSolarYear && solar.year <= kLunarTableLastYear;
}

// Lunar date of a Gregorian date of the table years, hour and minute copied (the month list gives
// the same day as walking the year table year by year and month by month).
[[gnu::always_inline]] inline DateInfo SolarToLunarByTable(const DateInfo& solar) {
  const int d0 = DayNumberInTable(solar) - kLunarEpochDayNumber - 1;  // 0 = lunar 1900-01-01
  const std::uint32_t month = kLunarMonths[static_cast<std::size_t>(LunarMonthOfDay(d0))];
  return DateInfo(kLunarTableFirstYear + MonthYearIndex(month), MonthNumber(month), d0 - MonthStart(month) + 1,
                  solar.hour, solar.minute, MonthIsLeap(month));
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
  // The leap month follows the regular month of its number.
  const int p = lunar.isRunYue || (leap != 0 && lunar.month > leap) ? lunar.month : lunar.month - 1;
  const int start = MonthStart(kLunarMonths[static_cast<std::size_t>(kFirstMonthOfYear[i] + p)]);
  const int dayNumber = start + lunar.day + kLunarEpochDayNumber;
  return DateOfDayNumber(dayNumber, solar) ? LunarResult::kFound : LunarResult::kNotFound;
}

// Gregorian dates outside the table years: before them the astronomical lunar months (historical
// calendar, Julian before 1582-10-15; the ten days that calendar skipped have no lunar date), after
// them none. Kept out of line, so that the table years convert without its stack frame.
[[gnu::noinline]] bool TrySolarToLunarOutsideTable(const DateInfo& solar, DateInfo& lunar) {
  if (!IsGregorianDateShape(solar)) return false;
  if (solar.year < kFirstYear || solar.year >= kFirstTableSolarYear || solar.year == 0) return false;
  if (solar.year == 1582 && solar.month == 10 && solar.day > 4 && solar.day < 15) return false;
  int y = 0, m = 0, d = 0;
  bool leap = false;
  if (!GetAncientLunarDate(GetJulGregDayCount64(solar.month, solar.day, solar.year), y, m, d, leap)) return false;
  lunar = DateInfo(y, m, d, solar.hour, solar.minute, leap);
  return true;
}

[[gnu::noinline]] DateInfo SolarToLunarOutsideTable(const DateInfo& solar) {
  DateInfo lunar;
  if (TrySolarToLunarOutsideTable(solar, lunar)) return lunar;
  return DateInfo(solar.year, solar.month, solar.day, solar.hour, solar.minute);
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
  if (!IsInTableYears(solar)) return TrySolarToLunarOutsideTable(solar, lunar);
  lunar = SolarToLunarByTable(solar);
  return true;
}

DateInfo SolarToLunar(const DateInfo& solar) {
  return IsInTableYears(solar) ? SolarToLunarByTable(solar) : SolarToLunarOutsideTable(solar);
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
