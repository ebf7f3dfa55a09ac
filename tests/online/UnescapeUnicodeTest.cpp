#include <gtest/gtest.h>

#include <string>

#include "online/HttpText.h"
#include "online/UnescapeUnicode.h"

namespace {

TEST(UnescapeUnicode, TurnsEscapesIntoCharacters) {
  struct Case {
    std::wstring reply;
    std::wstring result;
  } cases[] = {
      {L"plain text", L"plain text"},
      {L"", L""},
      {L"\\u4e2d\\u6587", L"\u4E2D\u6587"},
      {L"\\u4E2D", L"\u4E2D"},
      {L"{\"k\":\"a\\\"b\"}", L"{\"k\":\"a\\\"b\"}"},  // a backslash before a quote stays
      {L"a\\/b", L"a/b"},
      {L"\\\\u0041", L"\\u0041"},  // an escaped backslash, then plain text
      {L"\\b\\f\\n\\r\\t\\v", L"\b\f\n\r\t\v"},
      {L"\\x41\\x7e", L"A~"},
      {L"\\ud83d\\ude00!", std::wstring(1, wchar_t(0x1F600)) + L"!"},  // a surrogate pair is one character
      {L"\\ud83dx", L"\uFFFDx"},                                        // lone surrogates are replaced
      {L"\\ude00", L"\uFFFD"},
      {L"\u4E2D\\u0031", L"\u4E2D1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.reply.size() << " units");
    EXPECT_EQ(UnescapeUnicode(c.reply), c.result);
  }
}

TEST(UnescapeUnicode, AMalformedEscapeGivesTheEmptyText) {
  // Rather than splicing a wrong character in or cutting the text at a zero.
  for (const wchar_t* reply : {L"ok \\q anywhere", L"\\u00zz rest", L"\\uGGGG", L"\\u0000 cut here", L"\\x00",
                               L"\\x4", L"end\\", L"end\\u12", L"\\u", L"\\xZ1"}) {
    SCOPED_TRACE(testing::Message() << std::wstring(reply).size() << " units");
    EXPECT_EQ(UnescapeUnicode(reply), L"");
  }
}

TEST(HexDigitValue, ReadsHexDigitsAndGivesZeroForOthers) {
  const std::wstring digits = L"0123456789abcdefABCDEF";
  const int values[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 10, 11, 12, 13, 14, 15};
  for (std::size_t i = 0; i < digits.size(); ++i) EXPECT_EQ(HexDigitValue(digits[i]), values[i]);
  for (wchar_t ch : {L'g', L'G', L'z', L' ', L'\0', L'\u4E2D'}) EXPECT_EQ(HexDigitValue(ch), 0);
}

TEST(ReplaceAllW, ReplacesEachOccurrenceOnce) {
  struct Case {
    const wchar_t* text;
    const wchar_t* needle;
    const wchar_t* replacement;
    const wchar_t* result;
  } cases[] = {
      {L"x/y", L"/", L"\\/", L"x\\/y"},
      {L"a\\/b", L"/", L"\\/", L"a\\\\/b"},  // an existing backslash gets a slash-escape of its own
      {L"//", L"/", L"\\/", L"\\/\\/"},
      {L"", L"/", L"\\/", L""},
      {L"abc", L"", L"x", L"abc"},
      {L"aaa", L"a", L"aa", L"aaaaaa"},
  };
  for (const auto& c : cases) {
    CStringW text(c.text);
    ReplaceAllW(text, c.needle, c.replacement);
    EXPECT_EQ(text.str(), c.result);
  }
}

TEST(HttpText, ConvertsBetweenTheThreeEncodings) {
  const char gbk[] = "\xD6\xD0\xCE\xC4";
  const char utf8[] = "\xE4\xB8\xAD\xE6\x96\x87";
  EXPECT_EQ(AcpToWide(gbk).str(), L"\u4E2D\u6587");
  EXPECT_EQ(WideToAcp(L"\u4E2D\u6587").str(), gbk);
  EXPECT_EQ(Utf8ToAcp(utf8).str(), gbk);
  EXPECT_EQ(HttpUtf8ToWide(utf8).str(), L"\u4E2D\u6587");
  EXPECT_EQ(HttpWideToUtf8(L"\u4E2D\u6587").str(), utf8);
  EXPECT_EQ(WideToAcp(L"\uAC00").str(), "?");
  EXPECT_EQ(AcpToWide(nullptr).str(), L"");
  CStringW wide;
  AcpToWide(gbk, wide);
  EXPECT_EQ(wide.str(), L"\u4E2D\u6587");
  CStringA narrow;
  WideToAcp(L"abc", narrow);
  EXPECT_EQ(narrow.str(), "abc");
  EXPECT_STREQ(WideToAcpAlloc(L"\u4E2D").get(), "\xD6\xD0");
}

}  // namespace
