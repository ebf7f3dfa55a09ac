// The shipped SimpleResult.db as the build makes it, read through the simple accessor: every
// palace branch with every star, every stem and branch image, every combination (六合, 天干五合,
// 三合 and its halves, 三会) for each sex and age, every pillar, every zodiac pair, every character
// pair, every star fortune by branch and flowing stem, every day's activities, every flowing day and
// month, and the key fortunes; with spot checks against the traditional tables.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ResultDbFixture.h"
#include "calendar/GanZhi.h"
#include "calendar/LunarCalendar.h"
#include "core/commands/AlmanacDayRecords.h"
#include "core/commands/NatureRecords.h"
#include "platform/base/CodePage.h"
#include "readings/db/DzDbAccess.h"
#include "readings/tables/ZiweiVocabulary.h"

// A namespace of its own: batch builds compile several test files as one.
namespace simple_result_completeness {

using namespace readings_test;

// Walks the key combinations of each lookup of one accessor and checks that the shipped database
// answers with a text that fits the key. The base fixture opens the database and initialises the
// accessor before each test; the keys come from the lists here and from the vocabulary tables.
// Inside the loops a failed lookup stops its test through ASSERT, while a wrong text is reported
// by EXPECT and the walk goes on. Keys and results are GBK, so a Chinese character takes two
// bytes, which the substr calls below rely on.
const std::vector<std::string> kSexes = {"男", "女"};
const std::vector<std::string> kAges = {"少年", "青年", "中年", "老年"};
const std::vector<std::string> kAnimals = {"鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"};
// Copies the first 28 entries of the vocabulary's star table into strings, so the table must never
// hold fewer than that.
std::vector<std::string> ChartStars() { return {ZwChartStarNames, ZwChartStarNames + 28}; }
// Used for failure messages only; the comparisons themselves run on the GBK bytes.
std::string Utf8(const std::string& gbk) { return platform::GbkToUtf8(gbk); }
// An empty part is found in every text, so a check made with one would prove nothing.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class SimpleResultCompletenessTest : public ShippedResultDbTest<CDzDbAccess> {
 protected:
  SimpleResultCompletenessTest() : ShippedResultDbTest("SimpleResult.db") {}
  // Type 1 looks up a stem and type 2 a branch. The helper returns a value, which rules out ASSERT
  // (it returns void), so a failed lookup is recorded and the caller's text checks still run.
  std::string Image(int type, const std::string& key) {
    std::string text;
    EXPECT_TRUE(access_.GetTgOrDzBiaoXiang(type, key, text));
    return text;
  }
};

TEST_F(SimpleResultCompletenessTest, EveryPalaceBranchWithEveryStar) {
  for (const char* branch : ZwBranchNames) {
    for (const std::string& star : ChartStars()) {
      NatureAnalyseParam param;
      param.sPalaceDz = branch;
      // The star is looked up together with a second, fixed one, and the merit text must still
      // name the star under test.
      param.vecStarNames = {star, "左辅"};
      NatureMainResult result;
      ASSERT_TRUE(access_.GetNatureAnalyse(param, result));
      EXPECT_TRUE(Contains(result.sMerit, star)) << Utf8(branch + star);
      // Either text being empty is a failure, not just both.
      EXPECT_FALSE(result.sWeak.empty() || result.sAdvice.empty());
    }
  }
}

TEST_F(SimpleResultCompletenessTest, EveryStemAndBranchImage) {
  for (const char* stem : ZwStemNames) EXPECT_TRUE(Contains(Image(1, stem), std::string(stem) + "属")) << Utf8(stem);
  for (const char* branch : ZwBranchNames) EXPECT_TRUE(Contains(Image(2, branch), std::string(branch) + "属")) << Utf8(branch);
  EXPECT_TRUE(Contains(Image(1, "甲"), "甲属阳木"));
  EXPECT_TRUE(Contains(Image(1, "甲"), "甲己合土"));
  // Both partners of a combination carry the same wording: 甲 and 己 each read 甲己合土, whichever of
  // them is asked for.
  EXPECT_TRUE(Contains(Image(1, "己"), "甲己合土"));
  EXPECT_TRUE(Contains(Image(1, "甲"), "与庚相冲"));
  EXPECT_TRUE(Contains(Image(1, "丁"), "丁壬合木"));
  EXPECT_TRUE(Contains(Image(2, "子"), "子丑六合"));
  EXPECT_TRUE(Contains(Image(2, "子"), "申子辰三合水局"));
  EXPECT_TRUE(Contains(Image(2, "子"), "子午相冲"));
  EXPECT_TRUE(Contains(Image(2, "午"), "子午相冲"));
  EXPECT_TRUE(Contains(Image(2, "子"), "与未相害"));
  EXPECT_TRUE(Contains(Image(2, "寅"), "寅属阳木"));
  // An unknown type succeeds but leaves the output alone. The starting "x" tells an untouched text
  // from one that was cleared.
  std::string none = "x";
  EXPECT_TRUE(access_.GetTgOrDzBiaoXiang(3, "甲", none));
  EXPECT_EQ(none, "x");
}

TEST_F(SimpleResultCompletenessTest, EveryHarmonyAndStemCombinationForEachSexAndAge) {
  const std::pair<const char*, const char*> pairs[] = {
      {"子丑", "土"}, {"寅亥", "木"}, {"卯戌", "火"}, {"辰酉", "金"}, {"巳申", "水"}, {"午未", "土"},
      {"甲己", "土"}, {"乙庚", "金"}, {"丙辛", "水"}, {"丁壬", "木"}, {"戊癸", "火"}};
  for (const auto& [pair, phase] : pairs) {
    const std::string p = pair;
    // Each pair is asked for in both orders: 子丑 is cut after its first two bytes and swapped to
    // 丑子. The text must name the pair in the table's order either way, here 子丑合土.
    for (const std::string& condition : {p, p.substr(2) + p.substr(0, 2)}) {
      for (const std::string& sex : kSexes) {
        for (const std::string& age : kAges) {
          std::string text;
          ASSERT_TRUE(access_.GetOtherHeOrHuiBiaoXiang(sex, age, condition, text));
          EXPECT_TRUE(Contains(text, p + "合" + phase)) << Utf8(condition + sex + age) << ": " << Utf8(text);
        }
      }
    }
  }
}

TEST_F(SimpleResultCompletenessTest, EveryTripleCombinationItsHalvesAndEveryMeeting) {
  const std::pair<const char*, const char*> triples[] = {{"申子辰", "水"}, {"亥卯未", "木"}, {"寅午戌", "火"}, {"巳酉丑", "金"}};
  for (const auto& [branches, phase] : triples) {
    const std::string b = branches;
    // For 申子辰 this gives 申, 子 and 辰. The keys are then 申子辰 as 三合, 申子 and 子辰 as 半合, and 申辰, which
    // lacks the middle branch, as 拱合; the text for 申子 must hold 申子半合水.
    const std::string birth = b.substr(0, 2), peak = b.substr(2, 2), grave = b.substr(4, 2);
    const std::pair<std::string, std::string> keys[] = {
        {b, "三合"}, {birth + peak, "半合"}, {peak + grave, "半合"}, {birth + grave, "拱合"}};
    for (const auto& [key, kind] : keys) {
      std::string text;
      ASSERT_TRUE(access_.GetDzSanHuiOrHeBiaoXiang(1, phase, key, text));
      EXPECT_TRUE(Contains(text, key + kind + phase)) << Utf8(key) << ": " << Utf8(text);
    }
  }
  const std::pair<const char*, const char*> meetings[] = {{"寅卯辰", "木"}, {"巳午未", "火"}, {"申酉戌", "金"}, {"亥子丑", "水"}};
  for (const auto& [branches, phase] : meetings) {
    std::string text;
    // Type 2 selects the meetings, where type 1 above selects the triples and their halves. The
    // phase is part of the lookup, but the text is checked only for the branches followed by 三会.
    ASSERT_TRUE(access_.GetDzSanHuiOrHeBiaoXiang(2, phase, branches, text));
    EXPECT_TRUE(Contains(text, std::string(branches) + "三会")) << Utf8(branches);
  }
}

TEST_F(SimpleResultCompletenessTest, EveryPillarForEachSexAgeAndFavour) {
  // Stem and branch advance together, so the 60 steps give 60 different pillars: step 12 pairs
  // stem index 2 with branch index 0. The other 60 of the 120 possible pairings never occur in the
  // cycle.
  for (int i = 0; i < 60; ++i) {
    TgDzZuHeKey key;
    key.sTianGan = ZwStemNames[i % 10];
    key.sDiZhi = ZwBranchNames[i % 12];
    for (const std::string& sex : kSexes) {
      for (const std::string& age : kAges) {
        for (const std::string favour : {"喜", "忌"}) {
          key.sSex = sex;
          key.sAge = age;
          key.sXiYongSheng = favour;
          // This field stays the same throughout; only pillar, sex, age and favour vary.
          key.sXiSheng = "木";
          std::vector<TgDzZuHeRow> rows;
          ASSERT_TRUE(access_.GetTgDzZuHe(1, key, rows));
          // Exactly one row is required, which also makes the rows[0] reads below valid.
          ASSERT_EQ(rows.size(), 1u) << i << Utf8(sex + age + favour);
          EXPECT_EQ(rows[0].sJiXiong, favour == "喜" ? "吉" : "凶");
          EXPECT_TRUE(Contains(rows[0].sResult, key.sTianGan + key.sDiZhi + "同柱"));
        }
      }
    }
  }
}

TEST_F(SimpleResultCompletenessTest, EveryZodiacPairAndTheTraditionalRelations) {
  for (const std::string& a : kAnimals) {
    for (const std::string& b : kAnimals) {
      ShengXiaoMatchResult match;
      ASSERT_TRUE(access_.GetShengXiao(a, b, match));
      EXPECT_GE(match.iLevel, 1) << Utf8(a + b);
      EXPECT_LE(match.iLevel, 5);
      EXPECT_FALSE(match.sSummary.empty()) << Utf8(a + b);
    }
  }
  // The relation is worded in the order of the arguments: 鼠 with 马 reads 子午相冲, the reverse reads
  // 午子相冲, both at level 1. Two equal animals have no level in common, since 辰 punishes itself
  // (level 2) while 子 with 子 is neutral (level 3).
  const struct {
    const char* a;
    const char* b;
    int level;
    const char* relation;
  } cases[] = {{"鼠", "马", 1, "子午相冲"}, {"马", "鼠", 1, "午子相冲"}, {"鼠", "牛", 5, "子丑六合"},
               {"虎", "猪", 5, "寅亥六合"}, {"鼠", "龙", 4, "子辰同属三合"}, {"兔", "鸡", 1, "卯酉相冲"},
               {"鼠", "羊", 2, "子未相害"}, {"龙", "龙", 2, "辰辰自刑"}, {"鼠", "鼠", 3, "无合无冲"}};
  for (const auto& c : cases) {
    ShengXiaoMatchResult match;
    ASSERT_TRUE(access_.GetShengXiao(c.a, c.b, match));
    EXPECT_EQ(match.iLevel, c.level) << Utf8(c.a) << Utf8(c.b);
    EXPECT_TRUE(Contains(match.sSummary, c.relation)) << Utf8(match.sSummary);
  }
}

TEST_F(SimpleResultCompletenessTest, EveryCharacterPair) {
  // Four keys of four values each make 256 lookups, with the numbers passed as decimal text.
  for (int b1 = 1; b1 <= 4; ++b1)
    for (int g1 = 1; g1 <= 4; ++g1)
      for (int b2 = 1; b2 <= 4; ++b2)
        for (int g2 = 1; g2 <= 4; ++g2) {
          std::string text;
          // Starts below the accepted range, so a lookup that leaves it unset fails the check for
          // at least 1.
          int stars = 0;
          ASSERT_TRUE(access_.GetCharacterInfo(std::to_string(b1), std::to_string(g1), std::to_string(b2),
                                               std::to_string(g2), text, stars));
          EXPECT_GE(stars, 1);
          EXPECT_LE(stars, 5);
          EXPECT_FALSE(text.empty()) << b1 << g1 << b2 << g2;
        }
}

TEST_F(SimpleResultCompletenessTest, EveryStarFortuneByBranchAndFlowingStem) {
  std::vector<std::string> stems(std::begin(ZwStemNames), std::end(ZwStemNames));
  stems.push_back("");
  for (const std::string& star : ChartStars()) {
    std::string love;
    ASSERT_TRUE(access_.GetLoveAnalyse(star, "", love));
    EXPECT_TRUE(Contains(love, star)) << Utf8(star);
    for (const std::string& sex : kSexes) {
      std::string spouse;
      ASSERT_TRUE(access_.GetLoveStarInFQGthd(sex, star, spouse));
      EXPECT_TRUE(Contains(spouse, sex + "命")) << Utf8(star + sex);
    }
    for (const char* branch : ZwBranchNames) {
      std::string health, jx, fortune;
      ASSERT_TRUE(access_.GetYsHealthResult(star, branch, health, jx));
      EXPECT_TRUE(Contains(health, star) && !jx.empty()) << Utf8(star + branch);
      ASSERT_TRUE(access_.GetYsLoveResult(star, branch, fortune));
      EXPECT_TRUE(Contains(fortune, star)) << Utf8(star + branch);
      for (const std::string& stem : stems) {
        std::string work, workJx;
        ASSERT_TRUE(access_.GetYsWorkResult(star, branch, stem, work, workJx));
        // The work text is tested for the branch, not for the star as the health and love texts
        // are.
        EXPECT_TRUE(Contains(work, std::string("在") + branch)) << Utf8(star + branch + stem);
      }
    }
  }
  // A flowing stem that transforms the star reads its transformation, as the vocabulary's table has it.
  for (int y = 0; y < 10; ++y) {
    // The table holds four stars in a row for each stem, in the order of the transformation names:
    // stem 2 with transformation 1 reads entry 4 * 2 + 1 = 9. Reordering either table alone would
    // break this match. The branch is held at 午.
    for (int k = 0; k < 4; ++k) {
      std::string work, jx;
      ASSERT_TRUE(access_.GetYsWorkResult(ZwFourTransformTable[4 * y + k], "午", ZwStemNames[y], work, jx));
      EXPECT_TRUE(Contains(work, std::string(ZwFourTransformTable[4 * y + k]) + ZwFourTransformNames[k]))
          << Utf8(ZwStemNames[y]) << ": " << Utf8(work);
    }
  }
}

TEST_F(SimpleResultCompletenessTest, EveryMonthBranchAndDayHasItsActivities) {
  std::set<std::string> seen;
  DateInfo date(1990, 1, 1);
  // The lookup takes a date, not a key, so real days are walked until all 720 pairs of 12 month
  // branches and 60 day pairs have turned up. The limit of 14640 days only keeps the loop finite.
  for (int day = 0; day < 366 * 40 && seen.size() < 720; ++day, date = GetNextDay(date)) {
    const std::string month = GetMonthGanZhi(SolarToLunar(date));
    // Dropping the first two bytes removes the month's stem: 丙寅 on a 甲子 day gives the key 寅甲子.
    const std::string key = month.substr(2) + GetDayGanZhi(date);
    // A pair met before is skipped, so each one is looked up on the first day that has it.
    if (!seen.insert(key).second) continue;
    CEvyDayAdviceInfo advice;
    ASSERT_TRUE(access_.GetDayAdvices(date, advice)) << date.year << "-" << date.month << "-" << date.day;
    // A day may have no lucky spirits, or nothing suitable, but never neither of a pair.
    EXPECT_FALSE(advice.sTsFwExp.empty());
    EXPECT_FALSE(advice.sJsYqExp.empty() && advice.sXsYqExp.empty());
    EXPECT_FALSE(advice.sAppropriate.empty() && advice.sQuit.empty());
  }
  // Fails if the day limit was reached before every pair had been seen.
  EXPECT_EQ(seen.size(), 720u);
}

TEST_F(SimpleResultCompletenessTest, EveryFlowingDayAndMonthOfEveryBranchStarAndStem) {
  for (const char* branch : ZwBranchNames) {
    for (const std::string& star : ChartStars()) {
      for (const char* stem : ZwStemNames) {
        std::string day, month;
        int dayGrade = 0, monthGrade = 0;
        ASSERT_TRUE(access_.GetFlowDayResult(branch, star, stem, day, dayGrade)) << Utf8(branch + star + stem);
        ASSERT_TRUE(access_.GetFlowMonthResult(branch, star, stem, month, monthGrade));
        EXPECT_TRUE(Contains(day, "今日") && Contains(month, "本月"));
        // Day and month must agree on the grade for the same key, so the range checks on the day's
        // grade cover the month's too.
        EXPECT_EQ(dayGrade, monthGrade);
        EXPECT_GE(dayGrade, 1);
        EXPECT_LE(dayGrade, 5);
      }
    }
  }
}

TEST_F(SimpleResultCompletenessTest, EveryKeyFortuneForEveryPeriod) {
  std::vector<std::string> transforms(std::begin(ZwFourTransformNames), std::end(ZwFourTransformNames));
  transforms.push_back("");
  // Each period fixes the word its text must start with; 2 and 7 share 今日.
  const std::pair<int, const char*> periods[] = {{0, "本年"}, {1, "本月"}, {2, "今日"}, {7, "今日"}};
  for (const char* palace : ZwPalaceNames) {
    for (const std::string& natal : transforms) {
      for (const std::string& flowing : transforms) {
        for (int sameNumber : {0, 1}) {
          for (const auto& [period, word] : periods) {
            const YsKeyRecord first{palace, "紫微", natal, 3};
            // With sameNumber 0 both records carry 3; with 1 the second carries 4, so each
            // combination is read with equal and with differing numbers.
            const YsKeyRecord second{"命宫", "太阳", flowing, 3 + sameNumber};
            std::string text;
            ASSERT_TRUE(access_.GetKeyYsResult(first, second, period, text));
            // Searching backwards from position 0 can match only at the very start, so this tests
            // how the text begins.
            EXPECT_EQ(text.rfind(word, 0), 0u) << Utf8(text);
          }
        }
      }
    }
  }
  // Natal and flowing transformations in one palace read together only when the numbers agree.
  std::string same, apart;
  ASSERT_TRUE(access_.GetKeyYsResult({"夫妻", "", "化忌", 5}, {"", "", "化忌", 5}, 0, same));
  // Only the last number differs from the call above, 6 instead of 5, so the change from 同宫 to
  // naming the first record's palace comes from that number alone.
  ASSERT_TRUE(access_.GetKeyYsResult({"夫妻", "", "化忌", 5}, {"", "", "化忌", 6}, 0, apart));
  EXPECT_TRUE(Contains(same, "同宫"));
  EXPECT_TRUE(Contains(apart, "夫妻宫"));
}

}  // namespace simple_result_completeness
