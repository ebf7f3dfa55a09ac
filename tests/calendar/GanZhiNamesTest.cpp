#include <gtest/gtest.h>

#include <string>

#include "calendar/GanZhi.h"

namespace {

TEST(GanZhiNames, StemAndBranchIndexesNeedAnExactSingleName) {
  EXPECT_EQ(GetGanIndex("甲"), 0);
  EXPECT_EQ(GetGanIndex("癸"), 9);
  EXPECT_EQ(GetGanIndex("甲子"), -1);
  EXPECT_EQ(GetGanIndex(""), -1);
  EXPECT_EQ(GetGanIndex("子"), -1);
  EXPECT_EQ(GetZhiIndex("子"), 0);
  EXPECT_EQ(GetZhiIndex("亥"), 11);
  EXPECT_EQ(GetZhiIndex("甲"), -1);
}

TEST(GanZhiNames, HourBranchChangesOnOddHoursAndWrapsToZiAtEleven) {
  struct Case {
    int hour;
    const char* branch;
  } cases[] = {{0, "子"},  {1, "丑"},  {2, "丑"},  {3, "寅"},  {12, "午"}, {13, "未"},
               {21, "亥"}, {22, "亥"}, {23, "子"}, {24, "子"}, {-1, "子"}, {100, "子"}};
  for (const Case& c : cases) EXPECT_STREQ(GetHourZhiName(c.hour), c.branch) << c.hour;
}

TEST(GanZhiNames, HourStemFollowsTheDayStemGroup) {
  struct Case {
    const char* dayGan;
    const char* hourZhi;
    const char* want;
  } cases[] = {
      {"甲", "子", "甲子"}, {"己", "子", "甲子"}, {"乙", "子", "丙子"}, {"庚", "丑", "丁丑"},
      {"丙", "子", "戊子"}, {"丁", "子", "庚子"}, {"壬", "午", "丙午"}, {"戊", "子", "壬子"},
      {"戊", "亥", "癸亥"}, {"癸", "亥", "癸亥"},
      // Words outside the vocabulary count as the first group and as 子.
      {"甲子", "子", "甲子"}, {"", "午", "庚午"}, {"乙", "马", "丙子"},
  };
  for (const Case& c : cases) EXPECT_EQ(GetHourGanZhi(c.dayGan, c.hourZhi), c.want) << c.dayGan << c.hourZhi;
}

TEST(GanZhiNames, CyclePositionOfAStemAndBranch) {
  EXPECT_EQ(FindGanZhiIndex(0, 0), 0);
  EXPECT_EQ(FindGanZhiIndex(9, 11), 59);
  EXPECT_EQ(FindGanZhiIndex(4, 6), 54);  // 戊午
  EXPECT_EQ(FindGanZhiIndex(0, 1), -1);  // parities differ: no such name
  EXPECT_EQ(FindGanZhiIndex(10, 0), -1);
  EXPECT_EQ(FindGanZhiIndex(-1, 0), -1);
  EXPECT_EQ(FindGanZhiIndex(0, 12), -1);
}

TEST(GanZhiNames, MonthNameOfATermMonth) {
  struct Case {
    int termYear;
    int termMonth;
    int want;
  } cases[] = {
      {2015, 1, 14},   // 戊寅: 乙 years start at 戊
      {2014, 12, 13},  // 丁丑: before 立春 2015 the month is the 12th of 2014
      {1949, 8, 9},    // 癸酉
      {1999, 11, 12},  // 丙子
      {2000, 1, 14},   // 戊寅: 庚 years start at 戊 too
      {2004, 1, 2},    // 丙寅: 甲 years start at 丙
      {1, 1, 26},      // 庚寅: year 1 is 辛酉
      {-1, 1, 14},     // 戊寅: the year before 1 is 庚申
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetMonthGanZhiIndex(c.termYear, c.termMonth), c.want) << c.termYear << "/" << c.termMonth;
}

}  // namespace
