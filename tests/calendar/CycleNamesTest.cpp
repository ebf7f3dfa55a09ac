/*
 * Checks the name tables by position: each of the sixty cycle names against the stem and branch it
 * is joined from, chosen entries of the other tables against literal texts, and TableEntry at and
 * past the ends of a table.
 */
#include <gtest/gtest.h>

#include <string>

#include "calendar/CycleNames.h"
#include "calendar/TableEntry.h"
#include "calendar/ZodiacTables.h"

namespace {

TEST(CycleNames, SixtyNamesPairStemAndBranchByPosition) {
  // At i = 59 the stem is 59 % 10 = 9 and the branch 59 % 12 = 11, which gives 癸亥.
  for (int i = 0; i < 60; ++i)
    EXPECT_EQ(std::string(JiaZiNames[i]), std::string(StemNames[i % 10]) + BranchNames[i % 12]) << i;
  EXPECT_STREQ(JiaZiNames[59], "癸亥");
}

TEST(CycleNames, LunarAndCalendarWordsStandWhereTheirNumbersSay) {
  struct Case {
    const char* got;
    const char* want;
  } cases[] = {
      {LunarMonthNames[0], "*"},     {LunarMonthNames[1], "正"},     {LunarMonthNames[11], "十一"},
      {LunarMonthNames[12], "腊"},   {LunarDayNames[0], "*"},        {LunarDayNames[10], "初十"},
      {LunarDayNames[20], "二十"},   {LunarDayNames[21], "廿一"},    {LunarDayNames[30], "三十"},
      {MonthNumberNames[12], "十二月"}, {DigitNames[0], "零"},       {WeekdayNames[0], "星期日"},
      {WeekdayNames[6], "星期六"},   {ZodiacAnimalNames[4], "龙"},   {ConstellationNames[9], "摩羯"},
      {BloodTypeNames[3], "AB"},
  };
  for (const Case& c : cases) EXPECT_STREQ(c.got, c.want);
}

// ConstellationNames ends at 11 and BloodTypeNames at 3, so 12 and 4 are the first positions past
// the end.
TEST(CycleNames, PositionsOutsideATableReadAsEmptyText) {
  EXPECT_STREQ(TableEntry(ConstellationNames, -1), "");
  EXPECT_STREQ(TableEntry(ConstellationNames, 12), "");
  EXPECT_STREQ(TableEntry(ConstellationNames, 11), "双鱼");
  EXPECT_STREQ(TableEntry(BloodTypeNames, 4), "");
  EXPECT_STREQ(TableEntry(BloodTypeNames, 0), "O");
}

}  // namespace
