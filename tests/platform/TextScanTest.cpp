/*
 * Checks number reading and blank trimming on narrow and wide text, including empty and
 * out-of-range input.
 */
#include "platform/base/TextScan.h"

#include <gtest/gtest.h>

namespace {

// Narrow and wide text read the same; the narrow form's full table is the application core's.
TEST(TextScan, LeadingIntReadsBothWidthsAlike) {
  // Numbers beyond int stop at its limits. The literal before "12" is split so that its hex escape
  // does not take in the digits.
  const struct {
    const wchar_t* text;
    int value;
  } cases[] = {
      {L" \t-12x", -12}, {L"+7", 7}, {L"abc", 0}, {L"", 0}, {L"2147483648", 2147483647},
      {L"-2147483648", -2147483647 - 1}, {L"99999999999", 2147483647}, {L"\x4E2D" L"12", 0},
  };
  for (const auto& c : cases) {
    const std::wstring wide = c.text;
    EXPECT_EQ(platform::LeadingInt(std::wstring_view(wide)), c.value);
    // Copying character by character is right only for ASCII, so the row with \x4E2D is checked as
    // wide text alone.
    if (wide.find(L'\x4E2D') == std::wstring::npos) {
      const std::string narrow(wide.begin(), wide.end());
      EXPECT_EQ(platform::LeadingInt(std::string_view(narrow)), c.value);
    }
  }
}

TEST(TextScan, TrimBlanksTakesBlanksOffBothEnds) {
  EXPECT_EQ(platform::TrimBlanks(std::string_view(" \t a b \r\n\v\f")), "a b");
  EXPECT_EQ(platform::TrimBlanks(std::wstring_view(L"\t\x4E2D \x4E2D\r")), L"\x4E2D \x4E2D");
  EXPECT_EQ(platform::TrimBlanks(std::string_view(" \t\r\n")), "");
  EXPECT_EQ(platform::TrimBlanks(std::string_view("")), "");
}

}  // namespace
