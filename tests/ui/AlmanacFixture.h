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
  // The text of the result page's result element.
  static std::string ResultText();
};

}  // namespace uitest
