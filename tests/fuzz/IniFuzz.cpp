// Fuzz target for the ini-file functions: any bytes as an ini file (UTF-16, UTF-8 or GBK, any line
// ends). Lists the sections and their keys, reads every value as wide text, GBK text and integer,
// also into buffers too small, then sets one key to a value made of the input's first characters.
// When the write succeeds, the new value reads back and every other setting reads as it did
// before: a write loses nothing.
#include <cstddef>
#include <cstdint>
#include <cwctype>
#include <map>
#include <string_view>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"
#include "platform/base/ProgramFolder.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {

constexpr std::size_t kMaxNames = 8;
constexpr DWORD kBuffer = 1024;

// The names of a list read into a buffer of kBuffer units: each terminated, an empty one ends it.
std::vector<std::wstring> Names(const wchar_t* section, const wchar_t* file) {
  std::vector<wchar_t> buffer(kBuffer, L'#');
  const DWORD n = GetPrivateProfileStringW(section, nullptr, L"", buffer.data(), kBuffer, file);
  fuzz::Check(n < kBuffer, "a list stays within the buffer");
  std::vector<std::wstring> names;
  for (std::size_t at = 0; at < n && names.size() < kMaxNames;) {
    std::wstring name(buffer.data() + at);
    at += name.size() + 1;
    if (!name.empty()) names.push_back(std::move(name));
  }
  return names;
}

std::wstring Value(const std::wstring& section, const std::wstring& key, const wchar_t* file) {
  std::vector<wchar_t> buffer(kBuffer, L'#');
  const DWORD n = GetPrivateProfileStringW(section.c_str(), key.c_str(), L"(none)", buffer.data(), kBuffer, file);
  fuzz::Check(n < kBuffer && buffer[n] == L'\0', "a value is terminated within the buffer");
  return std::wstring(buffer.data(), n);
}

// The other reads of one value: too small a buffer, the GBK form, the integer form.
void ReadOtherForms(const std::wstring& section, const std::wstring& key, const std::wstring& path) {
  wchar_t small[3] = {L'#', L'#', L'#'};
  const DWORD n = GetPrivateProfileStringW(section.c_str(), key.c_str(), L"", small, 3, path.c_str());
  fuzz::Check(n <= 2 && small[n] == L'\0', "a short read is cut and terminated");
  const std::string narrowPath = platform::WideToGbk(path);
  char narrow[64];
  const DWORD a = GetPrivateProfileStringA(platform::WideToGbk(section).c_str(), platform::WideToGbk(key).c_str(), "",
                                           narrow, sizeof narrow, narrowPath.c_str());
  fuzz::Check(a < sizeof narrow && narrow[a] == '\0', "a GBK value is terminated within the buffer");
  GetPrivateProfileIntW(section.c_str(), key.c_str(), -1, path.c_str());
}

bool SameName(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i]))) return false;
  return true;
}

// A value to write, made of the input's first bytes read as GBK between two fixed characters (so
// no blank or quote surrounds it, which reading would drop), without the control characters a
// value cannot hold.
std::wstring WrittenValue(const std::uint8_t* data, std::size_t size) {
  std::wstring value = L"值";
  for (const wchar_t c : platform::GbkToWide(std::string_view(reinterpret_cast<const char*>(data), size).substr(0, 12)))
    if (c >= 0x20 && c != 0x7F) value += c;
  return value + L"1";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::wstring path = platform::PathToWide(fuzz::ScratchFolder() / "fuzz.ini");
  fuzz::WriteFile(fuzz::ScratchFolder() / "fuzz.ini", data, size);

  std::map<std::pair<std::wstring, std::wstring>, std::wstring> before;
  for (const std::wstring& section : Names(nullptr, path.c_str())) {
    for (const std::wstring& key : Names(section.c_str(), path.c_str())) {
      before.emplace(std::make_pair(section, key), Value(section, key, path.c_str()));
      ReadOtherForms(section, key, path);
    }
  }

  const std::wstring section = L"Fuzz", key = L"Written";
  const std::wstring value = WrittenValue(data, size);
  if (!WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(), path.c_str())) return 0;
  fuzz::Check(Value(section, key, path.c_str()) == value, "a written value reads back");
  for (const auto& [name, old] : before) {
    if (SameName(name.first, section) && SameName(name.second, key)) continue;
    fuzz::Check(Value(name.first, name.second, path.c_str()) == old, "a write keeps every other value");
  }
  return 0;
}
