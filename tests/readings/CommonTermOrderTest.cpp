// The common-term ordering of the ordered day readings.
#include <gtest/gtest.h>

#include "readings/db/CommonTermOrder.h"

namespace {

TEST(CommonTermOrder, PutsCommonTermsFirst) {
  const struct {
    const char* text;
    const char* terms;
    const char* expected;
  } cases[] = {
      {"A B C", "B$", "B A C"},
      {"A B C", "X$", "A B C"},        // no common term
      {"A B C", "A$B$C$", "A B C"},    // every term common
      {"A B ", "A$", "A  B"},          // the empty final token is common
      {"A B C ", "X$", " A B C"},      // only the empty final token is common
      {"C A B D", "D$A$", "A D C B"},  // each group keeps the text's order
      {"AB", "xABx$", "AB"},           // a text without a space is one token
      {"A", "X$", "A"},
      {"", "X$", ""},          // the empty token is common
      {"A  B", "X$", " A B"},  // two spaces give an empty token
      {"祭祀 嫁娶 开市", "嫁娶$开市$", "嫁娶 开市 祭祀"},
      {"纳采 祀", "祭祀$", "祀 纳采"},  // a part of a term counts as common
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    OrderCommonTerms(text, c.terms);
    EXPECT_EQ(text, c.expected) << '"' << c.text << "\" with " << c.terms;
  }
}

}  // namespace
