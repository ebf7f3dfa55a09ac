#include <gtest/gtest.h>
#include <json/reader.h>

#include <memory>

#include "core/JsonReader.h"
#include "core/JsonWriter.h"
#include "core/StringHelpers.h"
#include "core/records/RecordJson.h"
#include "platform/base/CodePage.h"

namespace {

struct QuoteCase {
  const char* name;
  std::string text;
  std::string expected;
};

// GBK bytes of a few characters; 淺 and 癨 have the trail byte 0x5C.
const std::string kZhong = "\xD6\xD0";
const std::string kQian = "\x9C\x5C";
const std::string kHuo = "\xB0\x5C";

TEST(QuoteJsonString, Cases) {
  const QuoteCase cases[] = {
      {"plain ascii", "hello / world", "\"hello / world\""},
      {"all chinese", kZhong + kZhong, "\"" + kZhong + kZhong + "\""},
      {"mixed", "a" + kZhong + "1", "\"a" + kZhong + "1\""},
      {"seven escapes", "\"\\\b\f\n\r\t", "\"\\\"\\\\\\b\\f\\n\\r\\t\""},
      {"other controls unchanged", "\x01\n", "\"\x01\\n\""},
      {"pure gbk with 0x5c trails", kQian + kHuo, "\"" + kQian + kHuo + "\""},
      // A byte-by-byte rule would double the trail bytes here and split the characters.
      {"0x5c trails beside ascii", kQian + "a\\" + kHuo, "\"" + kQian + "a\\\\" + kHuo + "\""},
      // A quote after a lone lead byte is a quote of its own; left raw it would end the string.
      {"quote at an odd position", "\xD6\"", "\"?\\\"\""},
      {"lone lead byte at the end", "a\n\xD6", "\"a\\n\xD6\""},
      {"backslash at an odd position after ascii", "ab\\", "\"ab\\\\\""},
      {"empty", "", "\"\""},
      {"bytes 0x80 and 0xff", "\x80\xFF\n", "\"\x80\xFF\\n\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(QuoteJsonString(c.text.c_str()), c.expected);
  }
}

// What the program writes reads back as the same text by both roads it takes: read here from the
// GBK bytes (ParseJsonGbk), and read elsewhere after it left the machine as UTF-8.
TEST(QuoteJsonString, AlwaysReadsBackAsTheSameText) {
  const std::string texts[] = {
      kQian, kQian + kHuo, kQian + "\\", "x" + kQian + "\"" + kHuo, "\xD6\"", "\xD6\\",
      "tab\there", kZhong + "\n" + kZhong, "\"quoted\"", "C:\\dir\\" + kZhong, kQian + "a\\" + kHuo,
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    const std::string json = "[" + QuoteJsonString(text.c_str()) + "]";
    const std::string expected = platform::Utf8ToGbk(platform::GbkToUtf8(text));
    Json::Value read;
    ASSERT_TRUE(ParseJsonGbk(json, read));
    EXPECT_EQ(read[0].asString(), expected);

    const std::string utf8 = platform::GbkToUtf8(json);
    Json::Value sent;
    std::string errors;
    const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    ASSERT_TRUE(reader->parse(utf8.data(), utf8.data() + utf8.size(), &sent, &errors)) << errors;
    EXPECT_EQ(sent[0].asString(), platform::GbkToUtf8(expected));
  }
}

// A lead and trail byte pair that GBK leaves unassigned (A1 5C, AF D6) is copied whole and reads as
// one unknown character: the quote, backslash or newline after it keeps its escape.
TEST(QuoteJsonString, UnassignedPairsKeepTheEscapeAfterThem) {
  const struct {
    const char* name;
    std::string text;
    std::string expected;
  } cases[] = {
      {"A1 5C before a quote", "\xA1\x5C\"", "?\""},
      {"A1 5C before a backslash", "\xA1\x5C\\", "?\\"},
      {"A1 5C before a newline", "\xA1\x5C\n", "?\n"},
      {"AF D6 before a quote", "\xAF\xD6\"", "?\""},
      {"AF D6 before a backslash", "\xAF\xD6\\x", "?\\x"},
      {"AF D6 before a newline", "\xAF\xD6\n" + kQian, "?\n" + kQian},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string quoted = QuoteJsonString(c.text.c_str());
    Json::Value read;
    ASSERT_TRUE(ParseJsonGbk("{" + quoted + ":[" + quoted + "]}", read)) << quoted;
    ASSERT_TRUE(read.isMember(c.expected));
    EXPECT_EQ(read[c.expected][0].asString(), c.expected);
  }
}

TEST(ParseJsonGbk, KeysAndNestedStringsComeBackAsGbk) {
  Json::Value read;
  ASSERT_TRUE(ParseJsonGbk("{\"" + kZhong + "\":{\"a\":[\"" + kQian + "\",1,true,null]}}", read));
  EXPECT_EQ(read[kZhong]["a"][0].asString(), kQian);
  EXPECT_EQ(read[kZhong]["a"][1].asInt(), 1);
  EXPECT_TRUE(read[kZhong]["a"][3].isNull());
  std::string errors;
  read = "kept";
  EXPECT_FALSE(ParseJsonGbk("{\"a\":", read, &errors));
  EXPECT_TRUE(read.isNull());
  EXPECT_FALSE(errors.empty());
}

TEST(JsonFastWriter, SortedMembersNoSpacesAndNewline) {
  Json::Value v;
  v["b"] = 1;
  v["a"] = "x/y";
  v["B"] = true;
  v["\xD6\xD0"] = Json::Value();
  v["list"][0] = -5;
  v["list"][1] = 2.5;
  v["obj"] = Json::Value(Json::objectValue);
  v["arr"] = Json::Value(Json::arrayValue);
  v["u"] = Json::Value(Json::UInt64(4000000000u));
  EXPECT_EQ(WriteJson(v),
            "{\"B\":true,\"a\":\"x/y\",\"arr\":[],\"b\":1,\"list\":[-5,2.5],\"obj\":{},\"u\":4000000000,"
            "\"\xD6\xD0\":null}\n");
  EXPECT_EQ(WriteJson(Json::Value()), "null\n");
  EXPECT_EQ(JsonFastWriter().write(Json::Value("\n")), "\"\\n\"\n");
}

TEST(JsonFastWriter, KeysAreQuotedByTheSameRule) {
  Json::Value v;
  v[kQian] = kQian;
  v["k\"ey"] = 1;
  EXPECT_EQ(WriteJson(v), "{\"k\\\"ey\":1,\"" + kQian + "\":\"" + kQian + "\"}\n");
}

}  // namespace
