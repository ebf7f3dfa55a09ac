/*
 * Checks the Chinese text of a lunar date, first against literal strings and then against a plain
 * formatted print built from the same name tables. The second check runs over the dates that the
 * conversion itself yields, so both sides share the names and differ only in how they join them.
 */
#include <gtest/gtest.h>

#include <string>

#include "calendar/CycleNames.h"
#include "calendar/LunarCalendar.h"
#include "calendar/LunarTextInfo.h"
#include "core/StringHelpers.h"

namespace {

TEST(LunarDateText, WritesYearDigitsMonthAndDay) {
  struct Case {
    DateInfo lunar;
    const char* want;
  } cases[] = {
      {{2020, 4, 8, 0, 0, true}, "二零二零年闰四月初八"},
      {{2015, 1, 1}, "二零一五年一月初一"},
      {{1900, 12, 30}, "一九零零年十二月三十"},
      {{5, 11, 21}, "五年十一月廿一"},
      {{0, 0, 0}, "零年**"},
  };
  for (const Case& c : cases) EXPECT_EQ(GetLunarDateText(c.lunar), c.want);
}

TEST(LunarDateText, FieldsOutsideTheTablesGiveTheEmptyText) {
  const DateInfo cases[] = {{-1, 1, 1}, {2020, 13, 1}, {2020, -1, 1}, {2020, 1, 31}, {2020, 1, -1}};
  for (const DateInfo& d : cases) EXPECT_EQ(GetLunarDateText(d), "") << d.year << "/" << d.month << "/" << d.day;
}

// The text as a formatted print of the year's digit names, the month and the day.
std::string PrintedLunarDateText(const DateInfo& lunar) {
  std::string year;
  // The year must not be negative: a minus sign would index before the start of DigitNames.
  for (const char digit : std::to_string(lunar.year)) year += DigitNames[digit - '0'];
  return FormatString(lunar.isRunYue ? "%s年闰%s%s" : "%s年%s%s", year.c_str(), MonthNumberNames[lunar.month],
                      LunarDayNames[lunar.day]);
}

TEST(LunarDateText, LunarDaysOfTheConversionAreThePrintedText) {
  // Every day from 1850 on, every 13th day before (years of one to four digits).
  int skip = 0;
  for (DateInfo day(-849, 1, 1); day.year <= 2199; day = GetNextDay(day)) {
    DateInfo lunar;
    // The counter moves only for years before 1850, because the && stops there for later ones.
    // Negative lunar years are left out, as the print cannot write them.
    if ((day.year < 1850 && ++skip % 13 != 0) || !TrySolarToLunar(day, lunar) || lunar.year < 0) continue;
    ASSERT_EQ(GetLunarDateText(lunar), PrintedLunarDateText(lunar)) << day.year << "-" << day.month << "-" << day.day;
  }
  for (const DateInfo& lunar : {DateInfo(0, 0, 0), DateInfo(7, 12, 30, 0, 0, true), DateInfo(10, 1, 1)}) {
    EXPECT_EQ(GetLunarDateText(lunar), PrintedLunarDateText(lunar));
  }
}

}  // namespace
