#pragma once
// The almanac windows' fixture: their templates registered, a fixed current date, and program
// folders whose CustomResult.db holds only the first terms of the shipped term table.
#include "MessageBoxCatcher.h"
#include "UiFixture.h"

namespace uitest {

class AlmanacTest : public UiTest {
 protected:
  void SetUp() override;

  // A program folder of its own beside the artifacts, with the skin of the build and a copy of the
  // shipped CustomResult.db keeping the first termCount terms, and a fresh context over it.
  void UseTermTableOf(int termCount);
  // The text of the result page's result element as it reads (the word joiners that keep each
  // term on one line left out).
  static std::string ResultText();
};

// The text with the word joiners (U+2060) of the result page left out.
std::string WithoutWordJoiners(std::string utf8);

}  // namespace uitest
