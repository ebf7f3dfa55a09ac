#include <gtest/gtest.h>

#include "core/StringHelpers.h"

namespace {

struct SplitCase {
  const char* text;
  const char* delimiters;
  bool skipEmpty;
  StringList expected;
};

TEST(SplitString, FieldsEmptyFieldsAndDelimiterSets) {
  const SplitCase cases[] = {
      {"a,,b", ",", false, {"a", "x", "b"}},
      {"a,,b", ",", true, {"a", "b"}},
      {"a;b,c", ";,", false, {"a", "b", "c"}},
      {"a,b,", ",", false, {"a", "b", "x"}},
      {"a,b,", ",", true, {"a", "b"}},
      {",a", ",", false, {"x", "a"}},
      {"abc", ",", false, {"abc"}},
      {"", ",", false, {}},
      {"abc", "", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    StringList out;
    SplitString(out, c.text, c.delimiters, c.skipEmpty, "x");
    EXPECT_EQ(out, c.expected);
  }
}

TEST(SplitString, AppendsToWhatTheListHolds) {
  StringList out{"keep"};
  SplitString(out, "a", ",", false, "");
  EXPECT_EQ(out, (StringList{"keep", "a"}));
}

TEST(StringHelpers, ReplaceJoinAndRemoveDuplicates) {
  std::string text = "aaa";
  ReplaceAll(text, "a", "aa");
  EXPECT_EQ(text, "aaaaaa");
  ReplaceAll(text, "", "b");
  EXPECT_EQ(text, "aaaaaa");
  std::string c = "x-y-z";
  ReplaceAllC(c, "-", "");
  EXPECT_EQ(c, "xyz");

  EXPECT_EQ(JoinStrings({}, ","), "");
  EXPECT_EQ(JoinStrings({"a"}, ", "), "a");
  EXPECT_EQ(JoinStrings({"a", "b", ""}, ", "), "a, b, ");

  std::string fields = "a,b,a,,b";
  RemoveDuplicateFields(fields, ",");
  EXPECT_EQ(fields, "a,b,");
}

TEST(StringHelpers, FormatStringHasNoLengthLimit) {
  const std::string big(10000, 's');
  EXPECT_EQ(FormatString("select '%s';", big.c_str()).size(), 10000u + 10u);
  std::string out = "old";
  FormatStringTo(out, "%d-%s", 7, "x");
  EXPECT_EQ(out, "7-x");
}

TEST(StringHelpers, ConversionsMatchTheCodePages) {
  std::wstring wide;
  AnsiToWide("\xD6\xD0", wide);
  EXPECT_EQ(wide, L"\u4E2D");
  std::string utf8;
  AnsiToUtf8("\xD6\xD0" "a", utf8);
  EXPECT_EQ(utf8, "\xE4\xB8\xAD" "a");
  std::string gbk;
  Utf8ToAnsi(utf8, gbk);
  EXPECT_EQ(gbk, "\xD6\xD0" "a");
  EXPECT_EQ(WideToAnsiStr(L"\uAC00"), "?");
  EXPECT_EQ(AnsiToWideStr(""), L"");
  AnsiToWide(std::string("a\0b", 3), wide);
  EXPECT_EQ(wide, L"a");
  // Wide texts end at their first zero unit.
  WideToUtf8(std::wstring(L"ab\0cd", 5), utf8);
  EXPECT_EQ(utf8, "ab");
}

TEST(IsAllDoubleByte, LooksAtEvenPositionsOnly) {
  EXPECT_TRUE(IsAllDoubleByte(""));
  EXPECT_FALSE(IsAllDoubleByte("a\xD6\xD0"));
  EXPECT_TRUE(IsAllDoubleByte("\xD6\x22\x81\x5C"));
  EXPECT_TRUE(IsAllDoubleByte("\xD6\xD0\xCE"));
  EXPECT_FALSE(IsAllDoubleByte("\x80\x40"));
  EXPECT_FALSE(IsAllDoubleByte("\xFF\x40"));
}

TEST(LeadingInt, ReadsTheNumberAtTheStartOfAText) {
  struct Case {
    const char* text;
    int value;
  };
  const Case cases[] = {
      {"120", 120},        {" \t-12x", -12},   {"+7", 7},           {"abc", 0},
      {"", 0},             {"-", 0},            {"- 5", 0},          {"007", 7},
      {"3.9", 3},          {"2147483647", 2147483647},               {"2147483648", 2147483647},
      {"-2147483648", -2147483647 - 1},         {"-99999999999999999999", -2147483647 - 1},
      {"99999999999999999999", 2147483647},     {"\xD6\xD0" "12", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LeadingInt(c.text), c.value);
  }
}

}  // namespace
