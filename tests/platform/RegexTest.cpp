#include "platform/base/Regex.h"

#include <gtest/gtest.h>

namespace {

TEST(Regex, SearchesWithPerlSyntaxAndNoFlags) {
  struct Case {
    const wchar_t* pattern;
    const wchar_t* text;
    bool matches;
  } cases[] = {
      {L"^\\d{2}$|^\\d{1}$", L"7", true},
      {L"^\\d{2}$|^\\d{1}$", L"42", true},
      {L"^\\d{2}$|^\\d{1}$", L"123", false},
      {L"^\\d{2}$|^\\d{1}$", L"", false},
      {L"b+", L"abbbc", true},              // somewhere in the text
      {L"^abc$", L"ABC", false},            // case-sensitive
      {L"^a.c$", L"a\nc", false},           // "." does not cross a line break
      {L"^a$", L"a\nb", false},             // "^"/"$" at the ends of the text only
      {L"^a$", L"a\n", false},              // not before a final line break either
      {L"^a\n$", L"a\n", true},
      {L"^\\w+$", L"名字", false},          // \w is ASCII without Unicode properties
      {L"^名字$", L"名字", true},           // wide characters match as themselves
      {L"^\\x{20000}$", L"\U00020000", true},  // one unit per code point
  };
  for (const auto& c : cases) EXPECT_EQ(platform::RegexSearch(c.text, c.pattern), c.matches) << c.pattern << L" / " << c.text;
}

TEST(Regex, BadPatternMatchesNothingAndSaysWhy) {
  platform::Regex bad(L"(unclosed");
  EXPECT_FALSE(bad.IsValid());
  EXPECT_FALSE(bad.Error().empty());
  EXPECT_FALSE(bad.Search(L"(unclosed"));
  platform::Regex good(L"x");
  EXPECT_TRUE(good.IsValid());
  platform::Regex moved = std::move(good);
  EXPECT_TRUE(moved.Search(L"axb"));
}

}  // namespace
