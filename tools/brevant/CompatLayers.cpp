#include "tools/brevant/CompatLayers.h"

#include <string>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/base/Registry.h"

namespace {

const char kLayersKey[] = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Layers";
const char kMainProgram[] = "KetraSolenHelp.exe";
const char kLoginProgram[] = "Login.exe";
constexpr DWORD kNameChars = 260;

// Closes the key when the walk ends, whichever way it ends.
class OpenKey {
 public:
  OpenKey() {
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kLayersKey, 0, KEY_ALL_ACCESS, &key_) != ERROR_SUCCESS) key_ = nullptr;
  }
  ~OpenKey() {
    if (key_ != nullptr) RegCloseKey(key_);
  }
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

std::vector<std::string> ListNames(HKEY key, std::FILE* out) {
  std::vector<std::string> names;
  for (DWORD index = 0;; ++index) {
    char name[kNameChars];
    DWORD length = kNameChars;
    const LONG rc = RegEnumValueA(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    if (rc != ERROR_SUCCESS) continue;
    if (out != nullptr) std::fprintf(out, "%s\n", platform::GbkToUtf8(name).c_str());
    names.emplace_back(name, length);
  }
  return names;
}

}  // namespace

int ClearCompatLayers(std::FILE* out) {
  OpenKey key;
  if (key.get() == nullptr) return 0;
  int deleted = 0;
  for (const std::string& name : ListNames(key.get(), out)) {
    const std::size_t at = name.find(kMainProgram);
    if (at == std::string::npos) continue;
    if (RegDeleteValueA(key.get(), name.c_str()) == ERROR_SUCCESS) ++deleted;
    const std::string login = name.substr(0, at) + kLoginProgram;
    if (RegDeleteValueA(key.get(), login.c_str()) == ERROR_SUCCESS) ++deleted;
  }
  return deleted;
}
