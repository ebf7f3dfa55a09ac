#include <gtest/gtest.h>

#include <cryptopp/osrng.h>
#include <cryptopp/filters.h>
#include <cryptopp/hex.h>
#include <cryptopp/oaep.h>
#include <cryptopp/rsa.h>
#include <cryptopp/sha.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "online/CredentialCipher.h"
#include "online/CredentialCipherModule.h"
#include "online/cipher/CredentialRsa.h"
#include "platform/base/DynamicLibrary.h"
#include "platform/base/ProgramFolder.h"

namespace {

namespace fs = std::filesystem;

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

// Every test runs with a configuration folder and a program folder of the suite's own, so the
// user's key is made once, there.
class CredentialCipher : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = new fs::path(fs::temp_directory_path() / ("credential-test-" + std::to_string(::getpid())));
    fs::remove_all(*root_);
    fs::create_directories(*root_ / "app");
    const char* old = std::getenv("XDG_CONFIG_HOME");
    oldConfig_ = new std::string(old ? old : "");
    setenv("XDG_CONFIG_HOME", (*root_ / "config").c_str(), 1);
    platform::SetProgramFolderForTesting(*root_ / "app");
  }
  static void TearDownTestSuite() {
    platform::SetProgramFolderForTesting({});
    if (oldConfig_->empty()) {
      unsetenv("XDG_CONFIG_HOME");
    } else {
      setenv("XDG_CONFIG_HOME", oldConfig_->c_str(), 1);
    }
    fs::remove_all(*root_);
    delete root_;
    delete oldConfig_;
  }
  static fs::perms Mode(const fs::path& path) { return fs::symlink_status(path).permissions(); }

  static fs::path* root_;
  static std::string* oldConfig_;
};

fs::path* CredentialCipher::root_ = nullptr;
std::string* CredentialCipher::oldConfig_ = nullptr;

// No key comes with the program: each user's is made on first use, of the original key's size,
// and kept where only that user can read it.
TEST_F(CredentialCipher, EachUserHasAKeyOfTheirOwn) {
  const CredentialKeyStrings key;
  EXPECT_EQ(key.m_strModulus.size(), 361u);
  EXPECT_EQ(key.m_strPublicExponent, "65537");
  EXPECT_FALSE(key.m_strPrivateExponent.empty());
  EXPECT_EQ(CredentialKeyFile(), *root_ / "config" / "KetraSolenHelp" / "credential.ini");
  EXPECT_EQ(Mode(CredentialKeyFile()), fs::perms(0600));
  EXPECT_EQ(Mode(CredentialKeyFile().parent_path()), fs::perms(0700));
  EXPECT_FALSE(fs::exists(*root_ / "app" / "config.ini"));
  // The same key on every later use.
  EXPECT_EQ(CredentialKeyStrings().m_strModulus, key.m_strModulus);
  EXPECT_EQ(CredentialKeyStrings().m_strPrivateExponent, key.m_strPrivateExponent);

  // Another user gets another key.
  setenv("XDG_CONFIG_HOME", (*root_ / "other-user").c_str(), 1);
  const CredentialKeyStrings other;
  setenv("XDG_CONFIG_HOME", (*root_ / "config").c_str(), 1);
  EXPECT_EQ(other.m_strModulus.size(), 361u);
  EXPECT_NE(other.m_strModulus, key.m_strModulus);
}

// A key file that is there but names no key is not replaced (records written under it would be
// lost for good): nothing encrypts until it is mended.
TEST_F(CredentialCipher, AKeyFileWithoutAKeyIsLeftAlone) {
  const fs::path config = *root_ / "damaged-user";
  fs::create_directories(config / "KetraSolenHelp");
  std::ofstream(config / "KetraSolenHelp" / "credential.ini") << "[Credential]\nmodulus=\n";
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  const CredentialKeyStrings key;
  setenv("XDG_CONFIG_HOME", (*root_ / "config").c_str(), 1);
  EXPECT_EQ(key.m_strModulus, "");
  std::string out = "old";
  EXPECT_EQ(EncryptCredential(SampleRecord(), out, key), "");
  std::ifstream in(config / "KetraSolenHelp" / "credential.ini");
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
            "[Credential]\nmodulus=\n");
}

TEST_F(CredentialCipher, RecordRoundTripsAndEncryptionIsRandomised) {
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

TEST_F(CredentialCipher, TextsThatDoNotDecryptGiveTheEmptyResult) {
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

// A record planted under the right key but shorter (or longer) than a saved login gives nothing,
// so no reader takes 92 bytes out of a shorter text.
TEST_F(CredentialCipher, PlainTextsOfAnotherLengthGiveTheEmptyResult) {
  const CredentialKeyStrings key;
  CryptoPP::RSA::PublicKey publicKey;
  ASSERT_TRUE(MakePublicCredentialKey(key.m_strModulus, key.m_strPublicExponent, publicKey));
  CryptoPP::RSAES<CryptoPP::OAEP<CryptoPP::SHA1>>::Encryptor encryptor(publicKey);
  CryptoPP::AutoSeededRandomPool rng;
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{12}, std::size_t{91}, std::size_t{93},
                                 std::size_t{108}}) {
    SCOPED_TRACE(size);
    const std::string plain(size, 'u');
    std::string cipher;
    CryptoPP::StringSource source(plain, true,
                                  new CryptoPP::PK_EncryptorFilter(rng, encryptor,
                                                                   new CryptoPP::HexEncoder(new CryptoPP::StringSink(cipher))));
    ASSERT_EQ(cipher.size(), 300u);
    EXPECT_EQ(DecryptCredential(key, cipher), "");
  }
}

TEST_F(CredentialCipher, BrokenKeysGiveTheEmptyText) {
  std::string out = "old";
  EXPECT_EQ(EncryptCredential(SampleRecord(), out, CredentialKeyStrings("12ab", "1", "65537")), "");
  EXPECT_EQ(out, "");
  EXPECT_EQ(EncryptCredential(SampleRecord(), out, CredentialKeyStrings("", "", "")), "");
  const CredentialKeyStrings user;
  EncryptCredential(SampleRecord(), out, user);
  // A private exponent that does not belong to the modulus cannot decrypt.
  EXPECT_EQ(DecryptCredential(CredentialKeyStrings(user.m_strModulus, "12345", "65537"), out), "");
}

// An installation that must read records written under an older key names it in config.ini.
TEST_F(CredentialCipher, TheInstallationsSettingOverridesTheUsersKey) {
  const CredentialKeyStrings other = OtherKey();
  const CredentialKeyStrings user;
  std::ofstream(*root_ / "app" / "config.ini") << "[KivClient]\nserver=127.0.0.1\n[Credential]\nmodulus="
                                              << other.m_strModulus << "\nprivateExponent=" << other.m_strPrivateExponent
                                              << "\n";
  const CredentialKeyStrings installed;
  fs::remove(*root_ / "app" / "config.ini");
  EXPECT_EQ(installed.m_strModulus, other.m_strModulus);
  EXPECT_EQ(installed.m_strPrivateExponent, other.m_strPrivateExponent);
  EXPECT_EQ(installed.m_strPublicExponent, "65537");
  std::string cipher;
  EncryptCredential(SampleRecord(), cipher, installed);
  EXPECT_EQ(DecryptCredential(other, cipher), AsText(SampleRecord()));
  EXPECT_EQ(DecryptCredential(user, cipher), "");
  EXPECT_EQ(CredentialKeyStrings().m_strModulus, user.m_strModulus);
}

// The module is code: it is loaded only from a file and folder no one but root and the user can
// change, as every library the program loads by itself.
TEST_F(CredentialCipher, TheModuleIsLoadedOnlyWhereNoOneElseCanChangeIt) {
  const fs::path built = platform::OwnLibraryFolder() / kCredentialCipherModuleName;
  ASSERT_TRUE(fs::is_regular_file(built)) << built;
  struct Case {
    const char* what;
    fs::perms file, folder;
    bool loads;
  };
  const fs::perms owner = fs::perms::owner_all, read = fs::perms::group_read | fs::perms::others_read;
  const fs::perms look = fs::perms::group_exec | fs::perms::others_exec;
  const Case cases[] = {
      {"the user's own", fs::perms::owner_read | fs::perms::owner_write | read, owner | read | look, true},
      {"writable by others", fs::perms::owner_read | fs::perms::owner_write | read | fs::perms::others_write,
       owner | read | look, false},
      {"in a folder writable by all", fs::perms::owner_read | fs::perms::owner_write | read, fs::perms::all, false},
      {"missing", fs::perms::none, owner | read | look, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    const fs::path folder = *root_ / ("module-" + std::to_string(n++));
    fs::create_directories(folder);
    if (c.file != fs::perms::none) {
      fs::copy_file(built, folder / kCredentialCipherModuleName);
      fs::permissions(folder / kCredentialCipherModuleName, c.file);
    }
    fs::permissions(folder, c.folder);
    const CredentialCipherLoad load = LoadCredentialCipherModule(folder);
    EXPECT_EQ(load.table != nullptr, c.loads) << c.what << ": " << load.error;
    if (!c.loads) {
      EXPECT_NE(load.error.find("other users"), std::string::npos) << c.what << ": " << load.error;
    }
    fs::permissions(folder, owner | read | look);
  }
}

}  // namespace
