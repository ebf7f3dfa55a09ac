/*
 * Tests the clean-up of the compatibility layer entries, both as a function and as the Brevant
 * program. Add puts entries under the current user's Layers key, Clear runs the function and
 * captures its listing, and Has shows which entries are left. The tests compare three results that
 * can differ: what was listed, how many were deleted, and what stayed.
 */
#include "tools/brevant/CompatLayers.h"

#include "platform/base/CodePage.h"
#include "tools/RegistryFixture.h"

namespace {

constexpr const wchar_t* kLayers = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Layers";

class CompatLayersTest : public RegistryFixture {
 protected:
  void Add(const std::wstring& name) { SetText(HKEY_CURRENT_USER, kLayers, name, L"~ WINXPSP3"); }
  // Relies on GetText answering "<missing>" for a value that is not there.
  bool Has(const std::wstring& name) { return GetText(HKEY_CURRENT_USER, kLayers, name) != L"<missing>"; }
  // Runs the clean-up and returns what it listed.
  std::string Clear(int* deleted) {
    FILE* out = std::tmpfile();
    *deleted = ClearCompatLayers(out);
    // A stream needs repositioning between writing and reading; this also goes back to the start
    // of the listing.
    std::rewind(out);
    std::string text;
    // c is an int so that EOF stays distinct from every byte, including those of UTF-8 text.
    for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
    std::fclose(out);
    return text;
  }
};

TEST_F(CompatLayersTest, RemovesTheMainProgramAndTheLoginBesideIt) {
  Add(L"C:\\App\\KetraSolenHelp.exe");
  Add(L"C:\\App\\Login.exe");
  Add(L"D:\\Other\\Login.exe");
  Add(L"E:\\Second 程序\\KetraSolenHelp.exe");
  Add(L"E:\\Second 程序\\Login.exe");
  Add(L"F:\\Case\\ketrasolenhelp.exe");
  Add(L"F:\\Case\\Login.exe");
  int deleted = 0;
  const std::string listed = Clear(&deleted);
  // Two in C:\App and two in E:\Second 程序. All seven names are listed all the same, so the listing
  // shows what was seen, not what was deleted.
  EXPECT_EQ(deleted, 4);
  EXPECT_FALSE(Has(L"C:\\App\\KetraSolenHelp.exe"));
  EXPECT_FALSE(Has(L"C:\\App\\Login.exe"));
  EXPECT_FALSE(Has(L"E:\\Second 程序\\KetraSolenHelp.exe"));
  EXPECT_FALSE(Has(L"E:\\Second 程序\\Login.exe"));
  // A login entry of a folder without the main program, and a name in other letter case, stay.
  EXPECT_TRUE(Has(L"D:\\Other\\Login.exe"));
  EXPECT_TRUE(Has(L"F:\\Case\\ketrasolenhelp.exe"));
  EXPECT_TRUE(Has(L"F:\\Case\\Login.exe"));
  // Listed in the order they were made, as UTF-8.
  EXPECT_EQ(listed, platform::WideToUtf8(L"C:\\App\\KetraSolenHelp.exe\nC:\\App\\Login.exe\nD:\\Other\\Login.exe\n"
                                         L"E:\\Second 程序\\KetraSolenHelp.exe\nE:\\Second 程序\\Login.exe\n"
                                         L"F:\\Case\\ketrasolenhelp.exe\nF:\\Case\\Login.exe\n"));
}

TEST_F(CompatLayersTest, NamesBeyondTheBufferAreSkippedAndTheWalkGoesOn) {
  // This makes 3 + 300 + 19 = 322 characters. It is added before the short name, so finding the
  // short one proves that the walk went past it.
  const std::wstring longName = L"C:\\" + std::wstring(300, L'x') + L"\\KetraSolenHelp.exe";
  Add(longName);
  Add(L"C:\\App\\KetraSolenHelp.exe");
  int deleted = 0;
  const std::string listed = Clear(&deleted);
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(listed, "C:\\App\\KetraSolenHelp.exe\n");
  EXPECT_TRUE(Has(longName));
}

TEST_F(CompatLayersTest, AMissingKeyDoesNothing) {
  // Starts at -1 so that the 0 expected below has to come from the call.
  int deleted = -1;
  EXPECT_EQ(Clear(&deleted), "");
  EXPECT_EQ(deleted, 0);
}

TEST_F(CompatLayersTest, TheProgramListsAndClears) {
  // Forward slashes here: the login entry goes only if its folder is recognised as the main
  // program's with this separator too.
  Add(L"/opt/app/KetraSolenHelp.exe");
  Add(L"/opt/app/Login.exe");
  std::string output;
  EXPECT_EQ(RunProgram("Brevant", {}, &output), 0);
  EXPECT_EQ(output, "/opt/app/KetraSolenHelp.exe\n/opt/app/Login.exe\n");
  EXPECT_FALSE(Has(L"/opt/app/KetraSolenHelp.exe"));
  EXPECT_FALSE(Has(L"/opt/app/Login.exe"));
  // The second run finds nothing left to list and still exits with 0.
  EXPECT_EQ(RunProgram("Brevant", {}, &output), 0);
  EXPECT_EQ(output, "");
}

}  // namespace
