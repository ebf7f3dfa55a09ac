// The shipped BzResult.db as the build makes it, read through the bazi accessor: every day stem in
// every reading class, sex and month; every spirit-star rule of the program's vocabulary; every
// number of fate, 0 included; every life-palace branch; every day stem with every hour pillar and
// every month; every character key; every year pillar for both sexes; the power tables; every
// ten-god analysis key; and spot checks against the traditional tables.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ResultDbFixture.h"
#include "platform/base/CodePage.h"
#include "readings/db/BaziDbAccess.h"
#include "readings/tables/BaziVocabulary.h"

// A namespace of its own: batch builds compile several test files as one.
namespace bz_result_completeness {

using namespace readings_test;
namespace bv = BaziVocabulary;

// Walks whole key spaces of the bazi readings and demands an answer for each key, so a gap in the
// built data fails under the key that lacks it. Each test loops over the vocabulary arrays, fills
// a query record, asks the shared access_ and checks the row count and that the texts are not
// empty. Most lookups must give exactly one row, which catches duplicates as well as gaps. After
// the sweep, several tests pin a few texts that can be worked out by hand, to show that the rows
// hold the right content and not just some content.
const std::vector<std::string> kClasses = {"性格", "事业", "财运", "婚姻", "健康"};
const std::vector<std::string> kPositions = {"年柱", "月柱", "日柱", "时柱"};
// Serves the failure messages only; the comparisons themselves work on the unconverted strings.
std::string Utf8(const std::string& gbk) { return platform::GbkToUtf8(gbk); }
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
// The stem of the hour of branch b on a day of stem d (甲 and 己 days begin with 甲子).
std::string HourStem(int d, int b) { return bv::StemNames[((d % 5) * 2 + b) % 10]; }

class BzResultCompletenessTest : public ShippedResultDbTest<CBaziDbAccess> {
 protected:
  BzResultCompletenessTest() : ShippedResultDbTest("BzResult.db") {}
};

TEST_F(BzResultCompletenessTest, EveryDayStemInEveryClassSexAndMonth) {
  for (const char* stem : bv::StemNames) {
    for (const std::string& cls : kClasses) {
      std::vector<BzDayTgInfo> found;
      // Has to be an ASSERT: found[0] is read below and does not exist when the lookup fails.
      ASSERT_EQ(access_.GetDayTg(found, stem, cls), 1) << Utf8(stem + cls);
      for (int sex : {1, 2}) {
        for (const char* month : bv::BranchNames) {
          // The second lookup starts from a copy of the row just found, so what identifies the
          // stem and class is carried over, and only sex and month are replaced.
          BzDayTgInfo query = found[0];
          query.bSex = sex;
          query.sMonthDz = month;
          std::vector<BzDayTgInfo> texts;
          ASSERT_GE(access_.GetDayTgResults(texts, query), 1) << Utf8(stem + cls + month);
          for (const BzDayTgInfo& t : texts) EXPECT_FALSE(t.sResult.empty());
        }
      }
    }
  }
  std::vector<BzDayTgInfo> marriage;
  ASSERT_EQ(access_.GetDayTg(marriage, "甲", "婚姻"), 1);
  std::vector<BzDayTgInfo> texts;
  BzDayTgInfo query = marriage[0];
  query.bSex = 1;
  // The count is not checked here. With no rows the joined text stays empty and the two positive
  // checks below fail.
  access_.GetDayTgResults(texts, query);
  std::string all;
  for (const BzDayTgInfo& t : texts) all += t.sResult;
  EXPECT_TRUE(Contains(all, "甲与己相合")) << Utf8(all);
  EXPECT_TRUE(Contains(all, "男命甲日主，土为妻星")) << Utf8(all);
  // The query asks for sex 1, so a sentence for women in the joined text would mean that the sex
  // filter lets the other rows through.
  EXPECT_FALSE(Contains(all, "女命甲日主"));
}

TEST_F(BzResultCompletenessTest, EverySpiritStarRuleOfTheVocabulary) {
  std::vector<BzShenShaInfo> all;
  // With 0 as the last argument the empty query lists every rule; with 1, as in the loop, the Code
  // of the query selects a single one.
  const int count = access_.GetShenSha(all, {}, 0);
  EXPECT_EQ(count, 37);
  for (int i = 0; i < count; ++i) {
    BzShenShaInfo query;
    query.Code = i + 1;
    std::vector<BzShenShaInfo> one;
    ASSERT_EQ(access_.GetShenSha(one, query, 1), 1) << i;
    // Codes start at 1 and the vocabulary arrays at 0, so code 1 must match entry 0 and code 37
    // entry 36. Reordering either side alone breaks this pairing.
    EXPECT_EQ(one[0].sName, bv::ShenShaRuleNames[i]);
    EXPECT_EQ(one[0].sSetting, bv::ShenShaRuleTexts[i]);
    EXPECT_FALSE(one[0].sOriginalText.empty() || one[0].sComment.empty() || one[0].sPosition.empty());
  }
}

TEST_F(BzResultCompletenessTest, RuleTextsAndTheBestSpouseForEveryDayStemAndSex) {
  std::vector<BzResultDataInfo> all;
  access_.GetResultData(all, 0, false);
  std::vector<BzResultDataInfo> spouse;
  // The flag narrows the result to the spouse rows, while false gives a larger set. The size check
  // after it shows that the flag has an effect.
  access_.GetResultData(spouse, 0, true);
  EXPECT_GT(all.size(), spouse.size());
  // Ten day stems times two sexes.
  ASSERT_EQ(spouse.size(), 20u);
  std::set<std::string> keys;
  for (const BzResultDataInfo& row : spouse) {
    EXPECT_EQ(row.sOpScope, "最佳配偶信息");
    EXPECT_FALSE(row.sResult.empty() || row.vecAfterScript.empty());
    keys.insert(row.sBeforeScript);
  }
  // The set drops repeats, so 20 keys from 20 rows prove that no condition occurs twice; the row
  // count alone would not show that.
  EXPECT_EQ(keys.size(), 20u);
}

TEST_F(BzResultCompletenessTest, EveryNumberOfFateZeroIncluded) {
  for (int n = 0; n <= 9; ++n) {
    std::vector<BzNumFateInfo> found;
    // A single digit with two zeros must come back as itself, so this loop reaches every row
    // directly, without depending on how larger numbers are reduced.
    ASSERT_EQ(access_.GetNumFate(found, n, 0, 0), 1) << n;
    EXPECT_EQ(found[0].iNumber, n);
    EXPECT_FALSE(found[0].sPreexistence.empty() || found[0].sResultText.empty() || found[0].sLucida.empty());
  }
  // 1990, 5 and 17 give 5, a yang earth number of the 河图 pairs (5 and 10); 0 counts as 10.
  std::vector<BzNumFateInfo> five, zero;
  // The expected 5 agrees with adding digits until one is left: 1+9+9+0+5+1+7 = 32, then 3+2 = 5.
  ASSERT_EQ(access_.GetNumFate(five, 1990, 5, 17), 1);
  EXPECT_TRUE(Contains(five[0].sPreexistence, "阳土"));
  EXPECT_EQ(five[0].sLucida, "黄色");
  ASSERT_EQ(access_.GetNumFate(zero, 0, 0, 0), 1);
  EXPECT_TRUE(Contains(zero[0].sPreexistence, "阴土"));
}

TEST_F(BzResultCompletenessTest, EveryLifePalaceBranch) {
  for (const char* branch : bv::BranchNames) {
    BzMingGongInfo query;
    query.sType = "命宫";
    query.sGong = branch;
    std::vector<BzMingGongInfo> found;
    ASSERT_EQ(access_.GetMingGong(found, query), 1) << Utf8(branch);
    EXPECT_FALSE(found[0].sOriginalResult.empty() || found[0].sNowResult.empty());
  }
}

TEST_F(BzResultCompletenessTest, EveryDayStemWithEveryHourPillarAndEveryMonth) {
  for (int d = 0; d < 10; ++d) {
    // One pair of loops serves two tables: b is the hour branch in the first lookup and the month
    // branch in the second, giving 120 keys for each.
    for (int b = 0; b < 12; ++b) {
      BzSaMiTonghuiInfo query;
      query.sDayg = bv::StemNames[d];
      query.sHourz = bv::BranchNames[b];
      // The hour stem follows from day and branch and cannot be chosen freely; a stem that does
      // not fit finds no row, as the check after the loops shows.
      query.sHourg = HourStem(d, b);
      query.sYearg = "丙";
      query.sMonthz = "寅";
      std::vector<BzSaMiTonghuiInfo> found;
      ASSERT_EQ(access_.GetSaMiTonghui(found, query), 1) << d << " " << b;
      EXPECT_FALSE(found[0].sOriginalResult.empty() || found[0].sNowResult.empty());

      BzQiTgBaoJianInfo month;
      month.sDayg = bv::StemNames[d];
      month.sMonthz = bv::BranchNames[b];
      std::vector<BzQiTgBaoJianInfo> useful;
      ASSERT_EQ(access_.GetQiTgBaoJian(useful, month), 1) << d << " " << b;
      EXPECT_FALSE(useful[0].sYongShen.empty() || useful[0].sDuanYu.empty() || useful[0].sNowResult.empty());
    }
  }
  // An hour stem that no day of that stem has finds nothing.
  BzSaMiTonghuiInfo wrong;
  wrong.sDayg = "甲";
  wrong.sHourz = "子";
  wrong.sHourg = "丙";
  std::vector<BzSaMiTonghuiInfo> none;
  // A 甲 day starts with 甲子, so 丙子 cannot occur on it. Year stem and month are unset here, but they
  // are unset in the lookups below too, and those succeed; the zero therefore comes from the hour
  // stem.
  EXPECT_EQ(access_.GetSaMiTonghui(none, wrong), 0);
  // The ten gods of the hour stems of a 甲 day: 甲子 比肩, 乙丑 劫财, 庚午 七杀, 癸酉 正印.
  const std::pair<int, const char*> gods[] = {{0, "比肩"}, {1, "劫财"}, {6, "七杀"}, {9, "正印"}};
  for (const auto& [b, god] : gods) {
    BzSaMiTonghuiInfo query;
    query.sDayg = "甲";
    query.sHourz = bv::BranchNames[b];
    query.sHourg = HourStem(0, b);
    std::vector<BzSaMiTonghuiInfo> found;
    ASSERT_EQ(access_.GetSaMiTonghui(found, query), 1);
    EXPECT_TRUE(Contains(found[0].sNowResult, std::string("为") + god)) << Utf8(found[0].sNowResult);
  }
  // Winter months call for fire, summer months for water.
  BzQiTgBaoJianInfo winter;
  winter.sDayg = "庚";
  winter.sMonthz = "子";
  std::vector<BzQiTgBaoJianInfo> cold;
  ASSERT_EQ(access_.GetQiTgBaoJian(cold, winter), 1);
  EXPECT_TRUE(Contains(cold[0].sYongShen, "丙火"));
  // Months are counted from 寅 as the first, which makes 子 the eleventh.
  EXPECT_EQ(cold[0].sWhere, "十一月");
}

TEST_F(BzResultCompletenessTest, EveryCharacterKeyInEveryClass) {
  for (const std::string& cls : kClasses) {
    // Takes the query by value, so setting the class does not touch the caller's record. The
    // member pointer names the column that must hold the key asked for. A failing ASSERT leaves
    // only this lambda, and the loops go on with the next key.
    auto expectOwnRow = [&](BzCharacterInfo query, const std::string& own, std::string BzCharacterInfo::*column) {
      query.sForecast = cls;
      std::vector<BzCharacterInfo> found;
      ASSERT_GE(access_.GetCharacter(found, query), 1) << Utf8(cls + own);
      bool ownRow = false;
      for (const BzCharacterInfo& row : found) {
        EXPECT_FALSE(row.sNowResult.empty());
        // A lookup may return further rows beside the one asked for, so it is enough that one of
        // them carries the key.
        ownRow |= row.*column == own;
      }
      EXPECT_TRUE(ownRow) << Utf8(cls + own);
    };
    for (const char* stem : bv::StemNames) {
      BzCharacterInfo query;
      query.sDayg = stem;
      expectOwnRow(query, stem, &BzCharacterInfo::sDayg);
    }
    for (const char* god : bv::TenGodNames) {
      BzCharacterInfo query;
      query.sShiShen = god;
      expectOwnRow(query, god, &BzCharacterInfo::sShiShen);
    }
    // Joins both name lists of the vocabulary. Empty rule names are skipped, since they are no
    // key, and a name found in both lists is merely asked twice.
    std::vector<std::string> spirits(std::begin(bv::ShenShaNames), std::end(bv::ShenShaNames));
    for (const char* name : bv::ShenShaRuleNames)
      if (*name) spirits.push_back(name);
    for (const std::string& name : spirits) {
      BzCharacterInfo query;
      query.sShenSha = name;
      expectOwnRow(query, name, &BzCharacterInfo::sShenSha);
    }
  }
}

TEST_F(BzResultCompletenessTest, EveryYearPillarForBothSexes) {
  // Stem and branch advance together, so i runs through the sixty real pillars, from 甲子 at 0 to 癸亥
  // at 59 (59 % 10 = 9, 59 % 12 = 11). Two independent loops would also ask for pairs such as 甲丑,
  // which the cycle does not contain.
  for (int i = 0; i < 60; ++i) {
    for (const char* sex : {"男", "女"}) {
      BzMarriageInfo query;
      query.sSex = sex;
      query.sYearTg = bv::StemNames[i % 10];
      query.sYearDz = bv::BranchNames[i % 12];
      std::vector<BzMarriageInfo> found;
      ASSERT_EQ(access_.GetMarriage(found, query), 1) << i;
      EXPECT_FALSE(found[0].sResult.empty() || found[0].sOut.empty());
    }
  }
  BzMarriageInfo query;
  query.sSex = "男";
  query.sYearTg = "甲";
  query.sYearDz = "子";
  std::vector<BzMarriageInfo> found;
  ASSERT_EQ(access_.GetMarriage(found, query), 1);
  // 甲子 is 海中金; the rat combines with the ox (六合), the dragon and the monkey (三合) and clashes
  // with the horse.
  EXPECT_TRUE(Contains(found[0].sResult, "海中金"));
  // Compared as a whole, so the order of the animals and the separator count too. The clashing
  // horse is looked for in the result text instead.
  EXPECT_EQ(found[0].sOut, "牛、龙、猴");
  EXPECT_TRUE(Contains(found[0].sResult, "马"));
}

TEST_F(BzResultCompletenessTest, PowerTablesAndStarSummaries) {
  std::vector<BzRiGanPowerInfo> riGan;
  std::vector<BzYinYangPropInfo> yinYang;
  std::map<std::string, std::string> stars;
  ASSERT_TRUE(access_.LoadPowerTables(riGan, yinYang, stars));
  EXPECT_EQ(riGan.size(), 10u);
  EXPECT_EQ(yinYang.size(), 18u);
  std::set<int> yangCounts;
  for (const BzYinYangPropInfo& row : yinYang) yangCounts.insert(row.iYangPower);
  // Eighteen rows share nine different yang values, so the value alone does not identify a row.
  EXPECT_EQ(yangCounts.size(), 9u);
  EXPECT_EQ(stars.size(), 28u);
  // Indexing the map inserts a missing star with an empty text, which then fails the check; the
  // size is therefore tested first.
  EXPECT_TRUE(Contains(stars["紫微"], "土"));
}

TEST_F(BzResultCompletenessTest, EveryTenGodAnalysisKey) {
  for (int mode : {1, 2}) {
    for (const std::string& position : kPositions) {
      std::vector<std::string> stemGods(std::begin(bv::TenGodNames), std::end(bv::TenGodNames));
      // The stem of the day pillar is the day master itself and has no ten-god relation, so this
      // position has a single stem label.
      if (position == "日柱") stemGods = {"日主"};
      for (const std::string& stemGod : stemGods) {
        for (const char* branchGod : bv::TenGodNames) {
          BzSiZhuList query;
          BzSiZhuItem item;
          item.iMode = mode;
          item.sTgShiShen = stemGod;
          item.sWz = position;
          item.sDzShiShen = branchGod;
          // One item per query, so the returned count of 1 and vecItems[0] both refer to the key
          // just asked.
          query.vecItems.push_back(item);
          BzSiZhuList answer;
          ASSERT_EQ(access_.GetSiZhuAnalysis(&answer, query), 1) << mode << Utf8(position + stemGod + branchGod);
          EXPECT_FALSE(answer.vecItems[0].sResult.empty());
        }
      }
      // The single-god table is asked for all ten-god names at every position, the day pillar
      // included, unlike the stem and branch pairs above.
      for (const char* god : bv::TenGodNames) {
        BzShiShenList query;
        BzShiShenItem item;
        item.iMode = mode;
        item.sShiShen = god;
        item.sWz = position;
        query.vecItems.push_back(item);
        BzShiShenList answer;
        ASSERT_EQ(access_.GetShiShenAnalysis(&answer, query), 1) << mode << Utf8(position + god);
        EXPECT_FALSE(answer.vecItems[0].sResult.empty());
      }
    }
  }
}

}  // namespace bz_result_completeness
