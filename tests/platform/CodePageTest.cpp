#include <gtest/gtest.h>

#include "platform/base/CodePage.h"

namespace {

struct RoundTrip {
  const wchar_t* wide;
  const char* utf8;
  const char* gbk;
};

TEST(CodePage, RoundTripsBetweenWideUtf8AndGbk) {
  const RoundTrip cases[] = {
      {L"", "", ""},
      {L"abc 123", "abc 123", "abc 123"},
      {L"\u4E2D\u6587", "\xE4\xB8\xAD\xE6\x96\x87", "\xD6\xD0\xCE\xC4"},
      {L"\u6DFA\u7668", "\xE6\xB7\xBA\xE7\x99\xA8", "\x9C\x5C\xB0\x5C"},
      {L"a\u4E2Db", "a\xE4\xB8\xAD" "b", "a\xD6\xD0" "b"},
      {L"\u20AC", "\xE2\x82\xAC", "\x80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(platform::WideToUtf8(c.wide), c.utf8);
    EXPECT_EQ(platform::Utf8ToWide(c.utf8), c.wide);
    EXPECT_EQ(platform::WideToGbk(c.wide), c.gbk);
    EXPECT_EQ(platform::GbkToWide(c.gbk), c.wide);
    EXPECT_EQ(platform::GbkToUtf8(c.gbk), c.utf8);
    EXPECT_EQ(platform::Utf8ToGbk(c.utf8), c.gbk);
  }
}

TEST(CodePage, CharactersGbkCannotHoldBecomeQuestionMarks) {
  // A Korean syllable, an emoji and a lone surrogate have no GBK form.
  EXPECT_EQ(platform::WideToGbk(L"a\uAC00b"), "a?b");
  EXPECT_EQ(platform::WideToGbk(std::wstring(L"x") + wchar_t(0x1F600) + L"y"), "x?y");
  EXPECT_EQ(platform::WideToGbk(std::wstring(1, wchar_t(0xD800))), "?");
}

TEST(CodePage, InvalidInputNeverAbortsAConversion) {
  const std::wstring bad = platform::Utf8ToWide("a\xFF" "b\xC3");
  EXPECT_EQ(bad, L"a\uFFFDb\uFFFD");
  EXPECT_EQ(platform::Utf8ToWide("\xC0\xAF"), L"\uFFFD\uFFFD");  // overlong slash
  EXPECT_EQ(platform::Utf8ToWide("\xED\xA0\x80"), L"\uFFFD\uFFFD\uFFFD");  // encoded surrogate
  // A GBK lead byte without a trail, inside and at the end of the text.
  EXPECT_EQ(platform::GbkToWide("\x81 a\xD6"), L"\uFFFD a\uFFFD");
  EXPECT_EQ(platform::GbkToUtf8("\xFF" "z"), "\xEF\xBF\xBDz");
  EXPECT_EQ(platform::WideToGbk(platform::GbkToWide("\xFF" "z")), "?z");
}

// A lead byte followed by a byte of the trail range is one character even where the code page
// assigns nothing to the pair (user-defined areas): its trail byte is never read on its own, so a
// trail 0x5C is not taken for a backslash.
TEST(CodePage, AnUnassignedDoubleBytePairIsOneCharacter) {
  const struct {
    const char* gbk;
    const wchar_t* wide;
  } cases[] = {
      {"\xA1\x5C\\\"", L"\uFFFD\\\""},  // A1 5C, then a backslash and a quote
      {"\xAF\xD6\n", L"\uFFFD\n"},
      {"\xA1\x40\xFE\xFE" "a", L"\uFFFD\uFFFD" L"a"},
      {"\x9C\x5C\xB0\x5C", L"淺癨"},           // assigned pairs with the trail 0x5C
      {"\xA1\x7F", L"\uFFFD\x7F"},              // 0x7F is no trail byte: the lead stands alone
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gbk);
    EXPECT_EQ(platform::GbkToWide(c.gbk), c.wide);
  }
}

TEST(CodePage, Win32CallingConvention) {
  const char* text = "\xD6\xD0\xCE\xC4";
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0), 3);  // terminator included
  wchar_t buffer[8] = {};
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, 4, buffer, 8), 2);
  EXPECT_EQ(std::wstring(buffer), L"\u4E2D\u6587");
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, 4, buffer, 1), 0);  // buffer too small
  char narrow[8] = {};
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"\u4E2D", -1, nullptr, 0, nullptr, nullptr), 4);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"\u4E2D", 1, narrow, 8, nullptr, nullptr), 3);
  EXPECT_EQ(std::string(narrow), "\xE4\xB8\xAD");
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, nullptr, -1, buffer, 8), 0);
}

}  // namespace
