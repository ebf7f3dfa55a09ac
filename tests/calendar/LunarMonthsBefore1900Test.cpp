#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "calendar/JulGregCalendar.h"
#include "calendar/LunarCalendar.h"
#include "calendar/LunarTables.h"

namespace {

std::string Text(const DateInfo& d) {
  return std::to_string(d.year) + "/" + std::to_string(d.month) + (d.isRunYue ? "L/" : "/") + std::to_string(d.day);
}

// Checks one lunar month: 29 or 30 days, each of them on a Gregorian day that converts back to it,
// the days consecutive. Returns the Gregorian day of its last day (or the empty date after a fault).
DateInfo CheckMonth(int year, int month, bool leap, std::string& fault) {
  const int length = GetLunarMonthDays(year, month, leap);
  const DateInfo name(year, month, 0, 0, 0, leap);
  if (length != 29 && length != 30) {
    fault = Text(name) + " has " + std::to_string(length) + " days";
    return {};
  }
  DateInfo previous;
  for (int day = 1; day <= length; ++day) {
    const DateInfo lunar(year, month, day, 0, 0, leap);
    DateInfo solar, back;
    if (!TryLunarToSolar(lunar, solar)) {
      fault = Text(lunar) + " has no Gregorian day";
      return {};
    }
    if (!TrySolarToLunar(solar, back) || !(back == lunar)) {
      fault = Text(lunar) + " -> " + Text(solar) + " -> " + Text(back);
      return {};
    }
    if (day > 1 && !(GetJulGregNextDay(previous) == solar)) {
      fault = Text(lunar) + " does not follow the day before it";
      return {};
    }
    previous = solar;
  }
  return previous;
}

// Months that had no day, too few days or a last day that did not come back.
TEST(LunarMonthsBefore1900, MonthsThatLostTheirDays) {
  const struct {
    int year, month;
    bool leap;
  } cases[] = {
      {-848, 1, false}, {-848, 2, false},  {-846, 9, false}, {-843, 6, false},  {-840, 3, false},
      {-839, 1, true},  {1199, 12, false}, {-3, 12, false},  {-801, 12, false}, {238, 12, false},
      {1498, 12, false},
  };
  for (const auto& c : cases) {
    std::string fault;
    CheckMonth(c.year, c.month, c.leap, fault);
    EXPECT_EQ(fault, "");
  }
  DateInfo solar;
  EXPECT_TRUE(TryLunarToSolar(DateInfo(-848, 2, 29), solar));
}

// Where the era changes at a Gregorian new year, the conversion leaves out one month that the leap
// table lists (the new year came a month early) or names one month twice (it came a month late).
// The calendar follows it: the month left out has no days and is refused everywhere; the month
// named twice is the leap month of the month before it.
TEST(LunarMonthsBefore1900, MonthsLeftOutOrAddedAtChangesOfEra) {
  const struct {
    int year, month;
    bool leap;
  } leftOut[] = {{8, 12, false}, {237, 12, false}, {1499, 11, true}};
  // A month left out answers "no such month" everywhere, as a leap month the year lacks does.
  for (const auto& c : leftOut) {
    EXPECT_EQ(GetLunarMonthDays(c.year, c.month, c.leap), -1) << c.year;
    DateInfo solar;
    EXPECT_FALSE(TryLunarToSolar(DateInfo(c.year, c.month, 1, 0, 0, c.leap), solar)) << c.year;
    for (int day : {1, 29, 30}) {
      EXPECT_EQ(LunarToSolar(DateInfo(c.year, c.month, day, 8, 30, c.leap)), DateInfo(-2, 0, 0, 8, 30)) << c.year;
    }
  }
  // The leap month of 1499 in the conversion's characters is 1498's in the calendar.
  EXPECT_EQ(GetLeapMonthDigitOfYear(1499), 11);
  EXPECT_EQ(GetLeapMonthOfYear(1499), 0);
  EXPECT_EQ(GetLeapMonthOfYear(1498), 11);
  const struct {
    int year, month;
  } added[] = {{-722, 10}, {-256, 8}, {-256, 9}, {-255, 8}, {23, 11}, {240, 11}, {1199, 11}};
  for (const auto& c : added) {
    EXPECT_NE(GetLeapMonthDigitOfYear(c.year), c.month);
    // The calendar's leap month; -256 has two, and the first is the year's.
    EXPECT_EQ(GetLeapMonthOfYear(c.year), c.year == -256 ? 8 : c.month) << c.year;
    std::string fault;
    CheckMonth(c.year, c.month, true, fault);
    EXPECT_EQ(fault, "");
  }
}

// For every year of the calendar the leap month it names is the one leap month with days, and no
// other leap month has any (but the second leap month of -256).
TEST(LunarMonthsBefore1900, LeapMonthOfEveryYearIsTheOneWithDays) {
  std::vector<std::string> faults;
  for (int year = -849; year <= 2199; ++year) {
    if (year == 0) continue;
    const int leap = GetLeapMonthOfYear(year);
    if (leap < 0 || leap > 12) faults.push_back(std::to_string(year) + " names leap month " + std::to_string(leap));
    for (int month = 1; month <= 12; ++month) {
      const int length = GetLunarMonthDays(year, month, true);
      const bool hasDays = length == 29 || length == 30;
      if (hasDays != (month == leap) && !(year == -256 && month == 9)) {
        faults.push_back(std::to_string(year) + " leap " + std::to_string(month) + ": " + std::to_string(length) +
                         " days, the year names " + std::to_string(leap));
      }
    }
  }
  EXPECT_EQ(faults, std::vector<std::string>{});
  EXPECT_EQ(GetLeapMonthOfYear(0), 0);
  EXPECT_EQ(GetLeapMonthOfYear(-850), -1);
  EXPECT_EQ(GetLeapMonthOfYear(2200), -1);
}

// Every Gregorian day of -849..1900 has one lunar date that leads back to it, the lunar days of
// consecutive Gregorian days run on without a gap, every month has 29 or 30 days, and every month
// that the leap table lists for -849..1899 has its days, but for the three left out above.
TEST(LunarMonthsBefore1900, EveryDayAndEveryMonth) {
  std::vector<std::string> faults;
  std::set<std::tuple<int, int, bool>> months;
  DateInfo previous;
  int monthLength = 0;
  bool wholeMonth = false;  // the first month began before -849
  for (DateInfo d(-849, 1, 1); d.year <= 1900; d = GetJulGregNextDay(d)) {
    DateInfo lunar, back;
    if (!TrySolarToLunar(d, lunar) || !TryLunarToSolar(lunar, back) || !(back == d)) {
      faults.push_back(Text(d) + " -> " + Text(lunar) + " -> " + Text(back));
      continue;
    }
    if (lunar.day == 1) {
      if (wholeMonth && monthLength != 29 && monthLength != 30) faults.push_back(Text(previous) + " ends a short month");
      monthLength = 0;
      wholeMonth = true;
    } else if (previous.day != 0 && lunar.day != previous.day + 1) {
      faults.push_back(Text(lunar) + " follows " + Text(previous));
    }
    ++monthLength;
    if (lunar.year < 1900) months.insert({lunar.year, lunar.month, lunar.isRunYue});
    previous = lunar;
  }
  int tableMonths = 0;
  for (int year = -849; year <= 1899; ++year) {
    if (year == 0) continue;
    for (int month = 1; month <= 12; ++month) {
      for (bool leap : {false, true}) {
        if (leap && GetLeapMonthDigitOfYear(year) != month) continue;
        ++tableMonths;
        const bool present = months.count({year, month, leap}) == 1;
        const bool leftOut = (year == 8 && month == 12) || (year == 237 && month == 12) || (year == 1499 && leap);
        if (present == leftOut) faults.push_back(Text(DateInfo(year, month, 0, 0, 0, leap)) + (present ? " is present" : " is missing"));
        const int length = GetLunarMonthDays(year, month, leap);
        if (present != (length == 29 || length == 30)) faults.push_back(Text(DateInfo(year, month, 0, 0, 0, leap)) + " has " + std::to_string(length) + " days");
      }
    }
  }
  EXPECT_EQ(static_cast<int>(months.size()), tableMonths - 3 + 7);
  for (const std::string& f : faults) ADD_FAILURE() << f;
}

}  // namespace
