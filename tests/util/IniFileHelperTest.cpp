#include "util/IniFileHelper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/TempFolder.h"
#include "platform/base/ProgramFolder.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A program folder and a local data folder of the test's own. An unwritable program folder is a
// path below a regular file: every creation there fails whoever runs the test, root included.
class IniFileHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program_ = temp_.Path() / "app";
    local_ = temp_.Path() / "local";
    fs::create_directories(program_);
    fs::create_directories(local_);
    platform::SetProgramFolderForTesting(program_);
    const char* old = std::getenv("XDG_DATA_HOME");
    oldDataHome_ = old ? old : "";
    hadDataHome_ = old != nullptr;
    setenv("XDG_DATA_HOME", local_.c_str(), 1);
  }
  void TearDown() override {
    platform::SetProgramFolderForTesting({});
    if (hadDataHome_) setenv("XDG_DATA_HOME", oldDataHome_.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
  }
  void MakeProgramFolderUnwritable() {
    std::ofstream(temp_.Path() / "blocker") << "a file, not a folder";
    program_ = temp_.Path() / "blocker" / "app";
    platform::SetProgramFolderForTesting(program_);
  }
  fs::path UserFolder() const { return local_ / "KetraSolenHelp"; }

  TempFolder temp_;
  fs::path program_;
  fs::path local_;
  std::string oldDataHome_;
  bool hadDataHome_ = false;
};

TEST_F(IniFileHelperTest, FreshObjectReadsMarkersWhileConfigIsMissing) {
  CIniFileHelper ini;
  EXPECT_EQ(ini.GetDefaultIntValue(), -9999);
  EXPECT_EQ(ini.GetDefaultStrValue().str(), L"ERROR VALUE");
  EXPECT_EQ(ini.GetKeyString(L"server", L"config").str(), L"ERROR VALUE");
  EXPECT_EQ(ini.GetKeyInt(L"port", L"config"), -9999);
  EXPECT_EQ(ini.GetKeytime_t(L"when", L"config"), 4294957297LL);
  EXPECT_FALSE(fs::exists(program_ / "config.ini"));
}

TEST_F(IniFileHelperTest, ConfigBesideTheProgramIsReadAndWritten) {
  std::ofstream(program_ / "config.ini") << "[config]\nserver=127.0.0.1\nport=8080\nname=abc\n";
  CIniFileHelper ini;
  EXPECT_EQ(ini.GetKeyString(L"server", L"config").str(), L"127.0.0.1");
  EXPECT_EQ(ini.GetKeyInt(L"port", L"config"), 8080);
  EXPECT_EQ(ini.GetKeyInt(L"name", L"config"), 0);          // not a number: the Win32 rule
  EXPECT_EQ(ini.GetKeyInt(L"server", L"config"), 127);      // the digits at the start
  EXPECT_EQ(ini.GetKeyString(L"server", L"other").str(), L"ERROR VALUE");
  EXPECT_NE(ini.SetKeyValue(L"delta", L"config", -5), 0);
  EXPECT_NE(ini.SetKeyValue(L"note", L"extra", L"北京"), 0);
  EXPECT_EQ(ReadFile(program_ / "config.ini"),
            "\xEF\xBB\xBF[config]\nserver=127.0.0.1\nport=8080\nname=abc\ndelta=-5\n\n[extra]\nnote=\xE5\x8C\x97\xE4\xBA\xAC\n");
  EXPECT_EQ(ini.GetKeyInt(L"delta", L"config"), -5);
  EXPECT_EQ(ini.GetKeytime_t(L"delta", L"config"), 4294967291LL);
  EXPECT_NE(ini.SetKeyValue(L"when", L"config", L"3000000000"), 0);  // a time after 2038
  EXPECT_EQ(ini.GetKeytime_t(L"when", L"config"), 3000000000LL);

  CIniFileHelper copy = ini;  // a copy works on the same file
  EXPECT_EQ(copy.GetKeyString(L"note", L"extra").str(), L"北京");
}

TEST_F(IniFileHelperTest, LongValuesAreCutAt254) {
  CIniFileHelper ini;
  ASSERT_EQ(ini.SetFilePath(L"userprofile.ini", 1), 1);
  const std::wstring value(300, L'字');
  ASSERT_NE(ini.SetKeyValue(L"k", L"s", value.c_str()), 0);
  EXPECT_EQ(ini.GetKeyString(L"k", L"s").str(), value.substr(0, 254));
  EXPECT_NE(ini.SetKeyValue(L"big", L"s", 2147483647), 0);
  EXPECT_EQ(ini.GetKeyInt(L"big", L"s"), 2147483647);
  EXPECT_NE(ini.SetKeyValue(L"small", L"s", -2147483647 - 1), 0);
  EXPECT_EQ(ini.GetKeyInt(L"small", L"s"), -2147483647 - 1);
}

TEST_F(IniFileHelperTest, CreateFlagMakesAnEmptyFileInAWritableProgramFolder) {
  CIniFileHelper ini;
  EXPECT_EQ(ini.SetFilePath(L"userprofile.ini", 1), 1);
  EXPECT_TRUE(fs::exists(program_ / "userprofile.ini"));
  EXPECT_EQ(fs::file_size(program_ / "userprofile.ini"), 0u);
  EXPECT_FALSE(fs::exists(UserFolder()));
  ASSERT_NE(ini.SetKeyValue(L"0", L"userprofile", 1), 0);
  EXPECT_EQ(ReadFile(program_ / "userprofile.ini"), "[userprofile]\r\n0=1\r\n");
}

TEST_F(IniFileHelperTest, WriteTestLeavesItsMarkInAnExistingFile) {
  std::ofstream(program_ / "userprofile.ini") << "[userprofile]\n3=7\n";
  CIniFileHelper ini;
  EXPECT_EQ(ini.SetFilePath(L"userprofile.ini", 1), 1);
  EXPECT_EQ(ReadFile(program_ / "userprofile.ini"), "[userprofile]\n3=7\n\n[testUAC]\nIsReader=1\n");
  EXPECT_EQ(ini.GetKeyInt(L"3", L"userprofile"), 7);
}

TEST_F(IniFileHelperTest, WithoutCreateFlagTheWriteTestCreatesTheFile) {
  CIniFileHelper ini;
  EXPECT_EQ(ini.SetFilePath(L"userprofile.ini", 0), 1);
  EXPECT_EQ(ReadFile(program_ / "userprofile.ini"), "[testUAC]\r\nIsReader=1\r\n");
}

TEST_F(IniFileHelperTest, SubfolderNamesStayBesideTheProgram) {
  fs::create_directories(program_ / "update");
  CIniFileHelper ini;
  EXPECT_EQ(ini.SetFilePath(L"update\\x.ini", 1), 1);
  EXPECT_TRUE(fs::exists(program_ / "update" / "x.ini"));
}

TEST_F(IniFileHelperTest, UnwritableProgramFolderMovesToTheUserFolder) {
  MakeProgramFolderUnwritable();
  for (int create : {1, 0}) {
    SCOPED_TRACE(create);
    fs::remove_all(UserFolder());
    CIniFileHelper ini;
    EXPECT_EQ(ini.SetFilePath(L"userprofile.ini", create), 1);
    ASSERT_TRUE(fs::exists(UserFolder() / "userprofile.ini"));
    EXPECT_EQ(fs::file_size(UserFolder() / "userprofile.ini"), 0u);  // no write test here
    EXPECT_EQ(ini.GetKeyInt(L"3", L"userprofile"), -9999);
    ASSERT_NE(ini.SetKeyValue(L"3", L"userprofile", 9), 0);
    EXPECT_EQ(ReadFile(UserFolder() / "userprofile.ini"), "[userprofile]\r\n3=9\r\n");
  }
}

// Settings are not kept where others can write: a settings file planted in a program folder open
// to everyone is neither read nor written, and the user's own file is made in the user folder.
TEST_F(IniFileHelperTest, AProgramFolderThatOthersCanWriteMovesToTheUserFolder) {
  std::ofstream(program_ / "userprofile.ini") << "[userprofile]\n3=7\n";
  fs::permissions(program_, fs::perms(0777));
  CIniFileHelper ini;
  EXPECT_EQ(ini.SetFilePath(L"userprofile.ini", 1), 1);
  EXPECT_TRUE(fs::is_regular_file(UserFolder() / "userprofile.ini"));
  EXPECT_EQ(ini.GetKeyInt(L"3", L"userprofile"), -9999);
  ASSERT_NE(ini.SetKeyValue(L"3", L"userprofile", 9), 0);
  EXPECT_EQ(ReadFile(program_ / "userprofile.ini"), "[userprofile]\n3=7\n");
  fs::permissions(program_, fs::perms(0755));
}

TEST_F(IniFileHelperTest, MissingLocalDataFolderIsCreatedWithTheUserFolder) {
  MakeProgramFolderUnwritable();
  const fs::path fresh = temp_.Path() / "fresh-home" / ".local" / "share";
  setenv("XDG_DATA_HOME", fresh.c_str(), 1);
  CIniFileHelper ini;
  EXPECT_EQ(ini.SetFilePath(L"userprofile.ini", 1), 1);
  EXPECT_TRUE(fs::is_regular_file(fresh / "KetraSolenHelp" / "userprofile.ini"));
  EXPECT_NE(ini.SetKeyValue(L"3", L"userprofile", 9), 0);
  EXPECT_EQ(ini.GetKeyInt(L"3", L"userprofile"), 9);
}

TEST_F(IniFileHelperTest, ExistingUserFileIsKept) {
  MakeProgramFolderUnwritable();
  fs::create_directories(UserFolder());
  std::ofstream(UserFolder() / "userprofile.ini") << "[userprofile]\n3=4\n";
  CIniFileHelper ini;
  EXPECT_EQ(ini.SetFilePath(L"userprofile.ini", 1), 1);
  EXPECT_EQ(ini.GetKeyInt(L"3", L"userprofile"), 4);
  EXPECT_EQ(ReadFile(UserFolder() / "userprofile.ini"), "[userprofile]\n3=4\n");
}

// Where the user's files are is the folder's business: a settings file in the user's program
// folder that fails the write test (bytes of no encoding, a folder in its place) keeps the object
// there with the answer 0, and no empty file elsewhere takes its place. Nothing is copied.
TEST_F(IniFileHelperTest, FileThatCannotBeWrittenStaysWhereTheUsersFilesAre) {
  struct Case {
    const char* what;
    void (*make)(const fs::path& file);
  };
  const Case cases[] = {
      {"bytes of no encoding", [](const fs::path& file) { std::ofstream(file) << "[userprofile]\n3=7\nnote=caf\xe9\n"; }},
      {"a folder in its place", [](const fs::path& file) { fs::create_directories(file); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(program_ / "userprofile.ini");
    c.make(program_ / "userprofile.ini");
    const std::string before = fs::is_regular_file(program_ / "userprofile.ini") ? ReadFile(program_ / "userprofile.ini") : "";
    CIniFileHelper ini;
    EXPECT_EQ(ini.SetFilePath(L"userprofile.ini", 1), 0);
    EXPECT_EQ(fs::path(ini.GetFilePath().str()), program_ / "userprofile.ini");
    EXPECT_FALSE(fs::exists(UserFolder() / "userprofile.ini"));
    EXPECT_EQ(ini.GetKeyString(L"IsReader", L"testUAC").str(), L"ERROR VALUE");
    if (!before.empty()) {
      EXPECT_EQ(ini.GetKeyInt(L"3", L"userprofile"), 7);
      EXPECT_EQ(ReadFile(program_ / "userprofile.ini"), before);
    }
  }
}

TEST_F(IniFileHelperTest, SubfolderMissingInTheUserFolderFails) {
  MakeProgramFolderUnwritable();
  CIniFileHelper ini;
  EXPECT_EQ(ini.SetFilePath(L"update\\x.ini", 1), 0);
  EXPECT_TRUE(fs::is_directory(UserFolder()));
  EXPECT_EQ(ini.SetKeyValue(L"k", L"s", L"v"), 0);
  // The path stayed in the user folder: once its subfolder exists, writes land there.
  fs::create_directories(UserFolder() / "update");
  EXPECT_NE(ini.SetKeyValue(L"k", L"s", L"v"), 0);
  EXPECT_TRUE(fs::exists(UserFolder() / "update" / "x.ini"));
}

}  // namespace
