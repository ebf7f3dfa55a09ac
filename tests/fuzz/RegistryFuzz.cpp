// Fuzz target for the registry store: any bytes as the current user's hive file. Opens a few keys,
// enumerates and reads their values (wide and GBK forms, size queries, short buffers), then sets
// one value. When the write succeeds, the new value reads back and every value read before reads
// the same: a write loses nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/Registry.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {

constexpr DWORD kMaxValues = 16;
const wchar_t* const kKeys[] = {L"", L"Software\\Fuzz", L"Software\\Microsoft\\Windows\\CurrentVersion\\Run"};
const wchar_t* const kWrittenKey = L"Software\\Fuzz";
const wchar_t* const kWrittenName = L"Written";

// The defaulted comparison covers type and bytes, so a write that changed just a value's type
// would still count as a loss.
struct Value {
  DWORD type = REG_NONE;
  std::vector<BYTE> bytes;
  bool operator==(const Value&) const = default;
};

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return text;
}

using Snapshot = std::map<std::pair<std::wstring, std::wstring>, Value>;

// The value's type and bytes, by a size query and then an exact read; false when it cannot be read.
bool Read(HKEY key, const std::wstring& name, Value& out) {
  DWORD size = 0;
  if (RegQueryValueExW(key, name.c_str(), nullptr, &out.type, nullptr, &size) != ERROR_SUCCESS) return false;
  // One byte more than the reported size serves as a guard: a value of 4 bytes gets 5, and index 4
  // must still hold 0xAB after the read. The extra byte also keeps the pointer non-null for an
  // empty value, which would otherwise turn the read into another size query.
  out.bytes.assign(size + 1, 0xAB);
  DWORD got = size;
  if (RegQueryValueExW(key, name.c_str(), nullptr, &out.type, out.bytes.data(), &got) != ERROR_SUCCESS) return false;
  fuzz::Check(got == size && out.bytes[size] == 0xAB, "a value fills exactly the size it reports");
  out.bytes.resize(size);
  // An empty value has no shorter buffer, and size - 1 would wrap round to the largest DWORD. A
  // value of 4 bytes is offered 3 and must answer with 4.
  if (size > 0) {
    DWORD shortSize = size - 1;
    fuzz::Check(RegQueryValueExW(key, name.c_str(), nullptr, nullptr, out.bytes.data(), &shortSize) == ERROR_MORE_DATA &&
                    shortSize == size,
                "a short buffer gets the size needed");
  }
  char narrow[256];
  DWORD narrowSize = sizeof narrow;
  // The result is ignored because a value longer than the 256 bytes may rightly be refused.
  RegQueryValueExA(key, platform::WideToGbk(name).c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(narrow), &narrowSize);
  return true;
}

// A key that does not open adds nothing. Entries carry the path as passed in, so snapshots taken
// from the same kKeys line up.
void Collect(const wchar_t* path, Snapshot& values) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  for (DWORD i = 0; i < kMaxValues; ++i) {
    wchar_t name[64];
    // The length is both input and output, so it is set again to the full buffer for every value.
    DWORD nameLength = 64;
    const LONG r = RegEnumValueW(key, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr);
    if (r == ERROR_NO_MORE_ITEMS) break;
    // A value that cannot be enumerated, such as one whose name does not fit, is skipped; the
    // kMaxValues bound ends the loop even if every index fails.
    if (r != ERROR_SUCCESS) continue;
    fuzz::Check(nameLength < 64 && name[nameLength] == L'\0', "a value name is terminated");
    Value value;
    if (Read(key, name, value)) values.emplace(std::make_pair(std::wstring(path), std::wstring(name)), value);
  }
  fuzz::Check(RegCloseKey(key) == ERROR_SUCCESS, "an open key closes");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Set before the registry folder is first asked for, so that the hive lives in the scratch
  // folder.
  setenv("XDG_CONFIG_HOME", fuzz::ScratchFolder().c_str(), 1);
  std::filesystem::create_directories(platform::RegistryFolder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteFile(platform::RegistryFolder() / "HKEY_CURRENT_USER.reg", data, size);
  Snapshot before;
  for (const wchar_t* path : kKeys) Collect(path, before);

  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kWrittenKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                      &key, nullptr) != ERROR_SUCCESS)
    return 0;
  const std::wstring text = L"值 1";
  // The size is in bytes and includes the terminator: 3 characters make 4 units, times
  // sizeof(wchar_t).
  const LONG set = RegSetValueExW(key, kWrittenName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                  static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
  if (set != ERROR_SUCCESS) return 0;

  Value written;
  fuzz::Check(RegOpenKeyExW(HKEY_CURRENT_USER, kWrittenKey, 0, KEY_READ, &key) == ERROR_SUCCESS &&
                  Read(key, kWrittenName, written) && written.type == REG_SZ &&
                  written.bytes.size() == (text.size() + 1) * sizeof(wchar_t),
              "a written value reads back");
  RegCloseKey(key);
  Snapshot after;
  for (const wchar_t* path : kKeys) Collect(path, after);
  for (const auto& [name, value] : before) {
    // Registry names ignore case, so an input's "WRITTEN" under "software\fuzz" is the value just
    // replaced and may differ.
    if (Lower(name.first) == Lower(kWrittenKey) && Lower(name.second) == Lower(kWrittenName)) continue;
    const auto found = after.find(name);
    fuzz::Check(found != after.end() && found->second == value, "a write keeps every other value");
  }
  return 0;
}
