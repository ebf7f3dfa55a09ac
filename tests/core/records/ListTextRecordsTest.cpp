/*
 * Checks the small records that carry a text, a title, a search request or a list, in their
 * written and read forms. The tests move from defaults through exact text and round trips to
 * incomplete and mistyped replies. Two rules matter most: a member absent from the reply reads as
 * zero even where the class has another default, and the lists read here end at their first null.
 * A failed read must leave the caller's record unchanged.
 */
#include <gtest/gtest.h>

#include "core/commands/ListTextRecords.h"
#include "tests/core/records/RecordJson.h"

using namespace record_test;

namespace {

// Text of a date with nothing set. It stands for both dates in the default search request.
const std::string kZeroDate = R"({"day":0,"hour":0,"isRunYue":false,"minute":0,"month":0,"year":0})";

// The date arguments run year, month, day, hour, minute and then isRunYue; the last may be left
// out and is false. bAppropriate is set against its default of true, so losing it in writing would
// be noticed.
CZxJrParam SearchExample() {
  CZxJrParam p;
  p.beginDate = DateInfo(2012, 5, 1, 9, 30);
  p.endDate = DateInfo(2012, 6, 30, 0, 0, true);
  p.bAppropriate = false;
  p.sContent = kAwkward;
  return p;
}

// The original and modern names differ in each entry, so exchanging the two members would change
// the text.
COMUSENAME TermsExample() {
  COMUSENAME terms;
  Dorrin_COMUSENAME a;
  a.sDetailOriginalName = "嫁娶";
  a.sDetailModernName = "结婚";
  Dorrin_COMUSENAME b;
  b.sDetailOriginalName = kAllDoubleByte;
  b.sDetailModernName = kAwkward;
  terms.vecComUseName = {a, b};
  return terms;
}

TEST(ListTextRecords, KindsAndDefaultsAsWritten) {
  EXPECT_EQ(STRINFO().GetType(), 10003);
  EXPECT_EQ(TITLE_EXP().GetType(), 4);
  EXPECT_EQ(CZxJrParam().GetType(), 10002);
  EXPECT_EQ(DateInfoList().GetType(), 5);
  EXPECT_EQ(CTdyGoodTime().GetType(), 10007);
  EXPECT_EQ(DETAILORGNAME().GetType(), 10013);
  EXPECT_EQ(COMUSENAME().GetType(), 10014);
  // Text members are written as "" and empty lists as null. bAppropriate is the one default here
  // that is neither zero nor empty.
  ExpectTexts({
      {"STRINFO: an empty text is an empty string, not null", Text(STRINFO()), R"({"strInfo":""})"},
      {"TITLE_EXP", Text(TITLE_EXP()), R"({"sExplain":"","sTitle":""})"},
      {"CZxJrParam", Text(CZxJrParam()),
       R"({"bAppropriate":true,"beginDate":)" + kZeroDate + R"(,"endDate":)" + kZeroDate + R"(,"sContent":""})"},
      {"DateInfoList", Text(DateInfoList()), R"({"vecDataInfoList":null})"},
      {"CTdyGoodTime", Text(CTdyGoodTime()), R"({"vec12JiXiong":null})"},
      {"DETAILORGNAME", Text(DETAILORGNAME()), R"({"vecDetailOrgName":null})"},
      {"COMUSENAME", Text(COMUSENAME()), R"({"vecComUseName":null})"},
      {"Dorrin_COMUSENAME", Text(Dorrin_COMUSENAME()), R"({"sDetailModernName":"","sDetailOriginalName":""})"},
  });
}

TEST(ListTextRecords, ExactTextOfFullRecords) {
  DateInfoList days;
  // Dates built from three arguments are still written with hour, minute and isRunYue, as zeros
  // and false.
  days.vecDataInfoList = {DateInfo(2012, 5, 1), DateInfo(2012, 5, 3)};
  CTdyGoodTime hours;
  hours.vec12JiXiong = {"天牢（凶）", "金匮（吉）"};
  DETAILORGNAME names;
  names.vecDetailOrgName = {kAwkward};
  TITLE_EXP title;
  title.sTitle = "今日运势";
  // This holds a real tab character. In the raw literal expected below, \t is a backslash and a
  // letter, which is how JSON escapes it.
  title.sExplain = "tab\there";
  // Members appear in sorted key order, so sDetailModernName comes before sDetailOriginalName
  // although the builder sets them the other way round.
  ExpectTexts({
      {"DateInfoList", Text(days),
       R"({"vecDataInfoList":[{"day":1,"hour":0,"isRunYue":false,"minute":0,"month":5,"year":2012},)"
       R"({"day":3,"hour":0,"isRunYue":false,"minute":0,"month":5,"year":2012}]})"},
      {"CZxJrParam", Text(SearchExample()),
       R"({"bAppropriate":false,"beginDate":{"day":1,"hour":9,"isRunYue":false,"minute":30,"month":5,"year":2012},)"
       R"("endDate":{"day":30,"hour":0,"isRunYue":true,"minute":0,"month":6,"year":2012},"sContent":)" +
           kAwkwardQuoted + "}"},
      {"CTdyGoodTime", Text(hours), R"({"vec12JiXiong":["天牢（凶）","金匮（吉）"]})"},
      {"DETAILORGNAME", Text(names), R"({"vecDetailOrgName":[)" + kAwkwardQuoted + "]}"},
      {"COMUSENAME", Text(TermsExample()),
       R"({"vecComUseName":[{"sDetailModernName":"结婚","sDetailOriginalName":"嫁娶"},{"sDetailModernName":)" +
           kAwkwardQuoted + R"(,"sDetailOriginalName":")" + kAllDoubleByte + R"("}]})"},
      {"TITLE_EXP", Text(title), R"({"sExplain":"tab\there","sTitle":"今日运势"})"},
  });
}

TEST(ListTextRecords, ReadBackAsWritten) {
  STRINFO text;
  text.strInfo = kAwkward;
  ExpectRoundTrip(text);
  // Looks at the text itself after reading, so an error that writing and reading both make in the
  // same way can't go unnoticed.
  EXPECT_EQ(Read<STRINFO>(Text(text)).strInfo, kAwkward);
  TITLE_EXP title;
  title.sTitle = kAllDoubleByte;
  title.sExplain = kAwkward;
  ExpectRoundTrip(title);
  ExpectRoundTrip(SearchExample());
  DateInfoList days;
  // The second date has a negative year and a set isRunYue, so both the sign and the flag must
  // survive.
  days.vecDataInfoList = {DateInfo(2012, 5, 1), DateInfo(-1, 12, 31, 23, 59, true)};
  ExpectRoundTrip(days);
  CTdyGoodTime hours;
  hours.vec12JiXiong = {"天牢（凶）", kAwkward};
  ExpectRoundTrip(hours);
  ExpectRoundTrip(TermsExample());
  // Empty lists come back empty from their null.
  EXPECT_TRUE(Read<DateInfoList>(Text(DateInfoList())).vecDataInfoList.empty());
  EXPECT_TRUE(Read<COMUSENAME>(Text(COMUSENAME())).vecComUseName.empty());
}

TEST(ListTextRecords, MissingMembersReadAsZero) {
  // Reading starts from zero, not from the defaults of a record built in code: without
  // "bAppropriate" the search is for the activities to avoid.
  EXPECT_TRUE(CZxJrParam().bAppropriate);
  // An empty object is a valid reply: the read succeeds and all the members take zero values.
  const CZxJrParam empty = Read<CZxJrParam>("{}");
  EXPECT_EQ(empty.beginDate, DateInfo());
  EXPECT_EQ(empty.endDate, DateInfo());
  EXPECT_FALSE(empty.bAppropriate);
  EXPECT_EQ(empty.sContent, "");
  EXPECT_FALSE(Read<CZxJrParam>(R"({"bAppropriate":null})").bAppropriate);
  // Numbers convert to a boolean: 0 reads as false and 1 as true.
  EXPECT_FALSE(Read<CZxJrParam>(R"({"bAppropriate":0})").bAppropriate);
  EXPECT_TRUE(Read<CZxJrParam>(R"({"bAppropriate":1})").bAppropriate);
  // A reply that is null as a whole reads like an empty object and is not an error.
  EXPECT_FALSE(Read<CZxJrParam>("null").bAppropriate);

  // A name missing from an element leaves only that text empty; the element itself stays in the
  // list.
  const COMUSENAME partial = Read<COMUSENAME>(
      R"({"vecComUseName":[{"sDetailOriginalName":"a","sDetailModernName":"b"},{"sDetailOriginalName":"c"}]})");
  ASSERT_EQ(partial.vecComUseName.size(), 2u);
  EXPECT_EQ(partial.vecComUseName[1].sDetailOriginalName, "c");
  EXPECT_EQ(partial.vecComUseName[1].sDetailModernName, "");

  // Lists stop at their first null element.
  EXPECT_EQ(Read<COMUSENAME>(R"({"vecComUseName":[{"sDetailOriginalName":"a"},null,{}]})").vecComUseName.size(), 1u);
  // The result is one entry, not three with an empty middle, so the "b" after the null is lost.
  EXPECT_EQ(Read<CTdyGoodTime>(R"({"vec12JiXiong":["a",null,"b"]})").vec12JiXiong,
            (std::vector<std::string>{"a"}));
  // Unknown members are ignored; a date given partly keeps zeros elsewhere.
  const CZxJrParam extra = Read<CZxJrParam>(R"({"other":[1],"beginDate":{"year":"2012y","month":5.9}})");
  // The text "2012y" gives 2012 from its leading digits, and 5.9 is cut to 5, not rounded to 6.
  // The day was not sent and stays 0.
  EXPECT_EQ(extra.beginDate, DateInfo(2012, 5, 0));
}

TEST(ListTextRecords, MistypedMembersRefuseTheRecord) {
  // An empty expected message means that the read succeeds, as for false given as a text. The year
  // 2147483648 is one more than the largest signed 32-bit integer and is refused.
  ExpectFailures({
      {"number in a text list", ReadFailure<CTdyGoodTime>, R"({"vec12JiXiong":["a",1]})",
       "Type is not convertible to string"},
      {"number as a text", ReadFailure<STRINFO>, R"({"strInfo":5})", "Type is not convertible to string"},
      {"boolean as a text reads", ReadFailure<STRINFO>, R"({"strInfo":false})", ""},
      {"text as a date", ReadFailure<CZxJrParam>, R"({"beginDate":"2012-05-01"})", "Value is not an object"},
      {"object as a list", ReadFailure<DateInfoList>, R"({"vecDataInfoList":{}})", "Value is not an array"},
      {"array as the record", ReadFailure<TITLE_EXP>, R"([1])", "Value is not an object"},
      {"object as a text", ReadFailure<TITLE_EXP>, R"({"sTitle":{}})", "Type is not convertible to string"},
      {"list element of the wrong shape", ReadFailure<COMUSENAME>, R"({"vecComUseName":[3]})",
       "Value is not an object"},
      {"date field out of range", ReadFailure<DateInfoList>, R"({"vecDataInfoList":[{"year":2147483648}]})",
       "integer out of signed integer range"},
  });
  // Outside JSON of the wrong shape leaves the caller's record as it was.
  STRINFO kept;
  // A value set beforehand makes the check meaningful: a read that cleared the record before
  // failing would leave "" here.
  kept.strInfo = "kept";
  std::string message;
  EXPECT_FALSE(ReadJsonRecord(ParseJson(R"({"strInfo":[1]})"), kept, &message));
  EXPECT_EQ(kept.strInfo, "kept");
  EXPECT_EQ(message, "Type is not convertible to string");
}

}  // namespace
