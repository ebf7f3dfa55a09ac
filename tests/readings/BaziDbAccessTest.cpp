// The bazi accessor over a BzResult.db fixture: the list reads with their emptying rule and optional
// conditions, the number of fate, the after-script pieces, the power tables and the analyses.
#include <gtest/gtest.h>

#include "ResultDbFixture.h"
#include "readings/db/BaziDbAccess.h"

namespace {

using namespace readings_test;

// Inserts small sets of rows into a database made from the BzResult.db schema, then reads them
// back through the accessor and compares counts and contents. The rows are chosen so that each
// differs from its neighbours in one condition, including NULL, empty and duplicate values.
// Methods differ in whether they replace or extend the caller's list, so many tests pass one that
// is already filled. The failure and shipped-data tests open their own databases instead of using
// the fixture.
class BaziDbAccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture_ = std::make_unique<SchemaDb>(temp_.Path() / "BzResult.db", "BzResult.db");
    ASSERT_TRUE(access_.Init(&fixture_->Db()));
  }
  // Members are destroyed in reverse: first the accessor, then the database it points to, then the
  // folder with its file.
  TempFolder temp_;
  std::unique_ptr<SchemaDb> fixture_;
  CBaziDbAccess access_;
};

TEST(BaziNumberOfFate, DigitSumsReduceToOneDigit) {
  // The digits of all three numbers are added until one remains: 1+9+9+0+5+1+7 = 32, then 3+2 = 5.
  // The next line goes through 39 and 12 to 3.
  EXPECT_EQ(NumberOfFate(1990, 5, 17), 5);
  EXPECT_EQ(NumberOfFate(98, 76, 54), 3);
  EXPECT_EQ(NumberOfFate(0, 0, 0), 0);
  EXPECT_EQ(NumberOfFate(9, 0, 0), 9);
}

TEST_F(BaziDbAccessTest, DayStemListsAndTheirConditions) {
  fixture_->Exec("INSERT INTO resultDayTg VALUES (1, '甲', '性格'), (2, '甲', '')");
  // Sex 0 fits either sex, an empty or NULL condition fits any value, and a bar separates
  // alternatives. The last row repeats the first to show that equal results count once.
  fixture_->Exec("INSERT INTO resultDayTgs (code, bSex, sYearTg, sMonthDz, sResult) VALUES "
                 "(1, 0, '', '', '总'), (1, 1, NULL, '寅|卯', '男春'), (1, 2, '', '寅|卯', '女春'), "
                 "(1, 1, '乙', '', '乙年'), (1, 0, '', '', '总')");
  // Starts non-empty, so that a read without matches has something to clear.
  std::vector<BzDayTgInfo> list(1);
  EXPECT_EQ(access_.GetDayTg(list, "", "性格"), 0);
  EXPECT_TRUE(list.empty());
  // An empty class is compared as a value rather than ignored: it finds row 2, whose class is
  // empty, and not row 1.
  EXPECT_EQ(access_.GetDayTg(list, "甲", ""), 1);
  EXPECT_EQ(list[0].Code, 2);
  EXPECT_EQ(access_.GetDayTg(list, "甲", "性格"), 1);

  BzDayTgInfo query;
  query.sDayTg = "甲";
  query.sResultCls = "性格";
  query.bSex = 1;
  query.sMonthDz = "卯";
  query.sYearTg = "甲";
  // Matches are appended and the return value counts only those: one old entry plus 总 and 男春 makes
  // three. 女春 fails on the sex and 乙年 on the year stem 甲.
  EXPECT_EQ(access_.GetDayTgResults(list, query), 2);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1].sResult, "总");
  EXPECT_EQ(list[2].sResult, "男春");
  EXPECT_EQ(list[2].sDayTg, "");
  query.sYearTg = "";
  // Without a year stem in the query that condition is dropped, so 乙年 joins the two earlier
  // matches.
  EXPECT_EQ(access_.GetDayTgResults(list, query), 3);
}

TEST_F(BaziDbAccessTest, RulesResultDataAndAfterScripts) {
  fixture_->Exec("INSERT INTO frmShenSha (Code, sName, bSex) VALUES (1, '天乙', '0'), (2, '驿马', 0)");
  // The scripts cover the splitting cases: no separator, a plain one, repeated ones, and nothing
  // but separators. The sOrgTxt values run against the iNo order to expose the sorting.
  fixture_->Exec("INSERT INTO ResultData (iNo, sAfterScript, sOpScope, sOrgTxt) VALUES "
                 "(1, 'ab', '最佳配偶信息', 'b'), (2, 'a$b', '最佳配偶信息', 'a'), (3, '', '事业', '0'), "
                 "(4, '$$x$$y$', '最佳配偶信息', 'c'), (5, '$$', '最佳配偶信息', 'd')");
  std::vector<BzShenShaInfo> rules;
  BzShenShaInfo query;
  query.Code = 2;
  // The last argument switches the code condition on: with 0 the code 2 in the query is ignored
  // and both rows return.
  EXPECT_EQ(access_.GetShenSha(rules, query, 0), 2);
  EXPECT_EQ(access_.GetShenSha(rules, query, 1), 1);
  EXPECT_EQ(rules[0].sName, "驿马");

  std::vector<BzResultDataInfo> data;
  access_.GetResultData(data, 0, true);
  // With true the 事业 row is left out. The rest come ordered by sOrgTxt, as iNo 2, 1, 4, 5.
  ASSERT_EQ(data.size(), 4u);
  EXPECT_EQ(data[0].iNo, 2);
  EXPECT_EQ(data[0].vecAfterScript, (std::vector<std::string>{"a", "b"}));
  // A script without any separator, here 'ab', gives one empty piece instead of its text.
  EXPECT_EQ(data[1].vecAfterScript, std::vector<std::string>{""});
  EXPECT_EQ(data[2].vecAfterScript, (std::vector<std::string>{"x", "y"}));
  // Runs of separators produce no empty pieces, so '$$' alone gives an empty list.
  EXPECT_TRUE(data[3].vecAfterScript.empty());
  access_.GetResultData(data, 0, false);
  // Five and not nine: the earlier four were replaced.
  ASSERT_EQ(data.size(), 5u);
  EXPECT_TRUE(data[0].vecAfterScript.empty());
}

TEST_F(BaziDbAccessTest, KeyedReadsWithOptionalConditions) {
  fixture_->Exec("INSERT INTO ResultNumFate VALUES (3, '前', '今', '黄'), (5, '五', '五', '蓝')");
  fixture_->Exec("INSERT INTO resultMingGong VALUES (1, '命宫', '子', '原', '今')");
  fixture_->Exec("INSERT INTO ResultSaMiTonghui (iSaMiTonghuiId, sDayg, sHourz, sHourg, sYearz, sNowResult) "
                 "VALUES (1, '甲', '子', '甲', '子|午', '贵'), (2, '甲', '子', '甲', '寅', '否')");
  fixture_->Exec("INSERT INTO ResultQiTgBaoJian VALUES (1, '甲', '寅', '丙', '断', '今', '正月')");
  fixture_->Exec("INSERT INTO ResultCharacter (iCharacterId, sDayg, sWuHang, sForecast, sNowResult) VALUES "
                 "(1, '甲', '木', '性格', '正直'), (2, '乙', NULL, '性格', '柔')");
  fixture_->Exec("INSERT INTO ResultMarriage VALUES (1, '男', '甲', '子', '和', '')");
  std::vector<BzNumFateInfo> fate;
  // The date reduces to 3 (39, 12, 3), which selects the first row. The date below reduces to 4,
  // which has no row, and the list is emptied.
  EXPECT_EQ(access_.GetNumFate(fate, 98, 76, 54), 1);
  EXPECT_EQ(fate[0].sLucida, "黄");
  EXPECT_EQ(access_.GetNumFate(fate, 2, 2, 0), 0);
  EXPECT_TRUE(fate.empty());

  std::vector<BzMingGongInfo> gong;
  BzMingGongInfo gongQuery;
  gongQuery.sGong = "子";
  gongQuery.sType = "命宫";
  EXPECT_EQ(access_.GetMingGong(gong, gongQuery), 1);

  std::vector<BzSaMiTonghuiInfo> sami;
  BzSaMiTonghuiInfo samiQuery;
  samiQuery.sDayg = "甲";
  samiQuery.sHourz = "子";
  samiQuery.sHourg = "甲";
  samiQuery.sYearz = "午";
  // The branch 午 matches one alternative of '子|午'. The record returns the stored text with both,
  // not the branch asked for.
  EXPECT_EQ(access_.GetSaMiTonghui(sami, samiQuery), 1);
  EXPECT_EQ(sami[0].sNowResult, "贵");
  EXPECT_EQ(sami[0].sYearz, "子|午");

  std::vector<BzQiTgBaoJianInfo> baoJian;
  BzQiTgBaoJianInfo baoQuery;
  baoQuery.sDayg = "甲";
  baoQuery.sMonthz = "寅";
  EXPECT_EQ(access_.GetQiTgBaoJian(baoJian, baoQuery), 1);
  EXPECT_EQ(baoJian[0].sWhere, "正月");

  std::vector<BzCharacterInfo> character;
  BzCharacterInfo charQuery;
  charQuery.sForecast = "性格";
  charQuery.sWuHang = "木";
  // No day stem is given, so both stems qualify, and the NULL element of the second row does not
  // exclude it. Adding the stem 乙 then leaves that row alone.
  EXPECT_EQ(access_.GetCharacter(character, charQuery), 2);
  charQuery.sDayg = "乙";
  EXPECT_EQ(access_.GetCharacter(character, charQuery), 1);
  EXPECT_EQ(character[0].sNowResult, "柔");

  std::vector<BzMarriageInfo> marriage;
  BzMarriageInfo marriageQuery;
  marriageQuery.sSex = "男";
  marriageQuery.sYearTg = "甲";
  marriageQuery.sYearDz = "子";
  EXPECT_EQ(access_.GetMarriage(marriage, marriageQuery), 1);
}

TEST_F(BaziDbAccessTest, PowerTablesAndAnalyses) {
  fixture_->Exec("INSERT INTO RiGanPowerInfo VALUES ('旺', '男', 80, '宜泄', 1)");
  fixture_->Exec("INSERT INTO YinYangProp VALUES (6, '男', 60, '外向', 1)");
  // 紫微 appears twice to show which of two equal keys wins.
  fixture_->Exec("INSERT INTO zwPeople VALUES ('紫微', '帝'), ('紫微', '二'), ('天机', '善')");
  fixture_->Exec("INSERT INTO ResultSiZhuAnalysis VALUES (1, 1, '正官', '年柱', '正印', 80, '教养'), "
                 "(2, 1, '正官', '年柱', '正印', 70, '又')");
  fixture_->Exec("INSERT INTO ResultShiShenAnalysis VALUES (1, 2, '正财', '月柱', '理财')");
  std::vector<BzRiGanPowerInfo> riGan;
  std::vector<BzYinYangPropInfo> yinYang;
  std::map<std::string, std::string> stars{{"旧", "x"}};
  ASSERT_TRUE(access_.LoadPowerTables(riGan, yinYang, stars));
  ASSERT_TRUE(access_.LoadPowerTables(riGan, yinYang, stars));
  // Loading twice shows the difference: the two lists grow by one row per load, while the map is
  // rebuilt, losing 旧 and keeping the first text for 紫微.
  EXPECT_EQ(riGan.size(), 2u);
  EXPECT_EQ(yinYang[1].iYangPower, 6);
  EXPECT_EQ(stars, (std::map<std::string, std::string>{{"天机", "善"}, {"紫微", "帝"}}));

  BzSiZhuList query;
  // Id and score are left at 0 although the stored rows have other values, so they take no part in
  // the match. The second item differs in its 3, which no row has.
  query.vecItems.push_back({0, 1, "正官", "年柱", "正印", 0, ""});
  query.vecItems.push_back({0, 3, "正官", "年柱", "正印", 0, ""});
  BzSiZhuList answer;
  answer.vecItems.resize(4);
  // One query item can match several rows: the first finds both, the second none. The four entries
  // put in beforehand are gone.
  EXPECT_EQ(access_.GetSiZhuAnalysis(&answer, query), 2);
  ASSERT_EQ(answer.vecItems.size(), 2u);
  EXPECT_EQ(answer.vecItems[1].iScore, 70);
  EXPECT_EQ(answer.ToJson()["vecItems"].size(), 2u);
  // An empty query matches nothing, yet still clears the former answer.
  EXPECT_EQ(access_.GetSiZhuAnalysis(&answer, BzSiZhuList()), 0);
  EXPECT_TRUE(answer.vecItems.empty());

  BzShiShenList shiShenQuery;
  shiShenQuery.vecItems.push_back({0, 2, "正财", "月柱", ""});
  BzShiShenList shiShen;
  EXPECT_EQ(access_.GetShiShenAnalysis(&shiShen, shiShenQuery), 1);
  EXPECT_EQ(shiShen.vecItems[0].sResult, "理财");
}

TEST(BaziDbAccessFailures, NoDatabaseAndMissingTables) {
  TempFolder temp;
  CBaziDbAccess access;
  std::vector<BzDayTgInfo> list(2);
  EXPECT_EQ(access.GetDayTg(list, "甲", ""), 0);
  // With no database attached the list is left alone, whereas a failed query further down empties
  // it. Both return 0, so the count can't tell them apart.
  EXPECT_EQ(list.size(), 2u);
  SqliteDbAccess empty;
  // The file has no tables, so opening succeeds and the reads are what fail.
  ASSERT_TRUE(empty.Open(temp.File("empty.db"), "", ""));
  access.Init(&empty);
  EXPECT_EQ(access.GetDayTg(list, "甲", ""), 0);
  EXPECT_TRUE(list.empty());
  std::vector<BzRiGanPowerInfo> riGan;
  std::vector<BzYinYangPropInfo> yinYang;
  std::map<std::string, std::string> stars;
  EXPECT_FALSE(access.LoadPowerTables(riGan, yinYang, stars));
  std::vector<BzResultDataInfo> data(1);
  access.GetResultData(data, 0, false);
  EXPECT_TRUE(data.empty());
}

TEST(BaziDbAccessShipped, CommonQuestionsAnswer) {
  SqliteDbAccess db;
  ASSERT_TRUE(db.Open(ShippedResultDb("BzResult.db").string(), "", ""));
  CBaziDbAccess access;
  access.Init(&db);
  std::vector<BzNumFateInfo> fate;
  // Ten years in a row reach each number of fate: 1950 sums to 28 and reduces to 1, 1958 sums to
  // 36 and gives 9, and 1959 is back at 1. The shipped table thus needs exactly one row for each
  // of 1 to 9.
  for (int year = 1950; year < 1960; ++year) EXPECT_EQ(access.GetNumFate(fate, year, 5, 17), 1) << year;
  std::vector<BzShenShaInfo> rules;
  EXPECT_GT(access.GetShenSha(rules, {}, 0), 0);
}

}  // namespace
