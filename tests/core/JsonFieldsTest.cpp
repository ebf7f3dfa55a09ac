#include <gtest/gtest.h>

#include "core/commands/JsonFields.h"
#include "core/records/RecordJson.h"

namespace {

using record_test::ParseJson;

struct IntCase {
  const char* json;
  int expected;
  const char* error;  // null when the read succeeds
};

TEST(ReadJsonInt, ConversionRules) {
  const IntCase cases[] = {
      {"12", 12, nullptr},
      {"-7", -7, nullptr},
      {"\"12abc\"", 12, nullptr},
      {"\"  -34x\"", -34, nullptr},
      {"\"+5\"", 5, nullptr},
      {"\"abc\"", 0, nullptr},
      {"\"\"", 0, nullptr},
      {"\"99999999999\"", 2147483647, nullptr},
      {"12.9", 12, nullptr},
      {"-12.9", -12, nullptr},
      {"true", 1, nullptr},
      {"false", 0, nullptr},
      {"null", 0, nullptr},
      {"2147483647", 2147483647, nullptr},
      {"-2147483648", -2147483648, nullptr},
      {"2147483648", 0, "integer out of signed integer range"},
      {"-2147483649", 0, "integer out of signed integer range"},
      {"3e10", 0, "Real out of signed integer range"},
      {"[1]", 0, "Type is not convertible to int"},
      {"{}", 0, "Type is not convertible to int"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const Json::Value v = ParseJson(std::string("[") + c.json + "]");
    JsonReadError error;
    EXPECT_EQ(ReadJsonInt(v[0], &error), c.expected);
    EXPECT_EQ(error.failed, c.error != nullptr);
    if (c.error) {
      EXPECT_EQ(error.message, c.error);
    }
  }
}

TEST(ReadJsonBoolAndText, ConversionRules) {
  const Json::Value v = ParseJson(R"(["0", "", 2, 0, [], [1], {}, true, null, 0.5])");
  const bool expected[] = {true, false, true, false, false, true, false, true, false, true};
  for (Json::ArrayIndex i = 0; i < v.size(); ++i) EXPECT_EQ(ReadJsonBool(v[i], nullptr), expected[i]) << i;

  JsonReadError error;
  EXPECT_EQ(ReadJsonText(Json::Value(false), &error), "false");
  EXPECT_EQ(ReadJsonText(Json::Value(true), &error), "true");
  EXPECT_EQ(ReadJsonText(Json::Value(), &error), "");
  EXPECT_EQ(ReadJsonText(Json::Value("\xD6\xD0"), &error), "\xD6\xD0");
  EXPECT_FALSE(error.failed);
  EXPECT_EQ(ReadJsonText(Json::Value(5), &error), "");
  EXPECT_EQ(error.message, "Type is not convertible to string");
  // The first failure is the one reported.
  ReadJsonInt(Json::Value(Json::arrayValue), &error);
  EXPECT_EQ(error.message, "Type is not convertible to string");
}

TEST(JsonLists, StopAtTheFirstNullUnlessReadWhole) {
  const Json::Value v = ParseJson(R"({"l": ["a", null, "b"], "n": null, "s": "x", "i": [1, "2x", 3]})");
  JsonReadError error;
  EXPECT_EQ(ReadJsonTextList(JsonMember(v, "l", &error), &error), (std::vector<std::string>{"a"}));
  EXPECT_EQ(ReadJsonTextList(JsonMember(v, "l", &error), &error, true), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(ReadJsonTextList(JsonMember(v, "n", &error), &error).empty());
  EXPECT_TRUE(ReadJsonTextList(JsonMember(v, "absent", &error), &error).empty());
  EXPECT_EQ(ReadJsonIntList(JsonMember(v, "i", &error), &error), (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(error.failed);
  EXPECT_TRUE(ReadJsonTextList(JsonMember(v, "s", &error), &error).empty());
  EXPECT_EQ(error.message, "Value is not an array");
}

TEST(JsonLists, EmptyListWritesNull) {
  const std::vector<int> none;
  EXPECT_TRUE(WriteJsonList(none, [](int x) { return Json::Value(x); }).isNull());
  const Json::Value two = WriteJsonList(std::vector<int>{1, 2}, [](int x) { return Json::Value(x); });
  ASSERT_TRUE(two.isArray());
  EXPECT_EQ(two.size(), 2u);
}

TEST(JsonMember, RecordMustBeAnObjectOrNull) {
  JsonReadError error;
  EXPECT_TRUE(JsonMember(Json::Value(), "a", &error).isNull());
  EXPECT_FALSE(error.failed);
  EXPECT_TRUE(JsonMember(Json::Value(3), "a", &error).isNull());
  EXPECT_EQ(error.message, "Value is not an object");
}

}  // namespace
