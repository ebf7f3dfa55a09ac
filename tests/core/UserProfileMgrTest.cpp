#include "core/CUserProfileMgr.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

#include "core/ProgramFolderFixture.h"
#include "core/UserProfileSettings.h"
#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"
#include "platform/base/Registry.h"
#include "support/FolderLimits.h"

namespace {

namespace fs = std::filesystem;

constexpr const wchar_t* kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

class UserProfileMgrTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(store_.Init());
  }

  std::wstring Ini() const { return platform::PathToWide(program_ / "userprofile.ini"); }
  std::wstring Read(const wchar_t* section, const wchar_t* key, const std::wstring& file) const {
    wchar_t buffer[300];
    GetPrivateProfileStringW(section, key, L"<missing>", buffer, 300, file.c_str());
    return buffer;
  }
  std::wstring Stored(const wchar_t* key) const { return Read(L"userprofile", key, Ini()); }
  void Store(const wchar_t* key, const wchar_t* value) {
    ASSERT_TRUE(WritePrivateProfileStringW(L"userprofile", key, value, Ini().c_str()));
  }

  static void SetRunValue(const std::wstring& text) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kRunKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, kAutoStartValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                             static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }
  static std::wstring RunValue() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kRunKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return L"<no key>";
    wchar_t buffer[300] = {};
    DWORD size = sizeof(buffer);
    const LONG rc = RegQueryValueExW(key, kAutoStartValueName, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS ? std::wstring(buffer) : L"<no value>";
  }

  CUserProfileMgr store_;
};

TEST_F(UserProfileMgrTest, MissingKeysReadAsTheirDefaultsAndAreWritten) {
  struct Case {
    unsigned id;
    const wchar_t* key;
    int value;
  };
  const Case cases[] = {
      {0, L"boost_autorun", 0},    {1, L"rigan_begin", 102},          {2, L"default_page", 201},
      {3, L"sol_default_page", 301}, {4, L"auto_update", 1},          {5, L"update_cycle", 502},
      {6, L"update_remind", 1},    {8, L"remind_unlogin", 1},         {9, L"remind_clskwview_help", 1},
      {10, L"isShowFramWindow", 1}, {11, L"popYunshi_showOrHide", 1}, {12, L"remind_Pemmo_help", 1},
      {13, L"remind_ZeRuridOrZhuangye_help", 1}, {14, L"IsShowWhichOne", 2}, {15, L"IsCalZD", 0},
      {16, L"IsOpenMainView", 1},  {17, L"IsOpenDorrin", 1},          {18, L"IsFirstFromZeRurid", 1},
      {20, L"LoginMode", 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(Stored(c.key), L"<missing>");
    int value = -1;
    ASSERT_TRUE(store_.GetInt(c.id, &value));
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(Stored(c.key), std::to_wstring(c.value));
  }
  std::wstring text;
  ASSERT_TRUE(store_.GetString(7, &text));
  EXPECT_EQ(text, L"ImageHelp.vq");
  EXPECT_EQ(Stored(L"skin_path"), L"ImageHelp.vq");
  ASSERT_TRUE(store_.GetString(19, &text));
  EXPECT_EQ(text, L"skin/BG3.jpg");
  EXPECT_EQ(Stored(L"skin_Bk"), L"skin/BG3.jpg");
}

TEST_F(UserProfileMgrTest, StoredValuesAreReadAndWritten) {
  int value = 0;
  ASSERT_TRUE(store_.GetInt(4, &value));
  ASSERT_TRUE(store_.SetInt(4, 0));
  EXPECT_EQ(Stored(L"auto_update"), L"0");
  ASSERT_TRUE(store_.GetInt(4, &value));
  EXPECT_EQ(value, 0);

  struct BoolCase {
    const wchar_t* stored;
    int value;
    bool flag;
  };
  const BoolCase bools[] = {{L"1", 1, true}, {L"2", 2, false}, {L"0", 0, false}, {L"-1", -1, false},
                            {L"7abc", 7, false}, {L"abc", 0, false}};
  for (const auto& c : bools) {
    SCOPED_TRACE(platform::WideToUtf8(c.stored));
    Store(L"IsCalZD", c.stored);
    ASSERT_TRUE(store_.GetInt(15, &value));
    EXPECT_EQ(value, c.value);
    bool flag = !c.flag;
    ASSERT_TRUE(store_.GetBool(15, &flag));
    EXPECT_EQ(flag, c.flag);
  }
  // The missing-key marker stored as a value counts as missing.
  Store(L"LoginMode", L"-9999");
  ASSERT_TRUE(store_.GetInt(20, &value));
  EXPECT_EQ(value, 100);
  EXPECT_EQ(Stored(L"LoginMode"), L"100");

  ASSERT_TRUE(store_.SetBool(17, false));
  EXPECT_EQ(Stored(L"IsOpenDorrin"), L"0");
  ASSERT_TRUE(store_.SetString(19, L"skin/皮肤 1.jpg"));
  std::wstring text;
  ASSERT_TRUE(store_.GetString(19, &text));
  EXPECT_EQ(text, L"skin/皮肤 1.jpg");
  // The text settings may be written as numbers too.
  ASSERT_TRUE(store_.SetInt(7, 5));
  EXPECT_EQ(Stored(L"skin_path"), L"5");
}

TEST_F(UserProfileMgrTest, IdsOutsideAnOperationsRangeTouchNothing) {
  int value = 42;
  bool flag = true;
  std::wstring text = L"kept";
  for (unsigned id : {7u, 19u, 21u, 100u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(store_.GetInt(id, &value));
    EXPECT_FALSE(store_.GetBool(id, &flag));
  }
  for (unsigned id : {0u, 4u, 6u, 20u, 21u}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(store_.GetString(id, &text));
    EXPECT_FALSE(store_.SetString(id, L"x"));
  }
  EXPECT_FALSE(store_.SetInt(21, 1));
  EXPECT_FALSE(store_.SetBool(21, true));
  EXPECT_EQ(value, 42);
  EXPECT_EQ(text, L"kept");
  EXPECT_EQ(Stored(L"auto_update"), L"<missing>");
}

TEST_F(UserProfileMgrTest, UpdateRemindIsMirroredIntoTheUpdatersIni) {
  fs::create_directories(program_ / "update");
  CUserProfileMgr store;
  ASSERT_TRUE(store.Init());
  const std::wstring updater = platform::PathToWide(program_ / "update" / "Quellan.ini");
  ASSERT_TRUE(store.SetBool(6, true));
  EXPECT_EQ(Stored(L"update_remind"), L"1");
  EXPECT_EQ(Read(L"system", L"autocheckversion", updater), L"1");
  ASSERT_TRUE(store.SetInt(6, 0));
  EXPECT_EQ(Read(L"system", L"autocheckversion", updater), L"0");
  // Other settings stay out of it.
  ASSERT_TRUE(store.SetInt(4, 0));
  EXPECT_EQ(Read(L"system", L"auto_update", updater), L"<missing>");
}

TEST_F(UserProfileMgrTest, StartWithWindowsFollowsTheRunValue) {
  const std::wstring exe = GetMainExePath();
  EXPECT_EQ(fs::path(exe), program_ / "KetraSolenHelp.exe");
  int value = -1;
  // A stored 1 without a Run value reads 0 and is rewritten.
  Store(L"boost_autorun", L"1");
  ASSERT_TRUE(store_.GetInt(0, &value));
  EXPECT_EQ(value, 0);
  EXPECT_EQ(Stored(L"boost_autorun"), L"0");

  struct Case {
    std::wstring runValue;
    bool set;
  };
  std::wstring upper = exe;
  for (auto& c : upper) c = static_cast<wchar_t>(std::towupper(c));
  const Case cases[] = {
      {exe, true},
      {upper, true},
      {std::wstring(L"/elsewhere/KetraSolenHelp.exe"), false},
      {std::wstring(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(platform::WideToUtf8(c.runValue));
    SetRunValue(c.runValue);
    EXPECT_EQ(store_.IsAutoStartSet(), c.set);
    ASSERT_TRUE(store_.GetInt(0, &value));
    EXPECT_EQ(value, c.set ? 1 : 0);
    EXPECT_EQ(Stored(L"boost_autorun"), L"0");
  }

  // Another folder's program: enabling overwrites it, disabling leaves it.
  SetRunValue(L"/elsewhere/KetraSolenHelp.exe");
  EXPECT_FALSE(store_.SetInt(0, 0));
  EXPECT_EQ(RunValue(), L"/elsewhere/KetraSolenHelp.exe");
  ASSERT_TRUE(store_.SetInt(0, 1));
  EXPECT_EQ(RunValue(), exe);
  EXPECT_TRUE(fs::exists(temp_.Path() / "config" / "autostart" / "KetraAstroHelpAutoStart.desktop"));
  EXPECT_EQ(Stored(L"boost_autorun"), L"1");
  // Already set: nothing to do, nothing written.
  Store(L"boost_autorun", L"7");
  EXPECT_FALSE(store_.SetInt(0, 1));
  EXPECT_EQ(Stored(L"boost_autorun"), L"7");
  ASSERT_TRUE(store_.SetBool(0, false));
  EXPECT_EQ(RunValue(), L"<no value>");
  EXPECT_FALSE(fs::exists(temp_.Path() / "config" / "autostart" / "KetraAstroHelpAutoStart.desktop"));
  EXPECT_EQ(Stored(L"boost_autorun"), L"0");
}

// A settings file that cannot be read whole is never written over and never makes the store move
// elsewhere: it is set aside, byte for byte, under a new name beside it, and the fresh file in its
// place keeps every entry that reads as plain text (the line with the foreign byte stays behind).
// Where the program folder is not the user's own, the same happens in the local data folder.
TEST_F(UserProfileMgrTest, AnUnreadableSettingsFileIsSetAsideAndItsPlainEntriesStay) {
  const std::string damaged =
      "[userprofile]\r\nLoginMode=600\r\nIsShowWhichOne=6\r\nskin_Bk=skin/BG2.jpg\r\n\r\n"
      "[AtRdUserInfoData]\r\nsCity=abc\r\nnote=caf\xe9\r\n";
  struct Case {
    const char* what;
    fs::perms programMode;
    fs::path folder;
  };
  const Case cases[] = {
      {"in the program folder", fs::perms(0755), program_},
      {"in the local data folder", fs::perms(0777), temp_.Path() / "local" / "KetraSolenHelp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::permissions(program_, c.programMode);
    fs::create_directories(c.folder);
    for (const auto& entry : fs::directory_iterator(c.folder))
      if (entry.path().filename().string().rfind("userprofile.ini", 0) == 0) fs::remove(entry.path());
    std::ofstream(c.folder / "userprofile.ini", std::ios::binary) << damaged;

    CUserProfileMgr store;
    ASSERT_TRUE(store.Init());
    const fs::path aside = store.SetAsideSettingsFile();
    EXPECT_EQ(aside.parent_path(), c.folder);
    EXPECT_EQ(aside.filename().string().rfind("userprofile.ini.damaged-", 0), 0u) << aside;
    std::ifstream in(aside, std::ios::binary);
    std::stringstream kept;
    kept << in.rdbuf();
    EXPECT_EQ(kept.str(), damaged);

    const std::wstring fresh = platform::PathToWide(c.folder / "userprofile.ini");
    EXPECT_EQ(fs::path(store.GetIniFile()->GetFilePath().str()), c.folder / "userprofile.ini");
    int value = 0;
    ASSERT_TRUE(store.GetInt(kSettingLoginMode, &value));
    EXPECT_EQ(value, 600);
    ASSERT_TRUE(store.GetInt(kSettingShowWhichOne, &value));
    EXPECT_EQ(value, 6);
    std::wstring text;
    ASSERT_TRUE(store.GetString(kSettingSkinBackground, &text));
    EXPECT_EQ(text, L"skin/BG2.jpg");
    EXPECT_EQ(Read(L"AtRdUserInfoData", L"sCity", fresh), L"abc");
    EXPECT_EQ(Read(L"AtRdUserInfoData", L"note", fresh), L"<missing>");
    EXPECT_TRUE(store.SetInt(kSettingShowWhichOne, 2));
    EXPECT_TRUE(IsPrivateProfileReadable(fresh.c_str()));
  }
  fs::permissions(program_, fs::perms(0755));
  // A readable file is left as it is.
  CUserProfileMgr store;
  ASSERT_TRUE(store.Init());
  EXPECT_TRUE(store.SetAsideSettingsFile().empty());
}

// A full disk: every write of a setting says that it failed, and the files keep what they held.
TEST_F(UserProfileMgrTest, WritesOnAFullDiskSayTheyFailed) {
  fs::create_directories(program_ / "update");
  CUserProfileMgr store;
  ASSERT_TRUE(store.Init());
  ASSERT_TRUE(store.SetInt(kSettingShowWhichOne, 2));
  ASSERT_TRUE(store.SetInt(kSettingUpdateRemind, 1));
  {
    testsupport::FullDisk full(program_);
    EXPECT_FALSE(store.SetInt(kSettingShowWhichOne, 8));
    EXPECT_FALSE(store.SetBool(kSettingAutoUpdate, false));
    EXPECT_FALSE(store.SetString(kSettingSkinBackground, L"skin/BG1.jpg"));
    EXPECT_FALSE(store.SetInt(kSettingUpdateRemind, 0));
    EXPECT_EQ(Stored(L"IsShowWhichOne"), L"2");
    EXPECT_EQ(Read(L"system", L"autocheckversion", platform::PathToWide(program_ / "update" / "Quellan.ini")), L"1");
  }
  EXPECT_TRUE(store.SetInt(kSettingShowWhichOne, 8));
}

TEST_F(UserProfileMgrTest, TheSingletonIsMadeOnce) {
  CUserProfileMgr* first = GetUserProfileMgrSingleton();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetUserProfileMgrSingleton(), first);
  EXPECT_EQ(first->GetIniFile(), first->GetIniFile());
  ASSERT_NE(first->GetIniFile(), nullptr);
  DeleteUserProfileMgrSingleton();
  DeleteUserProfileMgrSingleton();
}

}  // namespace

namespace {

TEST_F(UserProfileMgrTest, HalvorIsStartedWithItsCommandLine) {
  EXPECT_FALSE(RunHalvorAdd());  // no Halvor in the program folder
  const fs::path halvor = program_ / "Halvor";
  const fs::path record = temp_.Path() / "halvor-args";
  {
    std::ofstream script(halvor);
    script << "#!/bin/sh\necho \"$@\" > \"" << record.string() << ".tmp\" && mv \"" << record.string() << ".tmp\" \""
           << record.string() << "\"\n";
  }
  fs::permissions(halvor, fs::perms::owner_all);
  for (const auto& [run, expected] : {std::pair{&RunHalvorAdd, "AutoStart Add\n"}, std::pair{&RunHalvorDel, "AutoStart Del\n"}}) {
    SCOPED_TRACE(expected);
    fs::remove(record);
    ASSERT_TRUE(run());
    // Halvor is not waited for: look for what it wrote.
    for (int i = 0; i < 500 && !fs::exists(record); ++i) ::usleep(10000);
    std::ifstream in(record);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), expected);
  }
}

}  // namespace
