// The day almanac handlers (CMD_GET_DAY_YIJI, CMD_GET_EVY_DAY_ADVICE, CMD_GET_DAY_YIJI_ORG,
// CMD_GET_DAY_YIJI_MODERN, CMD_GET_DAY_YIJI_ORDER, CMD_GET_PEP_DAY_ADVICE) over the shipped
// database and over rows the test writes itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "TopicFixture.h"
#include "calendar/DayNames.h"
#include "calendar/GanZhi.h"
#include "calendar/LunarCalendar.h"
#include "calendar/LunarTextInfo.h"
#include "core/StringHelpers.h"
#include "core/commands/AlmanacDayRecords.h"
#include "core/commands/CommandCodes.h"
#include "core/commands/ListTextRecords.h"

namespace {

using namespace readings_test;

class DayAlmanacTest : public ShippedTopicTest {
 protected:
  CEvyDayAdviceInfo Page(const DateInfo& day) {
    DateInfo param = day;
    CEvyDayAdviceInfo page;
    EXPECT_TRUE(topic_.HandleTopic(CMD_GET_EVY_DAY_ADVICE, &param, &page));
    return page;
  }
};

TEST_F(DayAlmanacTest, PageOfMayFirst2012) {
  const CEvyDayAdviceInfo page = Page(DateInfo(2012, 5, 1));
  EXPECT_EQ(page.sDateInfo, "公历2012年5月1日(农历2012年4月11日) 星期二");
  EXPECT_EQ(page.sScExp, "壬辰年、生肖属龙、甲辰月、壬戌日");
  EXPECT_EQ(page.sCrash, "冲龙(辰戌相冲)");
  EXPECT_EQ(page.sJianChu, "破");
  EXPECT_EQ(page.sPzBjExp, "壬不决水戌不吃犬");
  EXPECT_EQ(page.sSrXzName, "室火猪宿星");  // mansion index 8
  EXPECT_EQ(page.sSrXzExp.substr(0, 14), "室星修造进田牛");
  EXPECT_EQ(page.solarDate, "二零一二年四月十一");
  EXPECT_EQ(page.jsPosition.sXsFw, "正南");
  EXPECT_EQ(page.jsPosition.sFsFw, "西北");
  EXPECT_EQ(page.jsPosition.sCsFw, "正南");
  EXPECT_EQ(page.jsPosition.sNanGrFw, "正东");
  EXPECT_EQ(page.jsPosition.sNvGrFw, "东南");
  // From the shipped database: the almanac of a 壬戌 day in a 辰 month.
  EXPECT_EQ(page.sAppropriate, "祭祀 沐浴 解除 破屋 坏垣 求医 治病 余事勿取");
  EXPECT_EQ(page.sQuit, "嫁娶 开市");
  EXPECT_EQ(page.sJsYqExp, "天德 月德 天马 福生 解神");
  EXPECT_EQ(page.sXsYqExp, "月破 大耗 四击 九空 九坎 九焦 白虎");
  EXPECT_EQ(page.sTsFwExp, "仓库栖 外东南");
  EXPECT_EQ(page.sNaYin, "大海水");
  EXPECT_EQ(page.sSingle, "白虎（黑道日）");
}

TEST_F(DayAlmanacTest, LeapMonthDayUsesTheLeapForm) {
  const CEvyDayAdviceInfo page = Page(DateInfo(2012, 6, 1));
  EXPECT_EQ(page.sDateInfo, "公历2012年6月1日(农历2012年闰4月12日) 星期五");
  EXPECT_EQ(page.solarDate, "二零一二年闰四月十二");
}

TEST_F(DayAlmanacTest, DateAndCycleLinesAreThePrintedForms) {
  // Every day of the first and last year of the page, and of years with a leap month (2012: 4, 2033:
  // 11), against a formatted print of the calendar's values.
  for (int year : {1800, 2012, 2033, 2099}) {
    for (DateInfo day(year, 1, 1, 9, 0); day.year == year; day = GetNextDay(day)) {
      day.hour = 9;
      const DateInfo lunar = SolarToLunar(day);
      const LunarTextInfo text = GetLunarTextInfo(lunar);
      const CEvyDayAdviceInfo page = Page(day);
      ASSERT_EQ(page.sDateInfo,
                FormatString(lunar.isRunYue ? "公历%4d年%d月%d日(农历%4d年闰%d月%d日) %s"
                                            : "公历%4d年%d月%d日(农历%4d年%d月%d日) %s",
                             day.year, day.month, day.day, lunar.year, lunar.month, lunar.day, GetWeekdayName(day)));
      ASSERT_EQ(page.sScExp, FormatString("%s%s年、生肖属%s、%s月、%s日", text.sYearGan.c_str(), text.sYearZhi.c_str(),
                                          text.sShengXiao.c_str(), GetMonthGanZhi(lunar).c_str(),
                                          GetDayGanZhi(day).c_str()));
    }
  }
}

TEST_F(DayAlmanacTest, HourTwentyThreeTakesTheNextDaysNamesButKeepsTheCalendarDay) {
  const CEvyDayAdviceInfo late = Page(DateInfo(2012, 5, 1, 23, 0));
  const CEvyDayAdviceInfo day = Page(DateInfo(2012, 5, 1));
  const CEvyDayAdviceInfo next = Page(DateInfo(2012, 5, 2));
  EXPECT_EQ(late.sDateInfo, day.sDateInfo);
  EXPECT_EQ(late.sSrXzName, day.sSrXzName);
  EXPECT_EQ(late.solarDate, day.solarDate);
  EXPECT_EQ(late.sScExp, next.sScExp);
  EXPECT_EQ(late.sCrash, next.sCrash);
  EXPECT_EQ(late.sJianChu, next.sJianChu);
  EXPECT_EQ(late.sPzBjExp, next.sPzBjExp);
  EXPECT_EQ(late.jsPosition.sXsFw, next.jsPosition.sXsFw);
  EXPECT_EQ(late.sAppropriate, next.sAppropriate);
  EXPECT_EQ(late.sNaYin, next.sNaYin);

  DateInfo param(2012, 5, 1, 23, 0);
  CCYjInfo yiJi;
  ASSERT_TRUE(topic_.HandleTopic(CMD_GET_DAY_YIJI, &param, &yiJi));
  EXPECT_EQ(yiJi.sCrash, "冲蛇(巳亥相冲)");
}

TEST_F(DayAlmanacTest, MonthAndOfficerChangeWithTheStoredMomentOfTheTerm) {
  // 小暑 2016 fell on July 7 at 00:03: July 6 is still a day of the 午 month, at every hour.
  for (int hour : {0, 12, 22}) {
    const CEvyDayAdviceInfo page = Page(DateInfo(2016, 7, 6, hour, 0));
    EXPECT_NE(page.sScExp.find("甲午月"), std::string::npos) << hour << ": " << page.sScExp;
  }
  const CEvyDayAdviceInfo before = Page(DateInfo(2016, 7, 6, 12, 0));
  const CEvyDayAdviceInfo after = Page(DateInfo(2016, 7, 7, 0, 0));
  EXPECT_NE(after.sScExp.find("乙未月"), std::string::npos) << after.sScExp;
  // Where a month begins, the month's branch moves on with the day's: the officer repeats.
  EXPECT_EQ(before.sJianChu, after.sJianChu);
  EXPECT_NE(Page(DateInfo(2016, 7, 5, 12, 0)).sJianChu, before.sJianChu);
}

TEST_F(DayAlmanacTest, DayBefore1900GetsAMansionInTheTable) {
  const CEvyDayAdviceInfo page = Page(DateInfo(1850, 6, 15));
  EXPECT_FALSE(page.sSrXzName.empty());
  EXPECT_FALSE(page.sSrXzExp.empty());
  EXPECT_FALSE(page.sAppropriate.empty());
}

TEST_F(DayAlmanacTest, InvalidDaysFailEveryCodeWithTheRecordUntouched) {
  for (const DateInfo& bad : {DateInfo(2100, 1, 1), DateInfo(2012, 2, 30), DateInfo(1799, 12, 31),
                              DateInfo(2012, 13, 1), DateInfo(2012, 5, 1, 24, 0), DateInfo(2012, 5, 1, 0, 60),
                              DateInfo(2147483647, 1, 1), DateInfo(-2147483647 - 1, 1, 1)}) {
    for (int code : {CMD_GET_DAY_YIJI, CMD_GET_DAY_YIJI_ORG, CMD_GET_DAY_YIJI_MODERN, CMD_GET_DAY_YIJI_ORDER}) {
      DateInfo param = bad;
      CCYjInfo yiJi;
      EXPECT_FALSE(topic_.HandleTopic(code, &param, &yiJi)) << code << " " << bad.year;
      EXPECT_TRUE(yiJi.sCrash.empty());
    }
    DateInfo param = bad;
    CEvyDayAdviceInfo page;
    EXPECT_FALSE(topic_.HandleTopic(CMD_GET_EVY_DAY_ADVICE, &param, &page));
    EXPECT_TRUE(page.sDateInfo.empty());
    PepDayInfo person{Json::Value()};
    person.datePep = DateInfo(1990, 1, 1);
    person.dateQue = bad;
    EXPECT_FALSE(topic_.HandleTopic(CMD_GET_PEP_DAY_ADVICE, &person, &page));
    EXPECT_TRUE(page.sDateInfo.empty());
  }
}

TEST_F(DayAlmanacTest, ActivitiesAndClashOfTheFourCodes) {
  DateInfo day(2012, 5, 1);
  CCYjInfo plain, org, modern, order;
  ASSERT_TRUE(topic_.HandleTopic(CMD_GET_DAY_YIJI, &day, &plain));
  ASSERT_TRUE(topic_.HandleTopic(CMD_GET_DAY_YIJI_ORG, &day, &org));
  ASSERT_TRUE(topic_.HandleTopic(CMD_GET_DAY_YIJI_MODERN, &day, &modern));
  ASSERT_TRUE(topic_.HandleTopic(CMD_GET_DAY_YIJI_ORDER, &day, &order));
  for (const CCYjInfo* yiJi : {&plain, &org, &modern, &order}) EXPECT_EQ(yiJi->sCrash, "冲龙(辰戌相冲)");
  EXPECT_EQ(plain.sAppropriate, "祭祀 沐浴 解除 破屋 坏垣 求医 治病 余事勿取");
  // The lunar fourth month is paired with the 巳 month, so the ordered readings read that row.
  EXPECT_NE(order.sAppropriate, plain.sAppropriate);
  // The classic terms in common use come first.
  EXPECT_EQ(org.sAppropriate.substr(0, 4), "嫁娶");
  EXPECT_NE(modern.sAppropriate.find("结婚典礼"), std::string::npos);
}

// The person-adjusted page over the shipped lists, which name the activities by their classic
// terms: on the days that go against the person, the terms of the four activities move.
TEST_F(DayAlmanacTest, PersonPageMovesTheShippedClassicTermsOverAYear) {
  COMUSENAME terms;
  ASSERT_TRUE(access_.GetHdjrNames("", terms));
  std::map<std::string, std::string> modernOf;
  for (const auto& term : terms.vecComUseName) modernOf[term.sDetailOriginalName] = term.sDetailModernName;
  const std::set<std::string> movedActivities{"开业", "订婚", "结婚典礼", "搬家"};
  auto isMoved = [&](const std::string& name) {
    const auto modern = modernOf.find(name);
    return modern != modernOf.end() && movedActivities.count(modern->second) == 1;
  };
  auto tokens = [](const std::string& text) {
    StringList out;
    SplitString(out, text, " ", false, "");
    return out;
  };
  int changedDays = 0;
  std::set<std::string> activitiesSeen;
  for (DateInfo day(2013, 1, 1); day.year == 2013; day = GetNextDay(day)) {
    DateInfo asked = day;
    CEvyDayAdviceInfo plain;
    ASSERT_TRUE(topic_.HandleTopic(CMD_GET_EVY_DAY_ADVICE, &asked, &plain));
    PepDayInfo person{Json::Value()};
    person.datePep = DateInfo(2000, 6, 1);
    person.dateQue = day;
    CEvyDayAdviceInfo adjusted;
    ASSERT_TRUE(topic_.HandleTopic(CMD_GET_PEP_DAY_ADVICE, &person, &adjusted));
    const std::string date = std::to_string(day.month) + "-" + std::to_string(day.day);
    if (adjusted.sAppropriate == plain.sAppropriate) {
      EXPECT_EQ(adjusted.sQuit, plain.sQuit) << date;
      continue;
    }
    ++changedDays;
    StringList kept, moved;
    for (const std::string& name : tokens(plain.sAppropriate)) (isMoved(name) ? moved : kept).push_back(name);
    ASSERT_FALSE(moved.empty()) << date;
    for (const std::string& name : moved) activitiesSeen.insert(modernOf[name]);
    EXPECT_EQ(adjusted.sAppropriate, kept.empty() ? "余事勿取" : JoinStrings(kept, " ")) << date;
    if (plain.sQuit == "余事勿取") continue;
    StringList movedToAvoid = tokens(adjusted.sQuit);
    movedToAvoid.resize(moved.size());
    std::sort(moved.begin(), moved.end());
    std::sort(movedToAvoid.begin(), movedToAvoid.end());
    EXPECT_EQ(movedToAvoid, moved) << date;
    EXPECT_TRUE(adjusted.sQuit.ends_with(" " + plain.sQuit)) << date << ": " << adjusted.sQuit;
  }
  // A person born in a 辰 year: every 戌 day clashes, and some other days overcome the birth day.
  EXPECT_GT(changedDays, 20);
  EXPECT_EQ(activitiesSeen, movedActivities);
}

// The person-adjusted page over rows the test writes: 2012-05-01 is a 壬戌 day of a 辰 month.
class PersonDayTest : public ::testing::Test {
 protected:
  // Someone born in a 辰 year, which the 戌 day clashes with, on a day whose stem the day's water
  // does not overcome.
  const DateInfo kClashingBirth{2000, 6, 1};

  CEvyDayAdviceInfo Run(const std::string& yi, const std::string& ji, const DateInfo& birth,
                        bool* ok = nullptr) {
    TempFolder temp;
    FixtureDb fixture(temp.Path() / "CustomResult.db");
    fixture.AddDay("辰", "四", "壬戌", yi, ji);
    // The classic terms of the four moved activities, and one that is not moved.
    for (const auto& [classic, modern] : {std::pair{"开市", "开业"}, {"纳采", "订婚"}, {"订盟", "订婚"},
                                          {"嫁娶", "结婚典礼"}, {"移徙", "搬家"}, {"祭祀", "祭拜祖先"}}) {
      fixture.AddTerm(classic, modern, 1);
    }
    CCustomDbAccess access;
    access.Init(&fixture.Db());
    CEdAdviceTopic topic;
    topic.Init(&access);
    PepDayInfo person{Json::Value()};
    person.datePep = birth;
    person.dateQue = DateInfo(2012, 5, 1);
    CEvyDayAdviceInfo page;
    const bool done = topic.HandleTopic(CMD_GET_PEP_DAY_ADVICE, &person, &page);
    if (ok) {
      *ok = done;
    } else {
      EXPECT_TRUE(done);
    }
    return page;
  }
};

TEST_F(PersonDayTest, ClashingDayMovesTheBigActivitiesToTheAvoidedOnes) {
  ASSERT_EQ(GetLunarTextInfoOfSolar(kClashingBirth).sYearZhi, "辰");
  const struct {
    const char* yi;
    const char* ji;
    const char* expectedYi;
    const char* expectedJi;
  } cases[] = {
      {"祭祀 开业 搬家 ", "嫁娶", "祭祀 ", "开业 搬家 嫁娶"},
      {"祭祀 开业 搬家 ", "余事勿取", "祭祀 ", "余事勿取"},
      {"开业 订婚 ", "余事勿取", "诸事不宜", "诸事不宜"},
      {"结婚典礼 搬家 ", "嫁娶", "余事勿取", "结婚典礼 搬家 嫁娶"},
      {"搬家 开业 ", "", "余事勿取", "开业 搬家 "},  // moved in the fixed order
      {"余事勿取", "开业 ", "余事勿取", "开业 "},
      {"诸事不宜", "诸事不宜", "诸事不宜", "诸事不宜"},
      {"祭祀 开业", "嫁娶", "祭祀", "开业 嫁娶"},  // the last activity of a list has no blank after it
      {"祭祀 新开业 ", "嫁娶", "祭祀 新开业 ", "嫁娶"},  // an activity is a whole name
      // Classic terms, as the shipped lists hold them, move by their modern wording.
      {"祭祀 开市 移徙", "安葬", "祭祀", "开市 移徙 安葬"},
      {"嫁娶 纳采 祭祀 订盟", "安葬 破土", "祭祀", "纳采 订盟 嫁娶 安葬 破土"},
      {"开市 嫁娶", "余事勿取", "诸事不宜", "诸事不宜"},
      {"开市 嫁娶", "安葬", "余事勿取", "开市 嫁娶 安葬"},
  };
  for (const auto& c : cases) {
    const CEvyDayAdviceInfo page = Run(c.yi, c.ji, kClashingBirth);
    EXPECT_EQ(page.sAppropriate, c.expectedYi) << c.yi << " / " << c.ji;
    EXPECT_EQ(page.sQuit, c.expectedJi) << c.yi << " / " << c.ji;
  }
}

TEST_F(PersonDayTest, DayThatOvercomesTheBirthDayStemAlsoMoves) {
  // A birth on a 丙 or 丁 day (fire, which the 壬 day's water overcomes) in a year that is not 辰.
  DateInfo birth(2001, 3, 1);
  while (GetGanIndex(GetDayGanZhi(birth).substr(0, 2)) != 2) ++birth.day;
  ASSERT_NE(GetLunarTextInfoOfSolar(birth).sYearZhi, "辰");
  const CEvyDayAdviceInfo page = Run("祭祀 开业 ", "嫁娶", birth);
  EXPECT_EQ(page.sAppropriate, "祭祀 ");
  EXPECT_EQ(page.sQuit, "开业 嫁娶");
}

TEST_F(PersonDayTest, DayThatNeitherClashesNorOvercomesLeavesThePageAsItIs) {
  DateInfo birth(2001, 3, 1);
  while (GetGanIndex(GetDayGanZhi(birth).substr(0, 2)) != 0) ++birth.day;  // a 甲 day of a 巳 year
  const CEvyDayAdviceInfo page = Run("祭祀 开业 搬家 ", "嫁娶", birth);
  EXPECT_EQ(page.sAppropriate, "祭祀 开业 搬家 ");
  EXPECT_EQ(page.sQuit, "嫁娶");
  EXPECT_EQ(page.sDateInfo, "公历2012年5月1日(农历2012年4月11日) 星期二");
}

TEST_F(PersonDayTest, BirthDateThatIsNoRealDayFails) {
  for (const DateInfo& birth :
       {DateInfo(2001, 2, 29), DateInfo(2001, 0, 10), DateInfo(2001, 13, 1), DateInfo(2001, 4, 31),
        DateInfo(2001, 4, 0), DateInfo(99999, 1, 1), DateInfo(-2147483647 - 1, 1, 1)}) {
    bool ok = true;
    const CEvyDayAdviceInfo page = Run("祭祀 开业 ", "嫁娶", birth, &ok);
    EXPECT_FALSE(ok) << birth.year << "-" << birth.month << "-" << birth.day;
    EXPECT_TRUE(page.sDateInfo.empty());
  }
  // Real days long before 1800 are birth dates too, down to the calendar's first year.
  for (const DateInfo& birth : {DateInfo(1600, 2, 29), DateInfo(-849, 1, 1), DateInfo(2199, 12, 31)}) {
    bool ok = false;
    Run("祭祀 开业 ", "嫁娶", birth, &ok);
    EXPECT_TRUE(ok) << birth.year;
  }
}

}  // namespace
