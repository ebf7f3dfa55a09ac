/*
 * Pins how DateInfo is written to JSON and read back. Dates go out through ToJson and WriteJson
 * and come in through ParseJson, then either the constructor or ReadJsonRecord, which reports
 * failure and a message.
 */
#include <gtest/gtest.h>

#include "calendar/DateInfo.h"
#include "core/JsonWriter.h"
#include "core/records/RecordJson.h"

namespace {

using record_test::ParseJson;

TEST(DateInfo, DefaultIsTheEmptyDate) {
  const DateInfo d;
  EXPECT_EQ(d.GetType(), 4);
  EXPECT_EQ(WriteJson(d.ToJson()), "{\"day\":0,\"hour\":0,\"isRunYue\":false,\"minute\":0,\"month\":0,\"year\":0}\n");
  EXPECT_EQ(DateInfo(ParseJson("{}")), d);
  EXPECT_EQ(DateInfo(Json::Value()), d);
}

TEST(DateInfo, RoundTripsThroughItsJsonText) {
  const DateInfo dates[] = {DateInfo(2020, 4, 8, 10, 30, true), DateInfo(1999, 12, 31, 23, 59), DateInfo(-849, 1, 1)};
  for (const DateInfo& d : dates) {
    DateInfo back;
    ASSERT_TRUE(ReadJsonRecord(ParseJson(WriteJson(d.ToJson())), back));
    EXPECT_EQ(back, d);
  }
  // The expected text fixes the member order too: alphabetical, not year first.
  EXPECT_EQ(WriteJson(dates[0].ToJson()),
            "{\"day\":8,\"hour\":10,\"isRunYue\":true,\"minute\":30,\"month\":4,\"year\":2020}\n");
}

TEST(DateInfo, ReadingRules) {
  EXPECT_TRUE(DateInfo(ParseJson(R"({"isRunYue": 1})")).isRunYue);
  EXPECT_FALSE(DateInfo(ParseJson(R"({"isRunYue": 0})")).isRunYue);
  // Text is read up to its first non-digit, 2.7 is cut to 2, and the absent day stays 0.
  EXPECT_EQ(DateInfo(ParseJson(R"({"year": "2024x", "month": 2.7})")), DateInfo(2024, 2, 0));
}

TEST(DateInfo, MistypedMembersAreRefusedWithoutTouchingTheTarget) {
  // 4294967296 is 2^32, too large for a 32-bit int; the last two texts are not objects at all.
  const char* bad[] = {R"({"year": [2020]})", R"({"month": {}})", R"({"day": 4294967296})", R"([1, 2])", "17"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    DateInfo kept(2000, 1, 1);
    std::string message;
    EXPECT_FALSE(ReadJsonRecord(ParseJson(text), kept, &message));
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(kept, DateInfo(2000, 1, 1));
  }
}

}  // namespace
