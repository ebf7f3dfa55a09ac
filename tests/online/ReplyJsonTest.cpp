// The reader of replies: each escape decoded once, GBK strings out, hostile texts refused.
#include <gtest/gtest.h>

#include "core/JsonReader.h"
#include "online/ReplyJson.h"

namespace {

TEST(ReplyJson, StringsAreTheirJsonValuesInGbk) {
  struct Case {
    const char* name;
    std::string text;  // GBK
    std::string value;
  } cases[] = {
      {"escaped backslash", R"({"v":"a\\b"})", "a\\b"},
      {"escaped quote", R"({"v":"say \"hi\""})", "say \"hi\""},
      {"escaped slash and controls", R"({"v":"\/\t\n"})", "/\t\n"},
      {"unicode escape", R"({"v":"\u4e2d\u6587"})", "\xD6\xD0\xCE\xC4"},
      {"surrogate pair outside GBK", R"({"v":"\ud83d\ude00"})", "?"},
      {"GBK trail byte 0x5C", "{\"v\":\"\xB5\x5C\"}", "\xB5\x5C"},  // 礬: its trail byte is a backslash
      {"backslash before u kept", R"({"v":"\\u4e2d"})", "\\u4e2d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json::Value root;
    ASSERT_TRUE(ParseReplyJsonA(c.text, root));
    EXPECT_EQ(root["v"].asString(), c.value);
  }
  Json::Value wide;
  ASSERT_TRUE(ParseReplyJson(L"{\"名\":[\"值\"]}", wide));
  EXPECT_EQ(wide["\xC3\xFB"][0].asString(), "\xD6\xB5");
}

TEST(ReplyJson, TextsThatAreNotOneJsonValueAreRefused) {
  const std::string refused[] = {
      "",
      "   ",
      "{\"a\":1} {\"b\":2}",
      "{\"a\":1,}",
      "// comment\n{}",
      "{\"v\":\"\\ud800\"}",
      std::string(300, '['),
      "{\"v\":\"unterminated",
      "{\"v\":'single'}",
  };
  for (const std::string& text : refused) {
    SCOPED_TRACE(text.substr(0, 40));
    Json::Value root = "kept";
    EXPECT_FALSE(ParseReplyJsonA(text, root));
    EXPECT_EQ(root.asString(), "kept");
  }
  Json::Value root;
  EXPECT_TRUE(ParseReplyJsonA("[1, 2]\r\n", root));
}

TEST(ReplyJson, DeepNestingIsRefusedByBothReaders) {
  const std::string deep(5000, '[');
  Json::Value root;
  EXPECT_FALSE(ParseReplyJsonA(deep, root));
  EXPECT_FALSE(ParseJsonGbk(deep, root));  // the reader throws there; nothing may leave the call
}

}  // namespace
