/*
 * Checks the program's MD5 code against fixed digests and against OpenSSL, for short inputs, for
 * lengths around the padding boundaries and for long inputs. Two helpers turn the same bytes into
 * lowercase hex text, one through the program's class and one through OpenSSL, so that results
 * compare as strings. The last test covers the variant that writes into a caller's buffer,
 * including one that is too small.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstring>
#include <string>

#include "online/MD5Checksum.h"

namespace {

// Takes pointer and size, so zero bytes inside the input are hashed too.
std::wstring Md5(const std::string& s) {
  return CMD5Checksum::Digest(reinterpret_cast<const BYTE*>(s.data()), s.size()).str();
}

// The same digest from OpenSSL, as an independent reference.
std::wstring ReferenceMd5(const std::string& s) {
  unsigned char digest[16];
  unsigned int size = 0;
  EVP_Digest(s.data(), s.size(), digest, &size, EVP_md5(), nullptr);
  std::wstring hex;
  for (unsigned i = 0; i < size; ++i) {
    static const wchar_t kHex[] = L"0123456789abcdef";
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

TEST(Md5, GivesTheRfc1321TestSuiteDigests) {
  struct Case {
    const char* input;
    const wchar_t* digest;
  } cases[] = {
      {"", L"d41d8cd98f00b204e9800998ecf8427e"},
      {"a", L"0cc175b9c0f1b6a831c399e269772661"},
      {"abc", L"900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", L"f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", L"c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", L"d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       L"57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(Md5(c.input), c.digest);
  }
}

TEST(Md5, PaddingBoundariesAndLongInputsMatchTheReference) {
  // Padding adds one byte and an eight-byte length: 55 + 9 = 64 still fits one block, while 56
  // needs a second. The same step comes at 119 and 120.
  for (std::size_t n : {55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 127u, 128u, 129u, 1000u, 100000u}) {
    SCOPED_TRACE(n);
    std::string input(n, '\0');
    // The byte depends on its position, so neighbouring 64-byte blocks differ and a block skipped
    // or hashed twice changes the digest.
    for (std::size_t i = 0; i < n; ++i) input[i] = static_cast<char>(i * 31 + 7);
    EXPECT_EQ(Md5(input), ReferenceMd5(input));
  }
}

TEST(Md5, DigestTextIsAlways32LowercaseDigits) {
  // The digest of "jk8ssl" starts with a zero byte: "00000000...".
  for (const char* input : {"jk8ssl", "abc", "0"}) {
    // A digest byte below 16 must keep its leading zero, or the text would be shorter than 32.
    const std::wstring d = Md5(input);
    EXPECT_EQ(d.size(), 32u);
    EXPECT_EQ(d.find_first_not_of(L"0123456789abcdef"), std::wstring::npos);
    EXPECT_EQ(d, ReferenceMd5(input));
  }
}

TEST(Md5HexA, WritesExactly33BytesIntoABufferThatHoldsThem) {
  char buffer[40];
  std::memset(buffer, 'X', sizeof buffer);
  // 33 is 32 digits and the terminating zero, and the X behind them must survive.
  ASSERT_TRUE(Md5HexA(buffer, 33, reinterpret_cast<const BYTE*>("abc"), 3));
  EXPECT_STREQ(buffer, "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(buffer[33], 'X');
  char small[32];
  std::memset(small, 'X', sizeof small);
  // One byte too few: the call fails and leaves an empty string, with nothing written after the
  // terminator.
  EXPECT_FALSE(Md5HexA(small, sizeof small, reinterpret_cast<const BYTE*>("abc"), 3));
  EXPECT_EQ(small[0], '\0');
  EXPECT_EQ(small[1], 'X');
}

}  // namespace
