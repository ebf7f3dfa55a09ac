// The shipped CustomResult.db as the build makes it: every key pair the readings look up has its row,
// and the activity lists speak the vocabulary of the term table.
#include <gtest/gtest.h>

#include <set>

#include "ResultDbFixture.h"
#include "core/StringHelpers.h"

namespace {

using namespace readings_test;

// Checks the shipped database by counting its keys and by holding its activity words against its
// own term table. SetUp opens the file anew for each test, and the tests only read from it. The
// first test works through Count, which runs a single-value query; the second loads the terms into
// two sets before it walks the joined day rows.
class ShippedCustomResultTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(db_.Open(ShippedCustomResultDb().string(), "", "")); }
  int Count(const std::string& sql) {
    DbRows rows;
    EXPECT_TRUE(db_.Query(sql, {}, rows)) << sql;
    // A result without rows gives -1, which satisfies none of the counts expected below.
    return rows.empty() ? -1 : LeadingInt(rows[0][0]);
  }
  SqliteDbAccess db_;
};

TEST_F(ShippedCustomResultTest, EveryKeyPairHasOneRow) {
  const char* join = " FROM advices JOIN advice ON advices.Code = advice.Code";
  // 720 is 12 months times 60 day pairs. Total and distinct counts that agree rule out a doubled
  // pair.
  EXPECT_EQ(Count(std::string("SELECT count(*)") + join), 720);
  EXPECT_EQ(Count(std::string("SELECT count(DISTINCT monthDz || dayGZ)") + join), 720);
  // The slash keeps the two parts of the key apart when they are joined into one text.
  EXPECT_EQ(Count(std::string("SELECT count(DISTINCT month || '/' || dayGZ)") + join), 720);
  EXPECT_EQ(Count("SELECT count(DISTINCT iMonthCode || sRiGanZhi) FROM WedYXJ"), 720);
  EXPECT_EQ(Count("SELECT count(*) FROM TabooCheckConfig"), 3);
  EXPECT_GT(Count("SELECT count(*) FROM HuangDaoJiRi WHERE iCommonUse = 1"), 20);
  EXPECT_GT(Count("SELECT count(*) FROM YjToShenSha"), 20);
  EXPECT_GT(Count("SELECT count(*) FROM ShenShaToYj"), 20);
  EXPECT_GT(Count("SELECT count(DISTINCT sDream) FROM zhougong"), 300);
  EXPECT_EQ(Count("SELECT count(DISTINCT sConstellationOne || sConstellationTwo) FROM constellation_match"), 144);
  EXPECT_EQ(Count("SELECT count(*) FROM SxLunarLiuNianYunShi WHERE iYear = 2013"), 144);
  EXPECT_EQ(Count("SELECT count(*) FROM XingZuoYunShiYears WHERE iYear = 2013"), 12);
}

TEST_F(ShippedCustomResultTest, ActivityListsUseTheTermTable) {
  DbRows terms;
  ASSERT_TRUE(db_.Query("SELECT sDetailOriginalName, sDetailModernName FROM HuangDaoJiRi", {}, terms));
  // These two phrases are accepted in both vocabularies even without a row in the term table.
  std::set<std::string> classic = {"余事勿取", "诸事不宜"};
  std::set<std::string> modern = classic;
  for (const DbRow& row : terms) {
    classic.insert(row[0]);
    modern.insert(row[1]);
  }
  DbRows days;
  ASSERT_TRUE(
      db_.Query("SELECT appropriate, avoid, appropriateOrder, avoidOrder, appropriateXd, avoidXd "
                "FROM advices JOIN advice ON advices.Code = advice.Code",
                {}, days));
  // Without this check an empty result would pass the loops below unexamined.
  ASSERT_EQ(days.size(), 720u);
  for (const DbRow& day : days) {
    for (std::size_t column = 0; column < day.size(); ++column) {
      const std::string& text = day[column];
      EXPECT_EQ(text.find("馀"), std::string::npos);
      StringList tokens;  // a day with nothing to avoid has an empty list
      SplitString(tokens, text, " ", false, "<empty>");
      for (const std::string& token : tokens) {
        // The column number follows the SELECT order: 0 to 3 must hold classic names, 4 and 5 (the
        // Xd columns) modern ones.
        EXPECT_EQ((column < 4 ? classic : modern).count(token), 1u) << token << " in column " << column;
      }
    }
  }
}

}  // namespace
