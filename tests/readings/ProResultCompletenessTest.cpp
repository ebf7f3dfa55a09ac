// The shipped ProResult.db as the build makes it, read through the pro accessor: all 64 hexagrams
// with their named lines in the King Wen order, every pairing grade, and every key of every
// friend-match table, with the traditional relations ranking the pairs.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ResultDbFixture.h"
#include "calendar/CycleNames.h"
#include "calendar/DayNames.h"
#include "readings/db/ProDbAccess.h"
#include "readings/tables/AstroVocabulary.h"

namespace {

using namespace readings_test;

using Scores = std::map<std::string, int>;
const std::vector<std::string> kPlaces = {"初", "二", "三", "四", "五", "上"};

class ProResultCompletenessTest : public ShippedResultDbTest<CProDbAccess> {
 protected:
  ProResultCompletenessTest() : ShippedResultDbTest("ProResult.db") {}
  // The hexagram's figure, bottom line first ('1' yang), read from the names its line texts begin
  // with (初九, 六二, .. 上六); empty when a line is missing or misnamed.
  std::string Figure(int code, GuaInfoRecord& record) {
    std::vector<GuaYaoLine> lines;
    if (!access_.GetGuaInfo(code, record, lines)) return "";
    std::string figure(6, '?');
    for (const GuaYaoLine& line : lines) {
      if (line.iOrder == 7) continue;
      if (line.iOrder < 1 || line.iOrder > 6) return "";
      const std::string& place = kPlaces[line.iOrder - 1];
      const bool outer = line.iOrder == 1 || line.iOrder == 6;
      for (const char* number : {"九", "六"}) {
        const std::string name = outer ? place + number : number + place;
        if (line.sYaoDesc.rfind(name + "：", 0) == 0 && !line.sXiangDesc.empty()) {
          figure[line.iOrder - 1] = std::string(number) == "九" ? '1' : '0';
        }
      }
    }
    return figure.find('?') == std::string::npos ? figure : "";
  }
  // Asks one pairing operation for every (man, woman) pair of keys and checks score and text;
  // the scores by the two keys joined.
  using PairLookup = bool (CProDbAccess::*)(const std::string&, const std::string&, int&, std::string&);
  Scores AllPairs(const std::vector<std::string>& keys, PairLookup lookup) {
    Scores scores;
    for (const std::string& man : keys) {
      for (const std::string& woman : keys) {
        int score = -1;
        std::string result;
        EXPECT_TRUE((access_.*lookup)(man, woman, score, result)) << platform::GbkToUtf8(man + "/" + woman);
        EXPECT_GT(score, 0);
        EXPECT_LE(score, 100);
        EXPECT_FALSE(result.empty());
        scores[man + woman] = score;
      }
    }
    return scores;
  }
};

TEST_F(ProResultCompletenessTest, EveryHexagramHasItsSixNamedLinesInTheKingWenOrder) {
  std::vector<std::string> figures;
  for (int code = 1; code <= 64; ++code) {
    GuaInfoRecord record;
    const std::string figure = Figure(code, record);
    ASSERT_FALSE(figure.empty()) << code;
    EXPECT_FALSE(record.sGuaName.empty() || record.sGuaDesc.empty() || record.sYjOrder.empty() ||
                 record.sYjDesc.empty())
        << code;
    figures.push_back(figure);
  }
  EXPECT_EQ(std::set<std::string>(figures.begin(), figures.end()).size(), 64u);
  // Each even hexagram is the one before turned upside down, or where that changes nothing, with
  // every line changed.
  for (std::size_t i = 0; i < 64; i += 2) {
    std::string turned(figures[i].rbegin(), figures[i].rend());
    if (turned == figures[i]) {
      for (char& line : turned) line = line == '1' ? '0' : '1';
    }
    EXPECT_EQ(figures[i + 1], turned) << "hexagram " << i + 2;
  }
}

TEST_F(ProResultCompletenessTest, HexagramsMatchTheClassicalTable) {
  const struct {
    int code;
    const char* name;
    const char* trigrams;
    const char* figure;
  } cases[] = {{1, "乾为天", "上乾下乾", "111111"},   {2, "坤为地", "上坤下坤", "000000"},
               {3, "水雷屯", "上坎下震", "100010"},   {11, "地天泰", "上坤下乾", "111000"},
               {29, "坎为水", "上坎下坎", "010010"},  {63, "水火既济", "上坎下离", "101010"},
               {64, "火水未济", "上离下坎", "010101"}};
  for (const auto& c : cases) {
    GuaInfoRecord record;
    EXPECT_EQ(Figure(c.code, record), c.figure) << c.code;
    EXPECT_EQ(record.sGuaName, c.name);
    EXPECT_NE(record.sGuaDesc.find(c.trigrams), std::string::npos) << c.code;
  }
  // 乾 and 坤 carry a seventh text on using all six lines.
  for (const auto& [code, name] : {std::pair{1, "用九："}, std::pair{2, "用六："}}) {
    GuaInfoRecord record;
    std::vector<GuaYaoLine> lines;
    ASSERT_TRUE(access_.GetGuaInfo(code, record, lines));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines.back().iOrder, 7);
    EXPECT_EQ(lines.back().sYaoDesc.rfind(name, 0), 0u);
  }
  GuaInfoRecord none;
  std::vector<GuaYaoLine> lines;
  EXPECT_FALSE(access_.GetGuaInfo(65, none, lines));
}

std::vector<std::string> NameList(const char* const* table, int count) { return {table, table + count}; }

TEST_F(ProResultCompletenessTest, EveryFriendMatchKeyHasAScoreAndItsGrade) {
  std::vector<std::string> signs;
  for (int i = 0; i < 12; ++i) signs.push_back(GetConstellationName(i));
  const auto stars = AllPairs(NameList(AstroVocabulary::ZiweiMainStarNames, 14), &CProDbAccess::GetFrZwPp);
  const auto animals = AllPairs(NameList(ZodiacAnimalNames, 12), &CProDbAccess::GetFrSxPp);
  const auto signPairs = AllPairs(signs, &CProDbAccess::GetFrXzPp);
  const auto phases = AllPairs({"木", "火", "土", "金", "水"}, &CProDbAccess::GetFrYzPp);
  const auto stems = AllPairs(NameList(StemNames, 10), &CProDbAccess::GetFrRgPp);
  Scores characters;
  for (const char* m1 : {"外向", "内向"}) {
    for (const char* w1 : {"外向", "内向"}) {
      for (const char* m2 : {"稳重", "活泼"}) {
        for (const char* w2 : {"稳重", "活泼"}) {
          int score = -1;
          std::string result;
          EXPECT_TRUE(access_.GetFrXgPp(m1, w1, m2, w2, score, result));
          EXPECT_FALSE(result.empty());
          characters[std::string(m1) + w1 + m2 + w2] = score;
        }
      }
    }
  }
  // Every score has the texts of its grade (code: the tens of the score).
  for (const auto* table : std::initializer_list<const Scores*>{&stars, &animals, &signPairs, &phases, &stems, &characters}) {
    for (const auto& [key, score] : *table) {
      std::vector<std::string> texts;
      EXPECT_TRUE(access_.GetFsPpInfo(score / 10, texts)) << score;
      EXPECT_EQ(texts.size(), 4u);
    }
  }
  // The traditional relations rank the pairs: six harmony over clash, stem combination over clash,
  // stars that share a palace over stars whose phases overcome, a trine over a square.
  EXPECT_GT(animals.at("鼠牛"), animals.at("鼠马"));
  EXPECT_GT(animals.at("鼠龙"), animals.at("鼠羊"));
  EXPECT_GT(stems.at("甲己"), stems.at("甲庚"));
  EXPECT_GT(stars.at("紫微天府"), stars.at("紫微太阴"));
  EXPECT_EQ(signPairs.at("白羊狮子"), 90);
  EXPECT_EQ(signPairs.at("白羊巨蟹"), 35);
  EXPECT_GT(phases.at("木火"), phases.at("金木"));
  EXPECT_GT(characters.at("外向内向稳重活泼"), characters.at("内向内向稳重稳重"));
}

}  // namespace
