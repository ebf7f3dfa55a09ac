// The sign accessor over MatchResult.db and the name accessor over NameResult.db: fixtures made from
// the shipped schemas, a database without the tables, and the shipped databases themselves.
#include <gtest/gtest.h>

#include "ResultDbFixture.h"
#include "core/commands/ListTextRecords.h"
#include "readings/db/ConsDbAccess.h"
#include "readings/db/NameDbAccess.h"

namespace {

using namespace readings_test;

// Checks two accessors that work alike: Init binds them to an open database, then each lookup
// fills the caller's output and returns whether it succeeded. The fixtures build an empty database
// from the shipped schema in a temporary folder and insert just the rows a test needs, so the
// expected values stand beside the inserts. Separate tests cover an accessor without a database, a
// database without tables, and the shipped data. A lookup that finds no single row leaves the
// output as it was, while list lookups append to it.
class ConsDbAccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture_ = std::make_unique<SchemaDb>(temp_.Path() / "MatchResult.db", "MatchResult.db");
    ASSERT_TRUE(access_.Init(&fixture_->Db()));
  }
  TempFolder temp_;
  std::unique_ptr<SchemaDb> fixture_;
  CConsDbAccess access_;
};

TEST_F(ConsDbAccessTest, ProfileIsLookedUpByTheCalendarsSignName) {
  // Signs count from 0 for 白羊, so 摩羯 is 9. The NULL column must come back as an empty text that
  // replaces the old value, not as a field left alone.
  fixture_->Exec("INSERT INTO constellation (sConstellation, sNumen, sWoman) VALUES ('摩羯', '土星', NULL)");
  ConsProfile profile;
  profile.sWoman = "kept?";
  ASSERT_TRUE(access_.GetConstellation(9, profile));
  EXPECT_EQ(profile.sNumen, "土星");
  EXPECT_EQ(profile.sWoman, "");
  ConsProfile untouched;
  untouched.sNumen = "x";
  // Two different misses: sign 0 is valid but has no row here, and 12 lies past the last sign, 11.
  // Neither may touch the output.
  EXPECT_FALSE(access_.GetConstellation(0, untouched));
  EXPECT_FALSE(access_.GetConstellation(12, untouched));
  EXPECT_EQ(untouched.sNumen, "x");
}

TEST_F(ConsDbAccessTest, BloodTextsAppendAndMatchesKeepTheirOrder) {
  fixture_->Exec("INSERT INTO constellation_blood VALUES ('白羊','AB','性格','甲'), ('白羊','AB','爱情','乙')");
  fixture_->Exec("INSERT INTO constellation_match VALUES ('白羊','狮子','90','9','相投','让步')");
  std::vector<CsABloodResult> texts;
  ASSERT_TRUE(access_.GetConsBlood(0, 3, texts));
  // Called again on purpose: the two rows are appended once more, giving 4, so a caller who wants
  // a fresh list must clear it first.
  ASSERT_TRUE(access_.GetConsBlood(0, 3, texts));
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[1].sType, "爱情");
  EXPECT_EQ(texts[1].ToJson()["sResult"].asString(), "乙");
  EXPECT_EQ(texts[1].ToJson().size(), 2u);
  EXPECT_EQ(CsABloodResult().ToJson()["sType"].asString(), "");
  // Blood type 0 has no rows here, yet the answer is true: an empty list counts as success, unlike
  // a missing profile or match.
  EXPECT_TRUE(access_.GetConsBlood(0, 0, texts));
  EXPECT_EQ(texts.size(), 4u);

  ConsPairInfo pair;
  ASSERT_TRUE(access_.GetConsMatch(0, 4, pair));
  EXPECT_EQ(pair.sScore, "90");
  EXPECT_EQ(pair.sAttention, "让步");
  ConsPairInfo reverse;
  // The pair is ordered. Only 白羊 with 狮子 is stored, and the reverse is not derived from it.
  EXPECT_FALSE(access_.GetConsMatch(4, 0, reverse));
  EXPECT_EQ(reverse.sScore, "");
}

TEST(ConsDbAccessFailures, NoDatabaseOrNoTablesIsFalse) {
  TempFolder temp;
  CConsDbAccess access;
  ConsProfile profile;
  std::vector<CsABloodResult> texts;
  // Asked before Init, so there is no database to query.
  EXPECT_FALSE(access.GetConstellation(0, profile));
  EXPECT_FALSE(access.GetConsBlood(0, 0, texts));
  SqliteDbAccess empty;
  ASSERT_TRUE(empty.Open(temp.File("empty.db"), "", ""));
  ASSERT_TRUE(access.Init(&empty));
  // A missing table is a failure, whereas a table without matching rows gives true for the same
  // call.
  EXPECT_FALSE(access.GetConsBlood(0, 0, texts));
  ConsPairInfo pair;
  EXPECT_FALSE(access.GetConsMatch(0, 0, pair));
}

TEST(ConsDbAccessShipped, EverySignHasAProfile) {
  SqliteDbAccess db;
  ASSERT_TRUE(db.Open(ShippedResultDb("MatchResult.db").string(), "", ""));
  CConsDbAccess access;
  access.Init(&db);
  for (int sign = 0; sign < 12; ++sign) {
    ConsProfile profile;
    EXPECT_TRUE(access.GetConstellation(sign, profile)) << sign;
    EXPECT_FALSE(profile.sNumen.empty());
  }
  ConsPairInfo pair;
  EXPECT_TRUE(access.GetConsMatch(0, 4, pair));
}

class NameDbAccessTest : public ::testing::Test {
 protected:
  // Each test gets its own database file, so rows inserted by one cannot be seen by another.
  void SetUp() override {
    fixture_ = std::make_unique<SchemaDb>(temp_.Path() / "NameResult.db", "NameResult.db");
    ASSERT_TRUE(access_.Init(&fixture_->Db()));
  }
  // Stands before the database member, so that the database is destroyed first and its folder
  // afterwards.
  TempFolder temp_;
  std::unique_ptr<SchemaDb> fixture_;
  CNameDbAccess access_;
};

TEST_F(NameDbAccessTest, DictionaryEntryKeepsEachReadingOnce) {
  // The repeated reading le must be dropped while the order stays, giving le|yue. The stroke
  // counts are inserted as text, and 5画 has to be read as 5.
  fixture_->Exec("INSERT INTO DictInfo VALUES ('乐','樂','le|yue|le','火','吉','15','5画','去声','lè','2')");
  fixture_->Exec("INSERT INTO DictInfo VALUES ('O''K','','','','',0,0,'','',0)");
  DictWordInfo info;
  ASSERT_TRUE(access_.GetDictInfo("乐", info));
  EXPECT_EQ(info.sPinYin, "le|yue");
  EXPECT_EQ(info.iBhNum, 15);
  EXPECT_EQ(info.iJtBhNum, 5);
  EXPECT_EQ(info.iWordKind, 2);
  EXPECT_EQ(info.sPronunciation, "lè");
  WordStrokeInfo strokes;
  ASSERT_TRUE(access_.GetStrokes("乐", strokes));
  EXPECT_EQ(strokes.sFtWord, "樂");
  EXPECT_EQ(strokes.iBhNum, 15);
  // The doubled quote in the insert stores a single one. The lookup passes it plainly, so the
  // accessor has to keep it from ending the SQL text.
  EXPECT_TRUE(access_.GetStrokes("O'K", strokes));
  DictWordInfo missing;
  missing.sFtWord = "x";
  EXPECT_FALSE(access_.GetDictInfo("无", missing));
  EXPECT_EQ(missing.sFtWord, "x");
}

TEST_F(NameDbAccessTest, VerdictsPutLuckFirstAndScoresFallStrictlyInside) {
  fixture_->Exec("INSERT INTO ResultNum VALUES (3, '吉', '进取')");
  fixture_->Exec("INSERT INTO ResultSanCai VALUES (1, '木火土', '吉', '相生')");
  fixture_->Exec("INSERT INTO ResultTotal VALUES (60, 80, '中'), (80, 90, '良')");
  fixture_->Exec("INSERT INTO ResultJgWuXing VALUES ('木火', '木火通明', '才华')");
  fixture_->Exec("INSERT INTO ResultAnShi VALUES (3, '智慧')");
  std::string luck, result;
  ASSERT_TRUE(access_.GetNumResult(3, luck, result));
  EXPECT_EQ(luck, "吉");
  EXPECT_EQ(result, "进取");
  EXPECT_FALSE(access_.GetNumLuck(4, luck));
  EXPECT_TRUE(access_.GetSanCai(1, "木火土", luck, result));
  EXPECT_EQ(result, "相生");
  std::string other = "kept";
  // The first argument is part of the key: the same three elements are stored under 1 only. One
  // variable serves as both outputs, so a write to either would show.
  EXPECT_FALSE(access_.GetSanCai(2, "木火土", other, other));
  EXPECT_EQ(other, "kept");
  // Both ends of a range are excluded. 80.0 is the upper end of 60 to 80 and the lower end of 80
  // to 90 and so falls in neither, while 80.5 lies inside the second.
  EXPECT_FALSE(access_.GetTotalResult(80.0, other));
  EXPECT_TRUE(access_.GetTotalResult(80.5, result));
  EXPECT_EQ(result, "良");
  TITLE_EXP title;
  ASSERT_TRUE(access_.GetJgWuXing("木火", title));
  EXPECT_EQ(title.sTitle, "木火通明");
  EXPECT_TRUE(access_.GetAnShi(3, result));
  EXPECT_EQ(result, "智慧");
}

TEST(NameDbAccessFailures, NoDatabaseOrNoTablesIsFalse) {
  TempFolder temp;
  CNameDbAccess access;
  std::string luck;
  EXPECT_FALSE(access.GetNumLuck(1, luck));
  SqliteDbAccess empty;
  ASSERT_TRUE(empty.Open(temp.File("empty.db"), "", ""));
  // Binding to a database without tables goes unnoticed here; the failure appears with the lookups
  // below.
  access.Init(&empty);
  DictWordInfo info;
  EXPECT_FALSE(access.GetDictInfo("王", info));
  EXPECT_FALSE(access.GetTotalResult(50, luck));
}

TEST(NameDbAccessShipped, CommonCharactersAndNumbersAnswer) {
  SqliteDbAccess db;
  ASSERT_TRUE(db.Open(ShippedResultDb("NameResult.db").string(), "", ""));
  CNameDbAccess access;
  access.Init(&db);
  DictWordInfo info;
  ASSERT_TRUE(access.GetDictInfo("王", info));
  EXPECT_EQ(info.sPinYin, "wang");
  std::string luck, result;
  EXPECT_TRUE(access.GetNumResult(15, luck, result));
  EXPECT_TRUE(access.GetTotalResult(85, result));
}

}  // namespace
