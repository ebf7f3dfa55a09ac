#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/GanZhi.h"
#include "calendar/LunarCalendar.h"
#include "calendar/LunarTextInfo.h"
#include "calendar/SolarTerms.h"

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

TEST(DatePillars, MonthTakesTheDayAndTheHourOfOneTermMoment) {
  // 小暑 2016: the formula says July 6 23:47, the stored moment July 7 00:03. The month of 未
  // begins with the stored moment, so all of July 6 still belongs to the month of 午.
  for (int hour : {0, 12, 22, 23}) {
    EXPECT_EQ(GetMonthGanZhi(SolarToLunar(DateInfo(2016, 7, 6, hour, 0))), "甲午") << hour;
  }
  EXPECT_EQ(GetMonthGanZhi(SolarToLunar(DateInfo(2016, 7, 7, 0, 0))), "乙未");
  // Other terms near midnight, stored (2012..2016) and by the formula.
  struct Case {
    DateInfo solar;
    int termYear, termMonth;
  } cases[] = {
      {{2016, 12, 6, 23, 0}, 2016, 10},  {{2016, 12, 7, 0, 0}, 2016, 11},  // 大雪 12-7 00:41
      {{2013, 2, 3, 23, 0}, 2012, 12},   {{2013, 2, 4, 0, 0}, 2013, 1},    // 立春 2-4 00:13
      {{2014, 3, 5, 23, 0}, 2014, 1},    {{2014, 3, 6, 0, 0}, 2014, 2},    // 惊蛰 3-6 00:02
      {{2012, 7, 6, 23, 0}, 2012, 5},    {{2012, 7, 7, 0, 0}, 2012, 6},    // 小暑 7-7 00:40
      {{2013, 4, 4, 22, 0}, 2013, 2},    {{2013, 4, 4, 23, 0}, 2013, 3},   // 清明 4-4 23:02
      {{1982, 1, 5, 23, 0}, 1981, 11},   {{1982, 1, 6, 0, 0}, 1981, 12},   // 小寒 1-6 00:00
      {{2020, 12, 6, 22, 0}, 2020, 10},  {{2020, 12, 6, 23, 0}, 2020, 11}, // 大雪 12-6 23:59
      {{2045, 7, 6, 23, 0}, 2045, 5},    {{2045, 7, 7, 0, 0}, 2045, 6},    // 小暑 7-7 00:00
      {{2050, 2, 3, 22, 0}, 2049, 12},   {{2050, 2, 3, 23, 0}, 2050, 1},   // 立春 2-3 23:49
  };
  for (const Case& c : cases) {
    int termYear = 0, termMonth = 0;
    GetSolarTermMonth(c.solar, termYear, termMonth);
    EXPECT_EQ(termYear, c.termYear) << Text(c.solar);
    EXPECT_EQ(termMonth, c.termMonth) << Text(c.solar);
  }
}

TEST(DatePillars, EveryMonthBeginsAtTheHourOfItsTermMoment) {
  // For every sectional term of 1901..2099: the hour before the term's moment (or the last hour of
  // the day before) is in the month before, the hour of the moment in the new one.
  std::vector<std::string> faults;
  for (int year = 1901; year <= 2099; ++year) {
    for (int term = 0; term < 24; term += 2) {
      int month = 0, day = 0, hour = 0, minute = 0;
      ASSERT_TRUE(GetSolarTermTime(year, term, month, day, hour, minute));
      const int wanted = term == 0 ? 12 : term / 2;
      const DateInfo begins(year, month, day, hour, 0);
      DateInfo before = hour > 0 ? DateInfo(year, month, day, hour - 1, 59) : GetPrevDay(begins);
      if (hour == 0) before.hour = 23, before.minute = 59;
      int termYear = 0, termMonth = 0, earlierYear = 0, earlierMonth = 0;
      GetSolarTermMonth(begins, termYear, termMonth);
      GetSolarTermMonth(before, earlierYear, earlierMonth);
      if (termMonth != wanted || earlierMonth != (wanted == 1 ? 12 : wanted - 1)) {
        faults.push_back(Text(begins) + ": " + std::to_string(earlierMonth) + " then " + std::to_string(termMonth));
      }
    }
  }
  EXPECT_EQ(faults, std::vector<std::string>{});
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
