#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/DayFestivals.h"
#include "calendar/LunarCalendar.h"
#include "calendar/LunarTables.h"
#include "calendar/LunarTextInfo.h"

namespace {

using Names = std::vector<std::string>;

struct Festivals {
  Names solar, lunar, terms;
  int count = 0;
};

Festivals Of(const DateInfo& day) {
  // The lists come in with stale content, which must go.
  Festivals f{{"stale"}, {"stale"}, {"stale"}};
  f.count = GetDayFestivals(day, f.solar, f.lunar, f.terms);
  return f;
}

std::string Text(const DateInfo& d) {
  return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
}

TEST(DayFestivals, ListsOfADay) {
  struct Case {
    DateInfo day;
    Names solar, lunar, terms;
  } cases[] = {
      {{2015, 2, 19}, {}, {"春节"}, {"雨水"}},
      {{2014, 1, 30}, {}, {"除夕"}, {}},  // last day of a 30-day 12th month
      {{2014, 1, 29}, {}, {}, {}},
      {{2015, 2, 18}, {}, {"除夕"}, {}},
      {{2000, 2, 4}, {}, {"除夕"}, {"立春"}},  // last day of a 29-day 12th month
      {{2015, 2, 4}, {}, {}, {"立春"}},
      {{2100, 2, 4}, {}, {}, {}},  // no stored terms after 2099
      {{2015, 10, 1}, {"国庆节", "世界音乐日", "国际老人节"}, {}, {}},
      {{2015, 1, 1}, {"元旦节"}, {}, {}},  // lunar 2014-11-11 matches no lunar key
      {{2015, 5, 10}, {"国际母亲节"}, {}, {}},      // second Sunday of May
      {{2015, 11, 26}, {"感恩节"}, {}, {}},         // fourth Thursday of November
      {{2015, 1, 25}, {"世界麻风日"}, {}, {}},      // last Sunday of January
      {{2015, 9, 27}, {"世界旅游日", "国际聋人节", "世界儿童日", "世界海事日"}, {"中秋节"}, {}},
      {{2015, 3, 12}, {"植树节", "孙中山逝世纪念日"}, {}, {}},
      {{2015, 12, 13}, {"南京大屠杀(1937年)纪念日！谨记血泪史！"}, {}, {}},
      {{2015, 12, 26}, {"毛泽东诞辰纪念日"}, {}, {}},
      {{2009, 5, 28}, {}, {"端午节"}, {}},  // lunar 2009-05-05
      {{2009, 6, 27}, {}, {"端午节"}, {}},  // lunar 2009 leap 5th month, day 5
      {{1900, 1, 31}, {}, {"春节"}, {}},    // dates of 1900 take the astronomical path
      {{1900, 1, 30}, {}, {"除夕"}, {}},
      {{2015, 13, 1}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    const Festivals f = Of(c.day);
    EXPECT_EQ(f.solar, c.solar) << Text(c.day);
    EXPECT_EQ(f.lunar, c.lunar) << Text(c.day);
    EXPECT_EQ(f.terms, c.terms) << Text(c.day);
    EXPECT_EQ(f.count, static_cast<int>(c.solar.size() + c.lunar.size() + c.terms.size())) << Text(c.day);
  }
}

// A day outside the lunar calendar's years has no lunar date, so no lunar festival and no lunar
// text: its Gregorian month and day are not read as lunar ones.
TEST(DayFestivals, DaysOutsideTheLunarYearsHaveNoLunarFestival) {
  const struct {
    DateInfo day;
    Names solar;
  } cases[] = {
      {{2200, 1, 1}, {"元旦节"}},
      {{2200, 1, 15}, {}},
      {{2200, 12, 8}, {"国际儿童电视日"}},
      {{-850, 8, 15}, {}},
      {{1582, 10, 10}, {"辛亥革命纪念日", "世界精神卫生日"}},  // one of the ten days that never were
  };
  for (const auto& c : cases) {
    const Festivals f = Of(c.day);
    EXPECT_EQ(f.solar, c.solar) << Text(c.day);
    EXPECT_EQ(f.lunar, Names{}) << Text(c.day);
    EXPECT_EQ(GetLunarTextInfoOfSolar(c.day), LunarTextInfo{}) << Text(c.day);
  }
  EXPECT_EQ(Of({2199, 12, 31}).lunar, Names{});  // lunar 2199-11-14, still in range
  EXPECT_EQ(GetLunarTextInfoOfSolar(DateInfo(2199, 12, 31)).sDayName, "十四");
}

TEST(DayFestivals, FestivalKeysAreMatchedByMonthAndDay) {
  // Each Gregorian entry is reached on its own day only, with its flag left out.
  int reached = 0;
  for (DateInfo d(2015, 1, 1); d.year == 2015; d = GetNextDay(d)) {
    const Festivals f = Of(d);
    for (const std::string& name : f.solar) {
      EXPECT_FALSE(name.empty()) << Text(d);
      EXPECT_EQ(name.find('*'), std::string::npos) << Text(d);
    }
    reached += !f.solar.empty();
  }
  EXPECT_GT(reached, 100);
  EXPECT_EQ(Of(DateInfo(2015, 3, 5)).solar, Names{"学雷锋纪念日"});
  EXPECT_EQ(Of(DateInfo(2015, 9, 28)).solar, Names{"孔子诞辰"});
  EXPECT_EQ(Of(DateInfo(2015, 11, 12)).solar, Names{"孙中山诞辰纪念日"});
}

TEST(DayFestivals, NewYearsEveEndsTheTwelfthMonthAfterAnEarlierLeapMonth) {
  // 2033 has a leap 11th month; its regular 12th month ends the year.
  const int days = GetLunarMonthDays(2033, 12, false);
  const DateInfo eve = LunarToSolar(DateInfo(2033, 12, days));
  EXPECT_EQ(Of(eve).lunar, Names{"除夕"}) << Text(eve);
  EXPECT_EQ(Of(GetNextDay(eve)).lunar, Names{"春节"});
  const DateInfo lastOfLeap = LunarToSolar(DateInfo(2033, 11, GetLunarMonthDays(2033, 11, true), 0, 0, true));
  EXPECT_TRUE(Of(lastOfLeap).lunar.empty()) << Text(lastOfLeap);
}

// The only leap 12th month of the leap-month data is that of -848 (Gregorian -848-11-19 to
// -848-12-18). In such a year 除夕 is the last day of the leap month, not of the regular one.
TEST(DayFestivals, NewYearsEveEndsALeapTwelfthMonth) {
  ASSERT_EQ(GetLeapMonthOfYear(-848), 12);
  EXPECT_EQ(GetLunarMonthDays(-848, 12, true), 30);
  const struct {
    DateInfo solar;
    const char* lunar;
    Names festivals;
  } cases[] = {
      {{-848, 12, 18}, "-848-12-30 leap", {"除夕"}},
      {{-848, 12, 17}, "-848-12-29 leap", {}},
      {{-848, 11, 18}, "-848-12-29", {}},  // the regular 12th month before the leap one
  };
  for (const auto& c : cases) {
    const DateInfo lunar = SolarToLunar(c.solar);
    EXPECT_EQ(Text(lunar) + (lunar.isRunYue ? " leap" : ""), c.lunar);
    EXPECT_EQ(Of(c.solar).lunar, c.festivals) << Text(c.solar);
  }
}

}  // namespace
