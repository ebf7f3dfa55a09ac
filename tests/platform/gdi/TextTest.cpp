// Fonts and GDI text: metrics of the named faces, measuring, placement of TextOut and DrawText
// inside their rectangles, word breaks, ellipses and DT_CALCRECT, and the faces' widths whatever the
// program folder and the fonts made before.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "GdiTestSupport.h"
#include "platform/base/ProgramFolder.h"

using namespace gditest;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

HFONT MakeFont(const wchar_t* face, int height, int weight = FW_NORMAL, bool underline = false) {
  return CreateFontW(height, 0, 0, 0, weight, 0, underline, 0, GB2312_CHARSET, 0, 0, 0, FF_SWISS, face);
}

// The bounding box of pixels that are not white.
RECT InkBox(const MemoryCanvas& c, int width, int height) {
  RECT box{width, height, -1, -1};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (c.At(x, y) != kWhite) {
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
  return box;
}

class Text : public NoLeakTest {};

TEST_F(Text, NamedFacesKeepTheLineHeightsTheyWereDesignedFor) {
  struct Case {
    const wchar_t* face;
    int height;
    int wantHeight;
    int wantAscent;
  } cases[] = {
      {L"宋体", -12, 12, 10}, {L"宋体", -13, 13, 11}, {L"宋体", 16, 16, 14}, {L"黑体", -14, 14, 12},
      {L"MS Shell Dlg", -11, 11, 9}, {L"Arial", -20, 22, 18},
      {L"No Such Face 7", -12, 12, 10},  // a face that is not installed takes the default face's metrics
  };
  for (const Case& k : cases) {
    MemoryCanvas c(10, 10);
    Owned<HFONT> f(MakeFont(k.face, k.height));
    HGDIOBJ old = SelectObject(c.dc(), f);
    TEXTMETRICW tm{};
    ASSERT_TRUE(GetTextMetricsW(c.dc(), &tm));
    EXPECT_EQ(tm.tmHeight, k.wantHeight) << k.height;
    EXPECT_EQ(tm.tmAscent, k.wantAscent) << k.height;
    SelectObject(c.dc(), old);
  }
}

TEST_F(Text, SongFaceMeasuresHalfWidthLatinAndFullWidthChinese) {
  MemoryCanvas c(10, 10);
  Owned<HFONT> f(MakeFont(L"宋体", -12));
  HGDIOBJ old = SelectObject(c.dc(), f);
  SIZE latin{}, chinese{}, mixed{};
  GetTextExtentPoint32W(c.dc(), L"abcd", 4, &latin);
  GetTextExtentPoint32W(c.dc(), L"农历", 2, &chinese);
  GetTextExtentPoint32W(c.dc(), L"2024年", 5, &mixed);
  EXPECT_EQ(latin.cx, 24);
  EXPECT_EQ(chinese.cx, 24);
  EXPECT_EQ(mixed.cx, 36);
  EXPECT_EQ(latin.cy, 12);
  int fit = 0;
  int dx[5] = {};
  SIZE all{};
  ASSERT_TRUE(GetTextExtentExPointW(c.dc(), L"2024年", 5, 30, &fit, dx, &all));
  EXPECT_EQ(fit, 4);
  EXPECT_EQ(dx[0], 6);
  EXPECT_EQ(dx[4], 36);
  SelectObject(c.dc(), old);
}

// Run as the first drawing of a process: the program folder is an empty one, and the bold and
// underlined 宋体 faces of a dialog are made before a medium 宋体 line is measured and drawn. Ends
// the process with 0 when the line measures half-width Latin and full-width Chinese and its ink
// ends within that width, else with 1, telling the widths.
[[noreturn]] void MeasureSongAsTheFirstFontsIn(const std::filesystem::path& programFolder) {
  platform::SetProgramFolderForTesting(programFolder);
  MemoryCanvas c(120, 20);
  for (auto [weight, underline] : {std::pair{900, false}, std::pair{FW_NORMAL, true}}) {
    Owned<HFONT> other(MakeFont(L"宋体", -12, weight, underline));
    HGDIOBJ old = SelectObject(c.dc(), other);
    SIZE ignored{};
    GetTextExtentPoint32W(c.dc(), L"关于 (a)", 6, &ignored);
    SelectObject(c.dc(), old);
  }
  Owned<HFONT> f(MakeFont(L"宋体", -12, FW_MEDIUM));
  HGDIOBJ old = SelectObject(c.dc(), f);
  const std::wstring row = L"嫁娶 纳采", term = L"冲虎(寅申相冲)";
  SIZE rowSize{}, termSize{};
  GetTextExtentPoint32W(c.dc(), row.c_str(), static_cast<int>(row.size()), &rowSize);
  GetTextExtentPoint32W(c.dc(), term.c_str(), static_cast<int>(term.size()), &termSize);
  SetBkMode(c.dc(), TRANSPARENT);
  TextOutW(c.dc(), 0, 0, term.c_str(), static_cast<int>(term.size()));
  SelectObject(c.dc(), old);
  const RECT ink = InkBox(c, 120, 20);
  std::fprintf(stderr, "row %ld, term %ld, term ink right %ld\n", static_cast<long>(rowSize.cx),
               static_cast<long>(termSize.cx), static_cast<long>(ink.right));
  std::fflush(stderr);
  const bool ok = rowSize.cx == 4 * 12 + 6 && termSize.cx == 6 * 12 + 2 * 6 && ink.right <= termSize.cx &&
                  ink.right > termSize.cx - 6;
  std::_Exit(ok ? 0 : 1);
}

// The faces texts are measured and drawn with hang neither on the folder the program runs from nor
// on the fonts made before. The exit test runs the test program again, so the fonts are the first
// of a fresh process.
TEST(TextFirstFont, SongWidthsHoldInAnyProgramFolderAndAfterOtherWeights) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::filesystem::path empty =
      std::filesystem::temp_directory_path() / ("almanac-gdi-empty-" + std::to_string(::getpid()));
  std::filesystem::create_directories(empty);
  EXPECT_EXIT(MeasureSongAsTheFirstFontsIn(empty), ::testing::ExitedWithCode(0), "");
  std::filesystem::remove_all(empty);
}

TEST_F(Text, DrawTextPlacesSingleLinesByAlignment) {
  struct Case {
    UINT format;
    const char* name;
  } cases[] = {
      {DT_SINGLELINE | DT_LEFT | DT_TOP, "left-top"},
      {DT_SINGLELINE | DT_CENTER | DT_VCENTER, "center"},
      {DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, "right-bottom"},
  };
  for (const Case& k : cases) {
    MemoryCanvas c(120, 40);
    Owned<HFONT> f(MakeFont(L"宋体", -12));
    HGDIOBJ old = SelectObject(c.dc(), f);
    SetBkMode(c.dc(), TRANSPARENT);
    RECT r{10, 5, 110, 35};
    const int h = DrawTextW(c.dc(), L"今日宜忌", -1, &r, k.format);
    c.Snapshot(std::string("drawtext-") + k.name);
    const RECT ink = InkBox(c, 120, 40);
    ASSERT_LT(ink.left, ink.right) << k.name;
    EXPECT_GE(ink.left, r.left) << k.name;
    EXPECT_LE(ink.right, r.right) << k.name;
    EXPECT_GE(ink.top, r.top) << k.name;
    EXPECT_LE(ink.bottom, r.bottom) << k.name;
    if (k.format & DT_CENTER) {
      EXPECT_NEAR((ink.left + ink.right) / 2.0, 60, 2) << k.name;
      EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 20, 2) << k.name;
      EXPECT_EQ(h, (30 - 12) / 2 + 12);  // the offset from the top to the text's bottom
    } else if (k.format & DT_RIGHT) {
      EXPECT_GE(ink.right, 108) << k.name;
      EXPECT_GE(ink.bottom, 32) << k.name;
    } else {
      EXPECT_LE(ink.left, 11) << k.name;
      EXPECT_LE(ink.top, 7) << k.name;
      EXPECT_EQ(h, 12);
    }
    SelectObject(c.dc(), old);
  }
}

TEST_F(Text, DrawTextClipsToItsRectangleUnlessTold) {
  MemoryCanvas c(100, 20);
  Owned<HFONT> f(MakeFont(L"宋体", -12));
  HGDIOBJ old = SelectObject(c.dc(), f);
  RECT r{0, 0, 30, 20};
  DrawTextW(c.dc(), L"一二三四五六", -1, &r, DT_SINGLELINE);
  EXPECT_LE(InkBox(c, 100, 20).right, 30);
  RECT r2{0, 0, 30, 20};
  DrawTextW(c.dc(), L"一二三四五六", -1, &r2, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_GT(InkBox(c, 100, 20).right, 60);
  SelectObject(c.dc(), old);
}

TEST_F(Text, CalcRectMeasuresWithoutDrawing) {
  MemoryCanvas c(100, 100);
  Owned<HFONT> f(MakeFont(L"宋体", -12));
  HGDIOBJ old = SelectObject(c.dc(), f);
  struct Case {
    const wchar_t* text;
    UINT format;
    int width;
    int wantWidth, wantHeight;
  } cases[] = {
      {L"abc", DT_SINGLELINE, 100, 18, 12},
      {L"ab\ncdef", 0, 100, 24, 24},
      {L"一二三四五六七八", DT_WORDBREAK, 50, 48, 24},
      {L"one two three", DT_WORDBREAK, 50, 42, 24},
      {L"one two three", DT_WORDBREAK, 40, 30, 36},
      {L"", DT_SINGLELINE, 100, 0, 0},
  };
  for (const auto& k : cases) {
    RECT r{5, 5, 5 + k.width, 5};
    const int h = DrawTextW(c.dc(), k.text, -1, &r, k.format | DT_CALCRECT);
    EXPECT_EQ(r.right - r.left, k.wantWidth);
    EXPECT_EQ(r.bottom - r.top, k.wantHeight);
    EXPECT_EQ(h, k.wantHeight);
  }
  EXPECT_EQ(InkBox(c, 100, 100).right, -1);  // nothing drawn
  SelectObject(c.dc(), old);
}

TEST_F(Text, WordBreakEditControlAndEllipsis) {
  MemoryCanvas c(200, 100);
  Owned<HFONT> f(MakeFont(L"宋体", -12));
  HGDIOBJ old = SelectObject(c.dc(), f);
  // A long word: kept whole without DT_EDITCONTROL, broken with it.
  RECT a{0, 0, 30, 0};
  DrawTextW(c.dc(), L"abcdefghij", -1, &a, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(a.bottom, 12);
  RECT b{0, 0, 30, 0};
  DrawTextW(c.dc(), L"abcdefghij", -1, &b, DT_WORDBREAK | DT_EDITCONTROL | DT_CALCRECT);
  EXPECT_EQ(b.bottom, 24);
  // An end ellipsis fits the line into the rectangle.
  RECT e{0, 0, 40, 0};
  DrawTextW(c.dc(), L"一二三四五六七八", -1, &e, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
  EXPECT_LE(e.right, 40);
  EXPECT_GT(e.right, 20);
  // An edit control with an ellipsis shows only whole lines and marks the cut on the last one.
  RECT box{10, 10, 70, 40};
  const int h = DrawTextW(c.dc(), L"一二三四五六七八九十一二三四五六七八九十", -1, &box,
                          DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS);
  EXPECT_EQ(h, 24);
  c.Snapshot("drawtext-edit-ellipsis");
  const RECT ink = InkBox(c, 200, 100);
  EXPECT_LE(ink.bottom, 34);
  SelectObject(c.dc(), old);
}

TEST_F(Text, TextOutHonoursAlignmentOpaqueBackgroundAndUnderline) {
  MemoryCanvas c(100, 30);
  Owned<HFONT> f(MakeFont(L"宋体", -12, FW_BOLD, true));
  HGDIOBJ old = SelectObject(c.dc(), f);
  SetBkColor(c.dc(), RGB(255, 255, 0));
  SetBkMode(c.dc(), OPAQUE);
  SetTextAlign(c.dc(), TA_RIGHT | TA_BASELINE);
  TextOutW(c.dc(), 90, 20, L"Ab", 2);
  c.Snapshot("textout-right-baseline");
  EXPECT_EQ(c.At(89, 20 - 10), RGB(255, 255, 0));  // the cell starts one ascent above the baseline
  EXPECT_EQ(c.At(78, 20 - 10), RGB(255, 255, 0));
  int underline = 0;  // the underline runs below the baseline across the text
  for (int x = 78; x < 90; ++x) underline += c.At(x, 21) != RGB(255, 255, 0) || c.At(x, 22) != RGB(255, 255, 0);
  EXPECT_GE(underline, 10);
  EXPECT_EQ(c.At(77, 15), kWhite);
  EXPECT_EQ(c.At(90, 15), kWhite);
  SelectObject(c.dc(), old);
}

TEST_F(Text, MnemonicPrefixesAreRemoved) {
  MemoryCanvas c(100, 30);
  Owned<HFONT> f(MakeFont(L"宋体", -12));
  HGDIOBJ old = SelectObject(c.dc(), f);
  RECT a{0, 0, 100, 0}, b{0, 0, 100, 0}, d{0, 0, 100, 0};
  DrawTextW(c.dc(), L"&Open", -1, &a, DT_SINGLELINE | DT_CALCRECT);
  DrawTextW(c.dc(), L"&Open", -1, &b, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
  DrawTextW(c.dc(), L"a&&b", -1, &d, DT_SINGLELINE | DT_CALCRECT);
  EXPECT_EQ(a.right, 24);
  EXPECT_EQ(b.right, 30);
  EXPECT_EQ(d.right, 18);
  SelectObject(c.dc(), old);
}

}  // namespace

namespace {

// Random texts of Chinese, Latin, spaces, line feeds, tabs and prefixes, in rectangles of any width
// (none, negative ones included) and under every layout flag: DrawText always ends, and word
// breaks under edit-control rules never give a line wider than the rectangle unless one character
// alone is.
TEST_F(Text, RandomTextsAndWidthsAlwaysLayOut) {
  MemoryCanvas c(64, 64);
  Owned<HFONT> f(MakeFont(L"宋体", -12));
  HGDIOBJ old = SelectObject(c.dc(), f);
  const wchar_t alphabet[] = L"宜忌冲煞ab cdW&\n\t-，。";
  const UINT flags[] = {0, DT_WORDBREAK, DT_WORDBREAK | DT_EDITCONTROL, DT_SINGLELINE | DT_END_ELLIPSIS,
                        DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS, DT_EXPANDTABS | DT_WORDBREAK, DT_NOPREFIX};
  std::uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (int round = 0; round < 400; ++round) {
    std::wstring text;
    const int length = static_cast<int>(next() % 40);
    for (int i = 0; i < length; ++i) text.push_back(alphabet[next() % (std::size(alphabet) - 1)]);
    const int width = static_cast<int>(next() % 80) - 10;
    const UINT format = flags[next() % std::size(flags)];
    RECT r{0, 0, width, 0};
    const int h = DrawTextW(c.dc(), text.c_str(), -1, &r, format | DT_CALCRECT);
    EXPECT_GE(h, 0);
    if ((format & DT_WORDBREAK) && (format & DT_EDITCONTROL) && width >= 12 && !(format & DT_EXPANDTABS)) {
      EXPECT_LE(r.right - r.left, width) << round;
    }
    RECT box{0, 0, width, 40};
    DrawTextW(c.dc(), text.c_str(), -1, &box, format);
  }
  SelectObject(c.dc(), old);
}

}  // namespace
