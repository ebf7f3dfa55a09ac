// Breaking lists of almanac terms into lines: between terms, inside a term only when it is longer
// than a line, blanks dropped at line ends, line feeds kept.
#include <gtest/gtest.h>

#include "ui/TermLineBreak.h"

namespace {

// Wide characters 12 pixels, blanks and ASCII 6.
int Width(wchar_t c) { return c < 0x80 ? 6 : 12; }

struct Case {
  const wchar_t* text;
  int width;
  const wchar_t* lines;
};

TEST(TermLineBreak, LinesEndBetweenTerms) {
  const Case cases[] = {
      // Fits whole.
      {L"嫁娶 纳采", 54, L"嫁娶 纳采"},
      // "纳采" would split at 48 pixels: it moves to the next line, the blank before it dropped.
      {L"嫁娶 纳采 订盟", 48, L"嫁娶\n纳采\n订盟"},
      // Exactly full lines; the trailing blank of a line takes no room.
      {L"嫁娶 纳采 订盟 祭祀", 54, L"嫁娶 纳采\n订盟 祭祀"},
      // Punctuation stays with the term before it and must fit.
      {L"祭祀、祈福、求嗣", 72, L"祭祀、祈福、\n求嗣"},
      {L"祭祀、祈福、求嗣", 60, L"祭祀、\n祈福、求嗣"},
      {L"祭祀、祈福、求嗣", 59, L"祭祀、\n祈福、\n求嗣"},
      // Full-width blanks separate too.
      {L"嫁娶　纳采", 30, L"嫁娶\n纳采"},
      // A term longer than a line starts a line of its own and is cut where each line is full.
      {L"冲牛(丁丑)煞西", 48, L"冲牛(丁\n丑)煞西"},
      {L"祭祀 冲牛丁丑煞西", 48, L"祭祀\n冲牛丁丑\n煞西"},
      // Line feeds of the text stay; blanks at the end go.
      {L"嫁娶 纳采\n订盟  ", 100, L"嫁娶 纳采\n订盟"},
      {L"", 48, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "width " << c.width);
    EXPECT_EQ(ui::BreakBetweenTerms(c.text, c.width, Width), c.lines);
  }
}

TEST(TermLineBreak, EveryLineFitsTheWidth) {
  const std::wstring terms =
      L"嫁娶 纳采 订盟 造车器 祭祀 祈福 造庙 安香 出火 出行 归宁 入学 入宅 交易 立券 求医 治病";
  for (int width = 30; width <= 200; width += 7) {
    const std::wstring lines = ui::BreakBetweenTerms(terms, width, Width);
    std::size_t start = 0;
    while (start <= lines.size()) {
      const std::size_t end = std::min(lines.find(L'\n', start), lines.size());
      int sum = 0;
      for (std::size_t i = start; i < end; ++i) sum += Width(lines[i]);
      EXPECT_LE(sum, width) << "width " << width;
      EXPECT_GT(end, start) << "an empty line at width " << width;
      start = end + 1;
    }
  }
}

}  // namespace
