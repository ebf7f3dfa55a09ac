// The reader of replies: each escape decoded once, GBK strings out, hostile texts refused.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/JsonReader.h"
#include "online/ReplyJson.h"
#include "platform/base/CodePage.h"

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

// The reply's conversion, a piece at a time, gives what converting it whole gives: pairs, bytes
// the code page leaves unassigned and lead bytes without a trail across the pieces' ends.
TEST(ReplyJson, APieceByPieceConversionGivesTheWholeConversion) {
  std::string text;
  std::mt19937 random(7);
  const std::string pieces[] = {"{\"a\":", "\xD5\xC5\xC8\xFD", "\x81", "\x81\x30", "\xFF\xFF", "\\u5f20", ",",
                                std::string(70000, 'x'), std::string(70000, '\xB1'), "\xB1\x5C\"", " "};
  while (text.size() < 600000) text += pieces[random() % std::size(pieces)];
  EXPECT_EQ(ReplyGbkToUtf8(text), platform::GbkToUtf8(text));
  EXPECT_EQ(ReplyGbkToUtf8(""), "");
  EXPECT_EQ(ReplyGbkToUtf8("\xB1"), platform::GbkToUtf8("\xB1"));
}

// What reading a list reply element by element must give: what the whole tree gives.
struct ListReading {
  bool ok = false;
  std::vector<Json::Value> elements;  // up to the first null one
};

ListReading ByTree(const std::string& utf8) {
  ListReading r;
  Json::Value tree;
  if (!ParseReplyJsonUtf8(utf8, tree) || !(tree.isArray() || tree.isNull())) return r;
  r.ok = true;
  for (const Json::Value& element : tree) {
    if (element.isNull()) break;
    r.elements.push_back(element);
  }
  return r;
}

ListReading ByElement(const std::string& utf8) {
  ListReading r;
  r.ok = ForEachReplyElement(utf8, [&r](const Json::Value& element) {
    if (element.isNull()) return ElementStep::kCheckRest;
    r.elements.push_back(element);
    return ElementStep::kNext;
  });
  if (!r.ok) r.elements.clear();
  return r;
}

TEST(ReplyJson, AListReadElementByElementGivesWhatItsWholeTreeGives) {
  const std::string texts[] = {
      "[]", " [ ] ", "null", "[1]", " [ 1 , {\"a\":\"]\"} ]\r\n", "[\"a\\\"],\"]", "[[1,2],[3,[4]]]",
      "[{\"a\":[1,{\"b\":\"}\"}]},2]", "[1,null,3]", "[null]", "[1,]", "[,1]", "[1 2]", "[1,,2]", "{}",
      "{\"a\":[1]}", "1", "\"[1]\"", "[1]x", "[1]]", "[[1]", "[{]}", "[\"unterminated]", "[", "", "  ",
      "[1,{\"a\":1,}]", "[\"\\ud800\"]", "[\"\\u5f20\"]", std::string(300, '[') + std::string(300, ']'),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 60));
    const ListReading tree = ByTree(text);
    const ListReading element = ByElement(text);
    EXPECT_EQ(element.ok, tree.ok);
    EXPECT_EQ(element.elements, tree.elements);
  }
  // A refusal ends the reading at once.
  int handed = 0;
  EXPECT_FALSE(ForEachReplyElement("[1,2,3]", [&handed](const Json::Value&) {
    return ++handed == 2 ? ElementStep::kRefuse : ElementStep::kNext;
  }));
  EXPECT_EQ(handed, 2);
  // Every text a few bytes away from a people list, too.
  const std::string sample =
      R"([{"dGuid":"0C5E","sPersonName":"\u5f20","iYear":1980,"a":[1,{"b":"]"}]},{"c":"x\"y"},null,{"d":2}])";
  const char alphabet[] = "[]{},:\"\\ 1anul";
  std::mt19937 random(48);
  for (int i = 0; i < 4000; ++i) {
    std::string text = sample;
    for (int edits = 1 + static_cast<int>(random() % 3); edits > 0; --edits) {
      const std::size_t at = random() % (text.size() + 1);
      const char c = alphabet[random() % (sizeof alphabet - 1)];
      switch (random() % 3) {
        case 0: text.insert(at, 1, c); break;
        case 1: if (at < text.size()) text.erase(at, 1); break;
        default: if (at < text.size()) text[at] = c; break;
      }
    }
    SCOPED_TRACE(text);
    const ListReading tree = ByTree(text);
    const ListReading element = ByElement(text);
    ASSERT_EQ(element.ok, tree.ok);
    ASSERT_EQ(element.elements, tree.elements);
  }
}

}  // namespace
