// The shipped ZwResult.db as the build makes it, read through the ziwei accessor: every star and
// transformation of the chart vocabulary has its profile; every star in the life palace and in
// every palace and branch, every transformation of every year stem, every palace in every branch,
// every flowing year and flowing star, the love, career and wealth texts of every star and state
// find texts; and the data agree with the traditional tables (brightness, phases, transformations)
// and with the star-condition rule ("|" alternatives, "~" forbidding).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ResultDbFixture.h"
#include "platform/base/CodePage.h"
#include "readings/db/ZiweiDbAccess.h"
#include "readings/tables/ZiweiVocabulary.h"

// A namespace of its own: batch builds compile several test files as one.
namespace zw_result_completeness {

using namespace readings_test;

// Runs from the brightest state to the dimmest; RomanceEssaysAndMarriageGrades compares the power
// values of the first and the last. The words must match the spelling the accessor looks up, since
// they are passed to it as they stand.
const std::vector<std::string> kStates = {"庙", "旺", "得", "利", "平", "不", "陷"};
const std::vector<std::string> kSexes = {"男", "女"};

// The 28 stars of the chart vocabulary (its last four entries are the transformations).
std::vector<std::string> ChartStars() { return {ZwChartStarNames, ZwChartStarNames + 28}; }
// Appends 星 unless the name already holds it, so 紫微 becomes 紫微星 while 火星 stays 火星. Expected titles
// and texts are built with it, and a second 星 would make them miss.
std::string StarWord(const std::string& star) { return star.find("星") == std::string::npos ? star + "星" : star; }
// Used for failure messages alone. Lookups and comparisons work on the GBK bytes, so converted
// text must not be passed back to the accessor.
std::string Utf8(const std::string& gbk) { return platform::GbkToUtf8(gbk); }
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Fixture of the tests below, which query the shipped database through access_. The helpers are
// static because they depend on nothing but their arguments.
class ZwResultCompletenessTest : public ShippedResultDbTest<CZiweiDbAccess> {
 protected:
  ZwResultCompletenessTest() : ShippedResultDbTest("ZwResult.db") {}
  // Sets star, branch and sex and leaves the other fields empty, so a test adds just the birth
  // stem or the neighbouring stars it is about. An omitted sex stays an empty string.
  static ZwStarQueryParam Chart(const std::string& star, const std::string& branch, const std::string& sex = "") {
    ZwStarQueryParam chart;
    chart.sStarName = star;
    chart.sPalaceDz = branch;
    chart.sSex = sex;
    return chart;
  }
  // Every accepted row carries text and no placeholder is left unfilled.
  static void ExpectFilledRows(const ZwStarQueryResult& result, const std::string& key) {
    // A fatal assertion returns from this helper alone, which is why it is void; the calling test
    // goes on with its next check after an empty result.
    ASSERT_FALSE(result.vecRows.empty()) << key;
    for (const ZwResultRow& row : result.vecRows) {
      // The size counts bytes. Six bytes are three Chinese characters in GBK, so a row has to hold
      // more than that to count as text.
      EXPECT_GT(row.sText.size(), 6u) << key;
      EXPECT_EQ(row.sText.find('{'), std::string::npos) << key << ": " << Utf8(row.sText);
    }
  }
  // Joins the rows in result order with nothing between them, so a test can look for a phrase
  // without knowing which row carries it.
  static std::string AllTexts(const ZwStarQueryResult& result) {
    std::string all;
    for (const ZwResultRow& row : result.vecRows) all += row.sText;
    return all;
  }
};

TEST_F(ZwResultCompletenessTest, EveryChartStarAndTransformationHasItsProfile) {
  // Walks the whole array, where ChartStars takes its first 28 entries by count. An entry added to
  // the vocabulary is therefore checked here even before that count is raised.
  for (const char* star : ZwChartStarNames) {
    ZwPeopleInfo info;
    ASSERT_TRUE(access_.GetZwPeople(star, info)) << Utf8(star);
    EXPECT_EQ(info.sStarName, star);
    // Pointers to the members let one loop check the six texts without copying them; info outlives
    // the loop, so they stay valid.
    for (const std::string* text : {&info.sSummary, &info.sFeature, &info.sAstronomyName, &info.sGoodMean,
                                    &info.sBadMean, &info.sStory})
      EXPECT_FALSE(text->empty()) << Utf8(star);
    std::string people;
    EXPECT_TRUE(access_.GetStarPeople(star, people));
    EXPECT_FALSE(people.empty());
  }
  // The phases of the common tables.
  const std::pair<const char*, const char*> phases[] = {
      {"紫微", "阴土"}, {"天机", "阴木"}, {"太阳", "阳火"}, {"武曲", "阴金"}, {"天同", "阳水"}, {"天府", "阳土"},
      {"七杀", "阴金"}, {"文昌", "阳金"}, {"擎羊", "阳金"}, {"化禄", "阴土"}};
  // The summary has to contain the phrase and the phase in one piece, for example 五行属阴土 for 紫微.
  // The pair 化禄 with 阴土 covers a transformation as well as the stars.
  for (const auto& [star, phase] : phases) {
    ZwPeopleInfo info;
    ASSERT_TRUE(access_.GetZwPeople(star, info));
    EXPECT_TRUE(Contains(info.sSummary, std::string("五行属") + phase)) << Utf8(star) << ": " << Utf8(info.sSummary);
  }
  // A name without a profile has to be reported by the return value, so a caller can tell it from
  // a star whose texts are found.
  ZwPeopleInfo none;
  EXPECT_FALSE(access_.GetZwPeople("红鸾", none));
}

TEST_F(ZwResultCompletenessTest, EveryPatternCodeHasItsNameAndVerdict) {
  // The order is the code: the first name belongs to code 1 and the last of the 34 to code 34.
  // Inserting a name in the middle shifts the expected code of each name after it.
  const char* const names[] = {
      "紫府同宫格", "日月并明格", "铃昌陀武格", "君臣庆会格", "机月同梁格", "杀破狼格", "石中隐玉格", "火贪格",
      "铃贪格", "明珠出海格", "府相朝垣格", "七杀朝斗格", "英星入庙格", "文桂文华格", "左右同宫格", "禄马交驰格",
      "三奇加会格", "双禄朝垣格", "日照雷门格", "月朗天门格", "羊陀夹忌格", "命无正曜格", "极向离明格", "巨日同宫格",
      "贪武同行格", "马头带箭格", "刑囚夹印格", "火铃夹命格", "空劫夹命格", "阳梁昌禄格", "坐贵向贵格", "魁钺夹命格",
      "昌曲夹命格", "左右夹命格"};
  int code = 0;
  for (const char* name : names) {
    ZwGeJuInfo info;
    // The increment comes before the call, so the first lookup uses 1 and the messages print the
    // code just asked for. After the loop code is 34, which the upper bound check relies on.
    ASSERT_TRUE(access_.GetGeJuExplain(++code, info)) << code;
    EXPECT_EQ(info.sName, name) << code;
    EXPECT_TRUE(Contains(info.sResult, name)) << code;
    EXPECT_TRUE(info.sJiXiong == "吉" || info.sJiXiong == "平" || info.sJiXiong == "凶") << code;
  }
  ZwGeJuInfo info;
  // Codes start at 1, so 0 finds nothing, and neither does 35, the first code past the list. A
  // pattern added to the data makes the second check fail until its name is listed.
  EXPECT_FALSE(access_.GetGeJuExplain(0, info));
  EXPECT_FALSE(access_.GetGeJuExplain(code + 1, info));
}

TEST_F(ZwResultCompletenessTest, EveryStarInTheLifePalaceOfEveryBranchSexAndBirthStem) {
  for (const std::string& star : ChartStars()) {
    for (const char* branch : ZwBranchNames) {
      for (const std::string& sex : kSexes) {
        const ZwStarQueryParam chart = Chart(star, branch, sex);
        ZwStarQueryResult result;
        // Star, branch and sex are set together and the birth stem stays empty. The fatal
        // assertion stops the whole test at the first gap, and its message names the combination.
        ASSERT_TRUE(access_.GetStarAtLife(chart, result)) << Utf8(star + branch + sex);
        ExpectFilledRows(result, Utf8(star + branch + sex));
        // The title uses the star word, so 紫微 gives 紫微星坐命宫 and 火星 gives 火星坐命宫.
        EXPECT_EQ(result.sTitle, StarWord(star) + "坐命宫");
        // The branch's own reading: its brightness, or for a star the tables leave out, its phase.
        EXPECT_TRUE(Contains(AllTexts(result), std::string("在") + branch + "宫坐命") ||
                    Contains(AllTexts(result), std::string("坐命于") + branch + "宫"))
            << Utf8(star + branch);
      }
    }
    // The second pass sets the birth stem and leaves branch and sex empty: a chart known by star
    // and stem alone must still find filled rows.
    for (const char* stem : ZwStemNames) {
      ZwStarQueryParam chart;
      chart.sStarName = star;
      chart.sBirthdayTg = stem;
      ZwStarQueryResult result;
      ASSERT_TRUE(access_.GetStarAtLife(chart, result)) << Utf8(star + stem);
      ExpectFilledRows(result, Utf8(star + stem));
    }
  }
}

TEST_F(ZwResultCompletenessTest, BrightnessInTheLifePalaceFollowsTheTraditionalTable) {
  const struct {
    const char* star;
    const char* branch;
    const char* reading;
  } cases[] = {{"紫微", "午", "入庙"}, {"紫微", "子", "居平地"}, {"太阳", "卯", "入庙"}, {"太阳", "子", "落陷"},
               {"太阴", "亥", "入庙"}, {"太阴", "巳", "落陷"}, {"天机", "巳", "居平地"}, {"擎羊", "午", "落陷"}};
  // The star, its branch and its brightness must stand in one sentence, such as 紫微星在午宫坐命，入庙.
  // Looking for the brightness word alone could be satisfied by a text about something else.
  for (const auto& c : cases) {
    ZwStarQueryResult result;
    const ZwStarQueryParam chart = Chart(c.star, c.branch);
    ASSERT_TRUE(access_.GetStarAtLife(chart, result));
    EXPECT_TRUE(Contains(AllTexts(result), std::string(c.star) + "星在" + c.branch + "宫坐命，" + c.reading))
        << Utf8(c.star) << Utf8(c.branch) << ": " << Utf8(AllTexts(result));
  }
}

TEST_F(ZwResultCompletenessTest, StarConditionsReadAsAlternativesWithForbiddenStars) {
  // The star and branch stay the same through the whole test and only the neighbouring stars
  // change, so differences from the plain result come from the star conditions.
  ZwStarQueryParam chart = Chart("紫微", "午");
  ZwStarQueryResult plain;
  ASSERT_TRUE(access_.GetStarAtLife(chart, plain));
  // Any one lucky star is enough for the lucky-companion text, which names the stars found.
  chart.vecSamePalaceStar = {"右弼", "擎羊"};
  ZwStarQueryResult mixed;
  ASSERT_TRUE(access_.GetStarAtLife(chart, mixed));
  // The chart holds a lucky and a malefic star, yet the sentence names 右弼 alone: the text lists
  // the stars that met its condition, not all companions.
  EXPECT_TRUE(Contains(AllTexts(mixed), "右弼与紫微星同宫，得吉星扶助"));
  // The malefic-only text is forbidden by the lucky star beside 擎羊 ...
  EXPECT_FALSE(Contains(AllTexts(mixed), "而无吉星化解"));
  // ... and holds when 擎羊 stands alone.
  chart.vecSamePalaceStar = {"擎羊", "陀罗"};
  ZwStarQueryResult malefic;
  ASSERT_TRUE(access_.GetStarAtLife(chart, malefic));
  // Both malefic stars are named, joined by 、, because each of them is an alternative of the same
  // condition and the matcher collects every one it finds.
  EXPECT_TRUE(Contains(AllTexts(malefic), "擎羊、陀罗与紫微星同宫而无吉星化解"));
  // A flanking pair holds with one of its stars on each side.
  chart.vecSamePalaceStar.clear();
  // The companions were cleared first, so the row count can be compared with the plain chart: the
  // flanking pair must add exactly one row.
  chart.vecFoldStar1 = {"文曲"};
  chart.vecFoldStar2 = {"文昌"};
  ZwStarQueryResult folded;
  ASSERT_TRUE(access_.GetStarAtLife(chart, folded));
  EXPECT_TRUE(Contains(AllTexts(folded), "文曲、文昌夹命"));
  EXPECT_EQ(folded.vecRows.size(), plain.vecRows.size() + 1);
  // 文曲 is still on the first side, but 天魁 on the second is not its partner. The pair fails and the
  // count falls back to that of the plain chart.
  chart.vecFoldStar2 = {"天魁"};
  ZwStarQueryResult oneSide;
  ASSERT_TRUE(access_.GetStarAtLife(chart, oneSide));
  EXPECT_EQ(oneSide.vecRows.size(), plain.vecRows.size());
}

TEST_F(ZwResultCompletenessTest, EveryTransformationOfEveryYearStemAndNoOther) {
  for (int y = 0; y < 10; ++y) {
    for (int k = 0; k < 4; ++k) {
      // The table holds four stars for each stem, in the order of ZwFourTransformNames. Stem y and
      // transformation k read entry 4 * y + k, so y = 9 with k = 3 reads entry 39, the last one.
      const std::string star = ZwFourTransformTable[4 * y + k];
      for (const char* branch : ZwBranchNames) {
        ZwStarQueryParam chart;
        chart.sStarName = star;
        chart.sFourVary = ZwFourTransformNames[k];
        chart.sBirthdayTg = ZwStemNames[y];
        chart.sPalaceDz = branch;
        ZwStarQueryResult result;
        ASSERT_TRUE(access_.GetFourVaryAtPalace(chart, result)) << Utf8(chart.sBirthdayTg + star + chart.sFourVary + branch);
        ExpectFilledRows(result, Utf8(star));
        // The stem, the star word and the transformation form the title, for example 甲年生人廉贞星化禄.
        EXPECT_EQ(result.sTitle, chart.sBirthdayTg + "年生人" + StarWord(star) + chart.sFourVary);
      }
      // The stems that do not give this star this transformation find nothing.
      for (int other = 0; other < 10; ++other) {
        bool gives = false;
        // Only the round with j equal to other can set the flag, so it tells whether stem other
        // gives this same star the same transformation. That is true for y itself and for any
        // further stem sharing the pair, and those are skipped.
        for (int j = 0; j < 10; ++j) gives |= j == other && star == ZwFourTransformTable[4 * j + k];
        if (gives) continue;
        ZwStarQueryParam chart;
        chart.sStarName = star;
        chart.sFourVary = ZwFourTransformNames[k];
        chart.sBirthdayTg = ZwStemNames[other];
        ZwStarQueryResult result;
        // The stem is the one that does not fit, so a row found here would mean the data give a
        // year a transformation the table does not know.
        EXPECT_FALSE(access_.GetFourVaryAtPalace(chart, result))
            << Utf8(chart.sBirthdayTg + star + chart.sFourVary);
      }
    }
  }
}

TEST_F(ZwResultCompletenessTest, EveryStarInEveryPalaceAndBranch) {
  for (const char* palace : ZwPalaceNames) {
    for (const std::string& star : ChartStars()) {
      for (const char* branch : ZwBranchNames) {
        ZwStarQueryParam chart;
        chart.sPalaceName = palace;
        chart.sStarName = star;
        chart.sPalaceDz = branch;
        ZwStarQueryResult result;
        ASSERT_TRUE(access_.GetPalaceStar(chart, result)) << Utf8(palace + star + branch);
        ExpectFilledRows(result, Utf8(palace + star + branch));
        // This title takes the bare star name, without the added 星 of the life palace title. The 宫
        // is appended here, so the palace names are expected to come without it.
        EXPECT_EQ(result.sTitle, star + "坐" + palace + "宫");
      }
    }
  }
}

TEST_F(ZwResultCompletenessTest, EveryPalaceInEveryBranch) {
  for (const char* palace : ZwPalaceNames) {
    for (const char* branch : ZwBranchNames) {
      ZwStarQueryParam chart;
      chart.sPalaceName = palace;
      chart.sPalaceDz = branch;
      ZwStarQueryResult result;
      ASSERT_TRUE(access_.GetPalaceDz(chart, result)) << Utf8(std::string(palace) + branch);
      // Exactly one row may answer for a palace and branch. A duplicate in the data fails here,
      // and the fatal check also guards the access to the first row below.
      ASSERT_EQ(result.vecRows.size(), 1u);
      EXPECT_TRUE(Contains(result.vecRows[0].sText, std::string("在") + branch + "："));
    }
  }
}

TEST_F(ZwResultCompletenessTest, EveryFlowingYearOfEveryStarBranchAndStem) {
  for (const std::string& star : ChartStars()) {
    for (const char* branch : ZwBranchNames) {
      for (const char* stem : ZwStemNames) {
        // Starts non-empty to show that the accessor replaces the string: if it appended, the
        // leftover x would make the comparison with GetFlowYear's result fail.
        std::string text = "x";
        ASSERT_TRUE(access_.GetFlowYearResult(star, branch, stem, text)) << Utf8(star + branch + stem);
        EXPECT_TRUE(Contains(text, StarWord(star)));
        std::string result, type, verdict;
        // Takes the stem before the branch, the reverse of GetFlowYearResult, and wants each
        // between percent signs. Both routes must lead to the same text for the same year.
        ASSERT_TRUE(access_.GetFlowYear(star, std::string("%") + stem + "%", std::string("%") + branch + "%", result,
                                        type, verdict));
        EXPECT_EQ(result, text);
        EXPECT_TRUE(verdict == "吉" || verdict == "平" || verdict == "凶");
        EXPECT_NE(std::find(std::begin(ZwFortuneAspectNames), std::end(ZwFortuneAspectNames), type),
                  std::end(ZwFortuneAspectNames));
      }
    }
  }
  // A flowing year that transforms the star says so.
  std::string text;
  // Star and branch are the same in both calls and only the year stem changes, from 甲 to 丙, so the
  // change from 化禄 to 化忌 has to come from the stem.
  ASSERT_TRUE(access_.GetFlowYearResult("廉贞", "寅", "甲", text));
  EXPECT_TRUE(Contains(text, "廉贞化禄"));
  ASSERT_TRUE(access_.GetFlowYearResult("廉贞", "寅", "丙", text));
  EXPECT_TRUE(Contains(text, "廉贞化忌"));
}

TEST_F(ZwResultCompletenessTest, EveryFlowingStarAndTransformationHasItsExplanation) {
  std::vector<std::string> titles(std::begin(ZwFlowLuckyStarNames), std::end(ZwFlowLuckyStarNames));
  titles.insert(titles.end(), std::begin(ZwFlowMaleficStarNames), std::end(ZwFlowMaleficStarNames));
  // The transformations are filed with the prefix 流年, as in 流年化禄, while the lucky and malefic
  // flowing stars are looked up by their plain names.
  for (const char* t : ZwFourTransformNames) titles.push_back(std::string("流年") + t);
  for (const std::string& title : titles) {
    std::string explain, type, verdict;
    ASSERT_TRUE(access_.GetFlowYearBExp(title, explain, type, verdict)) << Utf8(title);
    EXPECT_FALSE(explain.empty());
    EXPECT_NE(std::find(std::begin(ZwFortuneAspectNames), std::end(ZwFortuneAspectNames), type),
              std::end(ZwFortuneAspectNames));
    // The verdict is one of two here; the neutral 平, which the yearly texts may carry, is not
    // accepted for a flowing star.
    EXPECT_TRUE(verdict == "吉" || verdict == "凶");
    std::string explain3, type3, verdict3;
    ASSERT_TRUE(access_.GetFlowYearBExp3(title, explain3, type3, verdict3));
    EXPECT_EQ(explain3, explain);
  }
  std::string explain, type, verdict;
  ASSERT_TRUE(access_.GetFlowYearBExp("龙德", explain, type, verdict));
  EXPECT_EQ(verdict, "吉");
  ASSERT_TRUE(access_.GetFlowYearBExp("大耗", explain, type, verdict));
  EXPECT_EQ(verdict, "凶");
  EXPECT_EQ(type, "财运");
}

TEST_F(ZwResultCompletenessTest, EveryStarInTheSpousePalaceHasLoveTexts) {
  for (const std::string& star : ChartStars()) {
    for (const char* branch : ZwBranchNames) {
      for (const std::string& sex : kSexes) {
        const ZwStarQueryParam chart = Chart(star, branch, sex);
        std::vector<std::string> texts;
        ASSERT_TRUE(access_.GetLoveStarInFQG(chart, {}, texts)) << Utf8(star + branch + sex);
        ASSERT_FALSE(texts.empty());
        // rfind with position 0 looks at the start of the text alone, so a result of 0 means it
        // begins with 此时. The first text must be one written for the star, not the general
        // sentence.
        EXPECT_NE(texts[0].rfind("此时", 0), 0u) << "only the default sentence for " << Utf8(star + branch);
        std::string essay;
        ASSERT_TRUE(access_.GetLoveStarInFQGEx(chart, {}, essay));
        // Counted in bytes: more than 60 means more than thirty GBK characters.
        EXPECT_GT(essay.size(), 60u) << Utf8(star + branch);
      }
    }
    for (const std::string& sex : kSexes) {
      ZwStarQueryParam chart;
      chart.sStarName = star;
      chart.sSex = sex;
      std::vector<std::string> suits;
      ASSERT_TRUE(access_.GetLoveStarSuitInFQG(chart, {}, suits)) << Utf8(star);
      EXPECT_GE(suits.size(), 2u);
    }
    std::string love, mate, suggestion = "x";
    ASSERT_TRUE(access_.GetLoveStarExp(star, true, love, mate, suggestion));
    EXPECT_FALSE(love.empty() || mate.empty() || suggestion.empty());
  }
  // A malefic star in the spouse palace reads as a problem only while no lucky star is beside it.
  ZwStarQueryParam chart = Chart("太阴", "亥");
  // 火星 is malefic and 天钺 lucky. The two charts differ in the added 天钺 alone, which must remove the
  // malefic text and bring in the lucky one.
  chart.vecSamePalaceStar = {"火星"};
  std::vector<std::string> alone;
  ASSERT_TRUE(access_.GetLoveStarInFQG(chart, {}, alone));
  chart.vecSamePalaceStar = {"火星", "天钺"};
  std::vector<std::string> helped;
  ASSERT_TRUE(access_.GetLoveStarInFQG(chart, {}, helped));
  auto mentions = [](const std::vector<std::string>& texts, const std::string& part) {
    for (const std::string& t : texts)
      if (Contains(t, part)) return true;
    return false;
  };
  EXPECT_TRUE(mentions(alone, "遇煞星同宫"));
  EXPECT_FALSE(mentions(helped, "遇煞星同宫"));
  EXPECT_TRUE(mentions(helped, "得吉星同宫"));
}

TEST_F(ZwResultCompletenessTest, RomanceEssaysAndMarriageGrades) {
  std::vector<std::string> romance = ChartStars();
  // The list closes with the marker END, which is no star and would fail the lookup. A star that
  // is also in the chart vocabulary is simply checked twice.
  for (const char* star : ZwRomanceStarsClosed)
    if (std::string(star) != "END") romance.push_back(star);
  for (const std::string& star : romance) {
    std::string text;
    ASSERT_TRUE(access_.GetLoveTaoHuaValue({star}, text)) << Utf8(star);
    EXPECT_TRUE(Contains(text, star + "，"));
  }
  for (const char* name : {"泛水桃花", "风流彩杖", "桃花犯主", "廉贪同宫"}) {
    ZwTaoHuaGeJuInfo info;
    ASSERT_TRUE(access_.GetLoveTaoHuaGeJu(name, info)) << Utf8(name);
    EXPECT_FALSE(info.sGeJuExplain.empty());
  }
  for (const std::string& star : ChartStars()) {
    int bright = 0;
    int dim = 0;
    std::vector<std::string> statuses = kStates;
    // An empty status stands for a star without a known brightness; it needs its texts as much as
    // the seven states do.
    statuses.push_back("");
    for (const std::string& status : statuses) {
      ZwLoveStarSuggestInfo info;
      ASSERT_TRUE(access_.GetLoveStarSuggest(star, status, info)) << Utf8(star + status);
      EXPECT_FALSE(info.sSummary.empty() || info.sLoveExp.empty() || info.sStateExp.empty() || info.sPowerValue.empty());
      // The power value is text that must begin with a number, since stoi throws otherwise. Only
      // the two ends of the scale are kept, and the brightest must be strictly above the dimmest.
      if (status == "庙") bright = std::stoi(info.sPowerValue);
      if (status == "陷") dim = std::stoi(info.sPowerValue);
    }
    EXPECT_GT(bright, dim) << Utf8(star);
  }
  // Both grade lists are asked for codes 1 to 5; code 6, just past the end, must be refused by the
  // quality lookup.
  for (int code = 1; code <= 5; ++code) {
    std::string quality, heHun;
    EXPECT_TRUE(access_.GetLoveMarryQuality(code, quality)) << code;
    EXPECT_TRUE(access_.GetLoveHeHunExp(code, heHun)) << code;
  }
  std::string none;
  EXPECT_FALSE(access_.GetLoveMarryQuality(6, none));
}

TEST_F(ZwResultCompletenessTest, CareerAndWealthOfEveryStarInEveryState) {
  for (const std::string& star : ChartStars()) {
    for (const std::string& state : kStates) {
      std::string advice, comment, wealth;
      ASSERT_TRUE(access_.GetWorkAdvice(star, state, advice)) << Utf8(star + state);
      ASSERT_TRUE(access_.GetWorkComment(star, state, comment)) << Utf8(star + state);
      ASSERT_TRUE(access_.GetWealthResult(star, state, wealth)) << Utf8(star + state);
      // The wealth text has to name the state it was asked for, so one general text served for all
      // seven states would fail.
      EXPECT_TRUE(Contains(wealth, state)) << Utf8(star + state);
      EXPECT_TRUE(Contains(advice, StarWord(star) + "坐守事业宫"));
    }
  }
}

}  // namespace zw_result_completeness
