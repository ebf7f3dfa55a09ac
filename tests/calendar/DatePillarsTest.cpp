#include <gtest/gtest.h>

#include <string>

#include "calendar/GanZhi.h"
#include "calendar/LunarCalendar.h"
#include "calendar/LunarTextInfo.h"

namespace {

std::string Text(const DateInfo& d) {
  return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day) + " " +
         std::to_string(d.hour) + "h";
}

TEST(DatePillars, DayNameRunsOnAtHour23) {
  struct Case {
    DateInfo solar;
    const char* name;
  } cases[] = {
      {{1949, 10, 1, 22, 0}, "甲子"}, {{1949, 10, 1, 23, 0}, "乙丑"}, {{1949, 10, 2, 0, 0}, "乙丑"},
      {{1949, 9, 30, 0, 0}, "癸亥"},  {{1949, 9, 30, 23, 59}, "甲子"},  // index 59 at hour 23 wraps
      {{2000, 1, 1}, "戊午"},         {{1582, 10, 4}, "癸酉"},          {{1582, 10, 15}, "甲戌"},
      {{1, 1, 1}, "丁丑"},            {{-1, 12, 31}, "丙子"},  // consecutive over the missing year 0
  };
  for (const Case& c : cases) EXPECT_EQ(GetDayGanZhi(c.solar), c.name) << Text(c.solar);
}

TEST(DatePillars, YearChangesAtTheBeginningOfTheDayOfStartOfSpring) {
  struct Case {
    int y, m, d, year;
  } cases[] = {{2015, 2, 3, 2014}, {2015, 2, 4, 2015}, {2015, 1, 1, 2014}, {2015, 12, 31, 2015},
               {2016, 2, 4, 2016}, {2016, 2, 3, 2015}, {1, 1, 5, -1}};
  for (const Case& c : cases) EXPECT_EQ(GetStartOfSpringYear(c.y, c.m, c.d), c.year) << c.y << "-" << c.m << "-" << c.d;
}

TEST(DatePillars, MonthChangesAtTheMomentOfTheSectionalTerm) {
  struct Case {
    DateInfo solar;
    int termYear, termMonth;
    const char* name;
  } cases[] = {
      // 立春 2015 at 11:58: the month changes with the hour of the term.
      {{2015, 2, 4, 0, 0}, 2014, 12, "丁丑"},
      {{2015, 2, 4, 10, 59}, 2014, 12, "丁丑"},
      {{2015, 2, 4, 11, 0}, 2015, 1, "戊寅"},
      {{2015, 2, 19, 0, 0}, 2015, 1, "戊寅"},
      {{2015, 1, 5, 23, 0}, 2014, 11, "丙子"},  // 小寒 2015 on January 6
      {{2015, 1, 6, 23, 0}, 2014, 12, "丁丑"},
      {{1949, 10, 1, 0, 0}, 1949, 8, "癸酉"},
      {{2000, 1, 1, 0, 0}, 1999, 11, "丙子"},
      {{2000, 12, 31, 0, 0}, 2000, 11, "戊子"},
  };
  for (const Case& c : cases) {
    int termYear = 0, termMonth = 0;
    GetSolarTermMonth(c.solar, termYear, termMonth);
    EXPECT_EQ(termYear, c.termYear) << Text(c.solar);
    EXPECT_EQ(termMonth, c.termMonth) << Text(c.solar);
    EXPECT_EQ(GetMonthGanZhi(SolarToLunar(c.solar)), c.name) << Text(c.solar);
  }
}

TEST(DatePillars, MonthPillarsBefore1901TakeTheSteppedGregorianDay) {
  // 1900-02-04 is lunar 1900-01-05; 立春 1900 fell on February 4 at 14:03.
  EXPECT_EQ(GetMonthGanZhi(DateInfo(1900, 1, 5, 10, 0)), "丁丑");
  EXPECT_EQ(GetMonthGanZhi(DateInfo(1900, 1, 5, 15, 0)), "戊寅");
}

TEST(LunarTextInfoOfDate, YearNamesFollowStartOfSpring) {
  struct Case {
    DateInfo lunar;
    LunarTextInfo want;
  } cases[] = {
      {{2015, 1, 1}, {"乙", "未", "羊", "初一", "正", false}},
      {{2015, 12, 27}, {"丙", "申", "猴", "廿七", "腊", false}},  // Gregorian 2016-02-05
      {{2014, 12, 16}, {"乙", "未", "羊", "十六", "腊", false}},  // Gregorian 2015-02-04, 立春
      {{2014, 12, 15}, {"甲", "午", "马", "十五", "腊", false}},
      {{2020, 4, 8, 0, 0, true}, {"庚", "子", "鼠", "初八", "四", true}},
      {{1900, 8, 1, 0, 0, true}, {"庚", "子", "鼠", "初一", "八", true}},
      {{2015, 13, 1}, {}},
      {{2015, 1, 31}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(GetLunarTextInfo(c.lunar), c.want) << Text(c.lunar);
  EXPECT_EQ(GetLunarTextInfoOfSolar(DateInfo(2015, 2, 19)), cases[0].want);
  // 2015-02-03, before 立春, still belongs to the 甲午 year although it is lunar 2014-12-15.
  EXPECT_EQ(GetLunarTextInfoOfSolar(DateInfo(2015, 2, 3)).sYearZhi, "午");
}

TEST(LunarTextInfoOfDate, StartOfSpringYearsBeforeFourGiveTheEmptyRecord) {
  EXPECT_EQ(GetLunarTextInfoOfSolar(DateInfo(3, 6, 1)), LunarTextInfo{});
  EXPECT_EQ(GetLunarTextInfoOfSolar(DateInfo(-100, 6, 1)), LunarTextInfo{});
  EXPECT_EQ(GetLunarTextInfoOfSolar(DateInfo(4, 6, 1)).sYearGan, "甲");
}

}  // namespace
