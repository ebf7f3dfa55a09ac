/*
 * Runs Base64Encode over short texts and binary strings, whose last group of three bytes is full
 * or needs one or two padding signs, and then over one long input.
 */
#include <gtest/gtest.h>

#include <string>

#include "online/Base64.h"

namespace {

TEST(Base64Encode, GivesTheRfc4648TestVectors) {
  struct Case {
    std::string input;
    const char* output;
  } cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"abc", "YWJj"},
      {"ab", "YWI="},
      {"a", "YQ=="},
      {"sid=S&uid=1&tid=&bid=", "c2lkPVMmdWlkPTEmdGlkPSZiaWQ9"},
      {"\xFF\xFE\xFD", "//79"},
      {std::string("a\0b", 3), "YQBi"},  // every byte is encoded, zero bytes too
      {std::string("\0", 1), "AA=="},
  };
  const Base64Alphabet alphabet;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.output);
    // Old text in the output shows that the result replaces it and is not appended.
    std::string out = "old";
    EXPECT_EQ(Base64Encode(c.input, out, alphabet), c.output);
    EXPECT_EQ(out, c.output);
  }
}

TEST(Base64Encode, LongInputHasNoLineBreaks) {
  const std::string out = [] {
    std::string o;
    return Base64Encode(std::string(3000, 'x'), o, Base64Alphabet());
  }();
  // 3000 bytes are 1000 groups of three, each giving four characters, with no padding.
  EXPECT_EQ(out.size(), 4000u);
  EXPECT_EQ(out.find('\n'), std::string::npos);
}

}  // namespace
