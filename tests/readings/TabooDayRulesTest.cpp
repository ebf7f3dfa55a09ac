// The eight families of the wedding-day taboo check, each a pure function over a table of days, and
// the working record of a real day.
#include <gtest/gtest.h>

#include <functional>

#include "core/commands/TabooCheckRecords.h"
#include "readings/TabooDayRules.h"
#include "readings/db/WedYXJRow.h"

namespace {

// A day given by its names alone: year, month and day stem-branch, lunar month and day, officer.
TabooDayInfo Day(const char* year, const char* month, const char* day, int lunarMonth = 1, int lunarDay = 1,
                 const char* officer = "满") {
  TabooDayInfo info;
  info.yearGanZhi = year;
  info.monthGanZhi = month;
  info.dayGanZhi = day;
  info.lunar = DateInfo(2000, lunarMonth, lunarDay);
  info.officer = officer;
  return info;
}

using Family = std::function<bool(const TabooDayInfo&, const DayTabooCheckOpt&, TabooReasons&)>;

struct Case {
  TabooDayInfo day;
  TabooReasons expected;
};

// Runs the family on every day; a day passes exactly when it gets no reason.
void ExpectFamily(const Family& family, const DayTabooCheckOpt& opt, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    TabooReasons reasons = {"earlier"};
    const bool pass = family(c.day, opt, reasons);
    TabooReasons expected = {"earlier"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(reasons, expected) << c.day.yearGanZhi << c.day.monthGanZhi << c.day.dayGanZhi;
    EXPECT_EQ(pass, c.expected.empty()) << c.day.dayGanZhi;
  }
}

TEST(TabooDayRules, WeddingStarsCountOnlyUnluckyStarsThatAreSwitchedOn) {
  DayTabooCheckOpt opt;
  opt.iYxj_gjr = 1;
  opt.iYxj_jxzr = 2;  // only 1 switches a star on
  WedYXJRow stars;
  for (int& s : stars.stars) s = 0;
  TabooReasons reasons;
  EXPECT_FALSE(CheckWedStars(Day("甲子", "丙寅", "甲子"), opt, stars, reasons));
  EXPECT_EQ(reasons, TabooReasons{"勾绞日"});
  stars.stars[6] = 1;
  reasons.clear();
  EXPECT_TRUE(CheckWedStars(Day("甲子", "丙寅", "甲子"), opt, stars, reasons));
  EXPECT_TRUE(reasons.empty());

  DayTabooCheckOpt all;
  for (int DayTabooCheckOpt::*s : {&DayTabooCheckOpt::iYxj_jxzr, &DayTabooCheckOpt::iYxj_zyxx,
                                   &DayTabooCheckOpt::iYxj_ssr, &DayTabooCheckOpt::iYxj_xhsr,
                                   &DayTabooCheckOpt::iYxj_dh, &DayTabooCheckOpt::iYxj_pms,
                                   &DayTabooCheckOpt::iYxj_gjr, &DayTabooCheckOpt::iYxj_wwr,
                                   &DayTabooCheckOpt::iYxj_cs, &DayTabooCheckOpt::iYxj_cfj}) {
    all.*s = 1;
  }
  for (int& s : stars.stars) s = 0;
  reasons.clear();
  EXPECT_FALSE(CheckWedStars(Day("甲子", "丙寅", "甲子"), all, stars, reasons));
  EXPECT_EQ(reasons, (TabooReasons{"九星值日", "逐月凶星", "受死日", "小红沙", "大耗", "披麻杀", "勾绞日",
                                   "往亡日", "重丧", "重复忌"}));
}

TEST(TabooDayRules, Punishments) {
  DayTabooCheckOpt year;
  year.iXph_sx = 1;
  ExpectFamily(CheckXing, year,
               {
                   {Day("丙午", "甲子", "甲午"), {"岁-自刑"}},
                   {Day("甲子", "甲子", "甲子"), {}},  // 子 does not punish itself
                   {Day("丙寅", "甲子", "乙巳"), {"岁-无恩之刑"}},
                   {Day("丙寅", "甲子", "丙寅"), {}},  // a group punishes between different branches
                   {Day("乙丑", "甲子", "甲戌"), {"岁-持势之刑"}},
                   {Day("甲子", "甲子", "丁卯"), {"岁-无礼之刑"}},
                   {Day("丁卯", "甲子", "甲子"), {"岁-无礼之刑"}},
                   {Day("甲子", "甲子", "甲午"), {}},  // 子 and 午 break, they do not punish
                   {Day("甲子", "丙午", "甲午"), {}},  // the month is not switched on
               });
  DayTabooCheckOpt both = year;
  both.iXph_yx = 1;
  ExpectFamily(CheckXing, both,
               {
                   {Day("丙午", "庚午", "甲午"), {"岁-自刑", "月-自刑"}},
                   {Day("丙寅", "丁卯", "甲子"), {"月-无礼之刑"}},
                   {Day("乙亥", "己巳", "壬申"), {"月-无恩之刑"}},
               });
}

TEST(TabooDayRules, HarmAndBreakTakeTheFirstPairHoldingBothBranches) {
  DayTabooCheckOpt harm;
  harm.iXph_sh = 1;
  harm.iXph_yh = 1;
  ExpectFamily(CheckHai, harm,
               {
                   {Day("甲子", "丁卯", "丙子"), {}},  // 子 and 卯 form no harm pair
                   {Day("甲子", "辛未", "丙子"), {"月-子未相害"}},
                   {Day("辛未", "辛未", "丙子"), {"岁-子未相害", "月-子未相害"}},
                   {Day("丙子", "丙子", "丙子"), {}},  // the same branch is no harm
                   {Day("戊戌", "丁酉", "辛酉"), {"岁-酉戌相害"}},
               });
  DayTabooCheckOpt brk;
  brk.iXph_sp = 1;
  brk.iXph_yp = 1;
  ExpectFamily(CheckPo, brk,
               {
                   {Day("甲午", "丙寅", "丙子"), {"岁-子午相破"}},
                   {Day("甲子", "壬申", "丙寅"), {"月-寅申相破"}},
                   {Day("丁亥", "丁巳", "癸巳"), {"岁-巳亥相破"}},
                   {Day("甲子", "丙寅", "丙子"), {}},
               });
  DayTabooCheckOpt all = harm;
  all.iXph_sx = all.iXph_sp = 1;
  ExpectFamily(CheckXingHaiPo, all,
               {
                   {Day("丁卯", "辛未", "甲子"), {"岁-无礼之刑", "月-子未相害"}},
                   {Day("甲午", "甲子", "丙寅"), {}},
               });
}

TEST(TabooDayRules, DayOfficer) {
  DayTabooCheckOpt opt;
  opt.iJc_po = 1;
  opt.iJc_bi = 1;
  opt.iJc_man = 5;  // only 1 switches an officer on
  ExpectFamily(CheckJianChu, opt,
               {
                   {Day("甲子", "甲辰", "壬戌", 1, 1, "破"), {"日建-破"}},
                   {Day("甲子", "甲辰", "壬戌", 1, 1, "闭"), {"日建-闭"}},
                   {Day("甲子", "甲辰", "壬戌", 1, 1, "满"), {}},
                   {Day("甲子", "甲辰", "壬戌", 1, 1, ""), {}},
               });
}

TEST(TabooDayRules, WastedYangGongAndUtterDefeatDays) {
  DayTabooCheckOpt opt;
  opt.iOther_sifei = 1;
  opt.iOther_ygjr = 7;  // any value but 0 switches these on
  opt.iOther_seds = -1;
  ExpectFamily(CheckSiFei, opt,
               {
                   {Day("甲子", "丙寅", "庚申"), {"四废"}},
                   {Day("甲子", "戊辰", "辛酉"), {"四废"}},
                   {Day("甲子", "庚午", "壬子"), {"四废"}},
                   {Day("甲子", "甲戌", "乙卯"), {"四废"}},
                   {Day("甲子", "丙子", "丁巳"), {"四废"}},
                   {Day("甲子", "丙寅", "甲寅"), {}},  // a wasted day of autumn in spring
               });
  ExpectFamily(CheckYangGongJi, opt,
               {
                   {Day("甲子", "丙寅", "甲子", 1, 13), {"杨公忌日"}},
                   {Day("甲子", "丙寅", "甲子", 7, 1), {"杨公忌日"}},
                   {Day("甲子", "丙寅", "甲子", 7, 29), {"杨公忌日"}},
                   {Day("甲子", "丙寅", "甲子", 12, 19), {"杨公忌日"}},
                   {Day("甲子", "丙寅", "甲子", 12, 13), {}},
               });
  ExpectFamily(CheckShiEDaShe, opt,
               {
                   {Day("甲午", "戊辰", "戊戌", 3), {"十恶大败日"}},
                   {Day("己亥", "丙子", "丁亥", 11), {"十恶大败日"}},
                   {Day("甲午", "丙子", "丁亥", 12), {}},  // the eleventh month, as the almanac has it
                   {Day("庚子", "辛巳", "壬申", 4), {"十恶大败日"}},
                   {Day("辛丑", "庚戌", "甲辰", 10), {"十恶大败日"}},
                   {Day("癸卯", "己未", "己丑", 6), {"十恶大败日"}},
                   {Day("壬寅", "己未", "己丑", 6), {}},  // 丁 and 壬 years have none
                   {Day("甲午", "戊辰", "戊戌", 4), {}},
               });
  DayTabooCheckOpt off;
  TabooReasons reasons;
  EXPECT_TRUE(CheckShiEDaShe(Day("甲午", "戊辰", "戊戌", 3), off, reasons));
  EXPECT_TRUE(CheckYangGongJi(Day("甲子", "丙寅", "甲子", 1, 13), off, reasons));
  EXPECT_TRUE(reasons.empty());
}

TEST(TabooDayRules, DaysBeforeTheEquinoxesSolsticesAndSeasonStarts) {
  DayTabooCheckOpt opt;
  opt.iOther_sili = 1;
  opt.iOther_sijue = 1;
  auto on = [](int y, int m, int d) {
    TabooDayInfo info;
    info.solar = DateInfo(y, m, d, 22, 50);
    return info;
  };
  // 2012: 春分 03-20, 夏至 06-21, 秋分 09-22, 冬至 12-21; 立春 02-04, 立夏 05-05, 立秋 08-07, 立冬 11-07.
  ExpectFamily(CheckSiLi, opt,
               {{on(2012, 3, 19), {"四离"}},
                {on(2012, 3, 20), {}},
                {on(2012, 6, 20), {"四离"}},
                {on(2012, 9, 21), {"四离"}},
                {on(2012, 12, 20), {"四离"}},
                {on(2012, 2, 3), {}}});
  ExpectFamily(CheckSiJue, opt,
               {{on(2012, 2, 3), {"四绝"}},
                {on(2012, 2, 4), {}},
                {on(2012, 5, 4), {"四绝"}},
                {on(2012, 8, 6), {"四绝"}},
                {on(2012, 11, 6), {"四绝"}},
                {on(2012, 3, 19), {}}});
}

TEST(TabooDayRules, WorkingRecordOfARealDay) {
  // 2012-05-01: a 壬戌 day in the 甲辰 month of the 壬辰 year; lunar 4-11; officer 破.
  const TabooDayInfo day = MakeTabooDayInfo(DateInfo(2012, 5, 1, 3, 7));
  EXPECT_EQ(day.solar, DateInfo(2012, 5, 1, 22, 50));
  EXPECT_EQ(day.lunar.month, 4);
  EXPECT_EQ(day.lunar.day, 11);
  EXPECT_EQ(day.yearGanZhi, "壬辰");
  EXPECT_EQ(day.monthGanZhi, "甲辰");
  EXPECT_EQ(day.dayGanZhi, "壬戌");
  EXPECT_EQ(day.officer, "破");
}

TEST(TabooDayRules, OneDayListsTheFamiliesReasonsInTheAlmanacsOrder) {
  DayTabooCheckOpt opt;
  opt.iYxj_gjr = opt.iXph_yp = opt.iJc_bi = 1;
  opt.iOther_sili = opt.iOther_ygjr = opt.iOther_seds = opt.iOther_sifei = opt.iOther_sijue = 1;
  WedYXJRow stars;
  for (int& s : stars.stars) s = 0;
  // 2014-03-20: a 庚寅 day in the 丁卯 month of 甲午, lunar 2-20, officer 闭, the day before 春分.
  TabooReasons reasons = {"stale"};
  EXPECT_FALSE(CheckOneTabooDay(opt, reasons, DateInfo(2014, 3, 20), stars));
  EXPECT_EQ(reasons, (TabooReasons{"勾绞日", "日建-闭", "四离"}));
  DayTabooCheckOpt none;
  EXPECT_TRUE(CheckOneTabooDay(none, reasons, DateInfo(2014, 3, 20), stars));
  EXPECT_TRUE(reasons.empty());
}

}  // namespace
