#include "platform/base/Profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/base/ProgramFolder.h"

namespace fs = std::filesystem;

namespace {

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("profile-test-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::wstring File(const std::string& name) const { return platform::PathToWide(dir_ / name); }
  void WriteBytes(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::string ReadBytes(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  std::wstring Get(const wchar_t* section, const wchar_t* key, const std::wstring& file, DWORD size = 255,
                   const wchar_t* def = L"ERROR VALUE") const {
    std::wstring buffer(size, L'#');
    const DWORD n = GetPrivateProfileStringW(section, key, def, buffer.data(), size, file.c_str());
    EXPECT_EQ(buffer[n], L'\0');
    return buffer.substr(0, n);
  }

  fs::path dir_;
};

const char kSample[] =
    "; settings\r\n"
    "[Main]\r\n"
    "Name = \xE5\xBC\xA0\xE4\xB8\x89  \r\n"  // 张三, UTF-8
    "Quoted=\"  spaced  \"\r\n"
    "Single='x'\r\n"
    "NoValue\r\n"
    "Empty=\r\n"
    "\r\n"
    "[main]\r\n"
    "Name=second section\r\n"
    "[Other]\r\n"
    "name=other\r\n";

TEST_F(ProfileTest, LookupFollowsWin32Rules) {
  WriteBytes("a.ini", kSample);
  const std::wstring f = File("a.ini");
  struct Case {
    const wchar_t* section;
    const wchar_t* key;
    std::wstring expected;
  } cases[] = {
      {L"Main", L"Name", L"张三"},          // trimmed value
      {L"MAIN", L"name", L"张三"},          // names case-insensitive, first section wins
      {L"Main", L"Quoted", L"  spaced  "},  // one pair of quotes removed
      {L"Main", L"Single", L"x"},
      {L"Main", L"NoValue", L"ERROR VALUE"},  // a line without "=" has no value
      {L"Main", L"Empty", L""},
      {L"Main", L"Missing", L"ERROR VALUE"},
      {L"Other", L"NAME", L"other"},
      {L"Nowhere", L"Name", L"ERROR VALUE"},
      {L"Main", L"; settings", L"ERROR VALUE"},
  };
  for (const auto& c : cases) EXPECT_EQ(Get(c.section, c.key, f), c.expected) << c.section << L"/" << c.key;
}

TEST_F(ProfileTest, MissingFileAndDefaults) {
  const std::wstring f = File("none.ini");
  EXPECT_EQ(Get(L"s", L"k", f), L"ERROR VALUE");
  EXPECT_EQ(Get(L"s", L"k", f, 255, L"dflt   "), L"dflt");  // trailing blanks of the default dropped
  EXPECT_EQ(Get(L"s", L"k", f, 255, nullptr), L"");
  EXPECT_EQ(static_cast<int>(GetPrivateProfileIntW(L"s", L"k", -9999, f.c_str())), -9999);
  EXPECT_FALSE(fs::exists(dir_ / "none.ini"));
}

TEST_F(ProfileTest, ValueIsCutToBufferSize) {
  const std::wstring f = File("long.ini");
  const std::wstring value(300, L'字');
  ASSERT_TRUE(WritePrivateProfileStringW(L"s", L"k", value.c_str(), f.c_str()));
  EXPECT_EQ(Get(L"s", L"k", f, 255), value.substr(0, 254));
  EXPECT_EQ(Get(L"s", L"k", f, 1), L"");
  EXPECT_EQ(Get(L"s", L"k", f, 301), value);
}

TEST_F(ProfileTest, IntegersReadAsWin32) {
  WriteBytes("n.ini",
             "[n]\nplain=42\nneg=-5\nplus=+7\nword=abc\nlead=12abc\nempty=\nwrap=4294967295\n"
             "cut=000000000000000000000000000012\nhex=0x1F\nquoted=\"8\"\n");
  const std::wstring f = File("n.ini");
  struct Case {
    const wchar_t* key;
    int expected;
  } cases[] = {{L"plain", 42}, {L"neg", -5},   {L"plus", 7},    {L"word", 0},    {L"lead", 12},
               {L"empty", -9999}, {L"missing", -9999}, {L"wrap", -1}, {L"hex", 0}, {L"quoted", 8}};
  for (const auto& c : cases)
    EXPECT_EQ(static_cast<int>(GetPrivateProfileIntW(L"n", c.key, -9999, f.c_str())), c.expected) << c.key;
  // Only the first 29 characters are converted, as Win32 reads into a buffer of 30.
  EXPECT_EQ(static_cast<int>(GetPrivateProfileIntW(L"n", L"cut", 0, f.c_str())), 1);
}

TEST_F(ProfileTest, WritesKeepTheRestOfTheFile) {
  WriteBytes("w.ini", "; keep me\n[A]\nx=1\n\n[B]\ny=2\n");
  const std::wstring f = File("w.ini");
  ASSERT_TRUE(WritePrivateProfileStringW(L"a", L"X", L"10", f.c_str()));  // replace in place
  ASSERT_TRUE(WritePrivateProfileStringW(L"A", L"z", L"3", f.c_str()));   // after the section's last entry
  ASSERT_TRUE(WritePrivateProfileStringW(L"C", L"w", L"-5", f.c_str()));  // new section at the end
  EXPECT_EQ(ReadBytes("w.ini"), "; keep me\n[A]\nX=10\nz=3\n\n[B]\ny=2\n\n[C]\nw=-5\n");
  EXPECT_EQ(static_cast<int>(GetPrivateProfileIntW(L"C", L"w", 0, f.c_str())), -5);

  ASSERT_TRUE(WritePrivateProfileStringW(L"A", L"X", nullptr, f.c_str()));  // delete a key
  ASSERT_TRUE(WritePrivateProfileStringW(L"B", nullptr, nullptr, f.c_str()));  // delete a section
  ASSERT_TRUE(WritePrivateProfileStringW(L"Q", L"gone", nullptr, f.c_str()));  // nothing to delete
  EXPECT_EQ(ReadBytes("w.ini"), "; keep me\n[A]\nz=3\n\n[C]\nw=-5\n");
}

TEST_F(ProfileTest, NewFileIsCreatedWithCrLf) {
  const std::wstring f = File("new.ini");
  ASSERT_TRUE(WritePrivateProfileStringW(L"testUAC", L"IsReader", L"1", f.c_str()));
  EXPECT_EQ(ReadBytes("new.ini"), "[testUAC]\r\nIsReader=1\r\n");
  EXPECT_EQ(fs::status(dir_ / "new.ini").permissions(), fs::perms(0600));  // the user's own
}

TEST_F(ProfileTest, RefusesTextThatWouldNotReadBack) {
  WriteBytes("r.ini", "[A]\nx=1\n");
  const std::wstring f = File("r.ini");
  struct Case {
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* value;
  } cases[] = {
      {L"A", L"x", L"1\n[Evil]\ny=2"}, {L"A", L"x", L"a\rb"}, {L"A", L"k=v", L"1"}, {L"A", L"[B]", L"1"},
      {L"A", L";c", L"1"},             {L"A]", L"x", L"1"},   {L"A\n", L"x", L"1"}, {nullptr, L"x", L"1"},
  };
  for (const auto& c : cases) EXPECT_FALSE(WritePrivateProfileStringW(c.section, c.key, c.value, f.c_str()));
  EXPECT_EQ(ReadBytes("r.ini"), "[A]\nx=1\n");
}

TEST_F(ProfileTest, UnwritablePlacesFailWithoutLeftovers) {
  WriteBytes("plain-file", "not a folder");
  fs::create_directories(dir_ / "folder.ini");
  const std::wstring targets[] = {File("plain-file/sub.ini"), File("missing-folder/x.ini"), File("folder.ini")};
  for (const auto& t : targets) EXPECT_FALSE(WritePrivateProfileStringW(L"s", L"k", L"v", t.c_str())) << t;
  int entries = 0;
  for (const auto& e : fs::directory_iterator(dir_)) entries += e.path().filename().string()[0] == '.';
  EXPECT_EQ(entries, 0);  // no temporary file left behind
}

TEST_F(ProfileTest, BackslashesSeparateFolders) {
  fs::create_directories(dir_ / "sub");
  const std::wstring f = platform::PathToWide(dir_) + L"\\sub\\b.ini";
  ASSERT_TRUE(WritePrivateProfileStringW(L"s", L"k", L"v", f.c_str()));
  EXPECT_TRUE(fs::exists(dir_ / "sub" / "b.ini"));
  EXPECT_EQ(Get(L"s", L"k", f), L"v");
}

TEST_F(ProfileTest, EncodingsAreReadAndKept) {
  WriteBytes("gbk.ini", "[\xB3\xC7\xCA\xD0]\r\nname=\xB1\xB1\xBE\xA9\r\n");  // [城市] name=北京 in GBK
  EXPECT_EQ(Get(L"城市", L"name", File("gbk.ini")), L"北京");

  WriteBytes("u16.ini", std::string("\xFF\xFE[\0s\0]\0\r\0\n\0k\0=\0\x2C\x67\r\0\n\0", 22));  // k=本
  const std::wstring u16 = File("u16.ini");
  EXPECT_EQ(Get(L"s", L"k", u16), L"本");
  ASSERT_TRUE(WritePrivateProfileStringW(L"s", L"j", L"\U00020000", u16.c_str()));  // beyond the 16-bit range
  EXPECT_EQ(ReadBytes("u16.ini").substr(0, 2), "\xFF\xFE");
  EXPECT_EQ(Get(L"s", L"j", u16), L"\U00020000");
  EXPECT_EQ(Get(L"s", L"k", u16), L"本");
}

TEST_F(ProfileTest, NarrowFunctionsTakeGbk) {
  const std::string file = platform::WideToGbk(File("a.ini"));
  ASSERT_TRUE(WritePrivateProfileStringA("城市", "名", "北京市", file.c_str()));
  char buffer[16];
  EXPECT_EQ(GetPrivateProfileStringA("城市", "名", "", buffer, sizeof buffer, file.c_str()), 6u);
  EXPECT_STREQ(buffer, "北京市");
  // A cut never splits a double-byte character.
  EXPECT_EQ(GetPrivateProfileStringA("城市", "名", "", buffer, 4, file.c_str()), 2u);
  EXPECT_STREQ(buffer, "北");
  EXPECT_EQ(ReadBytes("a.ini"),
            "\xEF\xBB\xBF[\xE5\x9F\x8E\xE5\xB8\x82]\r\n\xE5\x90\x8D=\xE5\x8C\x97\xE4\xBA\xAC\xE5\xB8\x82\r\n");
}

// A file without a byte-order mark is UTF-8 or GBK, whichever its bytes are; bytes that are both
// are GBK when every double-byte character is a common (GB2312) one. 谋 is C4 B1 in GBK, which is
// also the UTF-8 of U+0131.
TEST_F(ProfileTest, FilesWithoutAMarkAreReadInTheirOwnEncoding) {
  const struct {
    const char* name;
    std::string bytes;
    const wchar_t* value;
  } cases[] = {
      {"GBK that is also UTF-8", "[s]\r\nk=\xC4\xB1\r\n", L"谋"},
      {"GBK that is no UTF-8", "[s]\r\nk=\xB1\xB1\xBE\xA9\r\n", L"北京"},
      {"GBK beyond GB2312, no UTF-8", "[s]\r\nk=\x9C\x5C\r\n", L"淺"},
      {"UTF-8 that is no GBK", "[s]\nk=\xE5\xBC\xA0\n", L"张"},
      {"UTF-8 that is also GBK beyond GB2312", "[s]\nk=\xE5\x8C\x97\xE4\xBA\xAC\n", L"北京"},
      {"UTF-8 with its mark", "\xEF\xBB\xBF[s]\nk=\xC4\xB1\n", L"\u0131"},
      {"ASCII", "[s]\nk=plain\n", L"plain"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes("e.ini", c.bytes);
    EXPECT_EQ(Get(L"s", L"k", File("e.ini")), c.value);
    // Rewritten, the file keeps every value.
    ASSERT_TRUE(WritePrivateProfileStringW(L"s", L"other", L"1", File("e.ini").c_str()));
    EXPECT_EQ(Get(L"s", L"k", File("e.ini")), c.value);
  }
}

// What the program writes reads back as written, whatever GBK would make of its UTF-8 bytes:
// U+5861 is E5 A1 A1 in UTF-8, and two of them make three GB2312 characters.
TEST_F(ProfileTest, WhatTheProgramWritesIsNeverMisread) {
  const std::wstring values[] = {L"\u5861\u5861", L"谋", L"\u0131", L"北京", L"plain"};
  for (const std::wstring& value : values) {
    SCOPED_TRACE(platform::WideToUtf8(value));
    fs::remove(dir_ / "w.ini");
    ASSERT_TRUE(WritePrivateProfileStringW(L"s", L"k", value.c_str(), File("w.ini").c_str()));
    EXPECT_EQ(Get(L"s", L"k", File("w.ini")), value);
    const std::string narrow = platform::WideToGbk(value);
    if (narrow.find('?') == std::string::npos) {
      ASSERT_TRUE(WritePrivateProfileStringA("s", "n", narrow.c_str(), platform::WideToGbk(File("w.ini")).c_str()));
      char buffer[32] = {};
      GetPrivateProfileStringA("s", "n", "", buffer, sizeof buffer, platform::WideToGbk(File("w.ini")).c_str());
      EXPECT_EQ(std::string(buffer), narrow);
    }
  }
}

// A file that exists but cannot be read whole is never replaced by what could be read of it.
TEST_F(ProfileTest, AFileThatCannotBeReadIsNotOverwritten) {
  const std::string undecodable = "[s]\r\nk=1\r\nbad=\xFF\xFF\r\n";
  const std::string cutUtf16("\xFF\xFE[\0s\0]\0\n", 9);
  for (const std::string& bytes : {undecodable, cutUtf16}) {
    WriteBytes("d.ini", bytes);
    EXPECT_FALSE(WritePrivateProfileStringW(L"s", L"k", L"2", File("d.ini").c_str()));
    EXPECT_FALSE(WritePrivateProfileStringW(L"s", nullptr, nullptr, File("d.ini").c_str()));
    EXPECT_EQ(ReadBytes("d.ini"), bytes);
  }
  EXPECT_EQ(static_cast<int>(GetPrivateProfileIntW(L"s", L"k", 9, File("d.ini").c_str())), 9);
  WriteBytes("d.ini", undecodable);
  EXPECT_EQ(static_cast<int>(GetPrivateProfileIntW(L"s", L"k", 9, File("d.ini").c_str())), 1);
}

TEST_F(ProfileTest, NameListsOfSectionsAndKeys) {
  WriteBytes("l.ini", "[A]\nx=1\ny=2\n[Bb]\nz=3\n");
  const std::wstring f = File("l.ini");
  EXPECT_EQ(Get(nullptr, nullptr, f, 64), std::wstring(L"A\0Bb\0", 5));
  EXPECT_EQ(Get(L"a", nullptr, f, 64), std::wstring(L"x\0y\0", 4));
  wchar_t buffer[4];
  EXPECT_EQ(GetPrivateProfileStringW(L"a", nullptr, L"", buffer, 4, f.c_str()), 2u);  // cut list: size - 2
  EXPECT_EQ(buffer[0], L'x');
  EXPECT_EQ(buffer[2], L'\0');
  EXPECT_EQ(buffer[3], L'\0');
}

// Reads are served from what was read before while the file stays the same; a file changed in any
// way in between (rewritten in place at once, with the same size; replaced; grown) is read again.
TEST_F(ProfileTest, AFileChangedBetweenReadsIsReadAgain) {
  const std::wstring f = File("c.ini");
  WriteBytes("c.ini", "[A]\nx=1\n");
  EXPECT_EQ(Get(L"A", L"x", f), L"1");
  WriteBytes("c.ini", "[A]\nx=2\n");
  EXPECT_EQ(Get(L"A", L"x", f), L"2");
  WriteBytes("other.ini", "[A]\nx=3\n");
  fs::rename(dir_ / "other.ini", dir_ / "c.ini");
  EXPECT_EQ(Get(L"A", L"x", f), L"3");
  std::ofstream(dir_ / "c.ini", std::ios::app) << "y=4\n";
  EXPECT_EQ(Get(L"A", L"y", f), L"4");
  fs::remove(dir_ / "c.ini");
  EXPECT_EQ(Get(L"A", L"x", f), L"ERROR VALUE");
}

// A value written as it already stands leaves the file as it is (the same file, not a copy), and
// still answers whether the file could be written; a value written differently is written.
TEST_F(ProfileTest, WritingTheValueAsItStandsLeavesTheFile) {
  const std::string text = "[testUAC]\r\nIsReader=1\r\n";
  WriteBytes("u.ini", text);
  const std::wstring f = File("u.ini");
  struct stat before {}, after {};
  ASSERT_EQ(::stat((dir_ / "u.ini").c_str(), &before), 0);
  EXPECT_TRUE(WritePrivateProfileStringW(L"testUAC", L"IsReader", L"1", f.c_str()));
  ASSERT_EQ(::stat((dir_ / "u.ini").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(ReadBytes("u.ini"), text);

  WriteBytes("spaced.ini", "[s]\r\nk = 1\r\n");  // reads as 1, but is written as k=1
  EXPECT_TRUE(WritePrivateProfileStringW(L"s", L"k", L"1", File("spaced.ini").c_str()));
  EXPECT_EQ(ReadBytes("spaced.ini"), "[s]\r\nk=1\r\n");

  if (::geteuid() != 0) {  // permissions do not hold back the superuser
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(WritePrivateProfileStringW(L"testUAC", L"IsReader", L"1", f.c_str()));
    fs::permissions(dir_, fs::perms::owner_all);
  }
}

TEST_F(ProfileTest, ConcurrentWritersLoseNoKey) {
  const std::wstring f = File("shared.ini");
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t) {
    writers.emplace_back([&f, t] {
      for (int k = 0; k < 25; ++k) {
        const std::wstring key = std::to_wstring(t) + L"-" + std::to_wstring(k);
        WritePrivateProfileStringW(L"s", key.c_str(), L"v", f.c_str());
      }
    });
  }
  for (auto& w : writers) w.join();
  for (int t = 0; t < 4; ++t)
    for (int k = 0; k < 25; ++k) {
      const std::wstring key = std::to_wstring(t) + L"-" + std::to_wstring(k);
      EXPECT_EQ(Get(L"s", key.c_str(), f), L"v") << key;
    }
}

}  // namespace
