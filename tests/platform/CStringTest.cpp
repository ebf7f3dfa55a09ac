/*
 * Checks the wide CStringW and the narrow CStringA, whose texts convert into each other through
 * GBK. Formatting is compared with whole expected strings, where %s takes text of the class's own
 * width and %S text of the other. The other tests cover searching, editing, splitting into tokens
 * and writing straight into the buffer.
 */
#include <gtest/gtest.h>

#include "platform/base/CString.h"

namespace {

TEST(CString, WideFormatTakesWideStringsForPercentS) {
  CStringW s;
  s.Format(L"%s=%d;%S;%c", L"\u4E2D", 42, "ab", L'x');
  EXPECT_EQ(s.str(), L"\u4E2D=42;ab;x");
  // 2.25 is exact in binary, so the tie rounds to the even digit and gives 2.2.
  s.AppendFormat(L"[%5.1f|%I64d|%ls]", 2.25, static_cast<long long>(1) << 40, L"w");
  EXPECT_EQ(s.str(), L"\u4E2D=42;ab;x[  2.2|1099511627776|w]");
}

TEST(CString, NarrowFormatTakesWideStringsForCapitalS) {
  CStringA s;
  s.Format("%s-%S-%04d", "a", L"\u4E2D", 7);
  EXPECT_EQ(s.str(), "a-\xD6\xD0-0007");
  CStringA longText;
  longText.Format("%s", std::string(10000, 'x').c_str());
  EXPECT_EQ(longText.GetLength(), 10000);
}

TEST(CString, ConvertsBetweenWidthsThroughGbk) {
  CStringW wide("\xD6\xD0\xCE\xC4");
  EXPECT_EQ(wide.str(), L"\u4E2D\u6587");
  CStringA narrow(wide);
  EXPECT_EQ(narrow.str(), "\xD6\xD0\xCE\xC4");
}

TEST(CString, SearchAndEdit) {
  CStringW s(L"  a,b,,c  ");
  s.Trim();
  EXPECT_EQ(s.str(), L"a,b,,c");
  EXPECT_EQ(s.Find(L','), 1);
  EXPECT_EQ(s.Find(L",,"), 3);
  EXPECT_EQ(s.ReverseFind(L','), 4);
  EXPECT_EQ(s.Find(L'z'), -1);
  EXPECT_EQ(s.Left(3).str(), L"a,b");
  EXPECT_EQ(s.Right(2).str(), L",c");
  EXPECT_EQ(s.Mid(2, 1).str(), L"b");
  EXPECT_EQ(s.Mid(100).str(), L"");
  EXPECT_EQ(s.Left(-1).str(), L"");
  EXPECT_EQ(s.Replace(L",", L";;"), 3);
  EXPECT_EQ(s.str(), L"a;;b;;;;c");
  EXPECT_EQ(s.Replace(L"", L"x"), 0);

  CStringW t(L"a b  c");
  int pos = 0;
  std::vector<std::wstring> tokens;
  // Tokenize sets pos to -1 when no token is left, so the test follows each call. The double space
  // yields no empty token.
  for (CStringW tok = t.Tokenize(L" ", pos); pos != -1; tok = t.Tokenize(L" ", pos)) tokens.push_back(tok.str());
  EXPECT_EQ(tokens, (std::vector<std::wstring>{L"a", L"b", L"c"}));

  // The literal is split because a hex escape would otherwise take "a" and "b" as further digits.
  CStringA g("\xD6\xD0" "ab");
  g.MakeUpper();
  EXPECT_EQ(g.str(), "\xD6\xD0" "AB");
  EXPECT_EQ(g.CompareNoCase("\xD6\xD0" "aB"), 0);
}

TEST(CString, BufferAccess) {
  CStringW s;
  wchar_t* buffer = s.GetBuffer(10);
  wcscpy(buffer, L"abc");
  // Sets the length again from the terminator that wcscpy wrote.
  s.ReleaseBuffer();
  EXPECT_EQ(s.GetLength(), 3);
  EXPECT_EQ(s.str(), L"abc");
}

}  // namespace

namespace {

struct FormatCase {
  const wchar_t* expected;
  CStringW text;
};

// Width, precision and flags apply to converted strings as to numbers, in characters.
TEST(CString, FormatWidthPrecisionAndStars) {
  CStringW a, b, c, d, e;
  a.Format(L"[%5s|%-4s|%.1s]", L"\u4E2D", L"ab", L"xyz");
  // Each star takes its number from the argument before the value.
  b.Format(L"[%*d|%-*d|%.*f]", 4, 7, 3, 1, 2, 3.14159);
  c.Format(L"[%hs|%ws|%C]", "\xD6\xD0", L"w", 'n');
  d.Format(L"[%x|%X|%o|%u|%+d|%05.1f|%%]", 255u, 255u, 8u, 4000000000u, 5, 3.14159);
  // %hd keeps 16 bits: 70000 - 65536 = 4464.
  e.Format(L"[%hd|%lld|%zu]", 70000, -5LL, static_cast<size_t>(9));
  const FormatCase cases[] = {
      {L"[    \u4E2D|ab  |x]", a},
      {L"[   7|1  |3.14]", b},
      {L"[\u4E2D|w|n]", c},
      {L"[ff|FF|10|4000000000|+5|003.1|%]", d},
      {L"[4464|-5|9]", e},
  };
  for (const auto& f : cases) EXPECT_EQ(f.text.str(), f.expected);
}

}  // namespace
