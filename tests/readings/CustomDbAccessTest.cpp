// The custom accessor's day almanac and term-table operations over a small CustomResult.db made by
// the test from the shipped schema.
#include <gtest/gtest.h>

#include "ResultDbFixture.h"
#include "core/commands/AlmanacDayRecords.h"
#include "core/commands/DreamPhoneRecords.h"
#include "core/commands/ListTextRecords.h"
#include "core/commands/SignRecords.h"
#include "core/commands/TabooCheckRecords.h"
#include "core/commands/ZodiacRecords.h"
#include "readings/db/CCustomDbAccess.h"
#include "readings/db/WedYXJRow.h"

namespace {

using namespace readings_test;

// 2012-05-01 is a 壬戌 day in the 辰 month of the solar terms and in the fourth lunar month; the
// next day is 癸亥.
const DateInfo kMay1(2012, 5, 1);

// Checks how the accessor picks, orders and copies rows into a caller's record, and what it leaves
// alone when a read fails. SetUp attaches a new database through Init, so no test sees another's
// rows; the test then inserts rows and reads them back. For the day almanac that order matters: a
// day row once read is kept until the next Init, so rows must be in place before the first
// successful read. Preset values such as "kept" show which fields a read writes.
class CustomDbAccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture_ = std::make_unique<FixtureDb>(temp_.Path() / "CustomResult.db");
    ASSERT_TRUE(access_.Init(&fixture_->Db()));
  }
  // Starts with two markers, for the code and a fixed name, and adds one for each switch. The
  // INSERT names no columns, so callers must pass a value for each of the 34 switch columns. A
  // failed ASSERT ends only this helper, not the calling test.
  void AddTabooConfig(int code, const std::vector<std::string>& switches) {
    DbParams params{code, "name"};
    std::string marks = "?, ?";
    for (const auto& value : switches) {
      params.emplace_back(value);
      marks += ", ?";
    }
    ASSERT_TRUE(fixture_->Db().Exec("INSERT INTO TabooCheckConfig VALUES (" + marks + ")", params));
  }

  // Members are destroyed in reverse order: the accessor first, then the database it was given,
  // and last the folder that holds the file.
  TempFolder temp_;
  std::unique_ptr<FixtureDb> fixture_;
  CCustomDbAccess access_;
};

// The rows share the day name but cross the two month keys: GetDayYiJi takes the first by its
// branch 辰, GetDayYiJiOrder the second by its lunar month 四, from the columns of the ordered
// lists.
TEST_F(CustomDbAccessTest, DayRowIsKeyedByMonthBranchOrByLunarMonth) {
  fixture_->AddDay("辰", "三", "壬戌", "祭祀 沐浴", "嫁娶", "", "", "按月建宜", "按月建忌");
  fixture_->AddDay("巳", "四", "壬戌", "出行", "开市", "", "", "按农历月宜", "按农历月忌");
  CCYjInfo byBranch;
  byBranch.sCrash = "kept";
  ASSERT_TRUE(access_.GetDayYiJi(kMay1, byBranch));
  EXPECT_EQ(byBranch.sAppropriate, "祭祀 沐浴");
  EXPECT_EQ(byBranch.sQuit, "嫁娶");
  EXPECT_EQ(byBranch.sCrash, "kept");
  CCYjInfo byMonth;
  ASSERT_TRUE(access_.GetDayYiJiOrder(kMay1, byMonth));
  EXPECT_EQ(byMonth.sAppropriate, "按农历月宜");
  EXPECT_EQ(byMonth.sQuit, "按农历月忌");
}

// Both rows have the same month keys, so only the day name decides: 23:10 on May 1 looks up 癸亥,
// the name of May 2, while 22:59 still gives 壬戌.
TEST_F(CustomDbAccessTest, HourTwentyThreeReadsTheNextDaysRow) {
  fixture_->AddDay("辰", "四", "壬戌", "壬戌宜", "壬戌忌");
  fixture_->AddDay("辰", "四", "癸亥", "癸亥宜", "癸亥忌");
  CCYjInfo late;
  ASSERT_TRUE(access_.GetDayYiJi(DateInfo(2012, 5, 1, 23, 10), late));
  EXPECT_EQ(late.sAppropriate, "癸亥宜");
  CCYjInfo early;
  ASSERT_TRUE(access_.GetDayYiJi(DateInfo(2012, 5, 1, 22, 59), early));
  EXPECT_EQ(early.sAppropriate, "壬戌宜");
}

// The date line and the clash are not the accessor's to fill, so their presets stay. The test
// passes only the two lists; AddDay makes the other texts from the day name.
TEST_F(CustomDbAccessTest, DayAdviceFillsItsSevenFields) {
  fixture_->AddDay("辰", "四", "壬戌", "宜", "忌");
  CEvyDayAdviceInfo page;
  page.sDateInfo = "kept";
  page.sCrash = "kept";
  ASSERT_TRUE(access_.GetDayAdvice(kMay1, page));
  EXPECT_EQ(page.sTsFwExp, "胎壬戌");
  EXPECT_EQ(page.sJsYqExp, "吉神壬戌");
  EXPECT_EQ(page.sAppropriate, "宜");
  EXPECT_EQ(page.sXsYqExp, "凶神壬戌");
  EXPECT_EQ(page.sQuit, "忌");
  EXPECT_EQ(page.sNaYin, "纳音壬戌");
  EXPECT_EQ(page.sSingle, "值神壬戌");
  EXPECT_EQ(page.sDateInfo, "kept");
  EXPECT_EQ(page.sCrash, "kept");
}

TEST_F(CustomDbAccessTest, DayRowsAreReadOnceForTheAttachedDatabase) {
  // The result databases do not change while the program runs: a day row read once is kept, and
  // only attaching another database reads the rows again.
  fixture_->AddDay("辰", "四", "壬戌", "宜", "忌", "现代宜", "现代忌", "序宜", "序忌");
  // GetDayYiJiOrg and GetDayYiJiModern fail without a common term, so readAll needs this one.
  fixture_->AddTerm("宜", "现代宜", 1);
  // The suitable lists of the five reads and the page's fetus text.
  const auto readAll = [&] {
    CCYjInfo yiJi, org, modern, order;
    CEvyDayAdviceInfo page;
    EXPECT_TRUE(access_.GetDayYiJi(kMay1, yiJi));
    EXPECT_TRUE(access_.GetDayYiJiOrg(kMay1, org));
    EXPECT_TRUE(access_.GetDayYiJiModern(kMay1, modern));
    EXPECT_TRUE(access_.GetDayYiJiOrder(kMay1, order));
    EXPECT_TRUE(access_.GetDayAdvice(kMay1, page));
    return std::vector<std::string>{yiJi.sAppropriate, org.sAppropriate, modern.sAppropriate, order.sAppropriate,
                                    page.sTsFwExp};
  };
  const std::vector<std::string> first = readAll();
  EXPECT_EQ(first, (std::vector<std::string>{"宜", "宜", "现代宜", "序宜", "胎壬戌"}));
  // Changes both tables behind the accessor: a read that went back to them would return 改 and
  // differ from the first result.
  ASSERT_TRUE(fixture_->Db().Exec("UPDATE advice SET appropriate = ?, appropriateXd = ?, appropriateOrder = ?",
                                  {"改", "改", "改"}));
  ASSERT_TRUE(fixture_->Db().Exec("UPDATE advices SET fetus = ?", {"改"}));
  EXPECT_EQ(readAll(), first);

  FixtureDb other(temp_.Path() / "Other.db");
  other.AddDay("辰", "四", "壬戌", "另宜", "另忌", "另现代宜", "", "另序宜");
  ASSERT_TRUE(access_.Init(&other.Db()));
  CCYjInfo fromOther, orderFromOther;
  ASSERT_TRUE(access_.GetDayYiJi(kMay1, fromOther));
  ASSERT_TRUE(access_.GetDayYiJiOrder(kMay1, orderFromOther));
  EXPECT_EQ(fromOther.sAppropriate, "另宜");
  EXPECT_EQ(orderFromOther.sAppropriate, "另序宜");
  // The other database has no common terms: the ordered lists fail there.
  EXPECT_FALSE(access_.GetDayYiJiModern(kMay1, fromOther));
}

// A failed query must not be remembered as the day's answer. Renaming the table makes the first
// read fail but keeps its schema, so the row can be added once the name is back.
TEST_F(CustomDbAccessTest, ADayReadThatFailsIsAskedAgain) {
  ASSERT_TRUE(fixture_->Db().Exec("ALTER TABLE advice RENAME TO advice_moved"));
  CCYjInfo yiJi;
  EXPECT_FALSE(access_.GetDayYiJi(kMay1, yiJi));
  ASSERT_TRUE(fixture_->Db().Exec("ALTER TABLE advice_moved RENAME TO advice"));
  fixture_->AddDay("辰", "四", "壬戌", "宜", "忌");
  ASSERT_TRUE(access_.GetDayYiJi(kMay1, yiJi));
  EXPECT_EQ(yiJi.sAppropriate, "宜");
}

// The row has the right day name but the wrong branch and lunar month, so neither month key finds
// it.
TEST_F(CustomDbAccessTest, DayWithoutARowLeavesTheRecordUntouched) {
  fixture_->AddDay("巳", "五", "壬戌", "宜", "忌");
  // With a common term present, the failures of the two ordered reads come from the missing day
  // row.
  fixture_->AddTerm("祭祀", "祭拜祖先", 1);
  CCYjInfo yiJi;
  yiJi.sAppropriate = "untouched";
  EXPECT_FALSE(access_.GetDayYiJi(kMay1, yiJi));
  EXPECT_FALSE(access_.GetDayYiJiOrder(kMay1, yiJi));
  EXPECT_FALSE(access_.GetDayYiJiOrg(kMay1, yiJi));
  EXPECT_FALSE(access_.GetDayYiJiModern(kMay1, yiJi));
  CEvyDayAdviceInfo page;
  EXPECT_FALSE(access_.GetDayAdvice(kMay1, page));
  EXPECT_EQ(yiJi.sAppropriate, "untouched");
  EXPECT_TRUE(page.sTsFwExp.empty());
}

// Terms marked 1 move to the front, and both groups keep their stored order. 沐浴 is marked 0 and 解除
// is not in the term table; both count as not common, so 沐浴 祭祀 解除 becomes 祭祀 沐浴 解除. The modern
// lists are sorted likewise by the modern names.
TEST_F(CustomDbAccessTest, OrderedReadingsPutCommonTermsFirst) {
  fixture_->AddDay("辰", "四", "壬戌", "沐浴 祭祀 解除", "开市 嫁娶", "洗澡 祭拜祖先 打扫", "开业 结婚典礼");
  fixture_->AddTerm("祭祀", "祭拜祖先", 1);
  fixture_->AddTerm("嫁娶", "结婚典礼", 1);
  fixture_->AddTerm("沐浴", "洗澡", 0);
  CCYjInfo org;
  ASSERT_TRUE(access_.GetDayYiJiOrg(kMay1, org));
  EXPECT_EQ(org.sAppropriate, "祭祀 沐浴 解除");
  EXPECT_EQ(org.sQuit, "嫁娶 开市");
  CCYjInfo modern;
  ASSERT_TRUE(access_.GetDayYiJiModern(kMay1, modern));
  EXPECT_EQ(modern.sAppropriate, "祭拜祖先 洗澡 打扫");
  EXPECT_EQ(modern.sQuit, "结婚典礼 开业");
}

// The only term is marked 0. Without a common term the whole read fails, even though the day row
// exists.
TEST_F(CustomDbAccessTest, OrderedReadingsFailWithoutCommonTerms) {
  fixture_->AddDay("辰", "四", "壬戌", "祭祀", "嫁娶");
  fixture_->AddTerm("祭祀", "祭拜祖先", 0);
  CCYjInfo yiJi;
  yiJi.sAppropriate = "untouched";
  EXPECT_FALSE(access_.GetDayYiJiOrg(kMay1, yiJi));
  EXPECT_EQ(yiJi.sAppropriate, "untouched");
}

// The text may stand anywhere in the classic or modern name, and the classic name is returned: 结婚
// is inside 结婚典礼 and gives 嫁娶. Finding nothing is a success with an empty list, and results are
// appended to what the list holds.
TEST_F(CustomDbAccessTest, TermSearchMatchesEitherNameAndBindsItsValue) {
  fixture_->AddTerm("嫁娶", "结婚典礼", 1);
  fixture_->AddTerm("纳采", "订婚", 1);
  fixture_->AddTerm("安床", "安放床铺", 0);
  fixture_->AddTerm("it's", "quote", 0);
  const struct {
    const char* text;
    std::vector<std::string> expected;
  } cases[] = {
      {"结婚", {"嫁娶"}},
      {"纳", {"纳采"}},
      {"床", {"安床"}},
      {"it's", {"it's"}},
      {"%", {"嫁娶", "纳采", "安床", "it's"}},  // a percent sign is a wildcard
      {"_'_", {"it's"}},
      {"不存在", {}},
  };
  for (const auto& c : cases) {
    DETAILORGNAME names;
    EXPECT_TRUE(access_.FindHdjrName(c.text, names)) << c.text;
    EXPECT_EQ(names.vecDetailOrgName, c.expected) << c.text;
  }
  DETAILORGNAME twice;
  ASSERT_TRUE(access_.FindHdjrName("结婚", twice));
  ASSERT_TRUE(access_.FindHdjrName("结婚", twice));
  EXPECT_EQ(twice.vecDetailOrgName, (std::vector<std::string>{"嫁娶", "嫁娶"}));
}

TEST_F(CustomDbAccessTest, TermListIsTheCommonTermsOnlyForSelectorOne) {
  fixture_->AddTerm("嫁娶", "结婚典礼", 1);
  fixture_->AddTerm("安床", "安放床铺", 0);
  const struct {
    const char* selector;
    std::size_t count;
  } cases[] = {{"1", 1}, {"", 2}, {"0", 2}, {"11", 2}};
  for (const auto& c : cases) {
    COMUSENAME names;
    ASSERT_TRUE(access_.GetHdjrNames(c.selector, names));
    EXPECT_EQ(names.vecComUseName.size(), c.count) << c.selector;
  }
  COMUSENAME twice;
  ASSERT_TRUE(access_.GetHdjrNames("1", twice));
  ASSERT_TRUE(access_.GetHdjrNames("1", twice));
  ASSERT_EQ(twice.vecComUseName.size(), 2u);
  EXPECT_EQ(twice.vecComUseName[1].sDetailOriginalName, "嫁娶");
  EXPECT_EQ(twice.vecComUseName[1].sDetailModernName, "结婚典礼");
}

// Switch texts are read leniently: 12abc gives 12, the blank before -3 is skipped and an empty
// text gives 0. Some fields are spelled differently from their columns: iXph_sx, position 10,
// holds the column iXhp_sx, and iYxj_xhsr, position 3, the column iYxj_xhs.
TEST_F(CustomDbAccessTest, TabooSwitchesReadByLeadingDigitsAndTheLastRowStays) {
  std::vector<std::string> first(34, "0");
  first[0] = "1";
  first[3] = "12abc";
  first[33] = " -3";
  first[10] = "";
  AddTabooConfig(7, first);
  DayTabooCheckOpt opt;
  ASSERT_TRUE(access_.GetTabooCheckConfig(7, opt));
  EXPECT_EQ(opt.iYxj_jxzr, 1);
  EXPECT_EQ(opt.iYxj_xhsr, 12);
  EXPECT_EQ(opt.iOther_seds, -3);
  EXPECT_EQ(opt.iXph_sx, 0);

  DayTabooCheckOpt untouched;
  untouched.iJc_po = 5;
  EXPECT_FALSE(access_.GetTabooCheckConfig(8, untouched));
  EXPECT_EQ(untouched.iJc_po, 5);

  // The table has iCode as its key, so two rows of one code need a table without that key.
  ASSERT_TRUE(fixture_->Db().Exec("DROP TABLE TabooCheckConfig"));
  // Rebuilds the table with the code, the name and 34 switch columns but no key, so AddTabooConfig
  // still fits it.
  std::string columns = "iCode, sName";
  for (const char* name :
       {"iYxj_jxzr",   "iYxj_zyxx",    "iYxj_ssr",     "iYxj_xhs",    "iYxj_dh",     "iYxj_pms",   "iYxj_gjr",
        "iYxj_wwr",    "iYxj_cs",      "iYxj_cfj",     "iXhp_sx",     "iXhp_sh",     "iXhp_sp",    "iXhp_yx",
        "iXhp_yh",     "iXhp_yp",      "iJc_jian",     "iJc_chu",     "iJc_man",     "iJc_ping",   "iJc_ding",
        "iJc_zhi",     "iJc_po",       "iJc_wei",      "iJc_cheng",   "iJc_shou",    "iJc_kai",    "iJc_bi",
        "iOther_sili", "iOther_sijue", "iOther_sifei", "iOther_ygjr", "iOther_jsqs", "iOther_seds"}) {
    columns += std::string(", ") + name;
  }
  ASSERT_TRUE(fixture_->Db().Exec("CREATE TABLE TabooCheckConfig (" + columns + ")"));
  AddTabooConfig(9, std::vector<std::string>(34, "1"));
  AddTabooConfig(9, std::vector<std::string>(34, "2"));
  DayTabooCheckOpt last;
  ASSERT_TRUE(access_.GetTabooCheckConfig(9, last));
  EXPECT_EQ(last.iYxj_jxzr, 2);
  EXPECT_EQ(last.iOther_seds, 2);
}

// The ten texts after the day name are stars 0 to 9. An empty text, NULL and 凶 with a trailing
// blank all give 1, since the text is compared as stored, without trimming.
TEST_F(CustomDbAccessTest, WeddingStarIsUnluckyOnlyForTheTextXiong) {
  ASSERT_TRUE(fixture_->Db().Exec(
      "INSERT INTO WedYXJ VALUES (4, '壬戌', '凶', '', '吉', NULL, '凶 ', '凶', '', '', '', '凶')"));
  WedYXJRow row;
  ASSERT_TRUE(access_.GetWedYXJ(4, "壬戌", row));
  const int expected[WedYXJRow::kStars] = {0, 1, 1, 1, 1, 0, 1, 1, 1, 0};
  for (int i = 0; i < WedYXJRow::kStars; ++i) EXPECT_EQ(row.stars[i], expected[i]) << i;

  WedYXJRow untouched;
  untouched.stars[0] = 7;
  EXPECT_FALSE(access_.GetWedYXJ(5, "壬戌", untouched));
  EXPECT_FALSE(access_.GetWedYXJ(4, "癸亥", untouched));
  EXPECT_EQ(untouched.stars[0], 7);
}

// GetYjToShenSha compares whole names with the old or the new wording, unlike the part search of
// FindHdjrName, so 订 alone finds nothing.
TEST_F(CustomDbAccessTest, ActivityAndSpiritStarLinks) {
  ASSERT_TRUE(fixture_->Db().Exec(
      "INSERT INTO YjToShenSha VALUES ('嫁娶', '结婚典礼', '天德', '月破', '成婚'), "
      "('纳采', '订婚', '三合', '月厌', '送聘'), ('订盟', '订婚', '六合', '往亡', '订约')"));
  ASSERT_TRUE(
      fixture_->Db().Exec("INSERT INTO ShenShaToYj VALUES ('天德', '祭祀', '畋猎', '吉', '天之福德')"));
  HdjrYjToShenSha byOld;
  ASSERT_TRUE(access_.GetYjToShenSha("嫁娶", byOld));
  EXPECT_EQ(byOld.sYiJiNew, "结婚典礼");
  EXPECT_EQ(byOld.sYiJiExplain, "成婚");
  HdjrYjToShenSha byNew;
  ASSERT_TRUE(access_.GetYjToShenSha("订婚", byNew));
  EXPECT_EQ(byNew.sYiJiOld, "订盟");  // the last of the two rows stays
  EXPECT_EQ(byNew.sXiongContent, "往亡");
  HdjrYjToShenSha none;
  EXPECT_FALSE(access_.GetYjToShenSha("订", none));
  EXPECT_TRUE(none.sYiJiOld.empty());

  HdjrShenShaToYj star;
  ASSERT_TRUE(access_.GetShenShaToYj("天德", star));
  EXPECT_EQ(star.sShenShaName, "天德");
  EXPECT_EQ(star.sYiContent, "祭祀");
  EXPECT_EQ(star.sJiContent, "畋猎");
  EXPECT_EQ(star.sJx, "吉");
  EXPECT_EQ(star.sShenShaExplain, "天之福德");
  EXPECT_FALSE(access_.GetShenShaToYj("月德", star));
}

// A query that cannot run returns false, which sets it apart from a term search without matches,
// which returns true. No day was read before the drop, so no kept row can answer GetDayYiJi.
TEST_F(CustomDbAccessTest, MissingTableFailsWithOutputsUntouched) {
  ASSERT_TRUE(fixture_->Db().Exec("DROP TABLE HuangDaoJiRi; DROP TABLE advice"));
  DETAILORGNAME names;
  names.vecDetailOrgName = {"kept"};
  EXPECT_FALSE(access_.FindHdjrName("结婚", names));
  COMUSENAME terms;
  EXPECT_FALSE(access_.GetHdjrNames("1", terms));
  CCYjInfo yiJi;
  EXPECT_FALSE(access_.GetDayYiJi(kMay1, yiJi));
  EXPECT_EQ(names.vecDetailOrgName, std::vector<std::string>{"kept"});
  EXPECT_TRUE(terms.vecComUseName.empty());
}

}  // namespace
