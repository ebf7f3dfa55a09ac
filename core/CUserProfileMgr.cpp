#include "core/CUserProfileMgr.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cwctype>
#include <filesystem>
#include <thread>
#include <vector>

#include "core/ProcessSingleton.h"
#include "core/UserFolders.h"
#include "core/UserProfileSettings.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/Registry.h"
#include "platform/base/ThreadStart.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kMissingInt = -9999;  // the ini object's answer for a missing key
const wchar_t kMissingText[] = L"ERROR VALUE";
constexpr DWORD kRunValueChars = 260;

std::atomic<CUserProfileMgr*> g_store{nullptr};

// Path texts compared as the system compares file names: letter case and separator kind aside.
std::wstring FoldPath(std::wstring text) {
  for (auto& c : text) c = c == L'\\' ? L'/' : static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return text;
}

bool ProgramFolderWritable() { return CUserFolders(platform::ProgramFolder()).IsProgramFolderWritable() != 0; }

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
  if (!profile_.SetFilePath(L"userprofile.ini", 1)) return false;
  updater_.SetFilePath(L"update\\Quellan.ini", 0);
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
  if (id == kSettingAutoRun && !(value == 1 ? EnableAutoStart() : DisableAutoStart())) return false;
  if (id == kSettingUpdateRemind) updater_.SetKeyValue(L"autocheckversion", L"system", value);
  profile_.SetKeyValue(CStringW(setting->key), section_.c_str(), value);
  return true;
}

bool CUserProfileMgr::SetBool(unsigned id, bool value) { return SetInt(id, value ? 1 : 0); }

bool CUserProfileMgr::SetString(unsigned id, const std::wstring& value) {
  const UserProfileSetting* setting = FindUserProfileSetting(id);
  if (setting == nullptr || !setting->isText) return false;
  profile_.SetKeyValue(CStringW(setting->key), section_.c_str(), CStringW(value));
  return true;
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
  RegSetValueExW(key, kAutoStartValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                 static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
  return true;
}

bool CUserProfileMgr::DisableAutoStart() {
  if (!IsAutoStartSet()) return false;
  if (!ProgramFolderWritable() || IsVistaOrLater()) return RunHalvorDel();
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, runKey_.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                      nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  RegDeleteValueW(key, kAutoStartValueName);
  RegCloseKey(key);
  return true;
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
