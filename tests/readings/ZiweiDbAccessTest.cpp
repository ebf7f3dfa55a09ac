// The ziwei accessor over a ZwResult.db fixture: chart queries with their filter, conditions,
// titles and repeats; palace, love, flowing-year, career and wealth texts; failures.
#include <gtest/gtest.h>

#include "ResultDbFixture.h"
#include "readings/db/ZiweiDbAccess.h"

namespace {

using namespace readings_test;

class ZiweiDbAccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Built here and not as a plain member, because the path is taken from temp_ at run time.
    fixture_ = std::make_unique<SchemaDb>(temp_.Path() / "ZwResult.db", "ZwResult.db");
    ASSERT_TRUE(access_.Init(&fixture_->Db()));
  }
  // One text of a star in the life palace: result, same-palace condition, sIsGood, iStarInfo, then
  // optional state, sex and four-transformation columns.
  void AddLifeText(int code, const std::string& star, const std::string& result,
                   const std::string& same = "", int info = 0, const std::string& state = "",
                   const std::string& sex = "", const std::string& fourVary = "", int sort = 0) {
    // A text takes two rows tied by code: this one says which star it belongs to, the next holds
    // the wording and its conditions. Each call needs a code of its own, or texts would be
    // attached to the wrong star.
    fixture_->Exec("INSERT INTO resultStarAtLife VALUES (?, ?)", {code, star});
    fixture_->Exec(
        "INSERT INTO resultStarAtLifes (code, sResult, sSamePalaceStar, sIsGood, iStarInfo, "
        "sStarState, sSex, sFourVary, iSort) VALUES (?, ?, ?, '吉', ?, ?, ?, ?, ?)",
        {code, result, same, info, state, sex, fourVary, sort});
  }
  // The order of these members matters on destruction, which runs from last to first: accessor,
  // database, folder.
  TempFolder temp_;
  std::unique_ptr<SchemaDb> fixture_;
  CZiweiDbAccess access_;
};

// Three of the six texts fit the chart. Text 4 is for women, text 5 asks for a transformation the
// chart leaves empty, and text 6 needs 擎羊 in the palace. The others come in falling order of
// iStarInfo: 5, 2, 1.
TEST_F(ZiweiDbAccessTest, StarAtLifeFiltersOrdersAndTitles) {
  AddLifeText(1, "紫微", "{同宫星}辅佐", "左辅|右弼", 2);
  AddLifeText(2, "紫微", "坐命", "", 5);
  AddLifeText(3, "紫微", "庙旺", "", 1, "庙|旺");
  AddLifeText(4, "紫微", "女命", "", 1, "", "女");
  AddLifeText(5, "紫微", "化禄", "", 1, "", "", "化禄");
  AddLifeText(6, "紫微", "擎羊同宫", "擎羊", 9);
  ZwStarQueryParam chart;
  chart.sStarName = "紫微";
  chart.sStarState = "旺";
  chart.sSex = "男";
  chart.vecSamePalaceStar = {"左辅", "右弼"};
  ZwStarQueryResult result;
  ASSERT_TRUE(access_.GetStarAtLife(chart, result));
  EXPECT_EQ(result.sTitle, "紫微星坐命宫");
  ASSERT_EQ(result.vecRows.size(), 3u);
  EXPECT_EQ(result.vecRows[0].sText, "坐命[吉]");
  // The placeholder {同宫星} is replaced by the companions joined with 、, and the sIsGood mark is
  // added in brackets at the end.
  EXPECT_EQ(result.vecRows[1].sText, "左辅、右弼辅佐[吉]");
  EXPECT_EQ(result.vecRows[2].sText, "庙旺[吉]");
  // The row reports the chart's own state, not the list 庙|旺 that the text is stored with.
  EXPECT_EQ(result.vecRows[2].sStarState, "旺");
  EXPECT_EQ(result.vecRows[0].iStarInfo, 5);

  chart.sStarName = "火星";
  // The star's one text needs 擎羊, which the chart lacks. The star is therefore known but has no
  // fitting text, and that must end in false with no title.
  AddLifeText(7, "火星", "火星坐命", "擎羊");
  ZwStarQueryResult rejected;
  EXPECT_FALSE(access_.GetStarAtLife(chart, rejected));
  EXPECT_EQ(rejected.sTitle, "");
  // Rows left by an earlier call make the answer true and set the title.
  EXPECT_TRUE(access_.GetStarAtLife(chart, result));
  // 火星 already ends in 星, so the title does not add it again as it does for 紫微.
  EXPECT_EQ(result.sTitle, "火星坐命宫");
  // The count is unchanged, so the call neither cleared the old rows nor added new ones. Callers
  // that want a true answer to mean a fresh hit must pass an empty result.
  EXPECT_EQ(result.vecRows.size(), 3u);
}

// By falling iStarInfo the texts run 同, 异, 同, 同, with iSort placing the last two. The final 同
// repeats the row just before it and goes; the third stays, because 异 stands between it and the
// first.
TEST_F(ZiweiDbAccessTest, NeighbouringRepeatsAreDropped) {
  AddLifeText(1, "天机", "同", "", 3);
  AddLifeText(2, "天机", "异", "", 2);
  AddLifeText(3, "天机", "同", "", 1);
  AddLifeText(4, "天机", "同", "", 1, "", "", "", 1);
  ZwStarQueryParam chart;
  chart.sStarName = "天机";
  ZwStarQueryResult result;
  ASSERT_TRUE(access_.GetStarAtLife(chart, result));
  ASSERT_EQ(result.vecRows.size(), 3u);
  EXPECT_EQ(result.vecRows[2].sText, "同[吉]");
}

TEST_F(ZiweiDbAccessTest, FourVaryPalaceStarAndPalaceBranchTitles) {
  fixture_->Exec("INSERT INTO resultFourVaryAtPalace VALUES (1, '廉贞')");
  fixture_->Exec("INSERT INTO resultFourVaryAtPalaces (code, sResult, sFourVary, sIsGood) VALUES (1, '禄', '化禄', '吉')");
  fixture_->Exec("INSERT INTO resultPalaceStar VALUES (1, '紫微', '夫妻')");
  fixture_->Exec("INSERT INTO resultPalaceStars (code, sResult, sIsGood) VALUES (1, '妻', '吉')");
  fixture_->Exec("INSERT INTO resultPalaceDz VALUES (1, '命宫', '子'), (2, '兄弟', '子')");
  fixture_->Exec("INSERT INTO resultPalaceDzs VALUES (1, '命子'), (2, '兄子')");
  ZwStarQueryParam chart;
  chart.sStarName = "廉贞";
  chart.sBirthdayTg = "甲";
  chart.sFourVary = "化禄";
  ZwStarQueryResult fourVary;
  ASSERT_TRUE(access_.GetFourVaryAtPalace(chart, fourVary));
  // The title is put together from the chart's year stem, star and transformation, none of which
  // is stored with the text.
  EXPECT_EQ(fourVary.sTitle, "甲年生人廉贞星化禄");
  // The text is bound to 化禄, so a chart without a transformation gets no answer. A new result is
  // used because rows kept from an earlier call could pass for one.
  chart.sFourVary = "";
  ZwStarQueryResult none;
  EXPECT_FALSE(access_.GetFourVaryAtPalace(chart, none));

  chart.sStarName = "紫微";
  chart.sPalaceName = "夫妻";
  ZwStarQueryResult palaceStar;
  ASSERT_TRUE(access_.GetPalaceStar(chart, palaceStar));
  EXPECT_EQ(palaceStar.sTitle, "紫微坐夫妻宫");

  // The pairs deduce to const char*, which gives both the same type although the names differ in
  // length. 命宫 already ends in 宫 and is used as it is, while 兄弟 has the character added.
  for (const auto& [palace, title] : {std::pair{"命宫", "命宫在子宫"}, std::pair{"兄弟", "兄弟宫在子宫"}}) {
    chart.sPalaceName = palace;
    chart.sPalaceDz = "子";
    ZwStarQueryResult branch;
    ASSERT_TRUE(access_.GetPalaceDz(chart, branch));
    EXPECT_EQ(branch.sTitle, title);
    EXPECT_EQ(branch.vecRows[0].sPalaceDz, "子");
  }
  chart.sPalaceDz = "丑";
  ZwStarQueryResult empty;
  EXPECT_FALSE(access_.GetPalaceDz(chart, empty));
}

TEST_F(ZiweiDbAccessTest, LoveTextsInTheSpousePalace) {
  // Texts 1 and 2 are for 紫微, the second with a companion condition; texts 3 and 4 are for 天机,
  // where text 3 merely refers the reader to another star.
  fixture_->Exec("INSERT INTO zwLoveStarInFQG VALUES (1, '紫微', ''), (2, '紫微', ''), (3, '天机', ''), (4, '天机', '')");
  fixture_->Exec(
      "INSERT INTO zwLoveStarInFQGs (code, sExplain, sNewExplain, sSamePalaceStar, sMingGongStar, sType) VALUES "
      "(1, '甲', '貌', '', '', '外表气质'), (2, '乙', '议', '左辅', '', '建议'), "
      "(3, '【请参看紫微】', '【请参看】', '擎羊', '', ''), (4, '丁', '丁', '', '', '总结')");
  ZwStarQueryParam chart;
  chart.sStarName = "紫微";
  chart.sPalaceDz = "午";
  std::vector<std::string> texts;
  ASSERT_TRUE(access_.GetLoveStarInFQG(chart, {}, texts));
  // Text 2 needs 左辅 in the palace, which this chart does not have.
  EXPECT_EQ(texts, std::vector<std::string>{"甲"});
  std::string essay = "old";
  ASSERT_TRUE(access_.GetLoveStarInFQGEx(chart, {}, essay));
  // The old content is replaced, not extended. The essay takes sNewExplain where the list took
  // sExplain, and the second paragraph's indent is written even though no advice text fits to
  // follow it.
  EXPECT_EQ(essay, "</br></br>&nbsp;&nbsp;&nbsp;&nbsp;貌</br>&nbsp;&nbsp;&nbsp;&nbsp;");
  chart.vecSamePalaceStar = {"左辅"};
  ASSERT_TRUE(access_.GetLoveStarInFQGEx(chart, {}, essay));
  // With 左辅 present the advice text fits and fills the second paragraph.
  EXPECT_EQ(essay, "</br></br>&nbsp;&nbsp;&nbsp;&nbsp;貌</br>&nbsp;&nbsp;&nbsp;&nbsp;议");

  chart.sStarName = "天机";
  std::vector<std::string> seeAlso;
  ASSERT_TRUE(access_.GetLoveStarInFQG(chart, {}, seeAlso));
  // The reference text is given although its condition 擎羊 is not met by the chart, and text 4 does
  // not appear beside it.
  EXPECT_EQ(seeAlso, std::vector<std::string>{"【请参看紫微】"});
  std::string untouched = "kept";
  ASSERT_TRUE(access_.GetLoveStarInFQGEx(chart, {}, untouched));
  // A star with nothing but a reference leaves the essay untouched and still answers true, so the
  // return value alone does not tell that text was written.
  EXPECT_EQ(untouched, "kept");

  // Text 1 now asks for 贪狼 in the life palace. The call below passes 天府 there and no companions,
  // so neither text of 紫微 fits.
  fixture_->Exec("UPDATE zwLoveStarInFQGs SET sMingGongStar = '贪狼' WHERE code = 1");
  chart.sStarName = "紫微";
  chart.vecSamePalaceStar = {};
  std::vector<std::string> fallback;
  ASSERT_TRUE(access_.GetLoveStarInFQG(chart, {"天府"}, fallback));
  // A star that has texts, none of them fitting, gets a stock sentence built from its name and
  // branch.
  EXPECT_EQ(fallback, std::vector<std::string>{
                          "此时紫微在午位坐夫妻宫，只增添星曜本身的亮度，并无什么特别的含义。"});
  chart.sStarName = "太阳";
  // 太阳 has no texts at all, and for such a star the call fails instead of giving the stock
  // sentence.
  EXPECT_FALSE(access_.GetLoveStarInFQG(chart, {}, fallback));
}

TEST_F(ZiweiDbAccessTest, RomanceSuitabilityAndEssays) {
  fixture_->Exec("INSERT INTO zwLoveTaoHuaValueExp VALUES ('贪狼', '旺'), ('廉贞', '佳'), ('紫微', '稳')");
  fixture_->Exec("INSERT INTO zwLoveStarSuitInFQG VALUES ('紫微', '宜', '', '', '', ''), ('紫微', '忌', '擎羊', '', '', '')");
  fixture_->Exec("INSERT INTO zwLoveStarSuggest VALUES ('紫微', '总', '爱', '议', '配', '明', '暗'), ('火星', '', '', '', '', '', '')");
  fixture_->Exec("INSERT INTO zwLoveStarPowerValue VALUES ('紫微', '平', '70'), ('紫微', '陷', '40'), ('火星', '平', '5')");
  std::string romance = ">";
  // An empty list of stars is a failure, unlike the empty request of the sign lookups.
  EXPECT_FALSE(access_.GetLoveTaoHuaValue({}, romance));
  ASSERT_TRUE(access_.GetLoveTaoHuaValue({"贪狼", "廉贞", "紫微"}, romance));
  // The texts are appended to what the string held, each followed by a line break tag. 紫微 has a
  // row as well, but its text 稳 is not part of the expected result.
  EXPECT_EQ(romance, ">旺<br>佳<br>");

  ZwStarQueryParam chart;
  chart.sStarName = "紫微";
  std::vector<std::string> suit;
  ASSERT_TRUE(access_.GetLoveStarSuitInFQG(chart, {}, suit));
  // The second row is bound to 擎羊, which is not in the chart, so 忌 is left out.
  EXPECT_EQ(suit, std::vector<std::string>{"宜"});

  ZwLoveStarSuggestInfo essay;
  ASSERT_TRUE(access_.GetLoveStarSuggest("紫微", "", essay));
  EXPECT_EQ(essay.sHeading, "【紫微星谈情说爱专论】");
  // An empty state is treated like 平 here: the text is 明, from the column before the last, and the
  // power 70 comes from the 平 row.
  EXPECT_EQ(essay.sStateExp, "明");
  EXPECT_EQ(essay.sPowerValue, "70");
  ASSERT_TRUE(access_.GetLoveStarSuggest("紫微", "陷", essay));
  // The state 陷 selects the last column in place of the one before it.
  EXPECT_EQ(essay.sStateExp, "暗");
  ASSERT_TRUE(access_.GetLoveStarSuggest("火星", "平", essay));
  // The row for 火星 has empty texts and still counts as found. As in the chart titles, 星 is not
  // doubled.
  EXPECT_EQ(essay.sHeading, "【火星谈情说爱专论】");

  std::string love, mate, suggestion = "x";
  ASSERT_TRUE(access_.GetLoveStarExp("紫微", false, love, mate, suggestion));
  EXPECT_EQ(love, "爱");
  // With the flag false the suggestion is emptied, not left at its old value, so no text from an
  // earlier star can remain in it.
  EXPECT_EQ(suggestion, "");
  ASSERT_TRUE(access_.GetLoveStarExp("紫微", true, love, mate, suggestion));
  EXPECT_EQ(suggestion, "议");
}

TEST_F(ZiweiDbAccessTest, FlowYearCareerWealthAndSingleTexts) {
  fixture_->Exec("INSERT INTO resultFlowYear VALUES ('紫微', '子|午', '甲|己', '得助', '吉', '事业')");
  fixture_->Exec("INSERT INTO resultFlowYearB VALUES ('化禄', '顺', '吉', '财')");
  // The code of 紫微 is stored as the text 1x, and the lookups below still reach detail row 1. The
  // code 2 of 天机 has no detail row, which prepares the half-found case.
  fixture_->Exec("INSERT INTO zwWorkResult VALUES ('紫微', '1x', '管理', '领导'), ('天机', 2, '策划', '谋')");
  fixture_->Exec("INSERT INTO zwWorkResults VALUES (1, '庙|旺', '独当', '有成')");
  fixture_->Exec("INSERT INTO zwCaiFuResult VALUES ('武曲', '庙|旺', '亨通')");
  fixture_->Exec("INSERT INTO zwPeople (sStarName, sSummary, sPeople) VALUES ('紫微', '帝', '帝王')");
  fixture_->Exec("INSERT INTO resultGeJuExplain VALUES (7, '紫府', '富贵', '吉')");
  fixture_->Exec("INSERT INTO zwLoveMarryExp VALUES (3, '好', '合')");
  std::string result, type, verdict;
  // The stem and the branch are given as LIKE patterns: %甲% matches the stored list 甲|己, while the
  // bare 甲 below matches nothing. GetFlowYearResult takes plain values instead, and in the other
  // order, branch before stem.
  ASSERT_TRUE(access_.GetFlowYear("紫微", "%甲%", "%午%", result, type, verdict));
  EXPECT_EQ(type, "事业");
  EXPECT_EQ(verdict, "吉");
  EXPECT_FALSE(access_.GetFlowYear("紫微", "甲", "午", result, type, verdict));
  std::string cleared = "old";
  EXPECT_FALSE(access_.GetFlowYearResult("紫微", "寅", "甲", cleared));
  // A search that finds nothing clears the output, so a caller cannot mistake an old text for an
  // answer.
  EXPECT_EQ(cleared, "");
  ASSERT_TRUE(access_.GetFlowYearResult("紫微", "午", "甲", cleared));
  EXPECT_EQ(cleared, "得助");
  ASSERT_TRUE(access_.GetFlowYearBExp3("化禄", result, type, verdict));
  EXPECT_EQ(type, "财");

  std::string work;
  ASSERT_TRUE(access_.GetWorkAdvice("紫微", "旺", work));
  // The general text of the star, 管理, is followed by the one for its state, 独当. The comment lookup
  // joins the other two columns the same way.
  EXPECT_EQ(work, "管理独当");
  ASSERT_TRUE(access_.GetWorkComment("紫微", "庙", work));
  EXPECT_EQ(work, "领导有成");
  EXPECT_FALSE(access_.GetWorkAdvice("天机", "旺", work));
  // Without a detail row the call answers false, yet the general text has been written to the
  // output. The return value therefore says whether the state's text was found, not whether the
  // string is empty.
  EXPECT_EQ(work, "策划");
  EXPECT_TRUE(access_.GetWealthResult("武曲", "旺", result));
  EXPECT_EQ(result, "亨通");

  ZwPeopleInfo people;
  ASSERT_TRUE(access_.GetZwPeople("紫微", people));
  EXPECT_EQ(people.sSummary, "帝");
  EXPECT_TRUE(access_.GetStarPeople("紫微", result));
  EXPECT_EQ(result, "帝王");
  ZwGeJuInfo geJu;
  EXPECT_TRUE(access_.GetGeJuExplain(7, geJu));
  EXPECT_EQ(geJu.sName, "紫府");
  EXPECT_TRUE(access_.GetLoveHeHunExp(3, result));
  // This and the next lookup read the same row, number 3, and differ in the column they return.
  EXPECT_EQ(result, "合");
  EXPECT_TRUE(access_.GetLoveMarryQuality(3, result));
  EXPECT_EQ(result, "好");
  ZwTaoHuaGeJuInfo missing;
  EXPECT_FALSE(access_.GetLoveTaoHuaGeJu("无", missing));

  EXPECT_TRUE(access_.HasRows("SELECT 1 FROM zwPeople"));
  EXPECT_FALSE(access_.HasRows("SELECT 1 FROM zwPeople WHERE 0"));
  // A statement that cannot be run gives false just like one without rows, so a caller cannot tell
  // the two apart.
  EXPECT_FALSE(access_.HasRows("not a statement"));
}

TEST(ZiweiDbAccessFailures, NoDatabaseAndMissingTables) {
  TempFolder temp;
  CZiweiDbAccess access;
  std::string text = "kept";
  EXPECT_FALSE(access.GetFlowYearResult("紫微", "子", "甲", text));
  // With no database the call returns before it clears the output, in contrast to the search
  // without a hit above.
  EXPECT_EQ(text, "kept");
  EXPECT_FALSE(access.HasRows("SELECT 1"));
  SqliteDbAccess empty;
  // Opening a path that does not exist yet gives a database without tables, so the statements
  // below fail although the connection is there.
  ASSERT_TRUE(empty.Open(temp.File("empty.db"), "", ""));
  access.Init(&empty);
  ZwStarQueryParam chart;
  ZwStarQueryResult result;
  std::vector<std::string> texts;
  EXPECT_FALSE(access.GetStarAtLife(chart, result));
  EXPECT_FALSE(access.GetLoveStarInFQG(chart, {}, texts));
  EXPECT_TRUE(texts.empty());
  EXPECT_FALSE(access.GetWorkAdvice("紫微", "旺", text));
}

// This test runs on the shipped data, whose wording may grow, so it asks whether answers exist and
// pins just one opening phrase.
TEST(ZiweiDbAccessShipped, CommonChartsAnswer) {
  SqliteDbAccess db;
  ASSERT_TRUE(db.Open(ShippedResultDb("ZwResult.db").string(), "", ""));
  CZiweiDbAccess access;
  access.Init(&db);
  ZwStarQueryParam chart;
  chart.sStarName = "紫微";
  chart.sPalaceDz = "午";
  chart.vecSamePalaceStar = {"左辅", "右弼"};
  ZwStarQueryResult result;
  ASSERT_TRUE(access.GetStarAtLife(chart, result));
  bool companions = false;
  // One row that starts with both companions is enough. The phrase shows that the names from the
  // chart were joined in the order given and put into the text.
  for (const ZwResultRow& row : result.vecRows) companions |= row.sText.rfind("左辅、右弼与紫微星同宫", 0) == 0;
  EXPECT_TRUE(companions);
  ZwPeopleInfo people;
  EXPECT_TRUE(access.GetZwPeople("破军", people));
  std::string work;
  EXPECT_TRUE(access.GetWorkAdvice("紫微", "庙", work));
}

}  // namespace
