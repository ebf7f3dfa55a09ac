// CMD_GET_TELEPHONE_JIXIONG..CMD_GET_COMUSE_NAMES, CMD_GET_XINGZUO_YUNSHI_2012, CMD_GET_YJ_TO_SHENSHA,
// CMD_GET_SHENSHA_TO_YJ and CMD_GET_XINGZUO_YUNSHI_YEAR through the almanac topic: the mobile-number
// reading, and each lookup over the shipped CustomResult.db and over a database the test fills.
#include <gtest/gtest.h>

#include "TopicFixture.h"
#include "core/commands/AlmanacDayRecords.h"
#include "core/commands/CommandCodes.h"
#include "core/commands/DreamPhoneRecords.h"
#include "core/commands/ListTextRecords.h"
#include "core/commands/SignRecords.h"
#include "core/commands/ZodiacRecords.h"
#include "readings/tables/AlmanacDayVocabulary.h"
#include "readings/tables/AstroDbVocabulary.h"

namespace {

using namespace readings_test;

// Runs one number through the topic and returns the filled record. strPctemp starts as "stale", so
// a handler that answered true without writing it would fail the callers' comparisons. ASSERT
// can't be used here because it needs a function returning void.
TelephoneJiXiong ReadNumber(CEdAdviceTopic& topic, const std::string& number) {
  STRINFO text;
  text.strInfo = number;
  TelephoneJiXiong reading;
  reading.strPctemp = "stale";
  EXPECT_TRUE(topic.HandleTopic(CMD_GET_TELEPHONE_JIXIONG, &text, &reading)) << number;
  return reading;
}

STRINFO Text(const std::string& text) {
  STRINFO info;
  info.strInfo = text;
  return info;
}

XingZuoParam Sign(const std::string& name) {
  Json::Value json;
  json["sXingZuoName"] = name;
  return XingZuoParam(json);
}

TEST(MobileNumberReading, ValidNumbersReadTheTwoTables) {
  CEdAdviceTopic topic;  // needs no database
  // Each row gives the expected index into the two text tables. The last four digits mod 80 pick
  // the verdict, and the sum of all eleven digits mod 9 picks the personality. For 19999999999
  // that is 9999 - 124 * 80 = 79 and 91 - 10 * 9 = 1. A remainder of 0 is an ordinary index in
  // both tables.
  const struct {
    const char* number;
    int verdict;
    int personality;
  } cases[] = {
      {"12345678901", 21, 1},  // 8901 mod 80, digit sum 46 mod 9
      {"13800000080", 0, 2},   // ends in 0080: the verdict of 80
      {"13900000000", 0, 4},
      {"13000000005", 5, 0},  // digit sum 9: coefficient 9
      {"19999999999", 79, 1},
  };
  for (const auto& c : cases) {
    const TelephoneJiXiong reading = ReadNumber(topic, c.number);
    EXPECT_EQ(reading.strPctemp, NameNumberVerdicts[c.verdict]) << c.number;
    EXPECT_EQ(reading.strTelResult, PersonalityTexts[c.personality]) << c.number;
  }
  // The loop takes its expected texts from the tables themselves, so this checks one entry by its
  // own wording: entry 21 has to contain 吉.
  EXPECT_NE(ReadNumber(topic, "12345678901").strPctemp.find("吉"), std::string::npos);
}

TEST(MobileNumberReading, InvalidNumbersAreReportedInTheResult) {
  CEdAdviceTopic topic;
  // The letter, space and plus cases are eleven characters long, so a length check alone would let
  // them through. The last one starts with a full-width digit, which takes several bytes.
  // ReadNumber expects true for each of them: a bad number is a handled request whose error stands
  // in the record.
  for (const char* number : {"1234567890", "123456789012", "1234567890a", "", "1234 678901", "+8613800001",
                             "１2345678901"}) {
    const TelephoneJiXiong reading = ReadNumber(topic, number);
    EXPECT_EQ(reading.strPctemp, "手机号参数错误") << number;
    EXPECT_EQ(reading.strTelResult, "请输入11位数字作为手机号码") << number;
  }
  for (const char* number : {"22345678901", "02345678901"}) {
    const TelephoneJiXiong reading = ReadNumber(topic, number);
    EXPECT_EQ(reading.strPctemp, "手机号参数错误");
    EXPECT_EQ(reading.strTelResult, "手机号码必须以1开头");
  }
  STRINFO text = Text("12345678901");
  // A result record of another type makes the topic return false, unlike a bad number.
  ZHOUGONGINFO wrong;
  EXPECT_FALSE(topic.HandleTopic(CMD_GET_TELEPHONE_JIXIONG, &text, &wrong));
}

class ShippedLookupTest : public ShippedTopicTest {};

TEST_F(ShippedLookupTest, DreamsAndSignPairs) {
  STRINFO snake = Text("蛇");
  ZHOUGONGINFO dreams;
  ASSERT_TRUE(topic_.HandleTopic(CMD_GET_ZHOUGONG, &snake, &dreams));
  // Without this check the loop below would pass on an empty list, and reading entry 0 after it
  // would be out of bounds.
  ASSERT_FALSE(dreams.vecZhouGong.empty());
  for (const ZHOUGONG& entry : dreams.vecZhouGong) EXPECT_NE(entry.sDream.find("蛇"), std::string::npos);
  EXPECT_EQ(dreams.vecZhouGong[0].sSort, "动物");

  STRINFO nothing = Text("不存在的梦境文字");
  ZHOUGONGINFO none;
  ASSERT_TRUE(topic_.HandleTopic(CMD_GET_ZHOUGONG, &nothing, &none));
  // A search that finds nothing still succeeds and returns one entry with blank fields, so the
  // list size doesn't tell a caller that nothing matched. Joining the three fields checks them in
  // one comparison.
  ASSERT_EQ(none.vecZhouGong.size(), 1u);
  EXPECT_EQ(none.vecZhouGong[0].sSort + none.vecZhouGong[0].sDream + none.vecZhouGong[0].sResult, "");

  Json::Value pair;
  pair["strMenInfoA"] = "白羊";
  pair["strWomInfoB"] = "狮子";
  XINZUOINFO signs(pair);
  CONSTELLATION_INFO match;
  ASSERT_TRUE(topic_.HandleTopic(CMD_GET_CONS_MATCH, &signs, &match));
  EXPECT_EQ(match.nLevel, 5);  // two fire signs
  EXPECT_FALSE(match.strExplain.empty());
  EXPECT_EQ(match.strA, "白羊");
  EXPECT_EQ(match.strB, "狮子");
  CONSTELLATION_INFO untouched;
  EXPECT_FALSE(topic_.HandleTopic(CMD_GET_CONS_MATCH, &snake, &untouched));  // a STRINFO is not a sign pair
  EXPECT_TRUE(untouched.strA.empty());
}

TEST_F(ShippedLookupTest, EveryShippedSignAndAnimalHasItsFortunes) {
  for (const char* name : ConstellationNames) {
    XingZuoParam sign = Sign(name);
    XingZuoYunShi fortune;
    ASSERT_TRUE(topic_.HandleTopic(CMD_GET_XINGZUO_YUNSHI, &sign, &fortune));
    EXPECT_FALSE(fortune.sCorrespondTime.empty()) << name;
    XzCurMonthYunShi month;
    ASSERT_TRUE(topic_.HandleTopic(CMD_GET_XZ_CUR_MONTH_YUNSHI, &sign, &month));
    EXPECT_FALSE(month.sGuiRenFangWei.empty()) << name;
    // The 2012 and the yearly command fill the same record type, so the year named inside the text
    // is what shows which stored rows each one read.
    XingZuoYunShi2012 year2012;
    ASSERT_TRUE(topic_.HandleTopic(CMD_GET_XINGZUO_YUNSHI_2012, &sign, &year2012));
    EXPECT_NE(year2012.sZongTiYunShi.find("2012年"), std::string::npos) << name;
    XingZuoYunShi2012 year;
    ASSERT_TRUE(topic_.HandleTopic(CMD_GET_XINGZUO_YUNSHI_YEAR, &sign, &year));
    EXPECT_NE(year.sZongTiYunShi.find("2013年"), std::string::npos) << name;  // always the stored 2013
    EXPECT_GE(year.iYunShiValue, 1);
    EXPECT_LE(year.iYunShiValue, 5);
    EXPECT_FALSE(year.sXingZuoHistory.empty());
  }
  for (const char* animal : {"鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"}) {
    Json::Value json;
    json["sShengXiaoName"] = animal;
    ShengXiaoParam param(json);
    ShengXiaoYunShi fortune;
    ASSERT_TRUE(topic_.HandleTopic(CMD_GET_SHENGXIAO_YUNSHI, &param, &fortune));
    EXPECT_EQ(fortune.sShengXiaoName, animal);
    EXPECT_EQ(fortune.vecSxLiuNianYunShi.size(), 12u) << animal;
    // The expected piece is built from the animal, such as 年属鼠人：, so a text stored under the wrong
    // animal fails here.
    EXPECT_NE(fortune.sBornYearYunShi.find(std::string("年属") + animal + "人："), std::string::npos);
  }
}

TEST_F(ShippedLookupTest, TermsAndSpiritStars) {
  STRINFO marry = Text("嫁娶");
  DETAILORGNAME found;
  ASSERT_TRUE(topic_.HandleTopic(CMD_FIND_HDJR_NAME, &marry, &found));
  EXPECT_FALSE(found.vecDetailOrgName.empty());
  STRINFO common = Text("1");
  STRINFO every = Text("");
  COMUSENAME commonTerms;
  COMUSENAME allTerms;
  ASSERT_TRUE(topic_.HandleTopic(CMD_GET_COMUSE_NAMES, &common, &commonTerms));
  ASSERT_TRUE(topic_.HandleTopic(CMD_GET_COMUSE_NAMES, &every, &allTerms));
  // The text "1" narrows the list and an empty text asks for the wider one. The strict comparison
  // fails if the filter is ignored.
  EXPECT_LT(commonTerms.vecComUseName.size(), allTerms.vecComUseName.size());

  HdjrYjToShenSha links;
  ASSERT_TRUE(topic_.HandleTopic(CMD_GET_YJ_TO_SHENSHA, &marry, &links));
  EXPECT_FALSE(links.sJiContent.empty() && links.sXiongContent.empty());
  STRINFO empty = Text("");
  HdjrYjToShenSha untouched;
  // The marker shows that a refused empty term leaves the caller's record as it was.
  untouched.sYiJiOld = "kept";
  EXPECT_FALSE(topic_.HandleTopic(CMD_GET_YJ_TO_SHENSHA, &empty, &untouched));
  EXPECT_EQ(untouched.sYiJiOld, "kept");
  HdjrShenShaToYj star;
  EXPECT_FALSE(topic_.HandleTopic(CMD_GET_SHENSHA_TO_YJ, &empty, &star));
}

// The lookups hand the parameter's text to the accessor and its answer back, over rows the test wrote.
class FixtureLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture_ = std::make_unique<FixtureDb>(temp_.Path() / "CustomResult.db");
    ASSERT_TRUE(access_.Init(&fixture_->Db()));
    ASSERT_TRUE(topic_.Init(&access_));
  }
  // Members are destroyed in reverse order, so the topic and the accessor go before the database
  // they were given, and the database goes before its folder. Keep this order when adding members.
  TempFolder temp_;
  std::unique_ptr<FixtureDb> fixture_;
  CCustomDbAccess access_;
  CEdAdviceTopic topic_;
};

TEST_F(FixtureLookupTest, EachLookupReadsItsTable) {
  ASSERT_TRUE(fixture_->Db().Exec(
      "INSERT INTO zhougong (sSort, sDream, sResult) VALUES ('试', '梦见试题', '及格');"
      "INSERT INTO XingZuoYunShiYear VALUES (3, '双子', '时', '史', '点');"
      "INSERT INTO XingZuoYunShiYears VALUES (3, 2013, 4, '二〇一三', '', '', '', '', '', '', '', ''),"
      " (3, 2014, 2, '二〇一四', '', '', '', '', '', '', '', '');"
      "INSERT INTO ShenShaToYj VALUES ('天德', '宜', '忌', '吉', '说明');"));
  STRINFO dream = Text("试题");
  ZHOUGONGINFO dreams;
  ASSERT_TRUE(topic_.HandleTopic(CMD_GET_ZHOUGONG, &dream, &dreams));
  ASSERT_EQ(dreams.vecZhouGong.size(), 1u);
  EXPECT_EQ(dreams.vecZhouGong[0].sResult, "及格");

  XingZuoParam sign = Sign("双子");
  XingZuoYunShi2012 year;
  ASSERT_TRUE(topic_.HandleTopic(CMD_GET_XINGZUO_YUNSHI_YEAR, &sign, &year));
  // Sign 3 has rows for 2013 and 2014. The answer has to come from 2013, with the value 4 rather
  // than 2, even though a later year is stored.
  EXPECT_EQ(year.sZongTiYunShi, "二〇一三");
  EXPECT_EQ(year.iYunShiValue, 4);

  STRINFO star = Text("天德");
  HdjrShenShaToYj links;
  ASSERT_TRUE(topic_.HandleTopic(CMD_GET_SHENSHA_TO_YJ, &star, &links));
  EXPECT_EQ(links.sJx, "吉");
  STRINFO unknown = Text("地德");
  HdjrShenShaToYj none;
  EXPECT_FALSE(topic_.HandleTopic(CMD_GET_SHENSHA_TO_YJ, &unknown, &none));

  // A failing query fails the lookup; the dream lookup still answers, with its one empty entry.
  ASSERT_TRUE(fixture_->Db().Exec("DROP TABLE zhougong; DROP TABLE XzCurMonthYunShi"));
  ZHOUGONGINFO failed;
  EXPECT_TRUE(topic_.HandleTopic(CMD_GET_ZHOUGONG, &dream, &failed));
  EXPECT_EQ(failed.vecZhouGong.size(), 1u);
  // The month lookup has no such fallback: its failed query returns false and leaves the name
  // empty.
  XzCurMonthYunShi month;
  EXPECT_FALSE(topic_.HandleTopic(CMD_GET_XZ_CUR_MONTH_YUNSHI, &sign, &month));
  EXPECT_TRUE(month.sXingZuoName.empty());
}

// This topic is never given an accessor, so a request with the right record types is still
// refused. The list stays empty, without the blank entry that a failed dream query leaves.
TEST(LookupWithoutAccessor, RefusesAfterTheRecordChecks) {
  CEdAdviceTopic topic;
  STRINFO text = Text("蛇");
  ZHOUGONGINFO dreams;
  EXPECT_FALSE(topic.HandleTopic(CMD_GET_ZHOUGONG, &text, &dreams));
  EXPECT_TRUE(dreams.vecZhouGong.empty());
}

}  // namespace
