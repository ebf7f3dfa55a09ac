// The DES helpers against Crypto++'s DES in CBC mode with PKCS padding and the key as initial
// vector, computed independently here, and against the published DES test vector.
#include <gtest/gtest.h>

#include <cryptopp/des.h>
#include <cryptopp/filters.h>
#include <cryptopp/modes.h>

#include <string>
#include <vector>

#include "online/DesCbc.h"

namespace {

std::vector<BYTE> Reference(const std::string& plain, const std::string& key) {
  BYTE block[8] = {};
  std::copy_n(key.begin(), std::min<std::size_t>(key.size(), 8), block);
  CryptoPP::CBC_Mode<CryptoPP::DES>::Encryption enc(block, 8, block);
  std::string out;
  CryptoPP::StringSource(plain, true, new CryptoPP::StreamTransformationFilter(enc, new CryptoPP::StringSink(out)));
  return std::vector<BYTE>(out.begin(), out.end());
}

TEST(DesCbc, EncryptsAsStandardCbcWithTheKeyAsVector) {
  for (const std::string key : {"12345678", "k3y", "", "\x01\x02\x03\x04\x05\x06\x07\x08"}) {
    for (const std::string plain : {"", "abc", "1234567", "12345678", "123456789", "0123456789abcdef0123456789abcdef",
                                    "\xD6\xD0\xCE\xC4 user"}) {
      SCOPED_TRACE(testing::Message() << "key of " << key.size() << ", plain of " << plain.size());
      const auto cipher = DesCbcEncrypt(plain, key);
      EXPECT_EQ(cipher.size(), (plain.size() / 8 + 1) * 8);
      EXPECT_EQ(cipher, Reference(plain, key));
      EXPECT_EQ(DesCbcDecrypt(key, cipher), plain);
    }
  }
}

TEST(DesCbc, FirstBlockMatchesThePublishedVector) {
  // DES of "Now is t" under 0123456789ABCDEF is 3FA40E8A984D4815; the first CBC block is the DES of
  // the plain block XOR the key, so a plain block of "Now is t" XOR the key gives that cipher block.
  const std::string key = "\x01\x23\x45\x67\x89\xAB\xCD\xEF";
  const std::string target = "Now is t";
  std::string plain(8, '\0');
  for (int i = 0; i < 8; ++i) plain[i] = static_cast<char>(target[i] ^ key[i]);
  const auto cipher = DesCbcEncrypt(plain, key);
  EXPECT_EQ(BytesToHexUpper(std::span(cipher).first(8)), "3FA40E8A984D4815");
}

TEST(DesCbc, KeysLongerThanEightBytesUseTheirFirstEight) {
  EXPECT_EQ(DesCbcEncrypt("text", "12345678extra"), DesCbcEncrypt("text", "12345678"));
}

TEST(DesCbcDecrypt, RefusesWrongLengthsAndPadding) {
  const std::string key = "secretk!";
  // Blocks whose plain text ends as given (made with the reference, padded by hand to 16 bytes).
  auto withTail = [&](const std::string& last8) {
    BYTE block[8] = {};
    std::copy_n(key.begin(), 8, block);
    CryptoPP::CBC_Mode<CryptoPP::DES>::Encryption enc(block, 8, block);
    const std::string plain = "ABCDEFGH" + last8;
    std::string out;
    CryptoPP::StringSource(plain, true,
                           new CryptoPP::StreamTransformationFilter(enc, new CryptoPP::StringSink(out),
                                                                    CryptoPP::StreamTransformationFilter::NO_PADDING));
    return std::vector<BYTE>(out.begin(), out.end());
  };
  EXPECT_EQ(DesCbcDecrypt(key, withTail(std::string("xyz\x05\x05\x05\x05\x05", 8))), "ABCDEFGHxyz");
  EXPECT_EQ(DesCbcDecrypt(key, withTail(std::string("xyzxyz\x01\x03", 8))), "");  // last byte 3, bytes before not 3
  EXPECT_EQ(DesCbcDecrypt(key, withTail(std::string("xyzxyzx\x09", 8))), "");     // last byte above 8
  EXPECT_EQ(DesCbcDecrypt(key, withTail(std::string("xyzxyzx\x00", 8))), "ABCDEFGHxyzxyzx");  // 0 drops nothing
  EXPECT_EQ(DesCbcDecrypt(key, withTail(std::string("ab\0cd\x02\x02\x02", 8))), "ABCDEFGHab");  // ends at a zero
  const auto good = DesCbcEncrypt("hello", key);
  EXPECT_EQ(DesCbcDecrypt(key, std::span(good).first(7)), "");
  EXPECT_EQ(DesCbcDecrypt(key, {}), "");
  EXPECT_EQ(DesCbcDecrypt("otherkey", good), "");
}

TEST(DesCbc, FieldLengthsOfTheLoginPacket) {
  const std::string key = "sessionk";
  EXPECT_EQ(BytesToHexUpper(DesCbcEncrypt("bob", key)).size(), 16u);
  EXPECT_EQ(BytesToHexUpper(DesCbcEncrypt(std::string(32, 'a'), key)).size(), 80u);
  EXPECT_EQ(BytesToHexUpper(DesCbcEncrypt("", key)).size(), 16u);
}

TEST(HexText, WritesUppercasePairsAndReadsThemBack) {
  const std::vector<BYTE> bytes = {0x00, 0x0F, 0xA5, 0xFF};
  EXPECT_EQ(BytesToHexUpper(bytes), "000FA5FF");
  EXPECT_EQ(BytesToHexUpper({}), "");
  struct Case {
    const char* hex;
    std::vector<BYTE> bytes;
  } cases[] = {
      {"000FA5FF", {0x00, 0x0F, 0xA5, 0xFF}},
      {"a5b", {0xA5, 0x0B}},   // a last single character is read alone
      {"3G", {0x03}},          // a non-hex character ends the number
      {"G3", {0x00}},          // a pair without leading digits gives 0
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hex);
    EXPECT_EQ(HexTextToBytes(c.hex), c.bytes);
  }
}

}  // namespace
