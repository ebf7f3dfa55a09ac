/*
 * Checks the JSON form of the fortune records: the yearly result with its nested palaces, the
 * lucky details, the home page texts and the request parameter. Builders make filled records for
 * the exact-text and round-trip tests. The remaining tests fix how absent and null members read,
 * and which errors wrong types give. The palace values need the most care, since they start at -1
 * in code but at 0 when read from a reply.
 */
#include <gtest/gtest.h>

#include "core/StringHelpers.h"
#include "core/commands/FortuneRecords.h"
#include "core/commands/YunShiParam.h"
#include "tests/core/records/RecordJson.h"

using namespace record_test;

namespace {

// Text of a palace record in which nothing was set, with keys in sorted order. It is used alone,
// nested inside the yearly record, and as the base from which the all-zero text is made.
const std::string kNoPalaceValues =
    R"({"iFlowCaiBoGValue":-1,"iFlowFuDeGValue":-1,"iFlowFuMuGValue":-1,"iFlowFuQiGValue":-1,)"
    R"("iFlowGuanLuGValue":-1,"iFlowJiErGValue":-1,"iFlowMingGValue":-1,"iFlowPuYiGValue":-1,)"
    R"("iFlowQianYiGValue":-1,"iFlowTianZaiGValue":-1,"iFlowXiongDiGValue":-1,"iFlowZiNvGValue":-1})";

// Gives the twelve palaces the values 60 to 71 in the order of the list below, so iFlowMingGValue
// is 60 and iFlowXiongDiGValue is 71. As no two are equal, a mix-up between palaces changes the
// text.
PALACE_JXVALUE_FORMOBILE PalaceExample() {
  PALACE_JXVALUE_FORMOBILE p;
  int v = 60;
  for (int* field : {&p.iFlowMingGValue, &p.iFlowFuMuGValue, &p.iFlowFuDeGValue, &p.iFlowTianZaiGValue,
                     &p.iFlowGuanLuGValue, &p.iFlowPuYiGValue, &p.iFlowQianYiGValue, &p.iFlowJiErGValue,
                     &p.iFlowCaiBoGValue, &p.iFlowZiNvGValue, &p.iFlowFuQiGValue, &p.iFlowXiongDiGValue})
    *field = v++;
  return p;
}

// Fills the nested records and both lists. The second title is left at its defaults to show that
// an empty element is still written out.
DZYS_FLOWYEAR_EXP FlowYearExample() {
  DZYS_FLOWYEAR_EXP f;
  f.sTimeTitle = "2012年";
  f.dzFateInfo.sBzFate = "a";
  f.dzFateInfo.sBzFateExp = kAwkward;
  f.dzFateInfo.sZwStar = "紫微";
  f.dzFateInfo.sZwStarExp = "b";
  ChildJxValueInfo child;
  child.sDateTile = "一月";
  child.sDateTileExp = "平";
  child.iJxValue = 70;
  f.vecChildJxValue = {child};
  TITLE_EXP title;
  title.sTitle = "今日运势";
  title.sExplain = kAllDoubleByte;
  f.vecYunShiExp = {title, TITLE_EXP()};
  f.palaceValue = PalaceExample();
  return f;
}

TEST(FortuneRecords, KindsAndDefaultsAsWritten) {
  // The kinds repeat: 11000 stands for three of these classes and 11004 for two, so a kind alone
  // does not tell which class a record has.
  EXPECT_EQ(YunShiParam().GetType(), 11000);
  EXPECT_EQ(PALACE_JXVALUE_FORMOBILE().GetType(), 11004);
  EXPECT_EQ(FlowLuckyInfo().GetType(), 11004);
  EXPECT_EQ(DZYS_FLOWYEAR_EXP().GetType(), 11000);
  EXPECT_EQ(HostPageInfo().GetType(), 11000);
  // The person's defaults are not uniform: the dates, the hour and the coordinates start at -1,
  // iDifRealTime and iGroupId at 0, iTimeZone at -8, and sHeadPor with a file name. Changing a
  // default in the class changes the text expected here.
  ExpectTexts({
      {"YunShiParam: the person's defaults and the zero date", Text(YunShiParam()),
       R"({"dateInfo":{"day":0,"hour":0,"isRunYue":false,"minute":0,"month":0,"year":0},)"
       R"("pepInfo":{"bIsHost":false,"bLeap":false,"dGuid":"","iDay":-1,"iDifRealTime":0,"iGroupId":0,"iHour":-1,)"
       R"("iLatitude":-1,"iLatitude_ex":-1,"iLlDay":-1,"iLlMonth":-1,"iLlYear":-1,"iLongitude":-1,)"
       R"("iLongitude_ex":-1,"iMinute":-1,"iMonth":-1,"iTimeZone":-8,"iVerType":false,"iYear":-1,"ipeopleId":-1,)"
       R"("sBirthplace":"","sHeadPor":"000-1.png","sLlHour":"","sPersonName":"","sPersonTitle":"",)"
       R"("sSaveUserInput":"","sSex":"","sTimeZone":"","sWdZone":""}})"},
      {"PALACE_JXVALUE_FORMOBILE: twelve times no value", Text(PALACE_JXVALUE_FORMOBILE()), kNoPalaceValues},
      {"FlowLuckyInfo", Text(FlowLuckyInfo()), R"({"iKyType":0,"sLuckyColor":"","sLuckyNumber":"","sLuckyPosition":""})"},
      {"DZYS_FLOWYEAR_EXP", Text(DZYS_FLOWYEAR_EXP()),
       R"({"dzFateInfo":{"sBzFate":"","sBzFateExp":"","sZwStar":"","sZwStarExp":""},"palaceValue":)" + kNoPalaceValues +
           R"(,"sTimeTitle":"","vecChildJxValue":null,"vecYunShiExp":null})"},
      {"HostPageInfo", Text(HostPageInfo()),
       R"({"strAttribute":"","strBirth":"","strDaBiao":"","strShouHu":"","strXingZuo":"","strZwRw":"","strZwZx":""})"},
  });
}

TEST(FortuneRecords, ExactTextOfFullRecords) {
  FlowLuckyInfo lucky;
  lucky.iKyType = 3;
  lucky.sLuckyNumber = "3、8";
  lucky.sLuckyColor = "红色";
  lucky.sLuckyPosition = kAwkward;
  // The palace numbers look shuffled because the keys are sorted, not written in the order
  // PalaceExample fills them. iFlowCaiBoGValue is ninth in that list, so it holds 60 + 8 = 68 yet
  // comes first in the text.
  ExpectTexts({
      {"DZYS_FLOWYEAR_EXP", Text(FlowYearExample()),
       R"({"dzFateInfo":{"sBzFate":"a","sBzFateExp":)" + kAwkwardQuoted +
           R"(,"sZwStar":"紫微","sZwStarExp":"b"},"palaceValue":{"iFlowCaiBoGValue":68,"iFlowFuDeGValue":62,)"
           R"("iFlowFuMuGValue":61,"iFlowFuQiGValue":70,"iFlowGuanLuGValue":64,"iFlowJiErGValue":67,)"
           R"("iFlowMingGValue":60,"iFlowPuYiGValue":65,"iFlowQianYiGValue":66,"iFlowTianZaiGValue":63,)"
           R"("iFlowXiongDiGValue":71,"iFlowZiNvGValue":69},"sTimeTitle":"2012年",)"
           R"("vecChildJxValue":[{"iJxValue":70,"sDateTile":"一月","sDateTileExp":"平"}],)"
           R"("vecYunShiExp":[{"sExplain":")" + kAllDoubleByte + R"(","sTitle":"今日运势"},{"sExplain":"","sTitle":""}]})"},
      {"FlowLuckyInfo", Text(lucky),
       R"({"iKyType":3,"sLuckyColor":"红色","sLuckyNumber":"3、8","sLuckyPosition":)" + kAwkwardQuoted + "}"},
  });
}

TEST(FortuneRecords, ReadBackAsWritten) {
  // All twelve palaces are set here, so the difference between the -1 of a new record and the 0 of
  // an absent member plays no part.
  ExpectRoundTrip(PalaceExample());
  ExpectRoundTrip(FlowYearExample());
  FlowLuckyInfo lucky;
  // A negative number must survive as it is. The two texts left unset go through the round trip
  // empty.
  lucky.iKyType = -2;
  lucky.sLuckyColor = kAwkward;
  ExpectRoundTrip(lucky);
  HostPageInfo page;
  page.strXingZuo = "白羊座";
  page.strAttribute = "火";
  page.strShouHu = kAwkward;
  page.strZwZx = "a";
  page.strZwRw = "b";
  page.strDaBiao = "c";
  page.strBirth = kAllDoubleByte;
  ExpectRoundTrip(page);
  // A number given as text is accepted for an integer member.
  EXPECT_EQ(Read<FlowLuckyInfo>(R"({"iKyType":"3"})").iKyType, 3);
}

// A record built in code starts at no value (-1); one read from a reply holds 0 for a palace the
// reply does not name, as for any absent integer.
TEST(FortuneRecords, PalacesTheReplyDoesNotNameReadAsZero) {
  std::string zeros = kNoPalaceValues;
  // Rewrites the copy in place. The colon in the pattern ties the match to a value, so each ":-1"
  // becomes ":0" and the keys stay as they are.
  ReplaceAll(zeros, ":-1", ":0");
  EXPECT_EQ(Text(Read<PALACE_JXVALUE_FORMOBILE>("{}")), zeros);
  // The null palace and the one left out both give 0. A caller therefore can't tell from a record
  // that was read whether the palace was missing or truly 0.
  const PALACE_JXVALUE_FORMOBILE life = Read<PALACE_JXVALUE_FORMOBILE>(R"({"iFlowMingGValue":75,"iFlowZiNvGValue":null})");
  EXPECT_EQ(life.iFlowMingGValue, 75);
  EXPECT_EQ(life.iFlowZiNvGValue, 0);
  EXPECT_EQ(life.iFlowXiongDiGValue, 0);
  // With palaceValue missing altogether the nested record is still zeroed, and does not keep the
  // -1 values it has when built in code.
  const DZYS_FLOWYEAR_EXP bare = Read<DZYS_FLOWYEAR_EXP>(R"({"sTimeTitle":"t"})");
  EXPECT_EQ(Text(bare.palaceValue), zeros);
  EXPECT_EQ(Text(bare.dzFateInfo), Text(DzFateInfo()));
  // Sub-periods and titles stop at their first null.
  EXPECT_TRUE(Read<DZYS_FLOWYEAR_EXP>(R"({"vecChildJxValue":[null,{"iJxValue":1}]})").vecChildJxValue.empty());
  // The {} after the null would be a valid title, but reading has already stopped, so only "a"
  // remains.
  EXPECT_EQ(Read<DZYS_FLOWYEAR_EXP>(R"({"vecYunShiExp":[{"sTitle":"a"},null,{}]})").vecYunShiExp.size(), 1u);
}

TEST(FortuneRecords, MistypedMembersRefuseTheRecord) {
  // Errors inside nested records and list elements come out with the same messages as those at the
  // top level, and the whole record is refused.
  ExpectFailures({
      {"palace value as an object", ReadFailure<PALACE_JXVALUE_FORMOBILE>, R"({"iFlowFuQiGValue":{}})",
       "Type is not convertible to int"},
      {"nested palaces as a number", ReadFailure<DZYS_FLOWYEAR_EXP>, R"({"palaceValue":5})", "Value is not an object"},
      {"fate text as a number", ReadFailure<DZYS_FLOWYEAR_EXP>, R"({"dzFateInfo":{"sZwStar":1}})",
       "Type is not convertible to string"},
      {"title element as a text", ReadFailure<DZYS_FLOWYEAR_EXP>, R"({"vecYunShiExp":["a"]})",
       "Value is not an object"},
      {"luck type as a list", ReadFailure<FlowLuckyInfo>, R"({"iKyType":[3]})", "Type is not convertible to int"},
      {"home page text as a number", ReadFailure<HostPageInfo>, R"({"strBirth":1990})",
       "Type is not convertible to string"},
  });
}

}  // namespace
