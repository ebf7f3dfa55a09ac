// The vocabulary tables that nothing reads: sizes and the entries whose form the data must keep.
#include <gtest/gtest.h>

#include <string>

#include "readings/tables/AlmanacDayVocabulary.h"
#include "readings/tables/AstroDbVocabulary.h"
#include "readings/tables/AstroVocabulary.h"
#include "readings/tables/BaziVocabulary.h"
#include "readings/tables/ZiweiVocabulary.h"

namespace {

using namespace AstroVocabulary;
using namespace BaziVocabulary;

// Counts GBK characters (two bytes each; ASCII one).
std::size_t Characters(const std::string& text) {
  std::size_t count = 0;
  // A byte of 0x80 or more opens a two-byte character, so its second byte is skipped unread; that
  // byte may itself lie below 0x80. A text of one ASCII letter and one Chinese character has three
  // bytes and counts as 2.
  for (std::size_t i = 0; i < text.size(); ++count) i += static_cast<unsigned char>(text[i]) < 0x80 ? 1 : 2;
  return count;
}

// These tables are addressed by position, so dropping an empty entry would shift the ones after
// it.
TEST(UnreadVocabularyTest, EmptyEntriesKeepTheirPlaces) {
  EXPECT_STREQ(MarriageTexts[0], "");
  EXPECT_STREQ(DigitWords[10], "");
  EXPECT_STREQ(ShenShaRuleNames[37], "");
  EXPECT_STREQ(ShenShaRuleTexts[37], "");
  EXPECT_STREQ(ShenShaRuleCodes[37], "");
  // Both sides are booleans: the entry must be empty at 37 and 46 and filled at the other 88
  // places, which one comparison checks in both directions.
  for (int i = 0; i < 90; ++i) EXPECT_EQ(RuleMatrixC[i][0] == '\0', i == 37 || i == 46) << i;
  for (int i = 0; i < 37; ++i) EXPECT_STRNE(ShenShaRuleTexts[i], "") << i;
  for (int i = 1; i < 21; ++i) EXPECT_STRNE(MarriageTexts[i], "") << i;
}

TEST(UnreadVocabularyTest, TextsGivenByFormKeepThatForm) {
  for (const char* verse : FortuneVerses) {
    const std::string text = verse;
    std::size_t start = 0;
    int clauses = 0;
    for (;;) {
      const std::size_t comma = text.find("，", start);
      const std::string clause = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      EXPECT_EQ(Characters(clause), 7u) << verse;
      ++clauses;
      // Leaving after the checks, not before them, lets the last clause, which has no comma behind
      // it, be measured and counted too.
      if (comma == std::string::npos) break;
      // The step is the comma's own byte length, so the next clause starts on a whole character.
      start = comma + std::string("，").size();
    }
    EXPECT_EQ(clauses, 4) << verse;
  }
  EXPECT_STREQ(LoveVerses[9], LoveVerses[17]);
  // rfind with position 0 can match at the very start alone, which makes it a prefix test.
  for (const char* trade : ElementTradeTexts) EXPECT_EQ(std::string(trade).rfind("可从事", 0), 0u);
  // The pairs are 1 and 2, 3 and 4, up to 9 and 10; entry 0 stands outside them.
  for (int i = 1; i < 11; i += 2) {
    EXPECT_STREQ(HourOmenTexts[i], HourOmenTexts[i + 1]);
    EXPECT_STREQ(LeftRightOmenTexts[i], LeftRightOmenTexts[i + 1]);
  }
  for (const char* omen : LeftRightOmenTexts) {
    EXPECT_EQ(std::string(omen).rfind("左", 0), 0u);
    EXPECT_NE(std::string(omen).find("，右"), std::string::npos);
  }
  EXPECT_EQ(std::string(ShenShaRuleTexts[0]).rfind("(年干&(甲|戊))-(月干&(甲|戊))-(日干&(甲|戊))-(时干&(甲|戊))$", 0), 0u);
  const char* const firstSigns[7] = {">", ">", "<", "<", "<", ">", ">"};
  for (int i = 0; i < 7; ++i) EXPECT_STREQ(StrengthCompareSigns[i], firstSigns[i]);
  EXPECT_STREQ(RuleMatrixA[11], "未丑");
  EXPECT_STREQ(RuleMatrixB[11], "子卯");
  EXPECT_STREQ(RuleMatrixC[8], "辰午");
  EXPECT_STREQ(SignMeanings[0], "一切事物的开始，属于领导型人物。");
}

// Both transformation tables are flat. One has rows of ten stems, the other rows of four
// transformations, so the indices are transposed: stem 3 with k = 2 compares entry 10 * 2 + 3 = 23
// with entry 4 * 3 + 2 = 14.
TEST(UnreadVocabularyTest, TablesThatRestateOthersAgree) {
  // Row k of FourTransformStars is column k of the ziwei table of the four transformations.
  for (int stem = 0; stem < 10; ++stem)
    for (int k = 0; k < 4; ++k) EXPECT_STREQ(FourTransformStars[10 * k + stem], ZwFourTransformTable[4 * stem + k]);
  for (int i = 0; i < 14; ++i) EXPECT_STREQ(ZiweiMainStarNames[i], ZwMainStarNames[i]);
  for (int i = 0; i < 10; ++i) EXPECT_STREQ(StemNames[i], ZwStemNames[i]);
  for (int i = 0; i < 12; ++i) EXPECT_STREQ(BranchNames[i], ZwBranchNames[i]);
  EXPECT_STREQ(SignNames[9], "摩羯");
  EXPECT_STREQ(ElementRelationMatrix[0], "比劫");
  // The matrix is flat with five entries to a row, so this is row 1, column 0.
  EXPECT_STREQ(ElementRelationMatrix[5 * 1 + 0], "官杀");  // metal to wood
  EXPECT_STREQ(TenGodPairMatrix[9], "偏印");
  EXPECT_STREQ(MansionAnimalNames[27], "轸水蚓");
  EXPECT_STREQ(DebugLogPath[0], "D:\\Debug_LogOut\\aa.txt");
}

}  // namespace
