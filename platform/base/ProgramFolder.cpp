#include "platform/base/ProgramFolder.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>

#include "platform/base/CodePage.h"
#include "platform/base/PrivateFolder.h"

namespace fs = std::filesystem;

namespace {

std::mutex g_folderMutex;
fs::path g_testFolder;

fs::path ExecutablePath() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe;
}

fs::path HomeFolder() {
  const char* home = std::getenv("HOME");
  return home && *home ? fs::path(home) : fs::temp_directory_path();
}

fs::path XdgFolder(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  if (value && *value == '/') return fs::path(value);
  return HomeFolder() / fallback;
}

DWORD CopyOut(const std::wstring& text, LPWSTR buffer, DWORD size) {
  if (buffer == nullptr || size == 0) return 0;
  if (text.size() >= size) {
    text.copy(buffer, size - 1);
    buffer[size - 1] = L'\0';
    return 0;
  }
  text.copy(buffer, text.size());
  buffer[text.size()] = L'\0';
  return static_cast<DWORD>(text.size());
}

}  // namespace

namespace platform {

fs::path ProgramFolder() {
  {
    std::lock_guard lock(g_folderMutex);
    if (!g_testFolder.empty()) return g_testFolder;
  }
  return ExecutablePath().parent_path();
}

void SetProgramFolderForTesting(const fs::path& folder) {
  std::lock_guard lock(g_folderMutex);
  g_testFolder = folder;
}

fs::path LocalAppDataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

fs::path ConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }

fs::path RuntimeFolder() {
  const char* value = std::getenv("XDG_RUNTIME_DIR");
  if (value && *value == '/' && access(value, W_OK) == 0) return fs::path(value);
  // The temp folder is shared: a folder of that name that another user made, or a link planted
  // there, is not used; the user's own data folder then holds the runtime folder.
  const fs::path temp = fs::temp_directory_path();
  const std::string name = "almanac-" + std::to_string(getuid());
  if (MakePrivateFolders(temp, name)) return temp / name;
  const fs::path own = LocalAppDataFolder() / "KetraSolenHelp" / "runtime";
  MakePrivateFolders(LocalAppDataFolder(), fs::path("KetraSolenHelp") / "runtime");
  return own;
}

fs::path PathFromWide(const std::wstring& text) { return fs::path(WideToUtf8(text)); }

std::wstring PathToWide(const fs::path& path) { return Utf8ToWide(path.string()); }

}  // namespace platform

DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size) {
  fs::path path;
  if (module == nullptr) {
    path = ExecutablePath();
  } else {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(module), &info) && info.dli_fname) path = info.dli_fname;
  }
  return CopyOut(platform::PathToWide(path), buffer, size);
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size) {
  if (buffer == nullptr || size == 0) return 0;
  std::wstring wide(MAX_PATH * 4, L'\0');
  GetModuleFileNameW(module, wide.data(), static_cast<DWORD>(wide.size()));
  wide.resize(wide.find(L'\0'));
  const std::string narrow = platform::WideToGbk(wide);
  if (narrow.size() >= size) {
    narrow.copy(buffer, size - 1);
    buffer[size - 1] = '\0';
    return 0;
  }
  narrow.copy(buffer, narrow.size());
  buffer[narrow.size()] = '\0';
  return static_cast<DWORD>(narrow.size());
}
