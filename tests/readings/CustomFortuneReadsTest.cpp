// The custom accessor's dream, sign-pair and fortune reads over a small CustomResult.db made by the
// test from the shipped schema.
#include <gtest/gtest.h>

#include "ResultDbFixture.h"
#include "core/commands/DreamPhoneRecords.h"
#include "core/commands/SignRecords.h"
#include "core/commands/ZodiacRecords.h"
#include "readings/db/CCustomDbAccess.h"

namespace {

using namespace readings_test;

// Checks the dream, sign and animal reads, above all how they report a row that is not there. Each
// test attaches a new database in SetUp, inserts its rows and reads them through the accessor. A
// dream search without a match returns false, while the sign and animal reads return true and
// write the name asked for; from those, false means a failed query or no database. Dream lists and
// the animal's yearly and monthly texts grow when the same record is passed again.
class CustomFortuneReadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture_ = std::make_unique<FixtureDb>(temp_.Path() / "CustomResult.db");
    ASSERT_TRUE(access_.Init(&fixture_->Db()));
  }
  void Exec(const std::string& sql, const DbParams& params = {}) {
    ASSERT_TRUE(fixture_->Db().Exec(sql, params)) << sql;
  }
  void AddDream(const std::string& sort, const std::string& dream, const std::string& result) {
    Exec("INSERT INTO zhougong (sSort, sDream, sResult) VALUES (?, ?, ?)", {sort, dream, result});
  }
  // The explanation is made from both names, so a test can see which row was read. The score is
  // text, which allows values that are no numbers.
  void AddMatch(const std::string& one, const std::string& two, const std::string& score) {
    Exec("INSERT INTO constellation_match VALUES (?, ?, ?, ?, ?)", {one, two, score, one + two + "说明", "注意"});
  }

  TempFolder temp_;
  std::unique_ptr<FixtureDb> fixture_;
  CCustomDbAccess access_;
};

std::vector<std::string> Dreams(const std::vector<ZHOUGONG>& list) {
  std::vector<std::string> out;
  for (const ZHOUGONG& entry : list) out.push_back(entry.sSort + "|" + entry.sDream + "|" + entry.sResult);
  return out;
}

// Readings are searched only when no title matches. 蛇 is in two titles, so the reading 遇蛇则吉 is
// left out; 喜事 is in no title, so the search goes on and finds 主喜事.
TEST_F(CustomFortuneReadsTest, DreamTitlesFirstThenReadings) {
  AddDream("动物", "梦见蛇", "主得财");
  AddDream("动物", "梦见大蛇缠身", "主婚姻");
  AddDream("自然", "梦见下雨", "遇蛇则吉");
  AddDream("自然", "梦见彩虹", "主喜事");
  std::vector<ZHOUGONG> byTitle = {ZHOUGONG()};
  ASSERT_TRUE(access_.GetZhouGong("蛇", byTitle));
  // Appended after what the list held; the reading that also names a snake is not among them.
  EXPECT_EQ(Dreams(byTitle), (std::vector<std::string>{"||", "动物|梦见蛇|主得财", "动物|梦见大蛇缠身|主婚姻"}));

  std::vector<ZHOUGONG> byReading;
  ASSERT_TRUE(access_.GetZhouGong("喜事", byReading));
  EXPECT_EQ(Dreams(byReading), std::vector<std::string>{"自然|梦见彩虹|主喜事"});

  std::vector<ZHOUGONG> none;
  EXPECT_FALSE(access_.GetZhouGong("飞机", none));
  EXPECT_TRUE(none.empty());

  AddDream("其他", "", "");
  Exec("UPDATE zhougong SET sDream = NULL WHERE sSort = '其他'");
  std::vector<ZHOUGONG> every;
  // An empty text matches each title that is not NULL. Since titles were found, the readings are
  // not searched and cannot bring in the fifth row.
  ASSERT_TRUE(access_.GetZhouGong("", every));
  EXPECT_EQ(every.size(), 4u);  // the row whose dream is NULL is not matched
}

TEST_F(CustomFortuneReadsTest, DreamTextIsBoundNotPasted) {
  AddDream("人物", "梦见O'Brien", "外来客");
  AddDream("人物", "梦见100%", "满");
  std::vector<ZHOUGONG> found;
  ASSERT_TRUE(access_.GetZhouGong("O'Brien", found));
  EXPECT_EQ(Dreams(found), std::vector<std::string>{"人物|梦见O'Brien|外来客"});
  std::vector<ZHOUGONG> injected;
  // Pasted into the SQL, this text would close the quote and match every row; bound, it is a text
  // that no dream contains.
  EXPECT_FALSE(access_.GetZhouGong("x' OR 1=1 --", injected));
  EXPECT_TRUE(injected.empty());
}

// The score is read by its leading digits and put into bands that start at 30, 45, 70 and 90, so
// 44 is level 2 and 45 level 3. 很好 has no digits, reads as 0 and gives level 1.
TEST_F(CustomFortuneReadsTest, SignPairLevelsByScore) {
  const struct {
    const char* score;
    int level;
  } cases[] = {{"29", 1}, {"30", 2}, {"44", 2}, {"45", 3}, {"69", 3}, {"70", 4},
               {"89", 4}, {"90", 5}, {"-1", 5}, {"很好", 1}, {" 75分", 4}};
  for (const auto& c : cases) {
    // Leaves only the current case's row, and the next read must see its new score: pairs are not
    // kept between calls.
    Exec("DELETE FROM constellation_match");
    AddMatch("白羊座", "狮子座", c.score);
    CONSTELLATION_INFO match;
    ASSERT_TRUE(access_.GetConsMatch("白羊座", "狮子座", match));
    EXPECT_EQ(match.nLevel, c.level) << c.score;
    EXPECT_EQ(match.strExplain, "白羊座狮子座说明");
    EXPECT_EQ(match.strAttention, "注意");
    EXPECT_EQ(match.strA, "白羊座");
    EXPECT_EQ(match.strB, "狮子座");
  }
}

// A pair without a row is still a success: the names are written as asked and the explanation is
// left alone.
TEST_F(CustomFortuneReadsTest, SignPairWithoutRowNamesThePairOnly) {
  AddMatch("白羊座", "狮子座", "95");
  CONSTELLATION_INFO match;
  match.strExplain = "kept";
  ASSERT_TRUE(access_.GetConsMatch("狮子座", "白羊座", match));  // the order of the pair counts
  EXPECT_EQ(match.nLevel, CONSTELLATION_INFO::kNoLevel);
  EXPECT_EQ(match.strExplain, "kept");
  EXPECT_EQ(match.strA, "狮子座");
  EXPECT_EQ(match.strB, "白羊座");
}

// No year is passed in: with rows for 2012 and 2013, the read takes those of 2013. Each birth year
// becomes a line such as 1965年属蛇人：一2013<br>, joined into one text, and the month rows go into a
// list; a second call doubles both.
TEST_F(CustomFortuneReadsTest, ZodiacFortuneReadsTheStoredYearAndAppends) {
  for (int year : {2012, 2013}) {
    const std::string y = std::to_string(year);
    Exec("INSERT INTO ShengXiaoYunShi VALUES ('蛇', ?, ?, '断', '总', '财', '业', '情', '康', '化')",
         {year, "生于" + y});
    Exec("INSERT INTO BornYearYunShi VALUES ('蛇', ?, 1965, ?), ('蛇', ?, 1977, ?)",
         {year, "一" + y, year, "二" + y});
    Exec("INSERT INTO SxLunarLiuNianYunShi VALUES ('蛇', ?, '正月', '2月10日-3月11日', ?)", {year, "月" + y});
  }
  ShengXiaoYunShi fortune;
  ASSERT_TRUE(access_.GetShengXiaoYunShi("蛇", fortune));
  EXPECT_EQ(fortune.sShengXiaoName, "蛇");
  EXPECT_EQ(fortune.sBornYear, "生于2013");
  EXPECT_EQ(fortune.sChangeDestinyWay, "化");
  EXPECT_EQ(fortune.sBornYearYunShi, "1965年属蛇人：一2013<br>1977年属蛇人：二2013<br>");
  EXPECT_EQ(fortune.vecSxLiuNianYunShi, std::vector<std::string>{"农历正月   2月10日-3月11日<br>月2013"});
  ASSERT_TRUE(access_.GetShengXiaoYunShi("蛇", fortune));
  EXPECT_EQ(fortune.vecSxLiuNianYunShi.size(), 2u);
  EXPECT_EQ(fortune.sBornYearYunShi.size(), 2 * std::string("1965年属蛇人：一2013<br>1977年属蛇人：二2013<br>").size());

  ShengXiaoYunShi missing;
  missing.sSummary = "kept";
  ASSERT_TRUE(access_.GetShengXiaoYunShi("龙", missing));
  EXPECT_EQ(missing.sShengXiaoName, "龙");
  EXPECT_EQ(missing.sSummary, "kept");
}

// Numbers stored as text are read by their leading digits: 4分 gives 4, while x and NULL give 0.
// Without a row, iYunShiValue is 1.
TEST_F(CustomFortuneReadsTest, SignFortunesFillTheirFieldsRowOrNoRow) {
  Exec("INSERT INTO XingZuoYunShi VALUES ('天秤座', '9.23-10.23', '一', '二', '三')");
  Exec("INSERT INTO XingZuoYunShi2012 VALUES ('天秤座', '4分', '时', '史', '点', '总', 'A', 'B', 'C', '单', '双', "
       "'人', '健', '财')");
  Exec("INSERT INTO XzCurMonthYunShi VALUES ('天秤座', '优', '弱', '东', '物', '闲', 3, '运', '4', '单', '双', "
       "'x', '工', '学', NULL, '投')");
  XingZuoYunShi sign;
  ASSERT_TRUE(access_.GetXingZuoYunShi("天秤座", sign));
  EXPECT_EQ(sign.sXingZuoName + sign.sCorrespondTime + sign.sYunShiOne + sign.sYunShiThree, "天秤座9.23-10.23一三");
  XingZuoYunShi2012 year;
  ASSERT_TRUE(access_.GetXingZuoYunShi2012("天秤座", year));
  EXPECT_EQ(year.iYunShiValue, 4);
  EXPECT_EQ(year.sGongLiTime + year.sCareerExpC + year.sTouZiLiCai, "时C财");
  XzCurMonthYunShi month;
  ASSERT_TRUE(access_.GetXzCurMonthYunShi("天秤座", month));
  EXPECT_EQ(month.iZongYunIndex, 3);
  EXPECT_EQ(month.iLoveIndex, 4);
  EXPECT_EQ(month.iCareerIndex, 0);
  EXPECT_EQ(month.iInvestMoneyIndex, 0);
  EXPECT_EQ(month.sVantage + month.sInvestMoney, "优投");

  XingZuoYunShi2012 missing;
  missing.sJianKang = "kept";
  ASSERT_TRUE(access_.GetXingZuoYunShi2012("蛇夫座", missing));
  EXPECT_EQ(missing.sXingZuoName, "蛇夫座");
  EXPECT_EQ(missing.sJianKang, "kept");
  EXPECT_EQ(missing.iYunShiValue, 1);
}

// The sign's name first gives the code 7 and the history text; code and year then select the row
// in XingZuoYunShiYears. An unknown name ends up with code 0, so the row stored under 0 answers
// for 蛇夫座.
TEST_F(CustomFortuneReadsTest, YearFortuneGoesThroughTheSignsCode) {
  Exec("INSERT INTO XingZuoYunShiYear VALUES (7, '天秤座', '9.23-10.23', '史', '点')");
  Exec("INSERT INTO XingZuoYunShiYears VALUES (7, 2013, 5, '总2013', 'A', 'B', 'C', '单', '双', '人', '健', '财'), "
       "(7, 2014, 2, '总2014', 'A', 'B', 'C', '单', '双', '人', '健', '财'), "
       "(0, 2013, 3, '无码', '', '', '', '', '', '', '', '')");
  XingZuoYunShi2012 fortune;
  ASSERT_TRUE(access_.GetXingZuoYunShiYear(2013, "天秤座", fortune));
  EXPECT_EQ(fortune.iYunShiValue, 5);
  EXPECT_EQ(fortune.sZongTiYunShi, "总2013");
  EXPECT_EQ(fortune.sXingZuoHistory, "史");
  XingZuoYunShi2012 unknown;
  ASSERT_TRUE(access_.GetXingZuoYunShiYear(2013, "蛇夫座", unknown));
  EXPECT_EQ(unknown.sZongTiYunShi, "无码");
  EXPECT_EQ(unknown.sXingZuoName, "蛇夫座");
}

TEST_F(CustomFortuneReadsTest, FailingQueriesAndNoDatabase) {
  // For the year fortune only the second step's table is dropped, so the first step still writes.
  // The animal and pair reads write no name when a query fails, unlike when they just find no row.
  Exec("DROP TABLE XingZuoYunShiYears; DROP TABLE BornYearYunShi; DROP TABLE constellation_match");
  Exec("INSERT INTO XingZuoYunShiYear VALUES (7, '天秤座', '9.23-10.23', '史', '点')");
  XingZuoYunShi2012 fortune;
  EXPECT_FALSE(access_.GetXingZuoYunShiYear(2013, "天秤座", fortune));
  EXPECT_EQ(fortune.sXingZuoHistory, "史");  // what the first step wrote stays
  ShengXiaoYunShi animal;
  EXPECT_FALSE(access_.GetShengXiaoYunShi("蛇", animal));
  EXPECT_TRUE(animal.sShengXiaoName.empty());
  CONSTELLATION_INFO match;
  EXPECT_FALSE(access_.GetConsMatch("白羊座", "狮子座", match));
  EXPECT_TRUE(match.strA.empty());

  // Init is not called on this one, so its reads have no database to ask.
  CCustomDbAccess detached;
  std::vector<ZHOUGONG> dreams;
  XingZuoYunShi sign;
  EXPECT_FALSE(detached.GetZhouGong("蛇", dreams));
  EXPECT_FALSE(detached.GetXingZuoYunShi("天秤座", sign));
  EXPECT_FALSE(detached.GetConsMatch("白羊座", "狮子座", match));
  EXPECT_TRUE(sign.sXingZuoName.empty());
}

}  // namespace
