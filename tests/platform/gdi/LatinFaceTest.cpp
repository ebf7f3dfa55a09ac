// Text in a Latin-only face (Arial) opens no CJK font for ASCII texts, and still draws Chinese.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <fstream>
#include <string>

#include "GdiTestSupport.h"

namespace {

bool CjkFontMapped() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.find("CJK") != std::string::npos) return true;
  return false;
}

// Measures and draws a text in bold Arial, as the date box draws its day number.
int DrawInBoldArial(const wchar_t* text) {
  gditest::MemoryCanvas c(200, 60);
  HFONT font = CreateFontW(-41, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, L"Arial");
  HGDIOBJ old = SelectObject(c.dc(), font);
  const int length = static_cast<int>(std::wcslen(text));
  SIZE size{};
  GetTextExtentPoint32W(c.dc(), text, length, &size);
  TextOutW(c.dc(), 0, 0, text, length);
  SelectObject(c.dc(), old);
  DeleteObject(font);
  return size.cx;
}

// Run in a fresh process, where no font has been opened yet: digits and Latin letters map no CJK
// font file; Chinese text in the same face afterwards still draws, through a CJK font.
[[noreturn]] void DrawAsciiThenChineseInArial() {
  const bool asciiDrawn = DrawInBoldArial(L"18") > 0 && DrawInBoldArial(L"00:00 AM") > 0;
  const bool cjkAfterAscii = CjkFontMapped();
  const bool chineseDrawn = DrawInBoldArial(L"今日") > 0;
  const bool cjkAfterChinese = CjkFontMapped();
  std::fprintf(stderr, "ascii %s, CJK font %s after it; Chinese %s, CJK font %s after it\n", asciiDrawn ? "drawn" : "not drawn",
               cjkAfterAscii ? "mapped" : "not mapped", chineseDrawn ? "drawn" : "not drawn",
               cjkAfterChinese ? "mapped" : "not mapped");
  std::fflush(stderr);
  std::_Exit(asciiDrawn && !cjkAfterAscii && chineseDrawn && cjkAfterChinese ? 0 : 1);
}

TEST(LatinFace, AsciiTextOpensNoCjkFontAndChineseStillDraws) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(DrawAsciiThenChineseInArial(), ::testing::ExitedWithCode(0),
              "ascii drawn, CJK font not mapped after it; Chinese drawn, CJK font mapped after it");
}

}  // namespace
