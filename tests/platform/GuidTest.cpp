/*
 * Checks creation, formatting and parsing of GUIDs: random ones for version and distinctness, and
 * a fixed sample for the exact text and the way back. Failed calls must leave a defined result,
 * either an untouched buffer or a null GUID.
 */
#include "platform/base/Guid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The bytes all differ, so a swapped one shows in the text, and the last, 0x09, needs its leading
// zero.
const GUID kSample = {0x1A2B3C4D, 0x5E6F, 0x7081, {0x92, 0xA3, 0xB4, 0xC5, 0xD6, 0xE7, 0xF8, 0x09}};

TEST(Guid, CreatedGuidsAreVersion4AndDistinct) {
  std::set<std::wstring> seen;
  for (int i = 0; i < 200; ++i) {
    GUID g{};
    ASSERT_EQ(CoCreateGuid(&g), S_OK);
    EXPECT_FALSE(IsNullGUID(g));
    // The version is the top four bits of Data3, the variant the top two of Data4[0].
    EXPECT_EQ(g.Data3 >> 12, 4);
    EXPECT_EQ(g.Data4[0] & 0xC0, 0x80);
    // 32 digits, 4 hyphens, 2 braces and the terminator make 39.
    wchar_t text[39];
    ASSERT_EQ(StringFromGUID2(g, text, 39), 39);
    seen.insert(text);
  }
  EXPECT_EQ(seen.size(), 200u);
  EXPECT_EQ(CoCreateGuid(nullptr), E_FAIL);
}

TEST(Guid, TextFormAndRoundTrip) {
  wchar_t text[39];
  ASSERT_EQ(StringFromGUID2(kSample, text, 39), 39);
  EXPECT_STREQ(text, L"{1A2B3C4D-5E6F-7081-92A3-B4C5D6E7F809}");
  GUID back{};
  ASSERT_EQ(CLSIDFromString(text, &back), S_OK);
  EXPECT_TRUE(IsEqualGUID(back, kSample));
  ASSERT_EQ(CLSIDFromString(L"{1a2b3c4d-5e6f-7081-92a3-b4c5d6e7f809}", &back), S_OK);
  EXPECT_TRUE(back == kSample);
}

TEST(Guid, ShortBufferWritesNothing) {
  wchar_t text[38] = L"untouched";
  EXPECT_EQ(StringFromGUID2(kSample, text, 38), 0);
  EXPECT_STREQ(text, L"untouched");
  EXPECT_EQ(StringFromGUID2(kSample, nullptr, 39), 0);
}

TEST(Guid, MalformedTextGivesNullGuid) {
  const wchar_t* bad[] = {
      L"",
      L"1A2B3C4D-5E6F-7081-92A3-B4C5D6E7F809",     // no braces
      L"{1A2B3C4D-5E6F-7081-92A3-B4C5D6E7F80}",    // one digit short
      L"{1A2B3C4D-5E6F-7081-92A3-B4C5D6E7F8090}",  // one digit long
      L"{1A2B3C4D_5E6F-7081-92A3-B4C5D6E7F809}",   // wrong separator
      L"{1A2B3C4D-5E6F-7081-92A3-B4C5D6E7F8G9}",   // not hex
  };
  for (const wchar_t* text : bad) {
    // Starting from a non-null value proves that the failed call cleared it.
    GUID g = kSample;
    EXPECT_EQ(CLSIDFromString(text, &g), E_FAIL) << text;
    EXPECT_TRUE(IsNullGUID(g)) << text;
  }
  GUID g = kSample;
  EXPECT_EQ(CLSIDFromString(nullptr, &g), E_FAIL);
  EXPECT_TRUE(IsNullGUID(g));
}

}  // namespace
