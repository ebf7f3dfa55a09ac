/*
 * Checks the weekday of a date, the zodiac sign of a month and day, and the names looked up for
 * signs and blood types. Weekdays count from Sunday as 0 and signs from 白羊 as 0.
 */
#include <gtest/gtest.h>

#include "calendar/DayNames.h"

namespace {

TEST(DayNames, Weekday) {
  struct Case {
    DateInfo date;
    int weekday;
    const char* name;
  } cases[] = {
      {{2000, 1, 1}, 6, "星期六"}, {{2015, 2, 19}, 4, "星期四"}, {{2000, 2, 29}, 2, "星期二"},
      {{1900, 1, 1}, 1, "星期一"}, {{2100, 3, 1}, 1, "星期一"},  {{1, 1, 1}, 1, "星期一"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetWeekday(c.date), c.weekday) << c.date.year << "-" << c.date.month << "-" << c.date.day;
    EXPECT_STREQ(GetWeekdayName(c.date), c.name);
  }
}

TEST(DayNames, WeekdayNameStaysInsideItsTableForYearsBeforeOne) {
  // Seven days in a row meet each weekday once, so an index that turned negative for some weekday
  // of an early year would show here.
  for (int day = 1; day <= 7; ++day) EXPECT_STRNE(GetWeekdayName(DateInfo(-5, 1, day)), "");
}

TEST(DayNames, SignChangesOnItsFirstDay) {
  struct Case {
    // Sign 9 spans the turn of the year, from December 22 to January 19. Months outside 1 to 12
    // give sign 0.
    int month, day, sign;
  } cases[] = {{1, 1, 9},   {1, 19, 9},  {1, 20, 10}, {2, 18, 10}, {2, 19, 11}, {3, 20, 11},
               {3, 21, 0},  {4, 20, 0},  {4, 21, 1},  {6, 21, 2},  {6, 22, 3},  {7, 23, 4},
               {8, 23, 5},  {9, 23, 6},  {10, 23, 7}, {11, 22, 8}, {12, 21, 8}, {12, 22, 9},
               {12, 31, 9}, {13, 1, 0},  {0, 5, 0},   {-3, 5, 0}};
  for (const Case& c : cases) EXPECT_EQ(GetConstellationIndex(c.month, c.day), c.sign) << c.month << "/" << c.day;
}

TEST(DayNames, SignAndBloodTypeNamesAreEmptyOutsideTheirTables) {
  EXPECT_STREQ(GetConstellationName(0), "白羊");
  EXPECT_STREQ(GetConstellationName(9), "摩羯");
  EXPECT_STREQ(GetConstellationName(11), "双鱼");
  EXPECT_STREQ(GetConstellationName(12), "");
  EXPECT_STREQ(GetConstellationName(-1), "");
  EXPECT_STREQ(GetBloodTypeName(0), "O");
  EXPECT_STREQ(GetBloodTypeName(3), "AB");
  EXPECT_STREQ(GetBloodTypeName(4), "");
  EXPECT_STREQ(GetBloodTypeName(-1), "");
}

}  // namespace
