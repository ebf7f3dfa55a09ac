/*
 * Checks the JSON form of the romance result and of the match result, which holds one chart and a
 * list of further charts. Builders fill the records for the exact-text and round-trip tests, and
 * hand-written replies cover nulls and wrong types. The two results treat a null inside a list
 * differently, so the reading code of one can't simply be used for the other.
 */
#include <gtest/gtest.h>

#include "core/commands/LoveRecords.h"
#include "tests/core/records/RecordJson.h"

using namespace record_test;

namespace {

// The short texts "a" to "i" are all different, so each names the member it was put in, and two
// members swapped in writing would show in the expected text.
CLoveTaoHuaResult LoveExample() {
  CLoveTaoHuaResult r;
  r.lagResult = "结果";
  TaoHuaInfo star;
  star.sTaoHua = "咸池";
  star.iNum = 2;
  star.sMean = kAwkward;
  // The second star has only defaults, which shows that an empty element is written as an object
  // and not skipped.
  r.vecMingJuTaoHua = {star, TaoHuaInfo()};
  XingYunTaoHuaInfo years;
  years.veciYear = {2012, 2013};
  years.vecsTaoHua = {"红鸾", "天喜"};
  r.vecXingYunTaoHua = {years};
  r.sXiangPei = "a";
  r.sBuHe = "b";
  r.sPeiOuSrc = "c";
  r.sPeiOuPos = "d";
  r.sPeiOulooks = "e";
  r.sPeiOuRel = "f";
  r.sSynAna = kAllDoubleByte;
  r.sMarryTime = "g";
  r.veciMarryWang = {2014};
  r.veciMarryRuo = {2015, 2016};
  r.sMainStar = "h";
  r.sFuQiStar = "i";
  PillarInfo pillar;
  pillar.sGan = "甲";
  // The pillar has only its stem, so its own unset lists appear as null inside the outer list.
  r.vecZhu = {pillar};
  return r;
}

// Gives each list its own content, so entries that ended up under another key would be noticed.
// The second chart in vecHeHunInfo is empty and must stay in the list.
CDzHeHunResult MatchExample() {
  CDzHeHunResult r;
  r.mingZhuInfo.sName = kAwkward;
  r.mingZhuInfo.iBronYear = 1980;
  MingZhuInfo other;
  other.sName = "乙";
  other.vecsWwx = {"木"};
  r.vecHeHunInfo = {other, MingZhuInfo()};
  r.veciSxStar = {1, 2};
  r.vecsSxPy = {"a"};
  r.vecsYsDis = {"b"};
  r.vecsYsPy = {"c"};
  r.veciYsStar = {3};
  r.vecsAgeDis = {"d"};
  r.vecsAgePy = {"e"};
  r.veciAgeStar = {4};
  r.veciXgStar = {5};
  r.vecsXgPy = {kAllDoubleByte};
  r.veciSum = {6, 7};
  r.vecsSummarize = {"f"};
  return r;
}

TEST(LoveRecords, DefaultsAsWritten) {
  EXPECT_EQ(CLoveTaoHuaResult().GetType(), 11002);
  EXPECT_EQ(CDzHeHunResult().GetType(), 11003);
  // Text of a chart with nothing set. The match result writes its own chart out in full like this,
  // never as null, whereas its empty list of charts is null.
  const std::string emptyChart =
      R"({"iBronDay":0,"iBronHour":0,"iBronMonth":0,"iBronYear":0,"sCharA":"","sCharB":"","sName":"","sSex":"",)"
      R"("sShengXiao":"","vecZhu":null,"vecsQwx":null,"vecsSxXiangHe":null,"vecsSxXiangKe":null,"vecsWwx":null})";
  // The last row compares a record read from an empty object with one built in code. The two agree
  // because no member of this class defaults to anything but zero or empty.
  ExpectTexts({
      {"CLoveTaoHuaResult", Text(CLoveTaoHuaResult()),
       R"({"lagResult":"","sBuHe":"","sFuQiStar":"","sMainStar":"","sMarryTime":"","sPeiOuPos":"","sPeiOuRel":"",)"
       R"("sPeiOuSrc":"","sPeiOulooks":"","sSynAna":"","sXiangPei":"","vecMingJuTaoHua":null,)"
       R"("vecXingYunTaoHua":null,"vecZhu":null,"veciMarryRuo":null,"veciMarryWang":null})"},
      {"CDzHeHunResult", Text(CDzHeHunResult()),
       R"({"mingZhuInfo":)" + emptyChart +
           R"(,"vecHeHunInfo":null,"veciAgeStar":null,"veciSum":null,"veciSxStar":null,"veciXgStar":null,)"
           R"("veciYsStar":null,"vecsAgeDis":null,"vecsAgePy":null,"vecsSummarize":null,"vecsSxPy":null,)"
           R"("vecsXgPy":null,"vecsYsDis":null,"vecsYsPy":null})"},
      {"CDzHeHunResult without its chart", Text(Read<CDzHeHunResult>("{}")), Text(CDzHeHunResult())},
  });
}

TEST(LoveRecords, ExactTextOfAFullRecord) {
  // Keys are sorted by character code, where capitals come before small letters: sPeiOuSrc
  // therefore precedes sPeiOulooks, and the vec names precede the veci ones.
  ExpectTexts({
      {"CLoveTaoHuaResult", Text(LoveExample()),
       R"({"lagResult":"结果","sBuHe":"b","sFuQiStar":"i","sMainStar":"h","sMarryTime":"g","sPeiOuPos":"d",)"
       R"("sPeiOuRel":"f","sPeiOuSrc":"c","sPeiOulooks":"e","sSynAna":")" +
           kAllDoubleByte + R"(","sXiangPei":"a","vecMingJuTaoHua":[{"iNum":2,"sMean":)" + kAwkwardQuoted +
           R"(,"sTaoHua":"咸池"},{"iNum":0,"sMean":"","sTaoHua":""}],)"
           R"("vecXingYunTaoHua":[{"veciYear":[2012,2013],"vecsTaoHua":["红鸾","天喜"]}],)"
           R"("vecZhu":[{"sGan":"甲","sGanShishen":"","sNaYin":"","sWangShuai":"","sZhi":"","vecsCGShiShen":null,)"
           R"("vecsCangGan":null}],"veciMarryRuo":[2015,2016],"veciMarryWang":[2014]})"},
  });
}

TEST(LoveRecords, ReadBackAsWritten) {
  ExpectRoundTrip(LoveExample());
  ExpectRoundTrip(MatchExample());
  // Checks the two years by value, as a comparison of written texts alone would miss a list lost
  // in both directions.
  EXPECT_EQ(Read<CLoveTaoHuaResult>(R"({"veciMarryRuo":[2015,2016]})").veciMarryRuo, (std::vector<int>{2015, 2016}));
  // An integer list converts its elements one by one, so "2013" given as text becomes the number
  // 2013.
  const XingYunTaoHuaInfo years = Read<XingYunTaoHuaInfo>(R"({"veciYear":[2012,"2013"],"vecsTaoHua":["红鸾","天喜"]})");
  EXPECT_EQ(years.veciYear, (std::vector<int>{2012, 2013}));
  EXPECT_EQ(years.vecsTaoHua, (std::vector<std::string>{"红鸾", "天喜"}));
}

TEST(LoveRecords, EachListReadInItsOwnWay) {
  // The romance lists stop at their first null; the match lists keep every element.
  const CLoveTaoHuaResult love = Read<CLoveTaoHuaResult>(
      R"({"vecMingJuTaoHua":[{"sTaoHua":"a"},null,{"sTaoHua":"c"}],"veciMarryWang":[1,null,3],)"
      R"("vecZhu":[{},null,{}],"vecXingYunTaoHua":[{"veciYear":[1,null,2],"vecsTaoHua":[null]}]})");
  // The star "c" after the null is dropped, so only "a" is left.
  EXPECT_EQ(love.vecMingJuTaoHua.size(), 1u);
  EXPECT_EQ(love.veciMarryWang, (std::vector<int>{1}));
  // The same kind of pillar list keeps its nulls when it belongs to a MingZhuInfo; how it is read
  // depends on the record that owns it.
  EXPECT_EQ(love.vecZhu.size(), 1u);
  ASSERT_EQ(love.vecXingYunTaoHua.size(), 1u);
  // The rule holds one level down too: [1,null,2] ends after 1, and a list that begins with null
  // is empty.
  EXPECT_EQ(love.vecXingYunTaoHua[0].veciYear, (std::vector<int>{1}));
  EXPECT_TRUE(love.vecXingYunTaoHua[0].vecsTaoHua.empty());

  const CDzHeHunResult match =
      Read<CDzHeHunResult>(R"({"vecHeHunInfo":[{"sName":"a"},null,{"sName":"c"}],"veciSum":[1,null,3],)"
                           R"("vecsSummarize":["x",null]})");
  // The null chart stays as an empty one, so "c" keeps index 2.
  ASSERT_EQ(match.vecHeHunInfo.size(), 3u);
  EXPECT_EQ(Text(match.vecHeHunInfo[1]), Text(MingZhuInfo()));
  EXPECT_EQ(match.vecHeHunInfo[2].sName, "c");
  // In the match lists a null number becomes 0 and a null text becomes "". Positions are kept, so
  // entries of separate lists at the same index still line up with what was sent.
  EXPECT_EQ(match.veciSum, (std::vector<int>{1, 0, 3}));
  EXPECT_EQ(match.vecsSummarize, (std::vector<std::string>{"x", ""}));
}

TEST(LoveRecords, MistypedMembersRefuseTheRecord) {
  // A failure in a list element or a nested chart refuses the whole result. The value -3e12 is
  // parsed as a real number, so its range error begins with "Real" and not with "integer".
  ExpectFailures({
      {"star number as an object", ReadFailure<CLoveTaoHuaResult>, R"({"vecMingJuTaoHua":[{"iNum":{}}]})",
       "Type is not convertible to int"},
      {"year list as a number", ReadFailure<CLoveTaoHuaResult>, R"({"veciMarryWang":2014})", "Value is not an array"},
      {"summary element as a number", ReadFailure<CDzHeHunResult>, R"({"vecsSummarize":["a",1]})",
       "Type is not convertible to string"},
      {"chart as a list", ReadFailure<CDzHeHunResult>, R"({"mingZhuInfo":[]})", "Value is not an object"},
      {"star value beyond the integers", ReadFailure<CDzHeHunResult>, R"({"veciXgStar":[-3e12]})",
       "Real out of signed integer range"},
  });
}

}  // namespace
