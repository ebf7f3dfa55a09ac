/*
 * Fixes the kind numbers and the JSON text of the records for zodiac animals, star signs, dreams
 * and phone numbers. The text is compared whole, first for default objects and then for filled
 * ones, through the shared ExpectTexts helper. The parameter records are also read from GBK JSON,
 * where missing members, converted types and refused values are told apart.
 */
#include <gtest/gtest.h>

#include "core/commands/DreamPhoneRecords.h"
#include "core/commands/SignRecords.h"
#include "core/commands/ZodiacRecords.h"
#include "tests/core/records/RecordJson.h"

using namespace record_test;

namespace {

TEST(SignRecords, KindsAndDefaultsAsWritten) {
  // A parameter record is built from a JSON value even when there is nothing to read. A null value
  // is accepted and leaves its members empty.
  EXPECT_EQ(ShengXiaoParam(Json::Value()).GetType(), 10008);
  EXPECT_EQ(ShengXiaoYunShi().GetType(), 10009);
  EXPECT_EQ(XingZuoParam(Json::Value()).GetType(), 10010);
  EXPECT_EQ(XingZuoYunShi().GetType(), 10011);
  // The kind number does not identify a class on its own: 10011 is shared by two star sign records
  // and 10006 by CONSTELLATION_INFO and ZHOUGONGINFO. Code that picks a type by GetType has to
  // know more than the number.
  EXPECT_EQ(XingZuoYunShi2012().GetType(), 10011);
  EXPECT_EQ(XzCurMonthYunShi().GetType(), 10012);
  EXPECT_EQ(XINZUOINFO(Json::Value()).GetType(), 10005);
  EXPECT_EQ(CONSTELLATION_INFO().GetType(), 10006);
  EXPECT_EQ(ZHOUGONGINFO().GetType(), 10006);
  EXPECT_EQ(TelephoneJiXiong().GetType(), 10004);
  // An empty list is written as null, not as [], so a consumer of this text must accept null where
  // it expects an array.
  ExpectTexts({
      {"ShengXiaoParam", Text(ShengXiaoParam(Json::Value())), R"({"sShengXiaoName":""})"},
      {"ShengXiaoYunShi: the month list as null", Text(ShengXiaoYunShi()),
       R"({"sAssertion":"","sBornYear":"","sBornYearYunShi":"","sCareer":"","sChangeDestinyWay":"","sHealth":"",)"
       R"("sLove":"","sShengXiaoName":"","sSummary":"","sWealth":"","vecSxLiuNianYunShi":null})"},
      {"XingZuoParam", Text(XingZuoParam(Json::Value())), R"({"sXingZuoName":""})"},
      {"XingZuoYunShi", Text(XingZuoYunShi()),
       R"({"sCorrespondTime":"","sXingZuoName":"","sYunShiOne":"","sYunShiThree":"","sYunShiTwo":""})"},
      {"XingZuoYunShi2012: the value starts at 1", Text(XingZuoYunShi2012()),
       R"({"iYunShiValue":1,"sCareerExpA":"","sCareerExpB":"","sCareerExpC":"","sGongLiTime":"","sJianKang":"",)"
       R"("sLoveDouble":"","sLoveSingle":"","sRenJiGuanXi":"","sTouZiLiCai":"","sXingZuoHistory":"",)"
       R"("sXingZuoName":"","sXingZuoTeDian":"","sZongTiYunShi":""})"},
      {"XzCurMonthYunShi: four indexes at 1, twelve empty texts", Text(XzCurMonthYunShi()),
       R"({"iCareerIndex":1,"iInvestMoneyIndex":1,"iLoveIndex":1,"iZongYunIndex":1,"sDoubleLove":"",)"
       R"("sGuiRenFangWei":"","sInvestMoney":"","sKaiYunWuPin":"","sSingleLove":"","sStudentGroup":"",)"
       R"("sVantage":"","sWeak":"","sWorker":"","sXingZuoName":"","sXiuXianJieYa":"","sYunShi":""})"},
      {"XINZUOINFO", Text(XINZUOINFO(Json::Value())), R"({"strMenInfoA":"","strWomInfoB":""})"},
      {"CONSTELLATION_INFO: a defined level when no pair is found", Text(CONSTELLATION_INFO()),
       R"({"nLevel":0,"strA":"","strAttention":"","strB":"","strExplain":""})"},
      {"ZHOUGONGINFO", Text(ZHOUGONGINFO()), R"({"vecZhouGong":null})"},
      {"TelephoneJiXiong", Text(TelephoneJiXiong()), R"({"strPctemp":"","strTelResult":""})"},
  });
}

TEST(SignRecords, ExactTextOfFullRecords) {
  ZHOUGONGINFO dreams;
  ZHOUGONG a;
  a.sSort = "动物";
  a.sDream = "梦见龙";
  // In GBK the second byte of some characters equals the backslash. An escaper that went byte by
  // byte would double that byte and spoil the character, whereas only the real backslash and the
  // quote may be escaped.
  a.sResult = kAwkward;
  ZHOUGONG b;
  b.sSort = "";
  b.sDream = kAllDoubleByte;
  b.sResult = "吉";
  dreams.vecZhouGong = {a, b};
  ShengXiaoYunShi zodiac;
  zodiac.sShengXiaoName = "龙";
  // The run of spaces and the <br> have to come through unchanged, because the writer escapes for
  // JSON only.
  zodiac.vecSxLiuNianYunShi = {"农历正月   2月10日-3月10日<br>平", kAwkward};
  CONSTELLATION_INFO match;
  match.nLevel = 5;
  match.strExplain = "天作之合";
  // A real tab character goes in, and the expected raw string holds a backslash followed by a t.
  match.strAttention = "tab\t";
  match.strA = "白羊座";
  match.strB = "狮子座";
  TelephoneJiXiong phone;
  phone.strPctemp = "手机号参数错误";
  phone.strTelResult = "请输入11位数字作为手机号码";
  ExpectTexts({
      {"ZHOUGONGINFO: sDream, sResult, sSort in each element", Text(dreams),
       R"({"vecZhouGong":[{"sDream":"梦见龙","sResult":)" + kAwkwardQuoted + R"(,"sSort":"动物"},{"sDream":")" +
           kAllDoubleByte + R"(","sResult":"吉","sSort":""}]})"},
      {"ShengXiaoYunShi", Text(zodiac),
       R"({"sAssertion":"","sBornYear":"","sBornYearYunShi":"","sCareer":"","sChangeDestinyWay":"","sHealth":"",)"
       R"("sLove":"","sShengXiaoName":"龙","sSummary":"","sWealth":"","vecSxLiuNianYunShi":[)"
       R"("农历正月   2月10日-3月10日<br>平",)" + kAwkwardQuoted + "]}"},
      {"CONSTELLATION_INFO", Text(match),
       R"({"nLevel":5,"strA":"白羊座","strAttention":"tab\t","strB":"狮子座","strExplain":"天作之合"})"},
      {"TelephoneJiXiong", Text(phone), R"({"strPctemp":"手机号参数错误","strTelResult":"请输入11位数字作为手机号码"})"},
  });
}

TEST(SignRecords, ParametersReadTheirMembers) {
  // A member that is absent from the object reads as an empty text and is not an error.
  const XINZUOINFO onlyMan = Read<XINZUOINFO>(R"({"strMenInfoA":"白羊座"})");
  EXPECT_EQ(onlyMan.strMenInfoA, "白羊座");
  EXPECT_EQ(onlyMan.strWomInfoB, "");
  // The text after 癨 holds two backslashes, which stand for one. As that character itself ends in
  // 0x5C, a reader going byte by byte would see three backslashes and a quote, take the quote as
  // escaped and run past the end of the string.
  XINZUOINFO pair = Read<XINZUOINFO>(R"({"strMenInfoA":"淺","strWomInfoB":"癨\\"})");
  EXPECT_EQ(pair.strMenInfoA, "淺");
  EXPECT_EQ(pair.strWomInfoB, "癨\\");
  ExpectRoundTrip(pair);
  EXPECT_EQ(Read<ShengXiaoParam>(R"({"sShengXiaoName":"龙"})").sShengXiaoName, "龙");
  // A boolean is accepted and becomes its word, but this is no general conversion: the number 7
  // and a list are refused for the same kind of member below.
  EXPECT_EQ(Read<XingZuoParam>(R"({"sXingZuoName":false})").sXingZuoName, "false");
  ExpectRoundTrip(Read<XingZuoParam>(R"({"sXingZuoName":")" + kAllDoubleByte + R"("})"));
  ExpectFailures({
      {"sign as a number", ReadFailure<XingZuoParam>, R"({"sXingZuoName":7})", "Type is not convertible to string"},
      {"animal as a list", ReadFailure<ShengXiaoParam>, R"({"sShengXiaoName":["龙"]})",
       "Type is not convertible to string"},
      {"pair as a text", ReadFailure<XINZUOINFO>, R"("白羊座")", "Value is not an object"},
  });
}

}  // namespace
