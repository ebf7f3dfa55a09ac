/*
 * Fixes the JSON of the records that ask for a check over a range of dates and report, day by day,
 * whether the day passed and the reasons if not. Defaults and filled records are compared as whole
 * texts. The parameter record is also read back, with attention to which types convert to a
 * number.
 */
#include <gtest/gtest.h>

#include "core/commands/TabooCheckRecords.h"
#include "tests/core/records/RecordJson.h"

using namespace record_test;

namespace {

TEST(TabooCheckRecords, KindsAndDefaultsAsWritten) {
  EXPECT_EQ(TabooCheckParam(Json::Value()).GetType(), 10015);
  EXPECT_EQ(DayTabooCheckOpt().GetType(), 10001);
  // A single result and the list that holds such results report the same kind, 10016.
  EXPECT_EQ(OneTabooCheckRes().GetType(), 10016);
  EXPECT_EQ(TabooCheckResult().GetType(), 10016);
  // iCheckTypeId has two meanings under one name: a boolean in OneTabooCheckRes, true until a day
  // fails, and an integer in TabooCheckParam.
  ExpectTexts({
      {"OneTabooCheckRes: the day is not written", Text(OneTabooCheckRes()), R"({"iCheckTypeId":true,"vecReason":null})"},
      {"TabooCheckResult", Text(TabooCheckResult()), R"({"vecTabooCheckRes":null})"},
      {"TabooCheckParam read from null", Text(TabooCheckParam(Json::Value())),
       R"({"glDateBegin":{"day":0,"hour":0,"isRunYue":false,"minute":0,"month":0,"year":0},)"
       R"("glDateEnd":{"day":0,"hour":0,"isRunYue":false,"minute":0,"month":0,"year":0},"iCheckTypeId":0})"},
      {"DayTabooCheckOpt: thirty-four zero flags", Text(DayTabooCheckOpt()),
       R"({"iJc_bi":0,"iJc_cheng":0,"iJc_chu":0,"iJc_ding":0,"iJc_jian":0,"iJc_kai":0,"iJc_man":0,"iJc_ping":0,)"
       R"("iJc_po":0,"iJc_shou":0,"iJc_wei":0,"iJc_zhi":0,"iOther_jsqs":0,"iOther_seds":0,"iOther_sifei":0,)"
       R"("iOther_sijue":0,"iOther_sili":0,"iOther_ygjr":0,"iXph_sh":0,"iXph_sp":0,"iXph_sx":0,"iXph_yh":0,)"
       R"("iXph_yp":0,"iXph_yx":0,"iYxj_cfj":0,"iYxj_cs":0,"iYxj_dh":0,"iYxj_gjr":0,"iYxj_jxzr":0,"iYxj_pms":0,)"
       R"("iYxj_ssr":0,"iYxj_wwr":0,"iYxj_xhsr":0,"iYxj_zyxx":0})"},
  });
  EXPECT_EQ(DayTabooCheckOpt().ToJson().size(), 34u);
}

TEST(TabooCheckRecords, ExactTextOfFullRecords) {
  OneTabooCheckRes passed;
  // The day is set although it is never written: the expected text below holds the two outcomes in
  // list order with no trace of 1 or 2 May.
  passed.day = DateInfo(2012, 5, 1, 22);
  OneTabooCheckRes failed;
  failed.day = DateInfo(2012, 5, 2, 22);
  failed.iCheckTypeId = false;
  failed.vecReason = {"受死日", kAwkward};
  TabooCheckResult result;
  result.vecTabooCheckRes = {passed, failed};
  DayTabooCheckOpt opt;
  // One flag is raised in each of three name groups, and a flag left alone is checked as well, so
  // a value written under a neighbouring key would be noticed.
  opt.iYxj_xhsr = 1;
  opt.iXph_yp = 1;
  opt.iOther_seds = 1;
  ExpectTexts({
      {"TabooCheckResult", Text(result),
       R"({"vecTabooCheckRes":[{"iCheckTypeId":true,"vecReason":null},{"iCheckTypeId":false,"vecReason":["受死日",)" +
           kAwkwardQuoted + "]}]}"},
  });
  const Json::Value flags = opt.ToJson();
  EXPECT_EQ(flags["iYxj_xhsr"], 1);
  EXPECT_EQ(flags["iXph_yp"], 1);
  EXPECT_EQ(flags["iOther_seds"], 1);
  EXPECT_EQ(flags["iOther_jsqs"], 0);
}

TEST(TabooCheckRecords, ParameterReadsItsMembers) {
  // The check type arrives as the text "2" and is converted. The dates leave out hour, minute and
  // isRunYue, which then equal what DateInfo gives when built from year, month and day alone.
  const TabooCheckParam p = Read<TabooCheckParam>(
      R"({"glDateBegin":{"year":2012,"month":5,"day":1},"glDateEnd":{"year":2012,"month":5,"day":31},"iCheckTypeId":"2"})");
  EXPECT_EQ(p.glDateBegin, DateInfo(2012, 5, 1));
  EXPECT_EQ(p.glDateEnd, DateInfo(2012, 5, 31));
  EXPECT_EQ(p.iCheckTypeId, 2);
  ExpectRoundTrip(p);
  EXPECT_EQ(Read<TabooCheckParam>("{}").iCheckTypeId, 0);
  EXPECT_EQ(Read<TabooCheckParam>(R"({"iCheckTypeId":true})").iCheckTypeId, 1);
  // A list is not unwrapped even when it holds one number, and 1e10 is refused because it exceeds
  // 2147483647. The last case shows that a failure inside a nested date reaches the error of the
  // outer record.
  ExpectFailures({
      {"check type as a list", ReadFailure<TabooCheckParam>, R"({"iCheckTypeId":[2]})", "Type is not convertible to int"},
      {"check type beyond the integers", ReadFailure<TabooCheckParam>, R"({"iCheckTypeId":1e10})",
       "Real out of signed integer range"},
      {"date as a number", ReadFailure<TabooCheckParam>, R"({"glDateEnd":20120531})", "Value is not an object"},
  });
}

}  // namespace
