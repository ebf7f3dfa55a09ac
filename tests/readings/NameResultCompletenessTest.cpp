// The shipped NameResult.db as the build makes it, read through the name accessor: every number of
// the 81, every pattern and three-talent code, every whole score and every character of the
// dictionary's list answers, and the entries follow the stroke and verdict rules of name study.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "ResultDbFixture.h"
#include "core/commands/ListTextRecords.h"
#include "readings/db/NameDbAccess.h"
#include "readings/tables/AstroDbVocabulary.h"

namespace {

using namespace readings_test;

const std::vector<std::string> kPhases = {"木", "火", "土", "金", "水"};
const std::set<std::string> kVerdicts = {"吉", "凶", "半吉"};

class NameResultCompletenessTest : public ShippedResultDbTest<CNameDbAccess> {
 protected:
  NameResultCompletenessTest() : ShippedResultDbTest("NameResult.db") {}
};

// The verdict the telephone reading's text of a number ends with, in the dictionary's three words.
std::string PhoneVerdict(int number) {
  const std::string text = NameNumberVerdicts[number % 80];
  if (text.find("（吉）") != std::string::npos) return "吉";
  if (text.find("（凶）") != std::string::npos) return "凶";
  return "半吉";
}

TEST_F(NameResultCompletenessTest, EveryNumberHasItsVerdictReadingAndHint) {
  for (int n = 1; n <= 81; ++n) {
    std::string luck, result, alone, hint;
    ASSERT_TRUE(access_.GetNumResult(n, luck, result)) << n;
    ASSERT_TRUE(access_.GetNumLuck(n, alone));
    ASSERT_TRUE(access_.GetAnShi(n, hint)) << n;
    EXPECT_EQ(kVerdicts.count(luck), 1u) << n;
    EXPECT_EQ(alone, luck);
    EXPECT_FALSE(result.empty());
    EXPECT_FALSE(hint.empty());
    // The name reading and the telephone reading give a number the same verdict.
    EXPECT_EQ(luck, n == 81 ? "吉" : PhoneVerdict(n)) << n;
  }
  std::string luck = "kept";
  EXPECT_FALSE(access_.GetNumLuck(0, luck));
  EXPECT_FALSE(access_.GetNumLuck(82, luck));
}

TEST_F(NameResultCompletenessTest, EveryPatternAndThreeTalentCodeAnswers) {
  for (const std::string& a : kPhases) {
    for (const std::string& b : kPhases) {
      TITLE_EXP title;
      ASSERT_TRUE(access_.GetJgWuXing(a + b, title)) << a + b;
      EXPECT_EQ(title.sTitle.substr(0, 4), a + b);
      EXPECT_FALSE(title.sExplain.empty());
      for (const std::string& c : kPhases) {
        for (int type = 1; type <= 3; ++type) {
          std::string luck, result;
          ASSERT_TRUE(access_.GetSanCai(type, a + b + c, luck, result)) << type << " " << a + b + c;
          EXPECT_EQ(kVerdicts.count(luck), 1u);
          EXPECT_FALSE(result.empty());
        }
      }
    }
  }
  // 天格 木 generates 人格 火, which generates 地格 土: good throughout; 金 overcomes 木 overcomes 土.
  std::string luck, result;
  ASSERT_TRUE(access_.GetSanCai(1, "木火土", luck, result));
  EXPECT_EQ(luck, "吉");
  ASSERT_TRUE(access_.GetSanCai(1, "金木土", luck, result));
  EXPECT_EQ(luck, "凶");
  ASSERT_TRUE(access_.GetSanCai(2, "金木土", luck, result));
  EXPECT_EQ(luck, "凶");
}

// The windows' bounds lie on half points: every whole score, and every score but those, is inside one.
TEST_F(NameResultCompletenessTest, EveryWholeScoreFromZeroToAHundredFallsInAWindow) {
  const std::set<double> bounds = {49.5, 59.5, 69.5, 79.5, 89.5};
  for (int quarter = 0; quarter <= 400; ++quarter) {
    const double score = quarter / 4.0;
    std::string result;
    EXPECT_EQ(access_.GetTotalResult(score, result), bounds.count(score) == 0) << score;
    EXPECT_EQ(result.empty(), bounds.count(score) == 1) << score;
  }
}

// The characters the dictionary promises (the generator's list): each has a whole entry.
TEST_F(NameResultCompletenessTest, EveryListedCharacterHasItsEntry) {
  std::ifstream list(std::string(ALMANAC_SOURCE_DIR) + "/tools/gen/name-result/common-characters.txt");
  ASSERT_TRUE(list);
  std::string line, characters;
  while (std::getline(list, line)) {
    if (!line.empty() && line[0] != '#') characters += platform::Utf8ToGbk(line);
  }
  ASSERT_EQ(characters.size() % 2, 0u);
  EXPECT_GE(characters.size() / 2, 3500u);
  for (std::size_t at = 0; at < characters.size(); at += 2) {
    const std::string c = characters.substr(at, 2);
    ASSERT_GE(static_cast<unsigned char>(c[0]), 0x81u) << at;
    DictWordInfo info;
    ASSERT_TRUE(access_.GetDictInfo(c, info)) << platform::GbkToUtf8(c);
    EXPECT_FALSE(info.sFtWord.empty() || info.sPinYin.empty() || info.sTone.empty() || info.sPronunciation.empty())
        << platform::GbkToUtf8(c);
    EXPECT_EQ(std::count(kPhases.begin(), kPhases.end(), info.sWuXing), 1) << platform::GbkToUtf8(c);
    EXPECT_EQ(kVerdicts.count(info.sJiXion), 1u);
    EXPECT_GT(info.iBhNum, 0);
    EXPECT_GT(info.iJtBhNum, 0);
    EXPECT_TRUE(info.iWordKind == 1 || info.iWordKind == 2);
    std::string luck;
    ASSERT_TRUE(access_.GetNumLuck(info.iBhNum, luck));
    EXPECT_EQ(info.sJiXion, luck) << platform::GbkToUtf8(c);
  }
}

// Simplified strokes are the character's own; the traditional form counts radicals by their full
// characters (氵 4, 王 5, 阝 left 8 and right 7, 月 as 肉 6, 礻 5, 艹 6) and numerals by their value.
TEST_F(NameResultCompletenessTest, StrokeCountsFollowTheNameStudyRules) {
  const struct {
    const char* word;
    const char* traditional;
    int simplified, nameStrokes;
  } cases[] = {{"李", "李", 7, 7},   {"王", "王", 4, 4},   {"张", "張", 7, 11}, {"陈", "陳", 7, 16},
               {"都", "都", 10, 16}, {"江", "江", 6, 7},   {"珍", "珍", 9, 10}, {"胡", "胡", 9, 11},
               {"朋", "朋", 8, 8},   {"礼", "禮", 5, 18}, {"华", "華", 6, 14}, {"刘", "劉", 6, 15},
               {"四", "四", 5, 4},   {"九", "九", 2, 9}};
  for (const auto& c : cases) {
    WordStrokeInfo strokes;
    ASSERT_TRUE(access_.GetStrokes(c.word, strokes)) << platform::GbkToUtf8(c.word);
    EXPECT_EQ(strokes.sFtWord, c.traditional) << platform::GbkToUtf8(c.word);
    EXPECT_EQ(strokes.iJtBhNum, c.simplified) << platform::GbkToUtf8(c.word);
    EXPECT_EQ(strokes.iBhNum, c.nameStrokes) << platform::GbkToUtf8(c.word);
  }
}

TEST_F(NameResultCompletenessTest, EntriesCarryReadingsToneKindAndPhase) {
  DictWordInfo le;
  ASSERT_TRUE(access_.GetDictInfo("乐", le));
  EXPECT_EQ(le.sPinYin, "le|yue");
  EXPECT_EQ(le.sPronunciation, "lè");
  EXPECT_EQ(le.sTone, "去声");
  EXPECT_EQ(le.iWordKind, 2);
  DictWordInfo li;
  ASSERT_TRUE(access_.GetDictInfo("李", li));
  EXPECT_EQ(li.iWordKind, 1);
  EXPECT_EQ(li.sWuXing, "木");  // the radical 木
  EXPECT_EQ(li.sJiXion, "吉");  // 7 strokes
  DictWordInfo jiang;
  ASSERT_TRUE(access_.GetDictInfo("江", jiang));
  EXPECT_EQ(jiang.sWuXing, "水");  // the radical 氵
  DictWordInfo zhang;
  ASSERT_TRUE(access_.GetDictInfo("张", zhang));
  EXPECT_EQ(zhang.sWuXing, "金");  // no phase radical: the initial zh
  EXPECT_EQ(zhang.sTone, "阴平");
}

}  // namespace
