#include <gtest/gtest.h>

#include <cryptopp/osrng.h>
#include <cryptopp/rsa.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include "online/CredentialCipher.h"
#include "platform/base/ProgramFolder.h"

namespace {

using Record = std::array<BYTE, kSavedLoginRecordSize>;

Record SampleRecord() {
  Record r{};
  const std::string name("guest\0\0\0user", 12);
  std::copy(name.begin(), name.end(), r.begin());
  for (std::size_t i = 40; i < r.size(); ++i) r[i] = static_cast<BYTE>(i * 13);
  return r;
}

std::string AsText(const Record& r) { return std::string(r.begin(), r.end()); }

std::string Lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A second key pair of the same size, made here.
CredentialKeyStrings OtherKey() {
  CryptoPP::AutoSeededRandomPool rng;
  CryptoPP::InvertibleRSAFunction key;
  key.Initialize(rng, 1199, 65537);
  auto dec = [](const CryptoPP::Integer& i) { return CryptoPP::IntToString(i, 10); };
  return CredentialKeyStrings(dec(key.GetModulus()), dec(key.GetPrivateExponent()), dec(key.GetPublicExponent()));
}

TEST(CredentialCipher, ShippedKeyHasTheSizeOfTheOriginal) {
  platform::SetProgramFolderForTesting(std::filesystem::temp_directory_path() / "no-such-almanac-folder");
  const CredentialKeyStrings key;
  platform::SetProgramFolderForTesting({});
  EXPECT_EQ(key.m_strModulus.size(), 361u);
  EXPECT_EQ(key.m_strPublicExponent, "65537");
}

TEST(CredentialCipher, RecordRoundTripsAndEncryptionIsRandomised) {
  const CredentialKeyStrings key;
  const Record record = SampleRecord();
  std::string out1, out2;
  const std::string c1 = EncryptCredential(record, out1, key);
  const std::string c2 = EncryptCredential(record, out2, key);
  EXPECT_EQ(c1, out1);
  EXPECT_EQ(c1.size(), 300u);
  EXPECT_EQ(c1.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  EXPECT_NE(c1, c2);
  EXPECT_EQ(DecryptCredential(key, c1), AsText(record));
  EXPECT_EQ(DecryptCredential(key, c2), AsText(record));
  EXPECT_EQ(DecryptCredential(key, Lower(c1)), AsText(record));
}

TEST(CredentialCipher, TextsThatDoNotDecryptGiveTheEmptyResult) {
  const CredentialKeyStrings key;
  std::string cipher;
  EncryptCredential(SampleRecord(), cipher, key);
  std::string flipped = cipher;
  flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
  for (const std::string& text : {cipher.substr(0, 298), cipher.substr(0, 299), cipher + "00", flipped,
                                  std::string("zz") + cipher.substr(2), std::string(), std::string("not hex")}) {
    SCOPED_TRACE(text.size());
    EXPECT_EQ(DecryptCredential(key, text), "");
  }
  EXPECT_EQ(DecryptCredential(OtherKey(), cipher), "");
}

TEST(CredentialCipher, BrokenKeysGiveTheEmptyText) {
  std::string out = "old";
  EXPECT_EQ(EncryptCredential(SampleRecord(), out, CredentialKeyStrings("12ab", "1", "65537")), "");
  EXPECT_EQ(out, "");
  EXPECT_EQ(EncryptCredential(SampleRecord(), out, CredentialKeyStrings("", "", "")), "");
  const CredentialKeyStrings shipped;
  EncryptCredential(SampleRecord(), out, shipped);
  // A private exponent that does not belong to the modulus cannot decrypt.
  EXPECT_EQ(DecryptCredential(CredentialKeyStrings(shipped.m_strModulus, "12345", "65537"), out), "");
}

TEST(CredentialCipher, TheKeyIsAnInstallationSetting) {
  const CredentialKeyStrings other = OtherKey();
  const auto folder = std::filesystem::temp_directory_path() / ("almanac-key-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "config.ini") << "[KivClient]\nserver=127.0.0.1\n[Credential]\nmodulus=" << other.m_strModulus
                                       << "\nprivateExponent=" << other.m_strPrivateExponent << "\n";
  platform::SetProgramFolderForTesting(folder);
  const CredentialKeyStrings installed;
  platform::SetProgramFolderForTesting({});
  std::filesystem::remove_all(folder);
  EXPECT_EQ(installed.m_strModulus, other.m_strModulus);
  EXPECT_EQ(installed.m_strPrivateExponent, other.m_strPrivateExponent);
  EXPECT_EQ(installed.m_strPublicExponent, "65537");
  std::string cipher;
  EncryptCredential(SampleRecord(), cipher, installed);
  EXPECT_EQ(DecryptCredential(other, cipher), AsText(SampleRecord()));
  EXPECT_EQ(DecryptCredential(CredentialKeyStrings(), cipher), "");
}

}  // namespace
