/*
 * Checks how the almanac day records turn into JSON text and back. Sample records are written with
 * Text and compared with exact strings, then read again with Read, including input whose members
 * are missing or of the wrong type. The sample builders and the text of an empty position are
 * shared by several tests, so changing one of them moves the expected strings too. The last test
 * leaves JSON aside and checks that a copied search outcome has days of its own.
 */
#include <gtest/gtest.h>

#include "core/commands/AlmanacDayRecords.h"
#include "core/commands/Dorrin_HDJR.h"
#include "tests/core/records/RecordJson.h"

using namespace record_test;

namespace {

const std::string kEmptyPosition = R"({"sCsFw":"","sFsFw":"","sNanGrFw":"","sNvGrFw":"","sXsFw":""})";

// The members get different values, so two members swapped in writing or reading would show up.
JiShenPosition PositionExample() {
  JiShenPosition p;
  p.sXsFw = "东北";
  p.sFsFw = "正南";
  p.sCsFw = kAwkward;
  p.sNanGrFw = "西南";
  p.sNvGrFw = kAllDoubleByte;
  return p;
}

// Each call builds a new record, so a test may change one and still compare with a fresh one. The
// trailing space in sAppropriate and the line break in sSrXzExp must survive.
CEvyDayAdviceInfo DayExample() {
  CEvyDayAdviceInfo d;
  d.sDateInfo = "公历2012年5月1日(农历2012年4月11日) 星期二";
  d.sScExp = "壬辰年、生肖属龙、乙巳月、丁丑日";
  d.sCrash = "冲羊(丑未相冲)";
  d.sJsYqExp = "天德 月德";
  d.sAppropriate = "嫁娶 出行 ";
  d.sXsYqExp = "月煞";
  d.sQuit = "诸事不宜";
  d.sTsFwExp = kAwkward;
  d.sPzBjExp = "丁不剃头 丑不冠带";
  d.sSrXzName = "心月狐宿星";
  d.sSrXzExp = "line\nbreak";
  d.solarDate = "二〇一二年四月十一";
  d.sNaYin = "涧下水";
  d.sSingle = kAllDoubleByte;
  d.sJianChu = "满";
  d.jsPosition = PositionExample();
  return d;
}

TEST(AlmanacDayRecords, KindsAndDefaultsAsWritten) {
  // The type number does not identify a record: four of the records here share 10001.
  EXPECT_EQ(CCYjInfo().GetType(), 10000);
  EXPECT_EQ(JiShenPosition().GetType(), 10001);
  EXPECT_EQ(CEvyDayAdviceInfo().GetType(), 10001);
  EXPECT_EQ(PepDayInfo(Json::Value()).GetType(), 10017);
  EXPECT_EQ(HdjrYjToShenSha().GetType(), 10001);
  EXPECT_EQ(HdjrShenShaToYj().GetType(), 10001);
  // Members are written in byte order of their names, whatever order they are assigned in.
  // Capitals sort before small letters, so solarDate comes after sXsYqExp.
  ExpectTexts({
      {"CCYjInfo", Text(CCYjInfo()), R"({"sAppropriate":"","sCrash":"","sQuit":""})"},
      {"JiShenPosition", Text(JiShenPosition()), kEmptyPosition},
      {"CEvyDayAdviceInfo: fifteen empty texts and the nested directions", Text(CEvyDayAdviceInfo()),
       R"({"jsPosition":)" + kEmptyPosition +
           R"(,"sAppropriate":"","sCrash":"","sDateInfo":"","sJianChu":"","sJsYqExp":"","sNaYin":"",)"
           R"("sPzBjExp":"","sQuit":"","sScExp":"","sSingle":"","sSrXzExp":"","sSrXzName":"","sTsFwExp":"",)"
           R"("sXsYqExp":"","solarDate":""})"},
      {"PepDayInfo read from null", Text(PepDayInfo(Json::Value())),
       R"({"datePep":{"day":0,"hour":0,"isRunYue":false,"minute":0,"month":0,"year":0},)"
       R"("dateQue":{"day":0,"hour":0,"isRunYue":false,"minute":0,"month":0,"year":0},"iSex":0})"},
      {"HdjrYjToShenSha", Text(HdjrYjToShenSha()),
       R"({"sJiContent":"","sXiongContent":"","sYiJiExplain":"","sYiJiNew":"","sYiJiOld":""})"},
      {"HdjrShenShaToYj: the verdict under sJx", Text(HdjrShenShaToYj()),
       R"({"sJiContent":"","sJx":"","sShenShaExplain":"","sShenShaName":"","sYiContent":""})"},
  });
}

TEST(AlmanacDayRecords, ExactTextOfFullRecords) {
  CCYjInfo yj;
  yj.sCrash = "冲鼠(子午相冲)";
  yj.sAppropriate = "余事勿取";
  yj.sQuit = kAwkward;
  HdjrShenShaToYj star;
  star.sShenShaName = "天德";
  star.sYiContent = "祭祀 ";
  star.sJiContent = "";
  star.sJx = "吉";
  star.sShenShaExplain = "\"quoted\"";
  // The raw strings with the delimiter j hold a closing bracket directly followed by a quote, as
  // after 子午相冲, which would end a plain raw string early. kAwkwardQuoted brings its own quotes,
  // while kAllDoubleByte is set between quotes unescaped.
  ExpectTexts({
      {"CCYjInfo", Text(yj), R"j({"sAppropriate":"余事勿取","sCrash":"冲鼠(子午相冲)","sQuit":)j" + kAwkwardQuoted + "}"},
      {"CEvyDayAdviceInfo", Text(DayExample()),
       R"({"jsPosition":{"sCsFw":)" + kAwkwardQuoted + R"(,"sFsFw":"正南","sNanGrFw":"西南","sNvGrFw":")" +
           kAllDoubleByte +
           R"j(","sXsFw":"东北"},"sAppropriate":"嫁娶 出行 ","sCrash":"冲羊(丑未相冲)",)j"
           R"j("sDateInfo":"公历2012年5月1日(农历2012年4月11日) 星期二","sJianChu":"满","sJsYqExp":"天德 月德",)j"
           R"("sNaYin":"涧下水","sPzBjExp":"丁不剃头 丑不冠带","sQuit":"诸事不宜",)"
           R"("sScExp":"壬辰年、生肖属龙、乙巳月、丁丑日","sSingle":")" +
           kAllDoubleByte + R"(","sSrXzExp":"line\nbreak","sSrXzName":"心月狐宿星","sTsFwExp":)" + kAwkwardQuoted +
           R"(,"sXsYqExp":"月煞","solarDate":"二〇一二年四月十一"})"},
      {"HdjrShenShaToYj", Text(star),
       R"({"sJiContent":"","sJx":"吉","sShenShaExplain":"\"quoted\"","sShenShaName":"天德","sYiContent":"祭祀 "})"},
  });
}

TEST(AlmanacDayRecords, ReadBackAsWritten) {
  CCYjInfo yj;
  yj.sCrash = kAwkward;
  yj.sAppropriate = kAllDoubleByte;
  yj.sQuit = "诸事不宜";
  ExpectRoundTrip(yj);
  ExpectRoundTrip(PositionExample());
  ExpectRoundTrip(DayExample());
  // Looks at the nested value itself, so that the escaping done in writing is seen to be undone in
  // reading.
  EXPECT_EQ(Read<CEvyDayAdviceInfo>(Text(DayExample())).jsPosition.sCsFw, kAwkward);
  // The members stand in another order than the written one, and the hour and minute are left out;
  // the dates still equal those built from year, month and day alone.
  const PepDayInfo pep =
      Read<PepDayInfo>(R"({"iSex":1,"datePep":{"year":1980,"month":2,"day":29},"dateQue":{"year":2012,"month":5,"day":1}})");
  EXPECT_EQ(pep.iSex, 1);
  EXPECT_EQ(pep.datePep, DateInfo(1980, 2, 29));
  EXPECT_EQ(pep.dateQue, DateInfo(2012, 5, 1));
  ExpectRoundTrip(pep);
}

TEST(AlmanacDayRecords, MissingMembersReadTheirDefaults) {
  const CEvyDayAdviceInfo noPosition = Read<CEvyDayAdviceInfo>(R"({"sCrash":"x"})");
  EXPECT_EQ(noPosition.sCrash, "x");
  EXPECT_EQ(Text(noPosition.jsPosition), kEmptyPosition);
  // Only sCsFw is missing, so a gap in the nested record must not cost the four directions that
  // are there.
  const CEvyDayAdviceInfo partPosition =
      Read<CEvyDayAdviceInfo>(R"({"jsPosition":{"sXsFw":"a","sFsFw":"b","sNanGrFw":"d","sNvGrFw":"e"}})");
  EXPECT_EQ(partPosition.jsPosition.sCsFw, "");
  EXPECT_EQ(partPosition.jsPosition.sXsFw, "a");
  EXPECT_EQ(partPosition.jsPosition.sFsFw, "b");
  EXPECT_EQ(partPosition.jsPosition.sNanGrFw, "d");
  EXPECT_EQ(partPosition.jsPosition.sNvGrFw, "e");
  EXPECT_EQ(Read<PepDayInfo>(R"({"iSex":"1"})").iSex, 1);
  // A text is accepted for this number: "1" gives 1, and one that is no number gives 0 instead of
  // a failure. An object in the same place is refused.
  EXPECT_EQ(Read<PepDayInfo>(R"({"iSex":"F"})").iSex, 0);
  EXPECT_EQ(Text(Read<CCYjInfo>("{}")), Text(CCYjInfo()));
}

TEST(AlmanacDayRecords, MistypedMembersRefuseTheRecord) {
  // One bad member refuses the whole record, even when it sits inside the nested position. Texts
  // are stricter than the number iSex: a 1 is not turned into a text.
  ExpectFailures({
      {"number as a text", ReadFailure<CCYjInfo>, R"({"sQuit":1})", "Type is not convertible to string"},
      {"nested record of the wrong shape", ReadFailure<CEvyDayAdviceInfo>, R"({"jsPosition":"东"})",
       "Value is not an object"},
      {"mistyped member of the nested record", ReadFailure<CEvyDayAdviceInfo>, R"({"jsPosition":{"sCsFw":[]}})",
       "Type is not convertible to string"},
      {"sex as an object", ReadFailure<PepDayInfo>, R"({"iSex":{}})", "Type is not convertible to int"},
      {"date as a list", ReadFailure<PepDayInfo>, R"({"dateQue":[2012,5,1]})", "Value is not an object"},
  });
}

TEST(AlmanacDayRecords, TermSearchOutcomeCopiesItsDays) {
  Dorrin_HDJR found;
  found.sTerm = "嫁娶";
  found.vecDays = {DayExample(), CEvyDayAdviceInfo()};
  const Dorrin_HDJR copy = found;
  // Changed only after the copy was made: if the two shared their days, the copy's first day would
  // lose its sCrash and differ from a fresh example.
  found.vecDays[0].sCrash.clear();
  ASSERT_EQ(copy.vecDays.size(), 2u);
  EXPECT_EQ(Text(copy.vecDays[0]), Text(DayExample()));
  EXPECT_EQ(copy.sTerm, "嫁娶");
}

}  // namespace
