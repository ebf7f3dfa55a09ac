/*
 * Checks how the nature result, a pillar and a whole chart are written to JSON and read back.
 * Builder functions supply filled records, which the tests compare with exact text or send through
 * a round trip. Further tests read hand-written replies to fix what nulls inside lists become and
 * which message a mistyped member produces. The lists read here keep a null as an empty element
 * and so keep their length.
 */
#include <gtest/gtest.h>

#include "core/commands/ChartRecords.h"
#include "core/commands/NatureRecords.h"
#include "tests/core/records/RecordJson.h"

using namespace record_test;

namespace {

// Only the stem varies between calls, so two pillars in one chart can be told apart by sGan while
// the rest stays equal.
PillarInfo PillarExample(const char* gan) {
  PillarInfo p;
  p.sGan = gan;
  p.sZhi = "辰";
  p.vecsCangGan = {"戊", "乙", "癸"};
  p.sGanShishen = "正官";
  p.vecsCGShiShen = {kAwkward};
  p.sWangShuai = "冠带";
  p.sNaYin = "长流水";
  return p;
}

// Fills every written member of the chart with something other than its default, so a member lost
// on the way out or back would change the text.
MingZhuInfo ChartExample() {
  MingZhuInfo c;
  c.vecZhu = {PillarExample("壬"), PillarExample("乙")};
  c.sShengXiao = "龙";
  c.vecsSxXiangHe = {"鼠", "猴"};
  c.vecsSxXiangKe = {"狗"};
  c.vecsWwx = {"金", "木"};
  c.vecsQwx = {kAllDoubleByte};
  c.iBronYear = 1980;
  c.iBronMonth = 2;
  c.iBronDay = 29;
  c.iBronHour = 23;
  c.sSex = "男";
  c.sName = kAwkward;
  c.sCharA = "A";
  c.sCharB = "B";
  return c;
}

// The five scores all differ, so two swapped members would show in the exact text; -1 also covers
// a negative score.
CNatureResult NatureExample() {
  CNatureResult r;
  r.strMainResult.sMerit = "聪明";
  r.strMainResult.sWeak = kAwkward;
  r.strMainResult.sAdvice = "多休息";
  r.strNatureScore.iWitScore = 87;
  r.strNatureScore.iJustScore = -1;
  r.strNatureScore.iKindScore = 3;
  r.strNatureScore.iSteadyScore = 4;
  r.strNatureScore.iContactScore = 5;
  r.sZwFateInfo = "紫微";
  r.sBzFateInfo = kAllDoubleByte;
  return r;
}

TEST(ChartNatureRecords, DefaultsAsWritten) {
  EXPECT_EQ(CNatureResult().GetType(), 11001);
  // Texts default to "", numbers to 0 and lists to null, while the nested records are written out
  // as full objects even when nothing was set.
  ExpectTexts({
      {"CNatureResult", Text(CNatureResult()),
       R"({"sBzFateInfo":"","sZwFateInfo":"","strMainResult":{"sAdvice":"","sMerit":"","sWeak":""},)"
       R"("strNatureScore":{"iContactScore":0,"iJustScore":0,"iKindScore":0,"iSteadyScore":0,"iWitScore":0}})"},
      {"PillarInfo", Text(PillarInfo()),
       R"({"sGan":"","sGanShishen":"","sNaYin":"","sWangShuai":"","sZhi":"","vecsCGShiShen":null,"vecsCangGan":null})"},
      {"MingZhuInfo", Text(MingZhuInfo()),
       R"({"iBronDay":0,"iBronHour":0,"iBronMonth":0,"iBronYear":0,"sCharA":"","sCharB":"","sName":"","sSex":"",)"
       R"("sShengXiao":"","vecZhu":null,"vecsQwx":null,"vecsSxXiangHe":null,"vecsSxXiangKe":null,"vecsWwx":null})"},
  });
  // A reply of an empty object holds the same.
  EXPECT_EQ(Text(Read<CNatureResult>("{}")), Text(CNatureResult()));
  // A null nested record reads the same as an absent one: its members take their empty values and
  // the read does not fail.
  EXPECT_EQ(Text(Read<CNatureResult>(R"({"strMainResult":null,"strNatureScore":null})")), Text(CNatureResult()));
}

TEST(ChartNatureRecords, ExactTextOfFullRecords) {
  // kAwkwardQuoted already carries its surrounding quotes, so it is joined in bare. kAllDoubleByte
  // has none, and the literals around it must supply them.
  ExpectTexts({
      {"CNatureResult", Text(NatureExample()),
       R"({"sBzFateInfo":")" + kAllDoubleByte +
           R"(","sZwFateInfo":"紫微","strMainResult":{"sAdvice":"多休息","sMerit":"聪明","sWeak":)" + kAwkwardQuoted +
           R"(},"strNatureScore":{"iContactScore":5,"iJustScore":-1,"iKindScore":3,"iSteadyScore":4,"iWitScore":87}})"},
      {"PillarInfo", Text(PillarExample("壬")),
       R"({"sGan":"壬","sGanShishen":"正官","sNaYin":"长流水","sWangShuai":"冠带","sZhi":"辰","vecsCGShiShen":[)" +
           kAwkwardQuoted + R"(],"vecsCangGan":["戊","乙","癸"]})"},
  });
}

TEST(ChartNatureRecords, ReadBackAsWritten) {
  ExpectRoundTrip(NatureExample());
  ExpectRoundTrip(PillarExample("壬"));
  ExpectRoundTrip(ChartExample());
  // A number sent as text is converted: "87" is read as 87.
  EXPECT_EQ(Read<CNatureResult>(R"({"strNatureScore":{"iWitScore":"87"}})").strNatureScore.iWitScore, 87);
}

TEST(ChartNatureRecords, ChartListsAreReadWhole) {
  // The null sits between two filled elements, so dropping it would shift "丙" to index 1, and
  // stopping at it would leave one pillar.
  const MingZhuInfo chart = Read<MingZhuInfo>(R"({"vecZhu":[{"sGan":"甲"},null,{"sGan":"丙"}],"vecsWwx":["金",null,"水"]})");
  ASSERT_EQ(chart.vecZhu.size(), 3u);
  EXPECT_EQ(chart.vecZhu[0].sGan, "甲");
  EXPECT_EQ(Text(chart.vecZhu[1]), Text(PillarInfo()));
  EXPECT_EQ(chart.vecZhu[2].sGan, "丙");
  // In a list of texts the null becomes "", so the three entries keep their positions.
  EXPECT_EQ(chart.vecsWwx, (std::vector<std::string>{"金", "", "水"}));
  const PillarInfo pillar = Read<PillarInfo>(R"({"vecsCangGan":["戊",null,"癸"],"vecsCGShiShen":[null]})");
  EXPECT_EQ(pillar.vecsCangGan, (std::vector<std::string>{"戊", "", "癸"}));
  // A list holding nothing but null has one empty text and is not an empty list.
  EXPECT_EQ(pillar.vecsCGShiShen, (std::vector<std::string>{""}));
}

TEST(ChartNatureRecords, MistypedMembersRefuseTheRecord) {
  // A wrong element fails the whole record even after a good one, as with {} followed by "甲". The
  // birth year 4294967296 is 2 to the power 32, beyond a signed 32-bit integer, and is refused
  // rather than wrapped to 0.
  ExpectFailures({
      {"score as a list", ReadFailure<CNatureResult>, R"({"strNatureScore":{"iKindScore":[]}})",
       "Type is not convertible to int"},
      {"texts as a number", ReadFailure<CNatureResult>, R"({"strMainResult":3})", "Value is not an object"},
      {"fate as a number", ReadFailure<CNatureResult>, R"({"sZwFateInfo":3})", "Type is not convertible to string"},
      {"pillar element of the wrong shape", ReadFailure<MingZhuInfo>, R"({"vecZhu":[{},"甲"]})",
       "Value is not an object"},
      {"birth year too large", ReadFailure<MingZhuInfo>, R"({"iBronYear":4294967296})",
       "integer out of signed integer range"},
      {"hidden stems as a text", ReadFailure<PillarInfo>, R"({"vecsCangGan":"戊"})", "Value is not an array"},
  });
}

}  // namespace
