// The shipped MatchResult.db as the build makes it, read through the sign accessor: every sign,
// every sign with every blood type and every ordered pair of signs has its texts, and the facts
// agree with the calendar's and the vocabulary's sign tables.
#include <gtest/gtest.h>

#include "ResultDbFixture.h"
#include "calendar/DayNames.h"
#include "core/StringHelpers.h"
#include "readings/db/ConsDbAccess.h"
#include "readings/tables/AstroVocabulary.h"

namespace {

using namespace readings_test;

class MatchResultCompletenessTest : public ShippedResultDbTest<CConsDbAccess> {
 protected:
  MatchResultCompletenessTest() : ShippedResultDbTest("MatchResult.db") {}
};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(MatchResultCompletenessTest, EverySignHasAWholeProfile) {
  for (int sign = 0; sign < 12; ++sign) {
    ConsProfile p;
    ASSERT_TRUE(access_.GetConstellation(sign, p)) << sign;
    for (const std::string* field : {&p.sNumen, &p.sProperty, &p.sSign, &p.sDeputy, &p.sSweetie, &p.sPersonality,
                                     &p.sLegend, &p.sCharacteristic, &p.sLove, &p.sSuccess, &p.sStyle,
                                     &p.sLoveAndBread, &p.sAffection, &p.sBlackly, &p.sMan, &p.sWoman}) {
      EXPECT_FALSE(field->empty()) << "sign " << sign << " field " << (field - &p.sNumen);
    }
    EXPECT_EQ(p.sNumen, AstroVocabulary::SignRulerNames[sign]) << sign;
    // "火象、基本宫" begins with the element of "火象星座": two GBK characters.
    EXPECT_EQ(p.sProperty.substr(0, 4), std::string(AstroVocabulary::SignElementGroups[sign]).substr(0, 4)) << sign;
  }
  ConsProfile aries;
  ASSERT_TRUE(access_.GetConstellation(0, aries));
  EXPECT_EQ(aries.sSweetie, "狮子、射手");
  EXPECT_EQ(aries.sDeputy, "3月21日至4月19日");
}

TEST_F(MatchResultCompletenessTest, EverySignAndBloodTypeHasItsFourTexts) {
  const std::vector<std::string> kinds = {"性格", "爱情", "事业", "建议"};
  for (int sign = 0; sign < 12; ++sign) {
    for (int blood = 0; blood < 4; ++blood) {
      std::vector<CsABloodResult> texts;
      ASSERT_TRUE(access_.GetConsBlood(sign, blood, texts));
      ASSERT_EQ(texts.size(), kinds.size()) << sign << "/" << blood;
      for (std::size_t k = 0; k < kinds.size(); ++k) {
        EXPECT_EQ(texts[k].sType, kinds[k]);
        EXPECT_FALSE(texts[k].sResult.empty()) << sign << "/" << blood << " " << kinds[k];
      }
      EXPECT_TRUE(Contains(texts[0].sResult, GetConstellationName(sign))) << sign;
      EXPECT_TRUE(Contains(texts[0].sResult, std::string(GetBloodTypeName(blood)) + "型")) << blood;
    }
  }
}

TEST_F(MatchResultCompletenessTest, EveryOrderedPairHasAReadingWithASymmetricScore) {
  for (int a = 0; a < 12; ++a) {
    for (int b = 0; b < 12; ++b) {
      ConsPairInfo pair, reverse;
      ASSERT_TRUE(access_.GetConsMatch(a, b, pair)) << a << "/" << b;
      ASSERT_TRUE(access_.GetConsMatch(b, a, reverse));
      const int score = LeadingInt(pair.sScore);
      EXPECT_GT(score, 0);
      EXPECT_LE(score, 100);
      EXPECT_EQ(pair.sScore, reverse.sScore);
      EXPECT_EQ(pair.sProportion, pair.sScore + "%");
      EXPECT_TRUE(Contains(pair.sExplain, GetConstellationName(a)) && Contains(pair.sExplain, GetConstellationName(b)))
          << a << "/" << b;
      EXPECT_FALSE(pair.sAttention.empty());
    }
  }
}

// The score follows the aspect the two signs make: same element (trine) best, square and
// quincunx worst.
TEST_F(MatchResultCompletenessTest, ScoresFollowTheAspects) {
  const struct {
    int a, b;
    const char* score;
  } cases[] = {{0, 4, "90"}, {0, 8, "90"}, {1, 3, "80"}, {0, 0, "70"}, {0, 6, "60"},
               {0, 1, "50"}, {0, 3, "35"}, {0, 9, "35"}, {0, 7, "25"}};
  for (const auto& c : cases) {
    ConsPairInfo pair;
    ASSERT_TRUE(access_.GetConsMatch(c.a, c.b, pair));
    EXPECT_EQ(pair.sScore, c.score) << c.a << "/" << c.b;
  }
}

}  // namespace
