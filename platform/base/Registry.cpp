#include "platform/base/Registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cwctype>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/base/PrivateFolder.h"
#include "platform/base/ProgramFolder.h"

namespace fs = std::filesystem;

namespace {

struct RegValue {
  std::wstring name;
  DWORD type = REG_NONE;
  std::wstring text;        // REG_SZ and REG_EXPAND_SZ, without the terminator
  std::vector<BYTE> bytes;  // every other type
};

struct RegKey {
  std::wstring path;  // components joined by "\", as first created
  std::vector<RegValue> values;
};

// A hive as read from its file. A file that exists but could not be read whole (no permission, a
// link, a line that does not parse) is not writable: saving it would erase what could not be read.
struct Hive {
  std::vector<RegKey> keys;
  bool writable = true;
};

struct OpenKey {
  DWORD hive;
  std::wstring path;
  REGSAM access;
};

std::mutex g_lock;  // serialises the process's calls; the file lock serialises processes
std::set<OpenKey*> g_open;

// The store's folder below $XDG_CONFIG_HOME.
constexpr const char* kStoreFolder = "KetraSolenHelp/registry";

constexpr std::wstring_view kRunKeySuffix = L"software\\microsoft\\windows\\currentversion\\run";

bool IsTextType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ; }

std::wstring Lower(std::wstring_view text) {
  std::wstring out(text);
  for (auto& c : out) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return out;
}

bool SameName(std::wstring_view a, std::wstring_view b) { return Lower(a) == Lower(b); }

std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

bool Unhex(const std::string& hex, std::string& out) {
  if (hex.size() % 2) return false;
  out.clear();
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int v = 0;
    for (int k = 0; k < 2; ++k) {
      const char c = hex[i + k];
      const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (d < 0) return false;
      v = v * 16 + d;
    }
    out += static_cast<char>(v);
  }
  return true;
}

// A value type as the store writes it: decimal digits only, within a DWORD.
bool ParseType(const std::string& text, DWORD& type) {
  DWORD value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
  type = value;
  return true;
}

const char* HiveName(DWORD hive) {
  switch (hive) {
    case 0x80000000u: return "HKEY_CLASSES_ROOT";
    case 0x80000001u: return "HKEY_CURRENT_USER";
    default: return "HKEY_LOCAL_MACHINE";
  }
}

fs::path HiveFile(DWORD hive) { return platform::RegistryFolder() / (std::string(HiveName(hive)) + ".reg"); }

// One store line into keys: "K <hex path>" opens a key, "V <hex name> <type> <hex data>" adds a
// value to it, fields parted by one space each (a hex field is empty for an empty text). Texts are
// kept as UTF-8. False when the line does not parse.
bool ParseLine(const std::string& line, std::vector<RegKey>& keys) {
  std::vector<std::string> fields(1);
  for (const char c : line) {
    if (c == ' ') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  std::string raw;
  if (fields.size() == 2 && fields[0] == "K" && Unhex(fields[1], raw)) {
    keys.push_back({platform::Utf8ToWide(raw), {}});
    return true;
  }
  RegValue value;
  std::string data;
  if (fields.size() != 4 || fields[0] != "V" || keys.empty() || !Unhex(fields[1], raw) ||
      !ParseType(fields[2], value.type) || !Unhex(fields[3], data)) {
    return false;
  }
  value.name = platform::Utf8ToWide(raw);
  if (IsTextType(value.type)) {
    value.text = platform::Utf8ToWide(data);
  } else {
    value.bytes.assign(data.begin(), data.end());
  }
  keys.back().values.push_back(std::move(value));
  return true;
}

// The hive's keys. A missing file is an empty hive; one that cannot be read whole gives what it
// could read and is not writable.
Hive LoadHive(DWORD hive) {
  Hive loaded;
  std::string bytes;
  bool missing = false;
  if (!platform::ReadFileNoFollow(HiveFile(hive), bytes, missing)) {
    loaded.writable = missing;
    return loaded;
  }
  std::istringstream in(bytes);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && !ParseLine(line, loaded.keys)) loaded.writable = false;
  }
  return loaded;
}

// Writes the hive whole, privately, flushed to disk before it replaces the old file; refused for a
// hive that was not read whole.
bool SaveHive(DWORD hive, const Hive& loaded) {
  if (!loaded.writable) return false;
  std::ostringstream out;
  for (const auto& key : loaded.keys) {
    out << "K " << Hex(platform::WideToUtf8(key.path)) << "\n";
    for (const auto& value : key.values) {
      const std::string data = IsTextType(value.type) ? platform::WideToUtf8(value.text)
                                                      : std::string(value.bytes.begin(), value.bytes.end());
      out << "V " << Hex(platform::WideToUtf8(value.name)) << " " << value.type << " " << Hex(data) << "\n";
    }
  }
  return platform::ReplaceFilePrivately(HiveFile(hive), out.str());
}

// Holds the store's file lock for the life of the object. The store's folders are made private
// first (they hold the saved logins).
class StoreLock {
 public:
  StoreLock() {
    if (!platform::MakePrivateFolders(platform::ConfigFolder(), fs::path(kStoreFolder))) return;
    fd_ = ::open((platform::RegistryFolder() / "store.lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                 0600);
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
  }
  ~StoreLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  // False when the folders could not be made private or the lock not taken: nothing may be written.
  bool ok() const { return fd_ >= 0; }
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

 private:
  int fd_ = -1;
};

bool IsPredefined(HKEY key) {
  const auto v = reinterpret_cast<std::uintptr_t>(key);
  return v >= 0x80000000u && v <= 0x80000002u;
}

// The hive, path and access of a handle; false for a handle that is not open.
bool Resolve(HKEY key, OpenKey& out) {
  if (IsPredefined(key)) {
    out = {static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(key)), L"", KEY_ALL_ACCESS};
    return true;
  }
  auto* open = reinterpret_cast<OpenKey*>(key);
  if (!g_open.count(open)) return false;
  out = *open;
  return true;
}

std::wstring JoinPath(const std::wstring& base, const wchar_t* sub) {
  std::wstring path = base;
  std::wstring part;
  const std::wstring text = sub ? sub : L"";
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == L'\\') {
      if (!part.empty()) {
        if (!path.empty()) path += L'\\';
        path += part;
      }
      part.clear();
    } else {
      part += text[i];
    }
  }
  return path;
}

RegKey* FindKey(Hive& hive, const std::wstring& path) {
  for (auto& key : hive.keys) {
    if (SameName(key.path, path)) return &key;
  }
  return nullptr;
}

RegValue* FindValue(RegKey& key, const wchar_t* name) {
  const std::wstring wanted = name ? name : L"";
  for (auto& value : key.values) {
    if (SameName(value.name, wanted)) return &value;
  }
  return nullptr;
}

HKEY NewHandle(DWORD hive, const std::wstring& path, REGSAM access) {
  auto* open = new OpenKey{hive, path, access};
  g_open.insert(open);
  return reinterpret_cast<HKEY>(open);
}

bool IsRunKey(const std::wstring& path) {
  const std::wstring lower = Lower(path);
  return lower.size() >= kRunKeySuffix.size() &&
         lower.compare(lower.size() - kRunKeySuffix.size(), kRunKeySuffix.size(), kRunKeySuffix) == 0;
}

fs::path AutostartFile(const std::wstring& valueName) {
  std::string name;
  for (const char c : platform::WideToUtf8(valueName)) {
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (plain) {
      name += c;
    } else {
      name += '%';
      name += Hex(std::string(1, c));
    }
  }
  return platform::AutostartFolder() / ((name.empty() ? std::string("default") : name) + ".desktop");
}

// A text as a desktop entry's string value: backslash, line break, carriage return and tab written
// as the escapes the format defines, so the value stays on its one line.
std::string DesktopString(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  return out;
}

// The Exec value of a desktop entry: the program as one quoted argument, with the characters that
// the quoting rule reserves escaped and "%" doubled (it starts a field code), then written as a
// string value.
std::string DesktopExec(const fs::path& program) {
  std::string quoted = "\"";
  for (const char c : program.string()) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c == '%' ? "%%" : std::string(1, c);
  }
  quoted += '"';
  return DesktopString(quoted);
}

// A program path an autostart entry can carry: absolute, and without control characters (a line
// break would end the Exec line, and the format has no escape for the others).
bool UsableProgramPath(const std::wstring& command) {
  if (command.empty() || command.front() != L'/') return false;
  return std::none_of(command.begin(), command.end(), [](wchar_t c) { return c < 0x20 || c == 0x7F; });
}

// Writes or removes the autostart entry of a Run value: ERROR_SUCCESS, ERROR_BAD_PATHNAME for a
// program path no entry can carry, ERROR_WRITE_FAULT when the entry could not be written whole (a
// full disk) or removed. The text is the program path as the main program stores it: a path of
// this system, whose backslashes are part of folder names.
LONG UpdateAutostart(const std::wstring& valueName, const std::wstring& command) {
  std::error_code ec;
  const fs::path file = AutostartFile(valueName);
  if (command.empty()) {
    fs::remove(file, ec);
    return ec && ec != std::errc::no_such_file_or_directory ? ERROR_WRITE_FAULT : ERROR_SUCCESS;
  }
  if (!UsableProgramPath(command)) return ERROR_BAD_PATHNAME;
  fs::path program = platform::PathFromWide(command);
  // The stored path names the Windows program file; the program here has no ".exe".
  if (Lower(program.extension().wstring()) == L".exe" && !fs::exists(program, ec)) {
    fs::path plain = program;
    plain.replace_extension();
    if (fs::exists(plain, ec)) program = plain;
  }
  fs::create_directories(file.parent_path(), ec);
  const std::string entry = "[Desktop Entry]\nType=Application\nName=" +
                            DesktopString(platform::WideToUtf8(valueName)) + "\nExec=" + DesktopExec(program) +
                            "\nX-GNOME-Autostart-enabled=true\n";
  return platform::ReplaceFilePrivately(file, entry) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

LONG OpenOrCreate(HKEY key, const std::wstring& sub, REGSAM access, bool create, HKEY* result, DWORD* disposition) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  std::lock_guard guard(g_lock);
  OpenKey parent;
  if (!Resolve(key, parent)) return ERROR_INVALID_HANDLE;
  const std::wstring path = JoinPath(parent.path, sub.c_str());
  StoreLock lock;
  Hive keys = LoadHive(parent.hive);
  if (!lock.ok()) keys.writable = false;
  if (path.empty() || FindKey(keys, path)) {
    if (disposition) *disposition = REG_OPENED_EXISTING_KEY;
    *result = NewHandle(parent.hive, path, access);
    return ERROR_SUCCESS;
  }
  if (!create) return ERROR_FILE_NOT_FOUND;
  // Parents first, so that every key of the path exists.
  std::wstring partial;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == L'\\') {
      partial = path.substr(0, i);
      if (!FindKey(keys, partial)) keys.keys.push_back({partial, {}});
    }
  }
  if (!SaveHive(parent.hive, keys)) return ERROR_ACCESS_DENIED;
  if (disposition) *disposition = REG_CREATED_NEW_KEY;
  *result = NewHandle(parent.hive, path, access);
  return ERROR_SUCCESS;
}

// Runs body(open key, hive) with the store locked and the key's hive loaded; the handle must be
// open and allow the access asked for.
template <class Body>
LONG WithHive(HKEY key, REGSAM need, Body body) {
  std::lock_guard guard(g_lock);
  OpenKey open;
  if (!Resolve(key, open)) return ERROR_INVALID_HANDLE;
  if ((open.access & need) != need) return ERROR_ACCESS_DENIED;
  StoreLock lock;
  Hive keys = LoadHive(open.hive);
  if (!lock.ok()) keys.writable = false;
  return body(open, keys);
}

// The autostart entry follows a Run value that was just saved; when it cannot, the hive is put
// back as it was, so that the value never says "starts with the session" while nothing would.
LONG FollowWithAutostart(DWORD hive, const Hive& before, const std::wstring& valueName, const std::wstring& text) {
  const LONG result = UpdateAutostart(valueName, text);
  if (result != ERROR_SUCCESS) SaveHive(hive, before);
  return result;
}

LONG QueryValue(HKEY key, const wchar_t* name, bool narrow, LPDWORD type, LPBYTE data, LPDWORD size) {
  return WithHive(key, KEY_QUERY_VALUE, [&](const OpenKey& open, Hive& keys) -> LONG {
    RegKey* found = FindKey(keys, open.path);
    RegValue* value = found ? FindValue(*found, name) : nullptr;
    if (value == nullptr) return ERROR_FILE_NOT_FOUND;
    std::string bytes;
    if (IsTextType(value->type)) {
      if (narrow) {
        bytes = platform::WideToGbk(value->text);
        bytes += '\0';
      } else {
        const std::wstring text = value->text + L'\0';
        bytes.assign(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
      }
    } else {
      bytes.assign(value->bytes.begin(), value->bytes.end());
    }
    if (type) *type = value->type;
    if (size == nullptr) return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    const DWORD needed = static_cast<DWORD>(bytes.size());
    if (data != nullptr && *size < needed) {
      *size = needed;
      return ERROR_MORE_DATA;
    }
    if (data != nullptr) std::copy(bytes.begin(), bytes.end(), data);
    *size = needed;
    return ERROR_SUCCESS;
  });
}

LONG SetValue(HKEY key, const std::wstring& name, DWORD type, const std::wstring& text, const BYTE* data, DWORD size) {
  return WithHive(key, KEY_SET_VALUE, [&](const OpenKey& open, Hive& keys) -> LONG {
    const Hive before = keys;
    RegKey* found = FindKey(keys, open.path);
    if (found == nullptr) {
      if (!open.path.empty()) return ERROR_FILE_NOT_FOUND;  // the key was deleted meanwhile
      keys.keys.push_back({L"", {}});
      found = &keys.keys.back();
    }
    RegValue* value = FindValue(*found, name.c_str());
    if (value == nullptr) {
      found->values.push_back({name, REG_NONE, {}, {}});
      value = &found->values.back();
    }
    const bool autostart = IsTextType(type) && IsRunKey(open.path);
    if (autostart && !text.empty() && !UsableProgramPath(text)) return ERROR_BAD_PATHNAME;
    value->type = type;
    value->text = text;
    value->bytes.assign(data, data + (IsTextType(type) ? 0 : size));
    const std::wstring valueName = value->name;
    if (!SaveHive(open.hive, keys)) return ERROR_ACCESS_DENIED;
    return autostart ? FollowWithAutostart(open.hive, before, valueName, text) : ERROR_SUCCESS;
  });
}

std::wstring TextOf(const std::wstring& raw) {
  const auto end = raw.find(L'\0');
  return end == std::wstring::npos ? raw : raw.substr(0, end);
}

}  // namespace

namespace platform {

fs::path RegistryFolder() { return ConfigFolder() / kStoreFolder; }
fs::path AutostartFolder() { return ConfigFolder() / "autostart"; }

}  // namespace platform

LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM access, HKEY* result) {
  return OpenOrCreate(key, subKey ? subKey : L"", access, false, result, nullptr);
}

LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM access, HKEY* result) {
  return OpenOrCreate(key, platform::GbkToWide(subKey ? subKey : ""), access, false, result, nullptr);
}

LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM access, void*, HKEY* result,
                     DWORD* disposition) {
  return OpenOrCreate(key, subKey ? subKey : L"", access, true, result, disposition);
}

LONG RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM access, void*, HKEY* result,
                     DWORD* disposition) {
  return OpenOrCreate(key, platform::GbkToWide(subKey ? subKey : ""), access, true, result, disposition);
}

LONG RegQueryValueExW(HKEY key, LPCWSTR name, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size) {
  return QueryValue(key, name, false, type, data, size);
}

LONG RegQueryValueExA(HKEY key, LPCSTR name, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size) {
  const std::wstring wide = platform::GbkToWide(name ? name : "");
  return QueryValue(key, wide.c_str(), true, type, data, size);
}

LONG RegSetValueExW(HKEY key, LPCWSTR name, DWORD, DWORD type, const BYTE* data, DWORD size) {
  if (data == nullptr && size != 0) return ERROR_INVALID_PARAMETER;
  std::wstring text;
  if (IsTextType(type) && data != nullptr) {
    text = TextOf(std::wstring(reinterpret_cast<const wchar_t*>(data), size / sizeof(wchar_t)));
  }
  return SetValue(key, name ? name : L"", type, text, data, size);
}

LONG RegSetValueExA(HKEY key, LPCSTR name, DWORD, DWORD type, const BYTE* data, DWORD size) {
  if (data == nullptr && size != 0) return ERROR_INVALID_PARAMETER;
  std::wstring text;
  if (IsTextType(type) && data != nullptr) {
    text = TextOf(platform::GbkToWide(std::string(reinterpret_cast<const char*>(data), size)));
  }
  return SetValue(key, platform::GbkToWide(name ? name : ""), type, text, data, size);
}

LONG RegDeleteValueW(HKEY key, LPCWSTR name) {
  return WithHive(key, KEY_SET_VALUE, [&](const OpenKey& open, Hive& keys) -> LONG {
    const Hive before = keys;
    RegKey* found = FindKey(keys, open.path);
    RegValue* value = found ? FindValue(*found, name) : nullptr;
    if (value == nullptr) return ERROR_FILE_NOT_FOUND;
    const std::wstring removed = value->name;
    found->values.erase(found->values.begin() + (value - found->values.data()));
    if (!SaveHive(open.hive, keys)) return ERROR_ACCESS_DENIED;
    return IsRunKey(open.path) ? FollowWithAutostart(open.hive, before, removed, L"") : ERROR_SUCCESS;
  });
}

namespace {

// Name of the value at index of an open key; ERROR_NO_MORE_ITEMS past the last one.
LONG ValueNameAt(HKEY key, DWORD index, std::wstring* name) {
  return WithHive(key, KEY_QUERY_VALUE, [&](const OpenKey& open, Hive& keys) -> LONG {
    RegKey* entry = FindKey(keys, open.path);
    if (entry == nullptr || index >= entry->values.size()) return ERROR_NO_MORE_ITEMS;
    *name = entry->values[index].name;
    return ERROR_SUCCESS;
  });
}

// Copies a value name with its terminator into the caller's buffer of *length units, or asks for
// more room; on success *length is the name's length without the terminator.
template <class Char, class Text>
LONG CopyValueName(const Text& text, Char* buffer, LPDWORD length) {
  if (*length <= text.size()) {
    *length = static_cast<DWORD>(text.size() + 1);
    return ERROR_MORE_DATA;
  }
  std::copy(text.begin(), text.end(), buffer);
  buffer[text.size()] = Char{};
  *length = static_cast<DWORD>(text.size());
  return ERROR_SUCCESS;
}

LONG EnumValue(HKEY key, DWORD index, bool narrow, void* name, LPDWORD nameLength, LPDWORD type, LPBYTE data,
               LPDWORD dataLength) {
  if (name == nullptr || nameLength == nullptr) return ERROR_INVALID_PARAMETER;
  std::wstring valueName;
  if (const LONG found = ValueNameAt(key, index, &valueName); found != ERROR_SUCCESS) return found;
  const LONG copied = narrow ? CopyValueName(platform::WideToGbk(valueName), static_cast<char*>(name), nameLength)
                             : CopyValueName(valueName, static_cast<wchar_t*>(name), nameLength);
  if (copied != ERROR_SUCCESS) return copied;
  if (type == nullptr && data == nullptr && dataLength == nullptr) return ERROR_SUCCESS;
  return QueryValue(key, valueName.c_str(), narrow, type, data, dataLength);
}

}  // namespace

LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD, LPDWORD type, LPBYTE data,
                   LPDWORD dataLength) {
  return EnumValue(key, index, false, name, nameLength, type, data, dataLength);
}

LONG RegEnumValueA(HKEY key, DWORD index, LPSTR name, LPDWORD nameLength, LPDWORD, LPDWORD type, LPBYTE data,
                   LPDWORD dataLength) {
  return EnumValue(key, index, true, name, nameLength, type, data, dataLength);
}

LONG RegDeleteValueA(HKEY key, LPCSTR name) {
  const std::wstring wide = platform::GbkToWide(name ? name : "");
  return RegDeleteValueW(key, wide.c_str());
}

LONG RegCloseKey(HKEY key) {
  if (IsPredefined(key)) return ERROR_SUCCESS;
  std::lock_guard guard(g_lock);
  auto* open = reinterpret_cast<OpenKey*>(key);
  if (!g_open.erase(open)) return ERROR_INVALID_HANDLE;
  delete open;
  return ERROR_SUCCESS;
}
