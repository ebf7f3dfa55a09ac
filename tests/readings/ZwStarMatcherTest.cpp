// The star-condition matcher as a table of star lists and conditions, the row test over charts and
// the placeholder filling.
#include <gtest/gtest.h>

#include "readings/db/ZwStarMatcher.h"
#include "readings/tables/ZiweiVocabulary.h"

namespace {

// One row of the table below. The found list is compared with its order, and for a condition that
// fails it has to be empty.
struct ConditionCase {
  const char* condition;
  ZwStarList stars;
  bool holds;
  ZwStarList found;
};

TEST(ZwStarMatcherTest, ConditionsAgainstStarLists) {
  // Found stars follow the order of the condition, not of the chart: 左辅|右弼 against 右弼, 左辅 gives
  // 左辅, 右弼. A condition made of forbidden stars alone does not hold, even for an empty chart,
  // because nothing is found. 七殺 in a condition is met by 七杀 in the chart, but not the other way
  // round. An empty alternative matches only an empty star name, and a repeated one is found
  // twice.
  const ConditionCase cases[] = {
      {"", {}, true, {}},
      {"", {"左辅"}, true, {}},
      {"左辅|右弼", {"右弼"}, true, {"右弼"}},
      {"左辅|右弼", {"右弼", "左辅"}, true, {"左辅", "右弼"}},
      {"左辅|右弼", {"天魁"}, false, {}},
      {"吉星", {"禄存", "天钺", "擎羊"}, true, {"天钺", "禄存"}},
      {"吉星", {"擎羊"}, false, {}},
      {"~煞星", {"铃星"}, false, {}},
      {"~煞星", {"左辅"}, false, {}},
      {"左辅|~煞星", {"左辅"}, true, {"左辅"}},
      {"左辅|~煞星", {"左辅", "地劫"}, false, {}},
      {"~擎羊", {}, false, {}},
      {"~擎羊", {"左辅"}, false, {}},
      {"左辅|右弼&~擎羊", {"右弼"}, true, {"右弼"}},
      {"左辅|右弼&~擎羊", {"右弼", "擎羊"}, false, {}},
      // "&" without "|" joins alternatives, as "|" does.
      {"左辅&右弼", {"左辅"}, true, {"左辅"}},
      {"左辅&右弼", {"右弼", "左辅"}, true, {"左辅", "右弼"}},
      {"左辅&右弼", {"天魁"}, false, {}},
      // Groups joined by "&" are judged in order against one found list: once the first group has
      // found a star, a later group holds unless one of its forbidden stars is present.
      {"左辅|文昌&右弼|文曲", {"左辅"}, true, {"左辅"}},
      {"左辅|文昌&右弼|文曲", {"文昌", "文曲"}, true, {"文昌", "文曲"}},
      {"左辅|文昌&右弼|文曲", {"右弼"}, false, {}},
      {"左辅|文昌&右弼|文曲", {"右弼", "文曲"}, false, {}},
      {"左辅|文昌&右弼|~擎羊", {"文昌", "擎羊"}, false, {}},
      {"吉星&~煞星", {"文曲"}, true, {"文曲"}},
      {"吉星&~煞星", {"文曲", "火星"}, false, {}},
      {"煞星&~吉星", {"擎羊", "火星"}, true, {"擎羊", "火星"}},
      {"~擎羊&~陀罗", {}, false, {}},
      {"七殺", {"七杀"}, true, {"七杀"}},
      {"七杀", {"七殺"}, false, {}},
      {"七殺", {"七殺"}, false, {}},
      {"左辅||右弼", {"天魁"}, false, {}},
      {"左辅||右弼", {""}, true, {""}},
      {"左辅|左辅", {"左辅"}, true, {"左辅", "左辅"}},
      {"星星", {"星"}, false, {}},
  };
  for (const auto& c : cases) {
    // Declared inside the loop because the matcher appends to it and counts earlier content as
    // found; a list shared between cases would let later conditions hold wrongly.
    ZwStarList found;
    EXPECT_EQ(MatchZwCondition(c.condition, c.stars, found), c.holds) << c.condition;
    EXPECT_EQ(found, c.found) << c.condition;
  }
}

TEST(ZwStarMatcherTest, FoundStarsAreAppendedToWhatTheListHeld) {
  ZwStarList found{"天魁"};
  EXPECT_TRUE(MatchZwCondition("左辅", {"左辅"}, found));
  EXPECT_EQ(found, (ZwStarList{"天魁", "左辅"}));
  // A condition holds on what the list held before: the list is the caller's to give empty.
  EXPECT_TRUE(MatchZwConditionTerm("右弼", {}, found));
  // No star is given, yet the condition holds, because the list still contains 天魁 and 左辅 from
  // before.
  EXPECT_TRUE(MatchZwCondition("右弼", {}, found));
  // A forbidden star that is present outweighs whatever the list already holds.
  EXPECT_FALSE(MatchZwConditionTerm("~左辅", {"左辅"}, found));
  // A condition that fails adds nothing, also the stars its earlier groups found.
  ZwStarList none;
  // The first group finds 左辅 before the second fails on 擎羊, so this checks that the partial find
  // does not reach the caller.
  EXPECT_FALSE(MatchZwCondition("左辅|文昌&~擎羊", {"左辅", "擎羊"}, none));
  EXPECT_TRUE(none.empty());
}

TEST(ZwStarMatcherTest, GroupWordsExpandInTableOrder) {
  ZwStarList negated;
  ZwStarList positive;
  ExpandZwStarGroup("吉星", negated, positive);
  ExpandZwStarGroup("~煞星", negated, positive);
  ExpandZwStarGroup("~", negated, positive);
  ASSERT_EQ(positive.size(), 7u);
  EXPECT_EQ(positive[6], "禄存");
  // Six malefic stars and one empty name: the lone ~ is a forbidden entry with nothing after it.
  // Each call appends, so the empty name comes last.
  ASSERT_EQ(negated.size(), 7u);
  EXPECT_EQ(negated[3], "铃星");
  EXPECT_EQ(negated[6], "");
}

// Every column not named here stays empty, which means no condition. A test then sets only the
// columns it is about.
ZwStarRow Row(const char* result, const char* same = "", const char* isGood = "吉") {
  ZwStarRow row(kZwStarRowColumns);
  row[kZwResult] = result;
  row[kZwSamePalaceStar] = same;
  row[kZwIsGood] = isGood;
  return row;
}

// Fills each neighbourhood with stars of its own, so a found star shows which list it came from.
// The first join list stays empty, and 文昌 can be found only through the second.
ZwStarQueryParam Chart() {
  ZwStarQueryParam chart;
  chart.sStarName = "紫微";
  chart.sPalaceDz = "子";
  chart.sBirthdayTg = "甲";
  chart.sFourVary = "化禄";
  chart.sSex = "男";
  chart.vecSamePalaceStar = {"左辅", "右弼"};
  chart.vecOppPalaceStar = {"擎羊"};
  chart.vecJoinStar2 = {"文昌"};
  chart.vecFoldStar1 = {"天魁"};
  chart.vecFoldStar2 = {"天钺"};
  return chart;
}

TEST(ZwStarMatcherTest, RowWithoutConditionsAppliesToEveryChart) {
  // With no conditions nothing is found, so each placeholder is replaced by nothing and only 在 and
  // the verdict in brackets remain.
  ZwStarRow row = Row("{同宫星}{加会星}{相夹星}{对宫星}在{宫位地支}");
  // The number is read past the leading blank and up to the first non-digit, giving 12.
  row[kZwStarInfo] = " 12abc";
  for (const ZwStarQueryParam& chart : {ZwStarQueryParam{}, Chart()}) {
    ZwResultRow out;
    ASSERT_TRUE(MatchZwStarRow(row, chart, out));
    EXPECT_EQ(out.iStarInfo, 12);
    EXPECT_TRUE(out.vecSamePalaceFound.empty());
    FillZwPlaceholders(out);
    // The palace column is empty, so the branch is not copied either.
    EXPECT_EQ(out.sText, "在[吉]");
  }
}

TEST(ZwStarMatcherTest, RowConditionsAndCopies) {
  struct Case {
    int column;
    const char* condition;
    bool applies;
  } cases[] = {
      {kZwPalaceJx, "化禄", false},        {kZwSamePalaceStar, "左辅|右弼", true},
      {kZwSamePalaceStar, "~右弼", false}, {kZwOppPalaceStar, "~擎羊", false},
      {kZwOppPalaceStar, "擎羊", true},    {kZwJoinStar, "文昌", true},
      {kZwJoinStar, "文曲", false},        {kZwFoldStar, "天魁|天钺", true},
      {kZwFoldStar, "天魁", false},
  };
  for (const auto& c : cases) {
    ZwStarRow row = Row("文");
    // One column is set on an otherwise unconditional row, so the outcome rests on it alone. 天魁 by
    // itself fails in the flanking column although it stands on one side, as the other side has no
    // match.
    row[c.column] = c.condition;
    ZwResultRow out;
    EXPECT_EQ(MatchZwStarRow(row, Chart(), out), c.applies) << c.column << " " << c.condition;
  }
  ZwStarRow row = Row("{同宫星}同宫，{相夹星}相夹，{加会星}加会，{生年天干}年", "左辅|右弼", "平");
  row[kZwFoldStar] = "天魁|天钺";
  row[kZwJoinStar] = "文昌";
  row[kZwBirthdayTg] = "甲|乙";
  // The single character 化 is enough to match, and the row then receives the chart's full value
  // 化禄. The stem condition 甲|乙 likewise yields the chart's 甲.
  row[kZwFourVary] = "化";
  row[kZwCondition] = "对{对宫星}";
  ZwResultRow out;
  ASSERT_TRUE(MatchZwStarRow(row, Chart(), out));
  EXPECT_EQ(out.sBirthdayTg, "甲");
  EXPECT_EQ(out.sFourVary, "化禄");
  // The chart has a sex, but the row's sex column is empty, so the value is not copied.
  EXPECT_EQ(out.sSex, "");
  EXPECT_EQ(out.vecFoldFound, (ZwStarList{"天魁", "天钺"}));
  EXPECT_TRUE(out.vecJoinFound1.empty());
  EXPECT_EQ(out.vecJoinFound2, ZwStarList{"文昌"});
  FillZwPlaceholders(out);
  EXPECT_EQ(out.sText, "左辅、右弼同宫，天魁、天钺相夹，文昌加会，甲年[平]");
  // The row sets no condition on the opposite palace, so its placeholder becomes empty although
  // the chart has 擎羊 there. The verdict is added to the text, not to the condition.
  EXPECT_EQ(out.sCondition, "对");
}

TEST(ZwStarMatcherTest, PlaceholdersNeedTheirBraces) {
  ZwResultRow out;
  out.sText = "同宫星与{同宫星";
  FillZwPlaceholders(out);
  // Without the closing brace the word stays as it is, and as the row has no verdict, no bracket
  // is added either.
  EXPECT_EQ(out.sText, "同宫星与{同宫星");
}

TEST(ZwStarMatcherTest, StarGroupsHoldTheirMembers) {
  EXPECT_EQ(std::size(LuckyStarNames), 7u);
  EXPECT_EQ(std::size(MaleficStarNames), 6u);
  EXPECT_STREQ(MaleficStarNames[3], "铃星");
  EXPECT_STREQ(LuckyStarNames[6], "禄存");
  EXPECT_STREQ(ZwPalaceStemTable[0], "丙");
  // Twelve entries for each of ten stems, so 12 * 9 + 11 = 119 is the last one.
  EXPECT_STREQ(ZwPalaceStemTable[12 * 9 + 11], "癸");
  EXPECT_STREQ(ZwFourTransformTable2[39], "贪狼");
  EXPECT_STREQ(ZwLuckyStarsClosed[9], "END");
  // The day number is the index itself, so day 30 is entry 30 and entry 0 is no day.
  EXPECT_STREQ(ZwLunarDayNames[30], "三十");
}

}  // namespace
