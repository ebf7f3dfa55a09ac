/*
 * Runs the Windows registry calls against a store kept in files and checks both the codes they
 * return and what they leave on disk. The fixture points XDG_CONFIG_HOME at a scratch folder,
 * where the store appears under KetraSolenHelp/registry with a file for each hive, and desktop
 * entries for Run values appear under autostart. A test creates or opens a key, passes the handle
 * to SetText and GetText, and then looks at the folder directly. Some tests put damaged files,
 * links or folders in place before the first call, and some write from a forked child, so the disk
 * is the state they all share.
 */
#include "platform/base/Registry.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/base/CodePage.h"

namespace {

namespace fs = std::filesystem;

// A value set under this key in HKEY_LOCAL_MACHINE gets a matching desktop entry in the autostart
// folder; the same value under another key gets none.
constexpr const wchar_t* kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// Moves the configuration folder before a test body starts and puts it back afterwards, so the
// user's own settings are neither read nor changed. Key handles are not tracked here: a test
// closes what it opens.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel runs apart and the test name keeps tests in one process apart,
    // as in "registry-4711-EmptyNamesAndTextsReadBack".
    folder_ = fs::temp_directory_path() / ("registry-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left behind by an earlier run with the same process id would bring its old store
    // into this test.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // The text is copied because the pointer from getenv may not survive the setenv below. Unset
    // and empty are both kept as an empty string, and TearDown unsets the variable for either.
    oldConfig_ = old ? old : "";
    setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
  }
  void TearDown() override {
    if (oldConfig_.empty()) {
      unsetenv("XDG_CONFIG_HOME");
    } else {
      setenv("XDG_CONFIG_HOME", oldConfig_.c_str(), 1);
    }
    fs::remove_all(folder_);
  }

  static LONG SetText(HKEY key, const wchar_t* name, const std::wstring& text) {
    // The size is in bytes and includes the terminator: "abc" is (3 + 1) * sizeof(wchar_t), 16
    // bytes where wchar_t has four. An empty text therefore still passes one terminator, not zero
    // bytes.
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  }
  static std::wstring GetText(HKEY key, const wchar_t* name, LONG* result = nullptr) {
    // Room for 299 characters and a terminator. The size passed on is in bytes, not characters.
    wchar_t buffer[300] = {};
    DWORD size = sizeof(buffer);
    DWORD type = 0;
    const LONG rc = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    if (result) *result = rc;
    // A failure becomes visible text, so code 2 reads as "<2>". A plain comparison then fails with
    // the code in its message, and an empty value stays distinct from a missing one.
    return rc == ERROR_SUCCESS ? std::wstring(buffer) : L"<" + std::to_wstring(rc) + L">";
  }
  static std::string ReadFile(const fs::path& path) {
    // A file that cannot be opened gives an empty string, just as an empty file does, so a test
    // that must tell them apart checks for existence itself.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path folder_;
  std::string oldConfig_;
};

TEST_F(RegistryTest, KeysAndValuesAreFoundWhateverTheirCase) {
  HKEY key = nullptr;
  // Opening must not create the key; only the create call below does, which is why it can still
  // report REG_CREATED_NEW_KEY.
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\KetraParvelCalendar", 0, KEY_READ, &key),
            ERROR_FILE_NOT_FOUND);
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\KetraParvelCalendar", 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &key, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  EXPECT_EQ(SetText(key, L"UserInfo", L"张三;abc"), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);

  // The path differs from the created one in case and ends in a backslash, yet has to name the
  // same key.
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"software\\ketraparvelcalendar\\", 0, KEY_READ, &key), ERROR_SUCCESS);
  EXPECT_EQ(GetText(key, L"userinfo"), L"张三;abc");
  // The parent was made too; the other hive knows nothing of it.
  HKEY parent = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &parent), ERROR_SUCCESS);
  RegCloseKey(parent);
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software", 0, KEY_READ, &parent), ERROR_FILE_NOT_FOUND);

  // Narrow reads give GBK text with its terminator.
  char narrow[64] = {};
  DWORD size = sizeof(narrow);
  DWORD type = 0;
  ASSERT_EQ(RegQueryValueExA(key, "USERINFO", nullptr, &type, reinterpret_cast<BYTE*>(narrow), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_STREQ(narrow, "张三;abc");
  // The size counts bytes including the terminator, hence one more than strlen.
  EXPECT_EQ(size, std::strlen("张三;abc") + 1);
  // A read-only key refuses writes.
  EXPECT_EQ(SetText(key, L"x", L"y"), ERROR_ACCESS_DENIED);
  RegCloseKey(key);
}

TEST_F(RegistryTest, QuerySizesAndMissingValues) {
  HKEY key = nullptr;
  // Both levels are made by one call, and a caller with no interest in the disposition may pass
  // null for it.
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"A\\B", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(SetText(key, L"v", L"abcdef"), ERROR_SUCCESS);
  DWORD size = 0;
  DWORD type = 0;
  // A null buffer asks for the size alone: six characters and a terminator make seven wide
  // characters.
  EXPECT_EQ(RegQueryValueExW(key, L"v", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 7 * sizeof(wchar_t));
  wchar_t small[3];
  size = sizeof(small);
  // Three wide characters cannot hold seven. The call fails but replaces the size with the full
  // need, so a caller can allocate that much and ask again.
  EXPECT_EQ(RegQueryValueExW(key, L"v", nullptr, &type, reinterpret_cast<BYTE*>(small), &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 7 * sizeof(wchar_t));
  LONG rc = 0;
  GetText(key, L"missing", &rc);
  EXPECT_EQ(rc, ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteValueW(key, L"missing"), ERROR_FILE_NOT_FOUND);

  const DWORD number = 0x12345678;
  // The bytes start with zero, so they cannot pass as terminated text. The blob is not read back;
  // it only has to be accepted and listed later.
  const BYTE blob[] = {0, 1, 2, 0xFF};
  ASSERT_EQ(RegSetValueExW(key, L"n", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExW(key, L"b", 0, REG_BINARY, blob, sizeof(blob)), ERROR_SUCCESS);
  DWORD read = 0;
  size = sizeof(read);
  // Stored as "n" and asked for as "N", because value names ignore case for numbers as well as
  // texts.
  ASSERT_EQ(RegQueryValueExW(key, L"N", nullptr, &type, reinterpret_cast<BYTE*>(&read), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(read, number);

  // Values are listed in the order they were made; a deleted one drops out.
  ASSERT_EQ(RegDeleteValueW(key, L"n"), ERROR_SUCCESS);
  std::wstring names;
  for (DWORD i = 0;; ++i) {
    wchar_t name[32];
    // The length goes in as the buffer's capacity and comes out as the name's length without a
    // terminator, 1 for "v". It must be set again on each turn, or the next name would be offered
    // only that much room.
    DWORD length = 32;
    const LONG r = RegEnumValueW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr);
    // The end of the list is itself a code other than ERROR_SUCCESS, so it has to be tested before
    // the assertion.
    if (r == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(r, ERROR_SUCCESS);
    names += std::wstring(name, length) + L";";
  }
  EXPECT_EQ(names, L"v;b;");
  RegCloseKey(key);
  // Neither a handle that has been closed nor a made-up number is accepted as a key.
  EXPECT_EQ(SetText(key, L"v", L"x"), ERROR_INVALID_HANDLE);
  EXPECT_EQ(SetText(reinterpret_cast<HKEY>(std::uintptr_t{0x1234}), L"v", L"x"), ERROR_INVALID_HANDLE);
}

// The child writes and exits before the parent opens the key, so the parent can get the value only
// through the store on disk.
TEST_F(RegistryTest, AnotherProcessSeesTheValues) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    HKEY key = nullptr;
    LONG rc = RegCreateKeyExW(HKEY_LOCAL_MACHINE, kRunKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (rc == ERROR_SUCCESS) rc = SetText(key, L"FromChild", L"/x/KetraSolenHelp.exe");
    // Leaving by _exit skips the fixture's TearDown, which would delete the folder the parent is
    // about to read. The exit status carries the result because a failed expectation in the child
    // would not reach the parent's test run.
    _exit(rc == ERROR_SUCCESS ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child killed by a signal has no exit status, so this comes before the status is read.
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kRunKey, 0, KEY_READ, &key), ERROR_SUCCESS);
  EXPECT_EQ(GetText(key, L"FromChild"), L"/x/KetraSolenHelp.exe");
  RegCloseKey(key);
}

// Follows one value through writing, clearing, rewriting and deleting, and checks after each step
// that the entry has come or gone with it.
TEST_F(RegistryTest, TheRunValueWritesAnAutostartEntry) {
  // The blank and the "$" are there to make the quoting and escaping in the Exec line necessary.
  const fs::path app = folder_ / "my app$";
  fs::create_directories(app);
  // Only the name without ".exe" exists on disk, while the value set below names the ".exe" form.
  std::ofstream(app / "KetraSolenHelp") << "";
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kRunKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const fs::path entry = folder_ / "autostart" / "KetraAstroHelpAutoStart.desktop";
  ASSERT_EQ(SetText(key, L"KetraAstroHelpAutoStart", platform::Utf8ToWide((app / "KetraSolenHelp.exe").string())),
            ERROR_SUCCESS);
  ASSERT_TRUE(fs::exists(entry));
  const std::string text = ReadFile(entry);
  EXPECT_NE(text.find("[Desktop Entry]\n"), std::string::npos);
  EXPECT_NE(text.find("Type=Application\n"), std::string::npos);
  // The existing program without ".exe", quoted, "$" escaped for the shell-like quoting and the
  // escaping backslash escaped again for the string rule.
  EXPECT_NE(text.find("Exec=\"" + folder_.string() + "/my app\\\\$/KetraSolenHelp\"\n"), std::string::npos) << text;

  // Setting an empty text succeeds and takes the entry away, as deleting the value does further
  // down.
  ASSERT_EQ(SetText(key, L"KetraAstroHelpAutoStart", L""), ERROR_SUCCESS);
  EXPECT_FALSE(fs::exists(entry));
  // No program is put in place for this path, so the entry keeps the ".exe" that was dropped
  // above.
  ASSERT_EQ(SetText(key, L"KetraAstroHelpAutoStart", L"/opt/x/KetraSolenHelp.exe"), ERROR_SUCCESS);
  EXPECT_NE(ReadFile(entry).find("Exec=\"/opt/x/KetraSolenHelp.exe\""), std::string::npos);
  // The name is given in lower case but the entry's file name has capitals, so removal has to find
  // the file by the name the value was stored under.
  ASSERT_EQ(RegDeleteValueW(key, L"ketraastrohelpautostart"), ERROR_SUCCESS);
  EXPECT_FALSE(fs::exists(entry));
  // Other keys write no entry.
  HKEY other = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Other", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &other,
                            nullptr),
            ERROR_SUCCESS);
  // The value name is the same as before, so an entry written by mistake would show up at the very
  // path checked next.
  ASSERT_EQ(SetText(other, L"KetraAstroHelpAutoStart", L"/opt/x/y"), ERROR_SUCCESS);
  EXPECT_FALSE(fs::exists(entry));
  RegCloseKey(other);
  RegCloseKey(key);
}

// A Run value and its autostart entry always agree: a program path that no entry can carry is
// refused, and when the entry cannot be written or removed the value stays as it was. A value
// name with a line break stays on the entry's Name line.
TEST_F(RegistryTest, ARunValueIsKeptOnlyWithItsAutostartEntry) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kRunKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const fs::path entry = folder_ / "autostart" / "KetraAstroHelpAutoStart.desktop";
  ASSERT_EQ(SetText(key, L"KetraAstroHelpAutoStart", L"/opt/old/KetraSolenHelp.exe"), ERROR_SUCCESS);
  // Kept whole, so that any change a refused write makes to the entry is noticed.
  const std::string oldEntry = ReadFile(entry);

  struct Case {
    const char* what;
    std::wstring text;
    LONG result;
  };
  // If its line breaks were copied as they are, the first text would add an Exec line of its own
  // to the entry. The last two texts are refused because they do not start at the root folder.
  const Case refused[] = {
      {"a line break", L"/opt/a\nExec=/bin/sh\n/KetraSolenHelp.exe", ERROR_BAD_PATHNAME},
      {"a carriage return", L"/opt/a\r/KetraSolenHelp.exe", ERROR_BAD_PATHNAME},
      {"a tab", L"/opt/a\t/KetraSolenHelp.exe", ERROR_BAD_PATHNAME},
      {"another control character", L"/opt/a\x1b/KetraSolenHelp.exe", ERROR_BAD_PATHNAME},
      {"a relative path", L"KetraSolenHelp.exe", ERROR_BAD_PATHNAME},
      {"a Windows path", L"C:\\x\\KetraSolenHelp.exe", ERROR_BAD_PATHNAME},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SetText(key, L"KetraAstroHelpAutoStart", c.text), c.result);
    // Value and entry are both read after each refusal, since either could have changed without
    // the other.
    EXPECT_EQ(GetText(key, L"KetraAstroHelpAutoStart"), L"/opt/old/KetraSolenHelp.exe");
    EXPECT_EQ(ReadFile(entry), oldEntry);
  }

  // The entry cannot be written: a file stands where the autostart folder should be.
  fs::remove_all(folder_ / "autostart");
  std::ofstream(folder_ / "autostart") << "a file where the folder should be";
  // This path is acceptable in itself, so the failure comes from the disk, and the earlier value
  // must survive it.
  EXPECT_EQ(SetText(key, L"KetraAstroHelpAutoStart", L"/opt/new/KetraSolenHelp.exe"), ERROR_WRITE_FAULT);
  EXPECT_EQ(GetText(key, L"KetraAstroHelpAutoStart"), L"/opt/old/KetraSolenHelp.exe");
  fs::remove(folder_ / "autostart");

  // The entry cannot be removed: a folder with content stands at its name.
  fs::create_directories(entry / "content");
  // Clearing and deleting both have to remove the entry first or put the value back; a folder that
  // is not empty makes the removal fail.
  EXPECT_EQ(SetText(key, L"KetraAstroHelpAutoStart", L""), ERROR_WRITE_FAULT);
  EXPECT_EQ(RegDeleteValueW(key, L"KetraAstroHelpAutoStart"), ERROR_WRITE_FAULT);
  EXPECT_EQ(GetText(key, L"KetraAstroHelpAutoStart"), L"/opt/old/KetraSolenHelp.exe");
  fs::remove_all(entry);

  // Unlike a path, a value name with a line break is accepted, because it can be escaped: the
  // break, "=" and "/" become %0a, %3d and %2f in the file name, and the break becomes a backslash
  // and "n" in the Name line.
  ASSERT_EQ(SetText(key, L"Two\nExec=/bin/sh", L"/opt/x/KetraSolenHelp.exe"), ERROR_SUCCESS);
  const std::string text = ReadFile(folder_ / "autostart" / "Two%0aExec%3d%2fbin%2fsh.desktop");
  EXPECT_NE(text.find("\nName=Two\\nExec=/bin/sh\n"), std::string::npos) << text;
  // The entry's real Exec line has a quote after "=", so this search finds only a line smuggled in
  // through the name.
  EXPECT_EQ(text.find("\nExec=/bin/sh"), std::string::npos) << text;
  RegCloseKey(key);
}

// A full disk, as a limit on the size of files the writer may make: the write fails, says so, and
// leaves neither value nor entry behind.
TEST_F(RegistryTest, AFullDiskFailsTheRunValue) {
  // The key is made before the limit is set, so only the writing of the value can run into it.
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kRunKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // With a limit of zero no file can grow. Because SIGXFSZ is ignored, such a write returns an
    // error instead of killing the child, which would fail the WIFEXITED check. The limit holds
    // for the child alone.
    const rlimit full{0, 0};
    ::setrlimit(RLIMIT_FSIZE, &full);
    _exit(SetText(key, L"KetraAstroHelpAutoStart", L"/opt/x/KetraSolenHelp.exe") == ERROR_SUCCESS ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  // GetText shows a missing value as its code in brackets, here ERROR_FILE_NOT_FOUND.
  EXPECT_EQ(GetText(key, L"KetraAstroHelpAutoStart"), L"<2>");
  EXPECT_FALSE(fs::exists(folder_ / "autostart" / "KetraAstroHelpAutoStart.desktop"));
  RegCloseKey(key);
}

// The default value (empty name) and empty texts are kept through the store file like any other.
TEST_F(RegistryTest, EmptyNamesAndTextsReadBack) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Empty", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(SetText(key, L"", L"default"), ERROR_SUCCESS);
  ASSERT_EQ(SetText(key, L"blank", L""), ERROR_SUCCESS);
  // Stored after the blank value, so an empty field that upset the reading of later lines would
  // show here.
  ASSERT_EQ(SetText(key, L"after", L"x"), ERROR_SUCCESS);
  EXPECT_EQ(GetText(key, L""), L"default");
  // A null name means the default value, just as an empty name does.
  EXPECT_EQ(GetText(key, nullptr), L"default");
  EXPECT_EQ(GetText(key, L"blank"), L"");
  EXPECT_EQ(GetText(key, L"after"), L"x");
  RegCloseKey(key);
}

// Uses lstat, so a link reports its own mode and not its target's. The mask drops the file type
// and keeps the permission and special bits: 0100600 becomes 0600. A path that does not exist
// fails the test and gives 0.
mode_t ModeOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// The store holds the saved logins: its folders are 0700 and its files 0600, also where an older
// build made them readable by everyone.
TEST_F(RegistryTest, TheStoreIsPrivateToTheUser) {
  // The folders and the file are made too open on purpose, so the calls below must tighten what is
  // already there and not merely create new files with the right mode.
  const fs::path app = folder_ / "KetraSolenHelp";
  fs::create_directories(app / "registry");
  fs::permissions(app, fs::perms(0755));
  fs::permissions(app / "registry", fs::perms(0755));
  std::ofstream(app / "registry" / "HKEY_CURRENT_USER.reg") << "";
  fs::permissions(app / "registry" / "HKEY_CURRENT_USER.reg", fs::perms(0644));
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\KetraParvelCalendar", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(SetText(key, L"userinfo", L"secret"), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(ModeOf(app), 0700u);
  EXPECT_EQ(ModeOf(app / "registry"), 0700u);
  EXPECT_EQ(ModeOf(app / "registry" / "HKEY_CURRENT_USER.reg"), 0600u);
  // The test never makes this file; it appears through the registry calls and has to be as private
  // as the store.
  EXPECT_EQ(ModeOf(app / "registry" / "store.lock"), 0600u);
  for (const auto& entry : fs::directory_iterator(app / "registry"))  // no temporary file left
    EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
}

// A link planted where the store's folder or file should be is never followed: nothing is written
// through it, and what it points at is left alone.
TEST_F(RegistryTest, LinksInPlaceOfTheStoreAreNotFollowed) {
  const fs::path elsewhere = folder_ / "elsewhere";
  fs::create_directories(elsewhere);
  fs::create_directories(folder_ / "KetraSolenHelp");
  fs::create_directory_symlink(elsewhere, folder_ / "KetraSolenHelp" / "registry");
  HKEY key = nullptr;
  // Any failure will do here, while the linked file further down must give ERROR_ACCESS_DENIED.
  EXPECT_NE(RegCreateKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\K", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  EXPECT_TRUE(fs::is_empty(elsewhere));

  // Removes the link itself and leaves the folder it points to.
  fs::remove(folder_ / "KetraSolenHelp" / "registry");
  fs::create_directories(folder_ / "KetraSolenHelp" / "registry");
  // The target is a well-formed store that already holds the key "k" (6b). Following the link
  // would let the call succeed, so a refusal can only be due to the link.
  std::ofstream(elsewhere / "target") << "K 6b\n";
  fs::create_symlink(elsewhere / "target", folder_ / "KetraSolenHelp" / "registry" / "HKEY_CURRENT_USER.reg");
  EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\K", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_ACCESS_DENIED);
  EXPECT_EQ(ReadFile(elsewhere / "target"), "K 6b\n");
}

// A store that exists but cannot be read whole is never replaced by what could be read: writes
// fail and leave the file as it is, while the lines that do parse can still be read.
TEST_F(RegistryTest, AStoreThatCannotBeReadIsNotOverwritten) {
  const fs::path store = folder_ / "KetraSolenHelp" / "registry";
  fs::create_directories(store);
  const std::string damaged = "K 6b\nV 6e 1 6f6b\nV 6d 1 zz\n";  // key "k", value n = "ok", then damage
  std::ofstream(store / "HKEY_CURRENT_USER.reg") << damaged;
  HKEY key = nullptr;
  // Full access is granted at this point, so the ERROR_ACCESS_DENIED results below come from the
  // damaged store and not from a read-only handle.
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"k", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  EXPECT_EQ(GetText(key, L"n"), L"ok");
  EXPECT_EQ(SetText(key, L"n", L"new"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteValueW(key, L"n"), ERROR_ACCESS_DENIED);
  HKEY sub = nullptr;
  EXPECT_EQ(RegCreateKeyExW(key, L"sub", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr), ERROR_ACCESS_DENIED);
  // The text must match to the byte, including the line that did not parse.
  EXPECT_EQ(ReadFile(store / "HKEY_CURRENT_USER.reg"), damaged);
  RegCloseKey(key);

  // Something that is no file at all stands in the store's place: nothing reads, nothing writes.
  fs::remove(store / "HKEY_CURRENT_USER.reg");
  // The inner folder keeps the outer one from being empty, so it cannot simply be removed or
  // replaced by a file.
  fs::create_directories(store / "HKEY_CURRENT_USER.reg" / "inside");
  // A reader is told that the key does not exist, whereas creating it is refused, so the caller
  // does not take the store for a new one.
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"k", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"k", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_ACCESS_DENIED);
  EXPECT_TRUE(fs::is_directory(store / "HKEY_CURRENT_USER.reg" / "inside"));
}

// A damaged store file loses only its damaged lines: reading it never fails the program.
TEST_F(RegistryTest, DamagedStoreLinesAreDropped) {
  // Writes each byte as two lower-case digits, so "ok" becomes 6f6b. The loop takes unsigned char
  // because a negative char, such as \xFF, would give an index outside the digits.
  const auto hex = [](const std::string& text) {
    std::string out;
    for (const unsigned char c : text) {
      static constexpr char kDigits[] = "0123456789abcdef";
      out += kDigits[c >> 4];
      out += kDigits[c & 15];
    }
    return out;
  };
  // A value line holds the name in hex, the type in decimal and the data in hex; type 1 is REG_SZ.
  // This intact line comes after the damaged one, so reading has to carry on past the damage.
  const std::string value = "V " + hex("Good") + " 1 " + hex("ok") + "\n";
  // Each line is spoiled in its own way: a type that is no number, is negative or does not fit,
  // bad hex, missing fields, or bytes that are not UTF-8. 4294967296 is one more than a DWORD can
  // hold. After "K zz" the intact value must still belong to the Run key above it.
  const std::string damaged[] = {
      "V " + hex("a") + " abc " + hex("x") + "\n",
      "V " + hex("b") + " 99999999999999999999999 " + hex("x") + "\n",
      "V " + hex("c") + " -1 " + hex("x") + "\n",
      "V " + hex("d") + " 4294967296 " + hex("x") + "\n",
      "V " + hex("e") + " 1 zz\n",
      "V " + hex("f") + "\n",
      "V zz 1 " + hex("x") + "\n",
      "K zz\n",
      "V " + hex("\xFF\xFE") + " 1 " + hex("\xC3") + "\n",
      "garbage\n",
      "\n",
  };
  for (const auto& line : damaged) {
    SCOPED_TRACE(line);
    fs::create_directories(folder_ / "KetraSolenHelp" / "registry");
    // The stream is a temporary that closes at the end of this statement, so the whole file is on
    // disk before the key is opened. Each round replaces the previous file.
    std::ofstream(folder_ / "KetraSolenHelp" / "registry" / "HKEY_LOCAL_MACHINE.reg")
        << "K " << hex("Software\\Microsoft\\Windows\\CurrentVersion\\Run") << "\n"
        << line << value;
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kRunKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(GetText(key, L"Good"), L"ok");
    // All six names are tried in every round, though a round's file holds one of them at most.
    for (const wchar_t* name : {L"a", L"b", L"c", L"d", L"e", L"f"}) {
      LONG rc = ERROR_SUCCESS;
      GetText(key, name, &rc);
      EXPECT_EQ(rc, ERROR_FILE_NOT_FOUND) << platform::WideToUtf8(name);
    }
    RegCloseKey(key);
  }
}

}  // namespace
