// Text layout and drawing helpers: the line breakers with Chinese, Latin and mixed texts,
// multi-line drawing, painted and shadowed strings and the cut-corner window region.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/gdi/AfxDc.h"
#include "platform/gdi/GdiPlatform.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/win/CWnd.h"
#include "platform/win/WinUser.h"
#include "util/VqHelp.h"

// Readable failures: the text of a CStringW.
void PrintTo(const CStringW& s, std::ostream* os) { *os << '"' << platform::WideToUtf8(s.str()) << '"'; }

namespace {

// A memory DC with a white 200 x 100 bitmap and the 12-pixel Song face selected: half-width Latin
// characters measure 6 pixels, Chinese ones 12.
class TextDc : public ::testing::Test {
 protected:
  void SetUp() override {
    dc_.CreateCompatibleDC(nullptr);
    bitmap_.CreateBitmap(200, 100, 1, 32, nullptr);
    oldBitmap_ = dc_.SelectObject(&bitmap_);
    dc_.FillSolidRect(0, 0, 200, 100, RGB(255, 255, 255));
    font_.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, FF_SWISS, L"宋体");
    oldFont_ = dc_.SelectObject(&font_);
    dc_.SetBkMode(TRANSPARENT);
  }
  void TearDown() override {
    dc_.SelectObject(oldFont_);
    dc_.SelectObject(oldBitmap_);
  }
  void Snapshot(const std::string& name) {
    const auto dir = std::filesystem::path(ALMANAC_TEST_ARTIFACTS) / "util";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(platform::gdi::WriteDCToPng(dc_, dir / (name + ".png")));
  }
  int Inked(CRect area) {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) n += dc_.GetPixel(x, y) != RGB(255, 255, 255);
    return n;
  }
  CDC dc_;
  CBitmap bitmap_;
  CFont font_;
  CBitmap* oldBitmap_ = nullptr;
  CFont* oldFont_ = nullptr;
};

using Lines = std::vector<CStringW>;

Lines L(std::initializer_list<const wchar_t*> items) {
  Lines out;
  for (const wchar_t* s : items) out.emplace_back(s);
  return out;
}

TEST_F(TextDc, SegmentNormalStrBreaksBySummedCharacterWidths) {
  struct Case {
    const wchar_t* text;
    int width;
    bool ok;
    Lines want;
  } cases[] = {
      {L"今日宜忌", 60, true, L({L"今日宜忌"})},
      {L"今日宜忌嫁娶出行", 40, true, L({L"今日宜", L"忌嫁娶", L"出行"})},
      {L"2024年农历", 30, true, L({L"2024", L"年农", L"历"})},  // 6-pixel digits, 12-pixel characters
      {L"a\nb", 60, true, L({L"a\nb"})},                         // line feeds are not special here
      {L"", 60, true, L({})},
      {L"今日", 10, false, L({})},  // one character wider than the line
  };
  for (const Case& k : cases) {
    Lines lines = L({L"old"});
    EXPECT_EQ(VqHelp::SegmentNormalStr(CRect(0, 0, k.width, 20), k.text, lines, &dc_), k.ok) << k.width;
    EXPECT_EQ(lines, k.want) << k.width;
  }
  Lines lines;
  EXPECT_FALSE(VqHelp::SegmentNormalStr(CRect(0, 0, 60, 20), L"x", lines, nullptr));
}

TEST_F(TextDc, SegmentChnStrByFlagAppendsPiecesWithoutEmptyLines) {
  Lines lines = L({L"kept"});
  EXPECT_TRUE(VqHelp::SegmentChnStrByFlag(CRect(0, 0, 40, 20), L"\n宜嫁娶\n\n忌出行动土\n", lines, &dc_, L"\n"));
  EXPECT_EQ(lines, L({L"kept", L"宜嫁娶", L"忌出行", L"动土"}));
  // A set of delimiter characters, and a piece that cannot be broken adds nothing.
  Lines more;
  VqHelp::SegmentChnStrByFlag(CRect(0, 0, 10, 20), L"ab;今,cd", more, &dc_, L";,");
  EXPECT_EQ(more, L({L"a", L"b", L"c", L"d"}));
}

TEST_F(TextDc, SegmentEngStrHyphenatesInsideWordsButNotAfterSpaces) {
  struct Case {
    const wchar_t* text;
    Lines want;
  } cases[] = {
      {L"internationalization", L({L"internat-", L"ionaliza-", L"tion"})},
      {L"abcdefg hijklmnop", L({L"abcdefg ", L"hijklmno-", L"p"})},
      {L"short", L({L"short"})},
  };
  for (const Case& k : cases) {
    Lines lines;
    EXPECT_TRUE(VqHelp::SegmentEngStr(CRect(0, 0, 60, 20), k.text, lines, &dc_));
    EXPECT_EQ(lines, k.want) << CStringA(k.text).GetString();
  }
  // The capacity test: lines needed times the text height against the rectangle's width.
  Lines lines = L({L"x"});
  EXPECT_FALSE(VqHelp::SegmentEngStr(CRect(0, 0, 20, 20), L"abcdefghijklmnopqrstuvwxyz", lines, &dc_));
  EXPECT_TRUE(lines.empty());
}

TEST_F(TextDc, SegmentEngSentenceStrKeepsTheBreakingSpaceOnItsLine) {
  struct Case {
    const wchar_t* text;
    int width;
    Lines want;
  } cases[] = {
      {L"one two three four", 60, L({L"one two ", L"three four"})},
      {L"snake_case_names here", 60, L({L"snake_", L"case_", L"names here"})},
      {L"abcdefghijklmnop", 36, L({L"abcdef", L"ghijkl", L"mnop"})},  // no space: cut at the width
  };
  for (const Case& k : cases) {
    Lines lines;
    EXPECT_TRUE(VqHelp::SegmentEngSentenceStr(CRect(0, 0, k.width, 20), k.text, lines, &dc_));
    EXPECT_EQ(lines, k.want) << CStringA(k.text).GetString();
  }
}

TEST_F(TextDc, SegmentChnStrLaysOutTheFirstClauseUpToTheLimit) {
  const wchar_t* text = L"甲乙丙丁戊己，庚辛壬癸；子丑寅卯辰巳午未";
  struct Case {
    int limit;
    const wchar_t* clauseSep;
    const wchar_t* phraseSep;
    Lines want;
  } cases[] = {
      {2, L"", L"", L({L"甲乙丙丁", L"戊己"})},                         // cut before the last "，"
      {0, L"", L"", L({L"甲乙丙丁", L"戊己，庚", L"辛壬癸"})},           // no limit: the whole clause
      {1, L"", L"", L({L"甲乙丙丁"})},                                   // no "，" on the line: kept uncut
      {2, L"丙", L"", L({L"甲乙"})},                                     // clause before the given separator
  };
  for (const Case& k : cases) {
    Lines lines;
    EXPECT_TRUE(VqHelp::SegmentChnStr(CRect(0, 0, 60, 20), text, lines, &dc_, k.limit, k.clauseSep, k.phraseSep));
    EXPECT_EQ(lines, k.want) << k.limit;
  }
  // The ASCII ";" ends the clause when the text has no "；"; "," stands in for "，".
  Lines lines;
  VqHelp::SegmentChnStr(CRect(0, 0, 60, 20), L"甲乙,丙丁戊己庚;辛", lines, &dc_, 1, L"", L"");
  EXPECT_EQ(lines, L({L"甲乙"}));
  // A separator at the very start of the last line stores no line.
  lines.clear();
  VqHelp::SegmentChnStr(CRect(0, 0, 60, 20), L"甲乙丙丁，戊己庚辛壬", lines, &dc_, 2, L"", L"");
  EXPECT_EQ(lines, L({L"甲乙丙丁"}));
  // Characters the ANSI code page lacks are measured and stored as "?".
  lines.clear();
  VqHelp::SegmentChnStr(CRect(0, 0, 60, 20), L"한글한글한글한글한글한", lines, &dc_, 0, L"", L"");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], CStringW(L"?????????"));
}

// A character wider than the whole line never stops the breakers from ending.
TEST_F(TextDc, ACharacterWiderThanTheLineGetsALineOfItsOwn) {
  Lines lines;
  EXPECT_TRUE(VqHelp::SegmentEngStr(CRect(0, 0, 0, 200), L"abc", lines, &dc_));  // no width at all
  EXPECT_EQ(lines, L({L"a", L"b", L"c"}));
  EXPECT_TRUE(VqHelp::SegmentEngSentenceStr(CRect(0, 0, 5, 20), L"ab", lines, &dc_));
  EXPECT_EQ(lines, L({L"a", L"b"}));
  EXPECT_TRUE(VqHelp::SegmentChnStr(CRect(0, 0, 10, 20), L"甲乙丙", lines, &dc_, 0, L"", L""));
  EXPECT_EQ(lines, L({L"甲", L"乙", L"丙"}));
}

// Random texts in rectangles of every width, none and negative ones included: every breaker ends
// and keeps every character (SegmentChnStr aside, which lays out one clause).
TEST_F(TextDc, RandomTextsAlwaysBreak) {
  const wchar_t alphabet[] = L"宜忌冲煞ab c_-，；;";
  std::uint32_t seed = 777;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (int round = 0; round < 300; ++round) {
    CStringW text;
    const int length = static_cast<int>(next() % 30);
    for (int i = 0; i < length; ++i) text += alphabet[next() % (std::size(alphabet) - 1)];
    const CRect rect(0, 0, static_cast<int>(next() % 70) - 10, 20);
    Lines lines;
    auto joined = [&lines] {
      CStringW all;
      for (const CStringW& l : lines) all += l;
      return all;
    };
    if (VqHelp::SegmentNormalStr(rect, text, lines, &dc_)) {
      EXPECT_EQ(joined(), text) << round;
    }
    VqHelp::SegmentEngSentenceStr(rect, text, lines, &dc_);
    EXPECT_EQ(joined(), text) << round;
    VqHelp::SegmentEngStr(rect, text, lines, &dc_);
    VqHelp::SegmentChnStr(rect, text, lines, &dc_, static_cast<int>(next() % 4), L"", L"");
    VqHelp::SegmentChnStrByFlag(rect, text, lines, &dc_, L"；\n");
  }
}

TEST_F(TextDc, DrawMultiLineTextReturnsTheHeightsAndSpacings) {
  EXPECT_EQ(VqHelp::DrawMultiLineText(&dc_, CRect(10, 10, 190, 90), L"宜\n忌\n冲", 4, DT_LEFT, nullptr, 0), 44);
  EXPECT_EQ(VqHelp::DrawMultiLineText(nullptr, CRect(0, 0, 10, 10), L"宜", 4, 0, nullptr, 0), 0);
  EXPECT_EQ(VqHelp::DrawMultiLineText(&dc_, CRect(0, 0, 10, 10), L"", 4, 0, nullptr, 0), 0);
  Snapshot("multiline");
  // The three lines lie one text height plus the spacing apart.
  EXPECT_GT(Inked(CRect(10, 10, 30, 22)), 0);
  EXPECT_GT(Inked(CRect(10, 26, 30, 38)), 0);
  EXPECT_GT(Inked(CRect(10, 42, 30, 54)), 0);
  EXPECT_EQ(Inked(CRect(10, 54, 190, 90)), 0);
}

TEST_F(TextDc, DrawMultiLineTextPaintsASecondPassWithAGdiPlusFont) {
  Gdiplus::Font font(L"宋体", 12, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
  dc_.SetTextColor(RGB(255, 255, 255));  // the GDI pass leaves no mark
  const int h = VqHelp::DrawMultiLineText(&dc_, CRect(10, 10, 190, 90), L"宜嫁娶\n忌动土", 2, DT_LEFT, &font, 0xFFFF0000);
  EXPECT_EQ(h, 26);
  Snapshot("multiline-gdiplus");
  int red = 0;
  for (int y = 10; y < 40; ++y)
    for (int x = 10; x < 60; ++x) red += dc_.GetPixel(x, y) != RGB(255, 255, 255) && GetRValue(dc_.GetPixel(x, y)) > 200;
  EXPECT_GT(red, 20);
}

TEST_F(TextDc, PaintedAndShadowedStrings) {
  EXPECT_TRUE(VqHelp::DrawString(&dc_, L"吉", CRect(10, 10, 60, 60), 30, Gdiplus::Color(255, 200, 0, 0), L"黑体"));
  Gdiplus::Font font(L"宋体", 12, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
  EXPECT_TRUE(VqHelp::DrawString(&dc_, &font, CRect(100, 50, 180, 70), Gdiplus::Color(255, 0, 0, 200), L"晴转多云"));
  Snapshot("painted-shadowed");
  EXPECT_GT(Inked(CRect(10, 10, 60, 60)), 50);
  // The shadow lands around the text even though its rectangle is away from the origin.
  int shadow = 0;
  for (int y = 50; y < 70; ++y)
    for (int x = 99; x < 150; ++x) {
      const COLORREF p = dc_.GetPixel(x, y);
      shadow += p != RGB(255, 255, 255) && GetRValue(p) == GetBValue(p);
    }
  EXPECT_GT(shadow, 0);
  // A rectangle without area still gets its text, only without the shadow.
  dc_.FillSolidRect(0, 0, 200, 100, RGB(255, 255, 255));
  EXPECT_TRUE(VqHelp::DrawString(&dc_, &font, CRect(20, 20, 20, 20), Gdiplus::Color(255, 0, 0, 200), L"晴"));
  EXPECT_GT(Inked(CRect(20, 20, 32, 32)), 5);
  EXPECT_EQ(Inked(CRect(40, 0, 200, 100)), 0);
}

TEST(VqHelpRegion, GetPolygonRgnCutsTheFourCorners) {
  HWND wnd = CreateWindowExW(0, L"#32770", L"", WS_POPUP, 30, 40, 100, 50, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(wnd, nullptr);
  CWnd window;
  window.Attach(wnd);
  HRGN rgn = VqHelp::GetPolygonRGN(&window, 3, 3, 3, 3);
  window.Detach();
  const POINT octagon[8] = {{0, 3}, {3, 0}, {97, 0}, {100, 3}, {100, 47}, {97, 50}, {3, 50}, {0, 47}};
  HRGN expected = CreatePolygonRgn(octagon, 8, ALTERNATE);
  EXPECT_TRUE(EqualRgn(rgn, expected));
  HRGN plain = VqHelp::GetPolygonRGN(wnd, 0, 0, 0, 0);
  HRGN rect = CreateRectRgn(0, 0, 100, 50);
  EXPECT_TRUE(EqualRgn(plain, rect));
  for (HRGN r : {rgn, expected, plain, rect}) DeleteObject(r);
  DestroyWindow(wnd);
  EXPECT_EQ(VqHelp::GetPolygonRGN(static_cast<CWnd*>(nullptr), 1, 1, 2, 2), nullptr);
  EXPECT_EQ(VqHelp::GetPolygonRGN(static_cast<HWND>(nullptr), 1, 1, 2, 2), nullptr);
}

}  // namespace
