// CMD_CHECK_TABOO_DAYS through the almanac topic: a month of days with every switch on, every
// switch off and single switches, the range rules, and what the command refuses. The wedding stars
// are the shipped table; the switch sets are written by the test.
#include <gtest/gtest.h>

#include "ResultDbFixture.h"
#include "calendar/GanZhi.h"
#include "calendar/LunarCalendar.h"
#include "core/commands/CommandCodes.h"
#include "core/commands/TabooCheckRecords.h"
#include "readings/CEdAdviceTopic.h"
#include "readings/db/CCustomDbAccess.h"

namespace {

using namespace readings_test;

constexpr int kAllOn = 1;
constexpr int kAllOff = 2;
constexpr int kSiLiOnly = 3;
constexpr int kGouJiaoOnly = 4;

class TabooCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture_ = std::make_unique<FixtureDb>(temp_.Path() / "CustomResult.db");
    RunSqlFile(fixture_->Db(), fs::path(ALMANAC_SOURCE_DIR) / "data/sql/data/CustomResult.db/50-wedyxj.sql");
    AddSwitches(kAllOn, [](int) { return 1; });
    AddSwitches(kAllOff, [](int) { return 0; });
    AddSwitches(kSiLiOnly, [](int column) { return column == 28 ? 1 : 0; });
    AddSwitches(kGouJiaoOnly, [](int column) { return column == 6 ? 1 : 0; });
    ASSERT_TRUE(access_.Init(&fixture_->Db()));
    ASSERT_TRUE(topic_.Init(&access_));
  }
  template <class Value>
  void AddSwitches(int code, Value value) {
    DbParams params{code, "test"};
    std::string marks = "?, ?";
    for (int column = 0; column < 34; ++column) {
      params.emplace_back(value(column));
      marks += ", ?";
    }
    ASSERT_TRUE(fixture_->Db().Exec("INSERT INTO TabooCheckConfig VALUES (" + marks + ")", params));
  }
  TabooCheckResult Check(const DateInfo& begin, const DateInfo& end, int type, bool expected = true) {
    Json::Value json;
    TabooCheckParam param(json);
    param.glDateBegin = begin;
    param.glDateEnd = end;
    param.iCheckTypeId = type;
    TabooCheckResult result;
    EXPECT_EQ(topic_.HandleTopic(CMD_CHECK_TABOO_DAYS, &param, &result), expected);
    return result;
  }
  // The wedding star 勾绞日 of a day from the shipped table.
  bool GouJiao(const OneTabooCheckRes& entry) {
    DbRows rows;
    const DateInfo lunar = SolarToLunar(entry.day);
    EXPECT_TRUE(fixture_->Db().Query("SELECT sGouJiaoRi FROM WedYXJ WHERE iMonthCode = ? AND sRiGanZhi = ?",
                                     {lunar.month, GetDayGanZhi(entry.day)}, rows));
    return !rows.empty() && rows[0][0] == "凶";
  }

  TempFolder temp_;
  std::unique_ptr<FixtureDb> fixture_;
  CCustomDbAccess access_;
  CEdAdviceTopic topic_;
};

TEST_F(TabooCheckTest, AMonthWithEverySwitchOffPassesEveryDay) {
  const TabooCheckResult month = Check(DateInfo(2013, 3, 1), DateInfo(2013, 3, 31), kAllOff);
  ASSERT_EQ(month.vecTabooCheckRes.size(), 31u);
  for (std::size_t i = 0; i < 31; ++i) {
    const OneTabooCheckRes& entry = month.vecTabooCheckRes[i];
    EXPECT_EQ(entry.day, DateInfo(2013, 3, static_cast<int>(i) + 1, 22, 0));
    EXPECT_TRUE(entry.iCheckTypeId);
    EXPECT_TRUE(entry.vecReason.empty());
  }
}

TEST_F(TabooCheckTest, AMonthWithEverySwitchOnFailsEveryDayByItsOfficer) {
  const TabooCheckResult month = Check(DateInfo(2013, 3, 1), DateInfo(2013, 3, 31), kAllOn);
  ASSERT_EQ(month.vecTabooCheckRes.size(), 31u);
  for (const OneTabooCheckRes& entry : month.vecTabooCheckRes) {
    EXPECT_FALSE(entry.iCheckTypeId);
    int officers = 0;
    for (const std::string& reason : entry.vecReason) officers += reason.rfind("日建-", 0) == 0;
    EXPECT_EQ(officers, 1) << entry.day.day;  // every officer is switched on
  }
  // 2013-03-19, the day before 春分, is also 四离; its reasons end with it.
  EXPECT_EQ(month.vecTabooCheckRes[18].vecReason.back(), "四离");
  // 2013-03-04: lunar 1-23 of 癸巳, a 丁卯 day: no 十恶大败日, no 杨公忌日.
  for (const std::string& reason : month.vecTabooCheckRes[3].vecReason) {
    EXPECT_NE(reason, "十恶大败日");
    EXPECT_NE(reason, "杨公忌日");
  }
}

TEST_F(TabooCheckTest, SingleSwitches) {
  const TabooCheckResult siLi = Check(DateInfo(2013, 3, 1), DateInfo(2013, 3, 31), kSiLiOnly);
  ASSERT_EQ(siLi.vecTabooCheckRes.size(), 31u);
  for (const OneTabooCheckRes& entry : siLi.vecTabooCheckRes) {
    if (entry.day.day == 19) {
      EXPECT_EQ(entry.vecReason, std::vector<std::string>{"四离"});
      EXPECT_FALSE(entry.iCheckTypeId);
    } else {
      EXPECT_TRUE(entry.vecReason.empty()) << entry.day.day;
    }
  }
  const TabooCheckResult gouJiao = Check(DateInfo(2013, 3, 1), DateInfo(2013, 3, 31), kGouJiaoOnly);
  int failed = 0;
  for (const OneTabooCheckRes& entry : gouJiao.vecTabooCheckRes) {
    const bool unlucky = GouJiao(entry);
    failed += unlucky;
    EXPECT_EQ(entry.vecReason, unlucky ? std::vector<std::string>{"勾绞日"} : std::vector<std::string>{});
    EXPECT_EQ(entry.iCheckTypeId, !unlucky);
  }
  EXPECT_GT(failed, 0);
}

TEST_F(TabooCheckTest, RangeRules) {
  EXPECT_EQ(Check(DateInfo(2013, 3, 5, 8, 30), DateInfo(2013, 3, 5), kAllOff).vecTabooCheckRes.at(0).day,
            DateInfo(2013, 3, 5, 22, 30));  // the first day keeps its minute
  const TabooCheckResult back = Check(DateInfo(2013, 3, 1), DateInfo(2013, 2, 27), kAllOff);
  ASSERT_EQ(back.vecTabooCheckRes.size(), 3u);
  EXPECT_EQ(back.vecTabooCheckRes[0].day, DateInfo(2013, 3, 1, 22, 0));
  EXPECT_EQ(back.vecTabooCheckRes[2].day, DateInfo(2013, 2, 27, 22, 0));
  EXPECT_EQ(Check(DateInfo(2013, 1, 1), DateInfo(2013, 12, 31), kAllOff).vecTabooCheckRes.size(), 365u);
  const TabooCheckResult long_ = Check(DateInfo(2012, 1, 1), DateInfo(2014, 6, 1), kAllOff);
  ASSERT_EQ(long_.vecTabooCheckRes.size(), 365u);
  EXPECT_EQ(long_.vecTabooCheckRes.back().day, DateInfo(2012, 12, 30, 22, 0));
}

TEST_F(TabooCheckTest, RefusedRequests) {
  // Days outside the calendar's years, unreal dates and a type without switches.
  Check(DateInfo(2200, 1, 1), DateInfo(2200, 1, 1), kAllOff, false);
  Check(DateInfo(2199, 12, 31), DateInfo(2147483647, 12, 31), kAllOff, false);
  Check(DateInfo(-2147483647, 1, 1), DateInfo(2013, 1, 1), kAllOff, false);
  Check(DateInfo(2013, 2, 29), DateInfo(2013, 3, 1), kAllOff, false);
  Check(DateInfo(2013, 13, 1), DateInfo(2013, 3, 1), kAllOff, false);
  Check(DateInfo(2013, 3, 1), DateInfo(2013, 3, 1), 99, false);
  // The last day of the calendar is still checked.
  EXPECT_EQ(Check(DateInfo(2199, 12, 31), DateInfo(2199, 12, 30), kAllOff).vecTabooCheckRes.size(), 2u);
  // Without a wedding-star row every day is skipped and the command fails.
  ASSERT_TRUE(fixture_->Db().Exec("DELETE FROM WedYXJ"));
  EXPECT_TRUE(Check(DateInfo(2013, 3, 1), DateInfo(2013, 3, 31), kAllOff, false).vecTabooCheckRes.empty());
}

}  // namespace
