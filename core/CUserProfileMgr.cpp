#include "core/CUserProfileMgr.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cwctype>
#include <filesystem>
#include <thread>
#include <vector>

#include "core/DamagedFile.h"
#include "core/FolderOps.h"
#include "core/ProcessSingleton.h"
#include "core/UserFolders.h"
#include "core/UserProfileSettings.h"
#include "platform/base/Profile.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/Registry.h"
#include "platform/base/ThreadStart.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kMissingInt = -9999;  // the ini object's answer for a missing key
const wchar_t kMissingText[] = L"ERROR VALUE";
constexpr DWORD kRunValueChars = 260;
constexpr DWORD kListChars = 32768;  // the sections or keys of a settings file
constexpr DWORD kValueChars = 1024;

std::atomic<CUserProfileMgr*> g_store{nullptr};

// Path texts compared as the system compares file names: letter case and separator kind aside.
std::wstring FoldPath(std::wstring text) {
  for (auto& c : text) c = c == L'\\' ? L'/' : static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return text;
}

bool ProgramFolderWritable() { return CUserFolders(platform::ProgramFolder()).IsProgramFolderWritable() != 0; }

bool IsPlainText(const std::wstring& text) {
  return std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= 0x20 && c < 0x7F; });
}

// The names of a profile list (sections, or the keys of a section): each followed by its
// terminator.
std::vector<std::wstring> ProfileNames(const wchar_t* section, const std::wstring& file) {
  std::vector<wchar_t> buffer(kListChars);
  const DWORD length = GetPrivateProfileStringW(section, nullptr, L"", buffer.data(), kListChars, file.c_str());
  std::vector<std::wstring> names;
  for (DWORD at = 0; at < length;) {
    const std::wstring name(buffer.data() + at);
    names.push_back(name);
    at += static_cast<DWORD>(name.size()) + 1;
  }
  return names;
}

// Copies every entry of from whose section, key and value are plain ASCII (bytes that read the
// same in every encoding a settings file may have) into to. A line that held the bytes that made
// from unreadable does not read as plain text, so it stays behind in from.
void CopyPlainEntries(const std::wstring& from, const std::wstring& to) {
  for (const std::wstring& section : ProfileNames(nullptr, from)) {
    if (!IsPlainText(section)) continue;
    for (const std::wstring& key : ProfileNames(section.c_str(), from)) {
      wchar_t value[kValueChars];
      GetPrivateProfileStringW(section.c_str(), key.c_str(), L"", value, kValueChars, from.c_str());
      if (IsPlainText(key) && IsPlainText(value))
        WritePrivateProfileStringW(section.c_str(), key.c_str(), value, to.c_str());
    }
  }
}

bool RunHalvor(const char* verb) {
  fs::path program = platform::ProgramFolder() / "Halvor.exe";
  std::error_code ec;
  if (!fs::exists(program, ec)) program = platform::ProgramFolder() / "Halvor";
  if (!fs::exists(program, ec)) return false;
  const std::string path = program.string();
  std::vector<char*> argv = {const_cast<char*>(path.c_str()), const_cast<char*>("AutoStart"),
                             const_cast<char*>(verb), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  // Not waited for by the caller; a watcher collects its exit so it leaves no zombie.
  platform::StartThread("auto-start watcher", [pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace

std::wstring GetMainExePath() { return platform::PathToWide(platform::ProgramFolder() / "KetraSolenHelp.exe"); }

bool IsVistaOrLater() { return false; }

bool RunHalvorAdd() { return RunHalvor("Add"); }
bool RunHalvorDel() { return RunHalvor("Del"); }

CUserProfileMgr::CUserProfileMgr() = default;
CUserProfileMgr::~CUserProfileMgr() = default;

bool CUserProfileMgr::Init() {
  const bool placed = profile_.SetFilePath(L"userprofile.ini", 1) != 0;
  if (!IsPrivateProfileReadable(profile_.GetFilePath())) {
    if (!ReplaceUnreadableSettings()) return false;
  } else if (!placed && !FileExists(profile_.GetFilePath().str())) {
    return false;
  }
  // A settings file in place that only cannot take a write now (a full disk) is kept: reads go on,
  // and every save says that it failed.
  updaterInPlace_ = updater_.SetFilePath(L"update\\Quellan.ini", 0) != 0;
  return true;
}

bool CUserProfileMgr::ReplaceUnreadableSettings() {
  const std::wstring damaged = profile_.GetFilePath().str();
  const fs::path aside = SetAsideDamagedFile(platform::PathFromWide(damaged));
  if (aside.empty()) return false;
  setAside_ = aside;
  if (!profile_.SetFilePath(L"userprofile.ini", 1)) return false;
  CopyPlainEntries(platform::PathToWide(aside), profile_.GetFilePath().str());
  return true;
}

bool CUserProfileMgr::GetInt(unsigned id, int* out) {
  const UserProfileSetting* setting = FindUserProfileSetting(id);
  if (setting == nullptr || setting->isText || out == nullptr) return false;
  const CStringW key(setting->key);
  const int value = profile_.GetKeyInt(key, section_.c_str());
  *out = value;
  if (value != kMissingInt && id != kSettingAutoRun) return true;
  // A missing key is written with its default; start-with-Windows reports the Run value.
  const std::wstring defaultText(setting->defaultText);
  *out = id == kSettingAutoRun && IsAutoStartSet() ? 1 : std::stoi(defaultText);
  profile_.SetKeyValue(key, section_.c_str(), CStringW(defaultText));
  return true;
}

bool CUserProfileMgr::GetBool(unsigned id, bool* out) {
  int value = 0;
  if (out == nullptr || !GetInt(id, &value)) return false;
  *out = value == 1;
  return true;
}

bool CUserProfileMgr::GetString(unsigned id, std::wstring* out) {
  const UserProfileSetting* setting = FindUserProfileSetting(id);
  if (setting == nullptr || !setting->isText || out == nullptr) return false;
  const CStringW key(setting->key);
  std::wstring text = profile_.GetKeyString(key, section_.c_str()).str();
  if (text == kMissingText) {
    text = std::wstring(setting->defaultText);
    profile_.SetKeyValue(key, section_.c_str(), CStringW(text));
  }
  *out = text;
  return true;
}

bool CUserProfileMgr::SetInt(unsigned id, int value) {
  const UserProfileSetting* setting = FindUserProfileSetting(id);
  if (setting == nullptr) return false;
  if (id == kSettingAutoRun) {
    if (!(value == 1 ? EnableAutoStart() : DisableAutoStart())) return false;
    profile_.SetKeyValue(CStringW(setting->key), section_.c_str(), value);
    return true;
  }
  bool stored = true;
  if (id == kSettingUpdateRemind && updaterInPlace_)
    stored = updater_.SetKeyValue(L"autocheckversion", L"system", value) != 0;
  return profile_.SetKeyValue(CStringW(setting->key), section_.c_str(), value) != 0 && stored;
}

bool CUserProfileMgr::SetBool(unsigned id, bool value) { return SetInt(id, value ? 1 : 0); }

bool CUserProfileMgr::SetString(unsigned id, const std::wstring& value) {
  const UserProfileSetting* setting = FindUserProfileSetting(id);
  if (setting == nullptr || !setting->isText) return false;
  return profile_.SetKeyValue(CStringW(setting->key), section_.c_str(), CStringW(value)) != 0;
}

bool CUserProfileMgr::IsAutoStartSet() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, runKey_.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  wchar_t buffer[kRunValueChars] = {};
  DWORD size = sizeof(buffer);
  DWORD type = REG_NONE;
  const LONG rc = RegQueryValueExW(key, kAutoStartValueName, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  const DWORD chars = size / sizeof(wchar_t);
  if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ) || size % sizeof(wchar_t) != 0 ||
      chars == 0 || buffer[chars - 1] != L'\0') {
    return false;
  }
  const std::wstring value(buffer, chars - 1);
  return !value.empty() && FoldPath(value) == FoldPath(GetMainExePath());
}

bool CUserProfileMgr::EnableAutoStart() {
  if (IsAutoStartSet()) return false;
  if (!ProgramFolderWritable() || IsVistaOrLater()) return RunHalvorAdd();
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, runKey_.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                      nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const std::wstring path = GetMainExePath();
  const LONG written = RegSetValueExW(key, kAutoStartValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                                      static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
  return written == ERROR_SUCCESS;
}

bool CUserProfileMgr::DisableAutoStart() {
  if (!IsAutoStartSet()) return false;
  if (!ProgramFolderWritable() || IsVistaOrLater()) return RunHalvorDel();
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, runKey_.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                      nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const LONG deleted = RegDeleteValueW(key, kAutoStartValueName);
  RegCloseKey(key);
  return deleted == ERROR_SUCCESS;
}

CUserProfileMgr* GetUserProfileMgrSingleton() {
  bool made = false;
  CUserProfileMgr* store = GetOrMakeSingleton(g_store, &made);
  return !made || store->Init() ? store : nullptr;
}

void DeleteUserProfileMgrSingleton() { delete g_store.exchange(nullptr); }

void DeleteUserProfileMgrSingleton(const IUserProfileMgr* held) {
  CUserProfileMgr* current = g_store.load();
  if (current != nullptr && current == held && g_store.compare_exchange_strong(current, nullptr)) delete current;
}
