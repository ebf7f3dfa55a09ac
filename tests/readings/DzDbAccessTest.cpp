// The simple accessor over a SimpleResult.db fixture: last-row and single-row reads, the condition
// forms, the day activities by month branch, the flowing and key fortunes, failures.
#include <gtest/gtest.h>

#include "ResultDbFixture.h"
#include "calendar/LunarCalendar.h"
#include "core/commands/AlmanacDayRecords.h"
#include "core/commands/NatureRecords.h"
#include "readings/db/DzDbAccess.h"

namespace {

using namespace readings_test;

// Checks the accessor by inserting a few rows into a new database with the SimpleResult.db schema
// and reading them back through CDzDbAccess. Each test gets its own fixture, so rows never carry
// over from one to the next. Many outputs are preset to "kept" to tell a value that was written
// from one left alone, because several reads succeed without finding a row while others report
// false. The last two tests build their own accessor, for a missing or empty database and for the
// shipped one.
class DzDbAccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture_ = std::make_unique<SchemaDb>(temp_.Path() / "SimpleResult.db", "SimpleResult.db");
    // A fatal failure in SetUp keeps the test body from running, so no test reads through an
    // accessor that failed to initialise.
    ASSERT_TRUE(access_.Init(&fixture_->Db()));
  }
  // Declared before the database so that it is destroyed after it, once the file inside is no
  // longer in use.
  TempFolder temp_;
  std::unique_ptr<SchemaDb> fixture_;
  CDzDbAccess access_;
};

TEST_F(DzDbAccessTest, LastRowReadsAndRowlessSuccess) {
  fixture_->Exec("INSERT INTO NatureAnalyse VALUES ('子', '紫微天府', '甲', '乙', '丙'), ('子', '紫微', '丁', '戊', '己')");
  fixture_->Exec("INSERT INTO TgOrDzBiaoXiang VALUES (1, '甲', '木'), (1, '甲', '树')");
  fixture_->Exec("INSERT INTO OtherHeOrHuiBiaoXiang VALUES ('子丑', '男', '青年', '合')");
  fixture_->Exec("INSERT INTO DzSanHuiOrHeBiaoXiang VALUES (1, '水', '申子辰', '水局')");
  NatureMainResult nature;
  ASSERT_TRUE(access_.GetNatureAnalyse({"子", {"紫微", "天机"}, ""}, nature));
  EXPECT_EQ(nature.sMerit, "丁");
  // An empty star list is refused outright, unlike a valid key without a row, which succeeds below
  // and leaves the record as it was.
  EXPECT_FALSE(access_.GetNatureAnalyse({"子", {}, ""}, nature));
  NatureMainResult none;
  none.sMerit = "kept";
  EXPECT_TRUE(access_.GetNatureAnalyse({"午", {"紫微"}, ""}, none));
  EXPECT_EQ(none.sMerit, "kept");
  std::string text;
  ASSERT_TRUE(access_.GetTgOrDzBiaoXiang(1, "甲", text));
  // Both inserted rows have the key 1 and 甲; the later one, 树, overwrites 木.
  EXPECT_EQ(text, "树");
  // One branch is enough to find a combination that contains it: 丑 finds 子丑 here, and 子 finds 申子辰
  // below.
  ASSERT_TRUE(access_.GetOtherHeOrHuiBiaoXiang("男", "青年", "丑", text));
  EXPECT_EQ(text, "合");
  ASSERT_TRUE(access_.GetDzSanHuiOrHeBiaoXiang(1, "水", "子", text));
  EXPECT_EQ(text, "水局");
  EXPECT_TRUE(access_.Validate());
}

TEST_F(DzDbAccessTest, CombinationsAndPairs) {
  fixture_->Exec("INSERT INTO TgDzZuHe VALUES (1, '', '男', '甲', '子', NULL, '', '喜', '青年', '少年得志', '事业', '吉'), "
                 "(1, '', '男', '甲', '子', '木', '', '喜', '中年', '中年', '事业', '吉')");
  fixture_->Exec("INSERT INTO ShengXiao VALUES ('鼠+牛', 5, '六合')");
  fixture_->Exec("INSERT INTO CharacterInfo VALUES ('1', '2', '3', '4', '4颗', '互补')");
  fixture_->Exec("INSERT INTO zwLoveAnalyse VALUES ('贪狼', '桃花')");
  TgDzZuHeKey key;
  key.sAge = "青年";
  key.sSex = "男";
  key.sTianGan = "甲";
  key.sDiZhi = "子";
  key.sXiYongSheng = "喜";
  key.sXiSheng = "火";
  std::vector<TgDzZuHeRow> rows;
  ASSERT_TRUE(access_.GetTgDzZuHe(1, key, rows));
  // The repeated call shows that rows are appended and not replaced: the key's age 青年 fits just
  // the first row, so two calls leave two entries. That row's NULL does not stop it from matching.
  ASSERT_TRUE(access_.GetTgDzZuHe(1, key, rows));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].sResult, "少年得志");

  ShengXiaoMatchResult match;
  ASSERT_TRUE(access_.GetShengXiao("鼠", "牛", match));
  EXPECT_EQ(match.iLevel, 5);
  EXPECT_EQ(match.sSecondAnimal, "牛");
  ShengXiaoMatchResult noRow;
  noRow.sSummary = "kept";
  // The stored pair is ordered, so 牛 with 鼠 finds nothing for 鼠+牛. The call still succeeds and
  // fills in the animal names, but leaves the summary alone.
  EXPECT_TRUE(access_.GetShengXiao("牛", "鼠", noRow));
  EXPECT_EQ(noRow.sSummary, "kept");
  EXPECT_EQ(noRow.sFirstAnimal, "牛");

  std::string result;
  int stars = 0;
  ASSERT_TRUE(access_.GetCharacterInfo("1", "2", "3", "4", result, stars));
  // The number is read from the start of the stored text "4颗".
  EXPECT_EQ(stars, 4);
  // The row names 贪狼 alone, so a match on the second of the two stars is enough.
  ASSERT_TRUE(access_.GetLoveAnalyse("紫微", "贪狼", result));
  EXPECT_EQ(result, "桃花");
}

TEST_F(DzDbAccessTest, FortunesOfAPalace) {
  fixture_->Exec("INSERT INTO YsHealthResult VALUES ('子', '紫微天府', '健康', '吉')");
  fixture_->Exec("INSERT INTO YsWorkResult VALUES ('午', '武曲', '甲|己', '顺', '吉'), ('午', '太阳', NULL, '忙', '平')");
  fixture_->Exec("INSERT INTO zwLoveStarInFQGthd VALUES ('男', '紫微', '能干')");
  // A flow fortune takes two tables with nearly the same name: zwFlowYsResults holds the palace,
  // stars and stem, and zwFlowYsResult holds the texts and grade under the same number, here 1.
  fixture_->Exec("INSERT INTO zwFlowYsResults VALUES (1, '子', '紫微天府', '甲')");
  fixture_->Exec("INSERT INTO zwFlowYsResult VALUES (1, '日顺', '月顺', '4级')");
  // The first row that matches wins; the row of empty prefixes matches every key.
  fixture_->Exec("INSERT INTO zwkeyysresult VALUES ('命', '紫', '', '命', '紫', '', 1, '年吉', '月吉', '日吉'), "
                 "('', '', '', '', '', '', 0, '年平', '月平', '日平')");
  std::string result, jx;
  // The star is looked for inside the stored name, so 天府 finds the row of 紫微天府.
  ASSERT_TRUE(access_.GetYsHealthResult("天府", "子", result, jx));
  EXPECT_EQ(jx, "吉");
  ASSERT_TRUE(access_.GetYsWorkResult("武曲", "午", "", result, jx));
  EXPECT_EQ(result, "顺");
  ASSERT_TRUE(access_.GetYsWorkResult("武曲", "午", "乙", result, jx));
  EXPECT_EQ(result, "顺");
  // A new string is needed because result already holds 顺 and would hide a missing write. The stem
  // 丙 is not in 甲|己, so the call succeeds and writes nothing.
  std::string untouched = "kept";
  ASSERT_TRUE(access_.GetYsWorkResult("武曲", "午", "丙", untouched, jx));
  EXPECT_EQ(untouched, "kept");
  EXPECT_TRUE(access_.GetYsLoveResult("紫微", "子", untouched));
  EXPECT_TRUE(access_.GetLoveStarInFQGthd("男", "紫微", result));
  EXPECT_EQ(result, "能干");

  int grade = 0;
  ASSERT_TRUE(access_.GetFlowDayResult("子", "天府", "甲", result, grade));
  EXPECT_EQ(result, "日顺");
  EXPECT_EQ(grade, 4);
  ASSERT_TRUE(access_.GetFlowMonthResult("子", "紫微", "甲", result, grade));
  EXPECT_EQ(result, "月顺");
  // Here a key without a row gives false, unlike the work fortune above.
  EXPECT_FALSE(access_.GetFlowDayResult("午", "紫微", "甲", result, grade));

  // The period picks the column: 0 the year, 1 the month and 7 the day. The 命 row has isamgong 1
  // and needs equal last numbers in both records: 1 and 1 reach 日吉, while 1 and 2 fall through to
  // the row of empty prefixes and give 年平. 财帛 does not begin with 命, so the third case ends there
  // too.
  struct Case {
    YsKeyRecord first, second;
    int period;
    const char* text;
  } cases[] = {
      {{"命宫", "紫微", "化禄", 1}, {"命宫", "紫微", "", 1}, 7, "日吉"},
      {{"命宫", "紫微", "化禄", 1}, {"命宫", "紫微", "", 2}, 0, "年平"},
      {{"财帛", "武曲", "", 0}, {"", "", "", 0}, 1, "月平"},
  };
  for (const auto& c : cases) {
    std::string text;
    ASSERT_TRUE(access_.GetKeyYsResult(c.first, c.second, c.period, text));
    EXPECT_EQ(text, c.text);
  }
  // Without the row that matches everything, 财帛 has no match left; the call then returns false and
  // does not touch the text.
  fixture_->Exec("DELETE FROM zwkeyysresult WHERE isamgong = 0");
  std::string none = "kept";
  EXPECT_FALSE(access_.GetKeyYsResult({"财帛", "", "", 0}, {}, 0, none));
  EXPECT_EQ(none, "kept");
}

TEST_F(DzDbAccessTest, DayActivitiesByTheMonthBranch) {
  // 2012-05-01 is a 壬戌 day in the 辰 month of the solar terms.
  fixture_->Exec("INSERT INTO advices VALUES (1, '辰', '壬戌', '胎', '吉神', '凶神')");
  // The activities are stored apart from the day's row and are reached through the shared number
  // 1.
  fixture_->Exec("INSERT INTO advice VALUES (1, '祭祀', '嫁娶')");
  CEvyDayAdviceInfo advice;
  advice.sNaYin = "kept";
  ASSERT_TRUE(access_.GetDayAdvices(DateInfo(2012, 5, 1), advice));
  EXPECT_EQ(advice.sTsFwExp, "胎");
  EXPECT_EQ(advice.sJsYqExp, "吉神");
  EXPECT_EQ(advice.sAppropriate, "祭祀");
  EXPECT_EQ(advice.sXsYqExp, "凶神");
  EXPECT_EQ(advice.sQuit, "嫁娶");
  // Fields that these tables do not supply keep their values, so the record can be filled by
  // several sources in turn.
  EXPECT_EQ(advice.sNaYin, "kept");
  CEvyDayAdviceInfo none;
  // The next day is 癸亥, which has no row, and this read reports that as a failure.
  EXPECT_FALSE(access_.GetDayAdvices(DateInfo(2012, 5, 2), none));
  EXPECT_EQ(none.sAppropriate, "");
}

TEST(DzDbAccessFailures, NoDatabaseAndMissingTables) {
  TempFolder temp;
  CDzDbAccess access;
  // Validate answers true even before Init, so it does not show that a database is set; the failed
  // read below does.
  EXPECT_TRUE(access.Validate());
  ShengXiaoMatchResult match;
  EXPECT_FALSE(access.GetShengXiao("鼠", "牛", match));
  EXPECT_EQ(match.sFirstAnimal, "");
  SqliteDbAccess empty;
  ASSERT_TRUE(empty.Open(temp.File("empty.db"), "", ""));
  access.Init(&empty);
  EXPECT_FALSE(access.GetShengXiao("鼠", "牛", match));
  // With a database set, the animal names are written before the query runs, so they are filled in
  // even though the table does not exist. Without a database the call returned before that step.
  EXPECT_EQ(match.sFirstAnimal, "鼠");
  std::string text = "kept";
  EXPECT_FALSE(access.GetTgOrDzBiaoXiang(1, "甲", text));
  EXPECT_EQ(text, "kept");
  CEvyDayAdviceInfo advice;
  EXPECT_FALSE(access.GetDayAdvices(DateInfo(2012, 5, 1), advice));
}

TEST(DzDbAccessShipped, EveryDayHasItsActivities) {
  SqliteDbAccess db;
  ASSERT_TRUE(db.Open(ShippedResultDb("SimpleResult.db").string(), "", ""));
  CDzDbAccess access;
  access.Init(&db);
  DateInfo day(2024, 1, 1);
  // Samples 11 dates, 37 days apart, from 2024-01-01 to 2025-01-05, passing over the leap day and
  // the turn of the year. As 37 and 60 share no factor, each sample falls on a different day name.
  for (int i = 0; i < 400; i += 37) {
    DateInfo date = day;
    // GetNextDay moves a single day, so each sample is walked to from the fixed start.
    for (int k = 0; k < i; ++k) date = GetNextDay(date);
    CEvyDayAdviceInfo advice;
    EXPECT_TRUE(access.GetDayAdvices(date, advice)) << date.year << "-" << date.month << "-" << date.day;
    EXPECT_FALSE(advice.sTsFwExp.empty());
  }
  ShengXiaoMatchResult match;
  ASSERT_TRUE(access.GetShengXiao("鼠", "牛", match));
  EXPECT_EQ(match.iLevel, 5);
}

}  // namespace
