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
