#include <gtest/gtest.h>

#include <string>

#include "platform/base/Guid.h"
#include "util/VqHelp.h"

namespace {

// Narrow literals are GBK; these are the UTF-8 bytes of 北京.
const std::string kBeijingUtf8 = "\xE5\x8C\x97\xE4\xBA\xAC";
const std::string kBeijingGbk = "北京";

TEST(CodePages, EveryDirection) {
  std::wstring wide = L"stale";
  VqHelp::UTF8_TO_UNICODE(kBeijingUtf8, wide);
  EXPECT_EQ(wide, L"北京");
  VqHelp::ACP_TO_UNICODE(kBeijingGbk, wide);
  EXPECT_EQ(wide, L"北京");

  std::string narrow = "stale";
  VqHelp::UNICODE_TO_UTF8(L"北京", narrow);
  EXPECT_EQ(narrow, kBeijingUtf8);
  VqHelp::UNICODE_TO_ACP(L"北京", narrow);
  EXPECT_EQ(narrow, kBeijingGbk);
  VqHelp::ACP_TO_UTF8(kBeijingGbk, narrow);
  EXPECT_EQ(narrow, kBeijingUtf8);
  VqHelp::UTF8_TO_ACP(kBeijingUtf8, narrow);
  EXPECT_EQ(narrow, kBeijingGbk);
}

TEST(CodePages, MissingCharactersAndNuls) {
  std::string narrow;
  VqHelp::UNICODE_TO_ACP(L"가x", narrow);  // Hangul has no GBK form
  EXPECT_EQ(narrow, "?x");
  VqHelp::UTF8_TO_ACP("\xEA\xB0\x80", narrow);
  EXPECT_EQ(narrow, "?");

  std::wstring wide;
  VqHelp::ACP_TO_UNICODE(std::string("ab\0cd", 5), wide);  // results end at the first NUL
  EXPECT_EQ(wide, L"ab");
  VqHelp::UTF8_TO_UNICODE(std::string("\0x", 2), wide);
  EXPECT_EQ(wide, L"");
  VqHelp::UNICODE_TO_UTF8(std::wstring(L"a\0b", 3), narrow);
  EXPECT_EQ(narrow, "a");
}

TEST(CodePages, PointerFormsAllocateTerminatedArrays) {
  char gbk[] = "北京x";
  wchar_t* wide = nullptr;
  VqHelp::ACP_TO_UNICODE(gbk, wide);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(std::wstring(wide), L"北京x");
  char* back = nullptr;
  VqHelp::UNICODE_TO_ACP(wide, back);
  ASSERT_NE(back, nullptr);
  EXPECT_STREQ(back, gbk);
  delete[] wide;
  delete[] back;

  VqHelp::ACP_TO_UNICODE(nullptr, wide);
  EXPECT_EQ(wide[0], L'\0');
  delete[] wide;
}

const GUID kSample = {0x0A2B3C4D, 0x5E6F, 0x0081, {0x92, 0xA3, 0xB4, 0xC5, 0xD6, 0xE7, 0xF8, 0x09}};

TEST(GuidText, FormatAndParse) {
  EXPECT_EQ(VqHelp::GUID2CSTR(GUID_NULL), "");
  const std::string text = VqHelp::GUID2CSTR(kSample);
  EXPECT_EQ(text, "0A2B3C4D-5E6F-0081-92A3-B4C5D6E7F809");
  EXPECT_TRUE(VqHelp::CSTR2GUID(text) == kSample);
  EXPECT_TRUE(VqHelp::CSTR2GUID("0a2b3c4d-5e6f-0081-92a3-b4c5d6e7f809") == kSample);
}

TEST(GuidText, MalformedTextGivesTheNullGuid) {
  const std::string bad[] = {
      "",
      "{0A2B3C4D-5E6F-0081-92A3-B4C5D6E7F809}",  // braces
      "0A2B3C4D-5E6F-0081-92A3-B4C5D6E7F80",     // 35 characters
      "0A2B3C4D-5E6F-0081-92A3-B4C5D6E7F8G9",    // not hexadecimal
      "0A2B3C4D 5E6F-0081-92A3-B4C5D6E7F809",    // no dash
      "0A2B3C4D-5E6F-0081-92A3B-4C5D6E7F809",    // dash out of place
      "+A2B3C4D-5E6F-0081-92A3-B4C5D6E7F809",    // a sign where a digit belongs
      "0A2B3C4D-5E6F-0081-92A3-B4C5D6E7F8\xB1\xB1",  // a GBK character in the last pair
      "000000000000000000000000000000000000",
  };
  for (const auto& text : bad) EXPECT_TRUE(IsNullGUID(VqHelp::CSTR2GUID(text))) << text;
}

TEST(GuidText, RandomGuidsRoundTrip) {
  for (int i = 0; i < 500; ++i) {
    GUID guid{};
    ASSERT_EQ(CoCreateGuid(&guid), S_OK);
    const std::string text = VqHelp::GUID2CSTR(guid);
    ASSERT_EQ(text.size(), 36u);
    EXPECT_EQ(text.find_first_not_of("0123456789ABCDEF-"), std::string::npos) << text;
    EXPECT_TRUE(VqHelp::CSTR2GUID(text) == guid) << text;
  }
}

}  // namespace
