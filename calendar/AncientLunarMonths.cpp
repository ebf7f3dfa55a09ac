#include "calendar/AncientLunarMonths.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "calendar/AncientLunar.h"
#include "calendar/JulGregCalendar.h"
#include "calendar/LunarTables.h"

namespace {

constexpr int kFirstListYear = -850;  // the months before lunar -849 that Gregorian -849 begins in
constexpr int kLastListYear = 1900;   // lunar 1900 is the year table's, and Gregorian 1900 is read here
// Largest number of table positions ahead of a month that the name search looks at: the list begins
// in the last months of lunar -850, and each extra month takes one position back.
constexpr int kPositions = 28;

struct MonthName {
  int year = 0;
  int month = 0;
  bool leap = false;
  friend bool operator==(const MonthName&, const MonthName&) = default;
};

struct Month {
  std::int32_t firstDay;
  std::int16_t year;
  std::int8_t month;
  bool leap;
};

struct MonthList {
  std::vector<Month> months;  // in order; one more entry at the end holds the day after the last
  std::vector<int> firstOfYear;  // index of the first month of each year kFirstListYear.., no year 0
  long long firstCoveredDay = 0;
  long long lastCoveredDay = 0;
};

int YearSlot(int year) { return year < 0 ? year - kFirstListYear : year - kFirstListYear - 1; }

// The months of LeapMonthDigits in order, and whether an extra leap month may follow each.
struct TableMonth {
  MonthName name;
  bool extraMayFollow;
};

std::vector<TableMonth> TableMonths() {
  std::vector<TableMonth> table;
  for (int y = kFirstListYear; y <= kLastListYear; y = GetJulGregFollowingYear(y)) {
    const int leap = y < kLeapMonthDigitsFirstYear ? 0 : GetLeapMonthDigitOfYear(y);
    for (int m = 1; m <= 12; ++m) {
      table.push_back({{y, m, false}, leap != m && y < kLunarTableFirstYear});
      if (m == leap) table.push_back({{y, m, true}, false});
    }
  }
  return table;
}

// First days of the months that cover Gregorian -849..1900, and the day after the last: each
// Gregorian year's days count from that year's new moons, so a year keeps the new moons that fall in it.
std::vector<long long> MonthStarts(long long firstDay, long long lastDay) {
  std::vector<long long> starts;
  for (int y = kFirstListYear; y <= kLastListYear + 1; y = GetJulGregFollowingYear(y)) {
    const long long yearBegins = GetJulGregDayCount64(1, 1, y);
    const long long yearEnds = GetJulGregDayCount64(1, 1, GetJulGregFollowingYear(y));
    for (long long day : GetNewMoonDaysOfYear(y)) {
      if (day >= yearBegins && day < yearEnds && (starts.empty() || day > starts.back())) starts.push_back(day);
    }
  }
  std::size_t first = 0;
  while (first + 1 < starts.size() && starts[first + 1] <= firstDay) ++first;
  std::size_t end = first;
  while (end < starts.size() && starts[end] <= lastDay) ++end;
  return std::vector<long long>(starts.begin() + static_cast<long>(first), starts.begin() + static_cast<long>(end) + 1);
}

// The names the astronomical conversion gives the days of one month, with their day counts. The
// name changes only where a Gregorian month begins (the month count and the lunar day run on together
// inside a Gregorian month), so each Gregorian month's part is named once; a month of 29 or 30 days
// has at most three such parts.
struct NameCount {
  MonthName name;
  int days = 0;
};

struct DayNames {
  std::array<NameCount, 3> names;
  int count = 0;
  int totalDays = 0;

  int DaysNamed(const MonthName& name) const {
    for (int i = 0; i < count; ++i)
      if (names[static_cast<std::size_t>(i)].name == name) return names[static_cast<std::size_t>(i)].days;
    return 0;
  }
};

DayNames DayNamesOfMonth(long long first, long long end, long long firstCoveredDay, long long lastCoveredDay) {
  DayNames result;
  long long day = first < firstCoveredDay ? firstCoveredDay : first;
  if (end > lastCoveredDay + 1) end = lastCoveredDay + 1;
  DateInfo date = GetJulGregDateOfDayCount(day);
  while (day < end) {
    const int r = GetLunarMonthOfLunarDay(date.month, date.day, date.year, static_cast<int>(day - first + 1));
    const int month = std::abs(r);
    const MonthName name{date.month < month ? GetJulGregPreviousYear(date.year) : date.year, month, r < 0};
    // The part ends with the Gregorian month or the lunar month.
    const DateInfo nextMonth = date.month == 12 ? DateInfo(GetJulGregFollowingYear(date.year), 1, 1)
                                                : DateInfo(date.year, date.month + 1, 1);
    const long long nextMonthDay = GetJulGregDayCount64(nextMonth.month, 1, nextMonth.year);
    const long long partEnd = nextMonthDay < end ? nextMonthDay : end;
    const int partDays = static_cast<int>(partEnd - day);
    result.totalDays += partDays;
    bool merged = false;
    for (int i = 0; i < result.count; ++i) {
      if (result.names[static_cast<std::size_t>(i)].name == name) {
        result.names[static_cast<std::size_t>(i)].days += partDays;
        merged = true;
      }
    }
    if (!merged) result.names[static_cast<std::size_t>(result.count++)] = {name, partDays};
    day = partEnd;
    date = nextMonth;
  }
  return result;
}

// The name of each month: month i takes table position p = i + r (r = 0..kPositions-1), either as
// that table month or as an extra leap month after it. The search keeps, for each month and offset,
// the smallest number of days named otherwise than the conversion names them; an extra month costs a
// little more than a table month that fits as well, and a table month left out costs more than a
// year of days named otherwise, so only the months that the conversion skips at a change of era,
// where no months nearby could take their names, are left out.
std::vector<MonthName> NameMonths(const std::vector<long long>& starts, long long firstCoveredDay,
                                  long long lastCoveredDay, const std::vector<TableMonth>& table) {
  const std::size_t count = starts.size() - 1;
  DayNames dayNames;  // of the month the search is at
  constexpr long long kInfinite = std::numeric_limits<long long>::max() / 4;
  constexpr long long kDayCost = 1000;
  constexpr long long kSkipCost = 400 * kDayCost;
  // The year table's first month begins on this day; the list must name it so.
  const long long tableYearBegins = GetJulGregDayCount64(1, 31, kLunarTableFirstYear);
  auto monthCost = [&](std::size_t i, const MonthName& name) {
    long long cost = kDayCost * (dayNames.totalDays - dayNames.DaysNamed(name));
    if (starts[i] == tableYearBegins && !(name == MonthName{kLunarTableFirstYear, 1, false})) cost += kInfinite / 4;
    return cost;
  };
  // The first month is a month of -849 or earlier, so that no month of -849 is left out.
  std::size_t firstOfMinus849 = 0;
  while (table[firstOfMinus849].name.year != kLeapMonthDigitsFirstYear) ++firstOfMinus849;

  // State s = 2 * r + kind: month i at table position i + r, as that table month (kind 0) or as an
  // extra leap month after it (kind 1). cost holds the costs of the states of the month before;
  // from[i][s] the state of month i - 1 that the best road to state s of month i came through.
  constexpr int kStates = 2 * kPositions;
  std::vector<std::array<std::int8_t, kStates>> from(count);
  std::array<long long, kStates> cost;
  cost.fill(kInfinite);
  dayNames = DayNamesOfMonth(starts[0], starts[1], firstCoveredDay, lastCoveredDay);
  for (int r = 0; r < kPositions && static_cast<std::size_t>(r) <= firstOfMinus849; ++r) {
    cost[2 * r] = monthCost(0, table[static_cast<std::size_t>(r)].name);
  }
  for (std::size_t i = 1; i < count; ++i) {
    std::array<long long, kStates> next;
    next.fill(kInfinite);
    from[i].fill(-1);
    dayNames = DayNamesOfMonth(starts[i], starts[i + 1], firstCoveredDay, lastCoveredDay);
    for (int r = 0; r < kPositions; ++r) {
      const std::size_t p = i + static_cast<std::size_t>(r);
      if (p >= table.size()) continue;
      // A table month follows the month at the position before it, table or extra, or skips one
      // table month before the year table.
      for (int kind = 0; kind < 2; ++kind) {
        const long long before = cost[2 * r + kind];
        if (before < next[2 * r]) {
          next[2 * r] = before;
          from[i][2 * r] = static_cast<std::int8_t>(2 * r + kind);
        }
        if (r == 0 || p < 2 || table[p - 1].name.year >= kLunarTableFirstYear) continue;
        const long long skipping = cost[2 * (r - 1) + kind] + kSkipCost;
        if (skipping < next[2 * r]) {
          next[2 * r] = skipping;
          from[i][2 * r] = static_cast<std::int8_t>(2 * (r - 1) + kind);
        }
      }
      if (next[2 * r] < kInfinite) next[2 * r] += monthCost(i, table[p].name);
      // An extra month follows the table month at its own position.
      if (r + 1 < kPositions && table[p].extraMayFollow && cost[2 * (r + 1)] < kInfinite) {
        const MonthName name{table[p].name.year, table[p].name.month, true};
        next[2 * r + 1] = cost[2 * (r + 1)] + monthCost(i, name) + 1;
        from[i][2 * r + 1] = static_cast<std::int8_t>(2 * (r + 1));
      }
    }
    cost = next;
  }
  int state = 0;
  for (int s = 0; s < kStates; ++s) {
    if (cost[s] < cost[state]) state = s;
  }
  std::vector<MonthName> names(count);
  for (std::size_t i = count; i-- > 0;) {
    const MonthName& name = table[i + static_cast<std::size_t>(state / 2)].name;
    names[i] = {name.year, name.month, state % 2 == 1 || name.leap};
    state = from[i][state];
  }
  return names;
}

MonthList BuildMonthList() {
  MonthList list;
  list.firstCoveredDay = GetJulGregDayCount64(1, 1, kLeapMonthDigitsFirstYear);
  list.lastCoveredDay = GetJulGregDayCount64(12, 31, kLastListYear);
  const std::vector<long long> starts = MonthStarts(list.firstCoveredDay, list.lastCoveredDay);
  const std::size_t count = starts.size() - 1;
  const std::vector<MonthName> names = NameMonths(starts, list.firstCoveredDay, list.lastCoveredDay, TableMonths());

  list.months.resize(count + 1);
  for (std::size_t i = 0; i < count; ++i) {
    list.months[i] = {static_cast<std::int32_t>(starts[i]), static_cast<std::int16_t>(names[i].year),
                      static_cast<std::int8_t>(names[i].month), names[i].leap};
  }
  list.months[count] = {static_cast<std::int32_t>(starts[count]), 0, 0, false};
  list.firstOfYear.assign(static_cast<std::size_t>(YearSlot(kLastListYear) + 1), -1);
  for (std::size_t i = count; i-- > 0;) {
    list.firstOfYear[static_cast<std::size_t>(YearSlot(list.months[i].year))] = static_cast<int>(i);
  }
  return list;
}

const MonthList& Months() {
  static const MonthList list = BuildMonthList();
  return list;
}

}  // namespace

bool GetAncientLunarDate(long long dayCount, int& year, int& month, int& day, bool& isLeap) {
  const MonthList& list = Months();
  if (dayCount < list.firstCoveredDay || dayCount > list.lastCoveredDay) return false;
  const std::size_t count = list.months.size() - 1;
  // Months are 29.53 days long on average; the estimate is at most a month or two off.
  long long i = (dayCount - list.months[0].firstDay) * 10000 / 295306;
  if (i >= static_cast<long long>(count)) i = static_cast<long long>(count) - 1;
  while (i > 0 && list.months[static_cast<std::size_t>(i)].firstDay > dayCount) --i;
  while (list.months[static_cast<std::size_t>(i) + 1].firstDay <= dayCount) ++i;
  const Month& m = list.months[static_cast<std::size_t>(i)];
  year = m.year;
  month = m.month;
  isLeap = m.leap;
  day = static_cast<int>(dayCount - m.firstDay + 1);
  return true;
}

bool GetAncientLunarMonth(int year, int month, bool isLeap, long long& firstDay, int& length) {
  if (year < kLeapMonthDigitsFirstYear || year >= kLunarTableFirstYear || year == 0) return false;
  const MonthList& list = Months();
  const int first = list.firstOfYear[static_cast<std::size_t>(YearSlot(year))];
  if (first < 0) return false;
  for (std::size_t i = static_cast<std::size_t>(first); list.months[i].year == year; ++i) {
    const Month& m = list.months[i];
    if (m.month == month && m.leap == isLeap) {
      firstDay = m.firstDay;
      length = list.months[i + 1].firstDay - m.firstDay;
      return true;
    }
  }
  return false;
}

int GetAncientLeapMonth(int year) {
  if (year < kLeapMonthDigitsFirstYear || year >= kLunarTableFirstYear || year == 0) return -1;
  const MonthList& list = Months();
  const int first = list.firstOfYear[static_cast<std::size_t>(YearSlot(year))];
  if (first < 0) return 0;
  for (std::size_t i = static_cast<std::size_t>(first); list.months[i].year == year; ++i) {
    if (list.months[i].leap) return list.months[i].month;
  }
  return 0;
}
