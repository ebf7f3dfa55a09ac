#include "platform/base/Profile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/CodePage.h"
#include "platform/base/FileStamp.h"
#include "platform/base/PrivateFolder.h"
#include "platform/base/TextScan.h"
#include "platform/base/WinPath.h"

namespace fs = std::filesystem;

namespace {

// Reads and writes of the same file from several threads must not interleave a read-modify-write.
std::mutex& ProfileMutex() {
  static std::mutex mutex;
  return mutex;
}

enum class Encoding { Utf8, Utf16, Gbk };

struct IniFile {
  std::vector<std::wstring> lines;
  Encoding encoding = Encoding::Utf8;
  std::wstring eol = L"\r\n";
  // False when the file exists but could not be read whole (no permission, not a file, bytes of no
  // encoding): it is then never replaced, since a write would lose what could not be read.
  bool writable = true;
};

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\v' || c == L'\f'; }

std::wstring Trim(std::wstring_view s) { return std::wstring(platform::TrimBlanks(s)); }

bool IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = 0;
    if (c < 0x80) extra = 0;
    else if (c >= 0xC2 && c <= 0xDF) extra = 1;
    else if (c >= 0xE0 && c <= 0xEF) extra = 2;
    else if (c >= 0xF0 && c <= 0xF4) extra = 3;
    else return false;
    if (extra > 0 && i + static_cast<std::size_t>(extra) >= s.size()) return false;
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0xC0) != 0x80) return false;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

std::wstring DecodeUtf16Le(std::string_view bytes) {
  std::wstring out;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t unit = static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
      char32_t low = static_cast<unsigned char>(bytes[i + 2]) | (static_cast<unsigned char>(bytes[i + 3]) << 8);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    out.push_back(static_cast<wchar_t>(unit));
  }
  return out;
}

std::string EncodeUtf16Le(std::wstring_view text) {
  std::string out = "\xFF\xFE";
  auto put = [&out](char32_t unit) {
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>((unit >> 8) & 0xFF));
  };
  for (wchar_t wc : text) {
    auto c = static_cast<char32_t>(wc);
    if (c >= 0x10000) {
      c -= 0x10000;
      put(0xD800 + (c >> 10));
      put(0xDC00 + (c & 0x3FF));
    } else {
      put(c);
    }
  }
  return out;
}

bool IsValidGbk(std::string_view s) { return platform::GbkToWide(s).find(L'\uFFFD') == std::wstring::npos; }

// True when every double-byte character of the GBK text lies in the GB2312 rows (lead and trail
// bytes 0xA1 and up), where nearly all text written in GBK stays, and UTF-8 read as GBK rarely does.
bool IsInGb2312Rows(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x80) continue;
    if (i + 1 >= s.size()) return false;
    const auto trail = static_cast<unsigned char>(s[++i]);
    if (lead < 0xA1 || lead > 0xF7 || trail < 0xA1 || trail > 0xFE) return false;
  }
  return true;
}

// The encoding of a file without a byte-order mark. The program marks every file it writes with
// non-ASCII text, so only files written elsewhere come here: UTF-8 or GBK, whichever the bytes are;
// where they are both, GBK when all their double-byte characters are common GB2312 ones.
std::optional<Encoding> GuessEncoding(std::string_view bytes) {
  const bool utf8 = IsValidUtf8(bytes);
  const bool gbk = IsValidGbk(bytes);
  if (utf8 && gbk) return IsInGb2312Rows(bytes) ? Encoding::Gbk : Encoding::Utf8;
  if (utf8) return Encoding::Utf8;
  if (gbk) return Encoding::Gbk;
  return std::nullopt;
}

// The lines of a file's bytes, in the encoding they are in. Bytes of no encoding read as GBK as far
// as they decode, and the file is marked not writable.
IniFile Decode(const std::string& bytes) {
  IniFile file;
  std::wstring text;
  if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
    file.encoding = Encoding::Utf16;
    file.writable = bytes.size() % 2 == 0;
    text = DecodeUtf16Le(std::string_view(bytes).substr(2));
  } else if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    file.writable = IsValidUtf8(std::string_view(bytes).substr(3));
    text = platform::Utf8ToWide(std::string_view(bytes).substr(3));
  } else if (const auto guess = GuessEncoding(bytes)) {
    file.encoding = *guess;
    text = *guess == Encoding::Gbk ? platform::GbkToWide(bytes) : platform::Utf8ToWide(bytes);
  } else {
    file.encoding = Encoding::Gbk;
    file.writable = false;
    text = platform::GbkToWide(bytes);
  }
  if (text.find(L'\n') != std::wstring::npos && text.find(L"\r\n") == std::wstring::npos) file.eol = L"\n";
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    std::wstring line = text.substr(start, end - start);
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    file.lines.push_back(std::move(line));
    start = end + 1;
  }
  return file;
}

bool ReadWhole(const fs::path& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool IsAscii(std::wstring_view text) {
  return std::all_of(text.begin(), text.end(), [](wchar_t c) { return c < 0x80; });
}

// The bytes of the file's lines: a file read as UTF-16 stays UTF-16; any other is written as UTF-8,
// with a byte-order mark when it holds more than ASCII, so that it is never taken for GBK.
std::string Encode(const IniFile& file) {
  std::wstring text;
  for (const auto& line : file.lines) text += line + file.eol;
  return file.encoding == Encoding::Utf16 ? EncodeUtf16Le(text)
         : IsAscii(text)                  ? platform::WideToUtf8(text)
                                          : "\xEF\xBB\xBF" + platform::WideToUtf8(text);
}

// The file a write replaces: the target of a link, not the link.
fs::path ReplacedFile(const fs::path& path) {
  std::error_code ec;
  if (fs::is_symlink(path, ec)) {
    fs::path resolved = fs::weakly_canonical(path, ec);
    if (!ec) return resolved;
  }
  return path;
}

// Writes the bytes beside the target and renames them into place; refused for a file that was not
// read whole.
bool Save(const fs::path& path, const IniFile& file, const std::string& bytes) {
  if (!file.writable) return false;
  const fs::path target = ReplacedFile(path);
  mode_t mode = 0600;  // a new file is the user's own
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return false;
    mode = st.st_mode & 07777;
  }
  return platform::ReplaceFileWhole(target, bytes, mode);
}

struct Line {
  enum Kind { Other, Section, Entry } kind = Other;
  std::wstring name;
  std::optional<std::wstring> value;  // an entry line without "=" has none
};

Line Classify(const std::wstring& raw) {
  Line line;
  const std::wstring text = Trim(raw);
  if (text.empty() || text[0] == L';') return line;
  if (text[0] == L'[') {
    line.kind = Line::Section;
    const std::size_t close = text.find(L']');
    line.name = Trim(text.substr(1, close == std::wstring::npos ? std::wstring::npos : close - 1));
    return line;
  }
  line.kind = Line::Entry;
  const std::size_t eq = text.find(L'=');
  if (eq == std::wstring::npos) {
    line.name = text;
    return line;
  }
  line.name = Trim(text.substr(0, eq));
  std::wstring value = Trim(text.substr(eq + 1));
  if (value.size() >= 2 && (value[0] == L'"' || value[0] == L'\'') && value.back() == value[0])
    value = value.substr(1, value.size() - 2);
  line.value = std::move(value);
  return line;
}

bool SameName(const std::wstring& a, const std::wstring& b) { return platform::CompareNoCase(a, b) == 0; }

// Line range of a section: its header, and one past its last line.
struct SectionSpan {
  std::size_t header;
  std::size_t end;
};

std::vector<SectionSpan> Sections(const IniFile& file, std::vector<Line>& parsed) {
  parsed.clear();
  std::vector<SectionSpan> spans;
  for (std::size_t i = 0; i < file.lines.size(); ++i) {
    parsed.push_back(Classify(file.lines[i]));
    if (parsed.back().kind == Line::Section) {
      if (!spans.empty()) spans.back().end = i;
      spans.push_back({i, file.lines.size()});
    }
  }
  return spans;
}

std::optional<SectionSpan> FindSection(const std::vector<SectionSpan>& spans, const std::vector<Line>& parsed,
                                       const std::wstring& name) {
  for (const auto& span : spans)
    if (SameName(parsed[span.header].name, name)) return span;
  return std::nullopt;
}

std::optional<std::size_t> FindEntry(const SectionSpan& span, const std::vector<Line>& parsed,
                                     const std::wstring& key) {
  for (std::size_t i = span.header + 1; i < span.end; ++i)
    if (parsed[i].kind == Line::Entry && SameName(parsed[i].name, key)) return i;
  return std::nullopt;
}

// A file with its lines classified and its sections found.
struct ParsedFile {
  bool exists = false;  // a regular file was read whole
  std::string bytes;
  IniFile file;
  std::vector<Line> parsed;
  std::vector<SectionSpan> spans;
};

std::shared_ptr<const ParsedFile> Parse(IniFile file, std::string bytes = {}, bool exists = false) {
  auto out = std::make_shared<ParsedFile>();
  out->exists = exists;
  out->bytes = std::move(bytes);
  out->file = std::move(file);
  out->spans = Sections(out->file, out->parsed);
  return out;
}

// Files are read far more often than they change (the start-up asks config.ini for one key at a
// time, dozens of times), so each file's lines are kept with the stamp and bytes they were read
// with. While the stamp stays the same (and the file had settled when it was read) the lines are
// used as they are; a file that had not settled is read again each time, and only its parsing is
// saved when its bytes did not change.
struct CachedFile {
  platform::FileStamp stamp;
  std::int64_t readAt = 0;
  std::shared_ptr<const ParsedFile> parsed;
};

constexpr std::size_t kMostCachedFiles = 32;

std::unordered_map<std::string, CachedFile>& Cache() {
  static std::unordered_map<std::string, CachedFile> cache;
  return cache;
}

// A missing file reads as an empty one. Anything else that cannot be read whole also reads as
// empty (or as far as it decodes) and is marked not writable. Called with ProfileMutex held.
std::shared_ptr<const ParsedFile> Load(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    Cache().erase(path.native());
    IniFile file;
    file.writable = errno == ENOENT || errno == ENOTDIR;
    return Parse(std::move(file));
  }
  if (!S_ISREG(st.st_mode)) {
    IniFile file;
    file.writable = false;
    return Parse(std::move(file));
  }
  const platform::FileStamp stamp = platform::StampOf(st);
  const std::int64_t now = platform::WallClockNow();
  auto found = Cache().find(path.native());
  if (found != Cache().end() && found->second.stamp == stamp && platform::IsSettled(stamp, found->second.readAt))
    return found->second.parsed;
  std::string bytes;
  if (!ReadWhole(path, bytes)) {
    Cache().erase(path.native());
    IniFile file;
    file.writable = false;
    return Parse(std::move(file));
  }
  if (found != Cache().end() && found->second.parsed->bytes == bytes) {
    found->second.stamp = stamp;
    found->second.readAt = now;
    return found->second.parsed;
  }
  IniFile file = Decode(bytes);
  auto parsed = Parse(std::move(file), std::move(bytes), true);
  if (found == Cache().end() && Cache().size() >= kMostCachedFiles) Cache().clear();
  Cache()[path.native()] = CachedFile{stamp, now, parsed};
  return parsed;
}

// True when a write of the file could replace it: its folder takes a new file and a rename.
bool CanReplace(const fs::path& path) {
  const fs::path target = ReplacedFile(path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// Writes the changed file. A write that would give the same bytes (the start-up writes several
// values as they stand) leaves the file as it is; the answer is still whether it could be written.
BOOL Store(const fs::path& path, const ParsedFile& before, const IniFile& file) {
  const std::string bytes = Encode(file);
  if (before.exists && bytes == before.bytes) return file.writable && CanReplace(path) ? TRUE : FALSE;
  return Save(path, file, bytes) ? TRUE : FALSE;
}

// The full answer of a read before it is cut to the caller's buffer. Lists hold each name followed
// by its terminator.
struct ReadResult {
  std::wstring text;
  bool isList = false;
};

ReadResult Read(const wchar_t* section, const wchar_t* key, const wchar_t* defaultValue, const wchar_t* fileName) {
  ReadResult result;
  std::wstring fallback = defaultValue ? defaultValue : L"";
  while (!fallback.empty() && fallback.back() == L' ') fallback.pop_back();
  if (!fileName || !*fileName) {
    result.text = fallback;
    return result;
  }
  std::shared_ptr<const ParsedFile> loaded;
  {
    std::lock_guard lock(ProfileMutex());
    loaded = Load(platform::PathFromWindowsText(fileName));
  }
  const std::vector<Line>& parsed = loaded->parsed;
  const std::vector<SectionSpan>& spans = loaded->spans;
  if (!section) {
    result.isList = true;
    for (const auto& span : spans) result.text += parsed[span.header].name + L'\0';
    return result;
  }
  const auto span = FindSection(spans, parsed, Trim(section));
  if (!key) {
    result.isList = true;
    if (span)
      for (std::size_t i = span->header + 1; i < span->end; ++i)
        if (parsed[i].kind == Line::Entry) result.text += parsed[i].name + L'\0';
    return result;
  }
  result.text = fallback;
  if (!span) return result;
  const auto entry = FindEntry(*span, parsed, Trim(key));
  if (entry && parsed[*entry].value) result.text = *parsed[*entry].value;
  return result;
}

// Copies a read result into a buffer of size units, with the Win32 rules for cut values and lists.
template <typename C>
DWORD CopyOut(const std::basic_string<C>& text, bool isList, C* buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  if (!isList) {
    const std::size_t n = std::min<std::size_t>(text.size(), size - 1);
    std::copy_n(text.data(), n, buffer);
    buffer[n] = C(0);
    return static_cast<DWORD>(n);
  }
  if (text.empty()) {
    buffer[0] = C(0);
    if (size > 1) buffer[1] = C(0);
    return 0;
  }
  if (text.size() + 1 <= size) {
    std::copy_n(text.data(), text.size(), buffer);
    buffer[text.size()] = C(0);
    return static_cast<DWORD>(text.size());
  }
  if (size < 2) {
    buffer[0] = C(0);
    return 0;
  }
  std::copy_n(text.data(), size - 2, buffer);
  buffer[size - 2] = C(0);
  buffer[size - 1] = C(0);
  return size - 2;
}

// A GBK text cut to at most limit bytes without splitting a double-byte character.
std::string CutGbk(const std::string& text, std::size_t limit) {
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t width = static_cast<unsigned char>(text[i]) >= 0x81 && i + 1 < text.size() ? 2 : 1;
    if (i + width > limit) break;
    i += width;
  }
  return text.substr(0, i);
}

bool HasLineBreak(std::wstring_view s) { return s.find_first_of(L"\r\n") != std::wstring_view::npos; }

std::wstring Widen(const char* s) { return platform::GbkToWide(s); }

UINT ParseWin32Int(const std::wstring& text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  std::uint32_t value = 0;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i)
    value = value * 10u + static_cast<std::uint32_t>(text[i] - L'0');
  return negative ? 0u - value : value;
}

}  // namespace

DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer, DWORD size,
                               LPCWSTR fileName) {
  const ReadResult result = Read(section, key, defaultValue, fileName);
  return CopyOut(result.text, result.isList, buffer, size);
}

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                               LPCSTR fileName) {
  const std::wstring s = section ? Widen(section) : L"";
  const std::wstring k = key ? Widen(key) : L"";
  const std::wstring d = defaultValue ? Widen(defaultValue) : L"";
  const std::wstring f = fileName ? Widen(fileName) : L"";
  const ReadResult result =
      Read(section ? s.c_str() : nullptr, key ? k.c_str() : nullptr, d.c_str(), fileName ? f.c_str() : nullptr);
  if (!result.isList) {
    const std::string text = size ? CutGbk(platform::WideToGbk(result.text), size - 1) : std::string();
    return CopyOut(text, false, buffer, size);
  }
  std::string list;
  std::size_t start = 0;
  while (start < result.text.size()) {
    const std::size_t end = result.text.find(L'\0', start);
    list += platform::WideToGbk(result.text.substr(start, end - start)) + '\0';
    start = end + 1;
  }
  return CopyOut(list, true, buffer, size);
}

UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT defaultValue, LPCWSTR fileName) {
  // Win32 reads the value into a buffer of 30 units before converting it.
  wchar_t buffer[30];
  if (GetPrivateProfileStringW(section, key, L"", buffer, 30, fileName) == 0) return static_cast<UINT>(defaultValue);
  return ParseWin32Int(buffer);
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
  const std::wstring s = section ? Widen(section) : L"";
  const std::wstring k = key ? Widen(key) : L"";
  const std::wstring f = fileName ? Widen(fileName) : L"";
  return GetPrivateProfileIntW(section ? s.c_str() : nullptr, key ? k.c_str() : nullptr, defaultValue,
                               fileName ? f.c_str() : nullptr);
}

BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName) {
  if (!fileName || !*fileName || !section) return FALSE;
  const std::wstring sectionName = Trim(section);
  if (HasLineBreak(section) || sectionName.find(L']') != std::wstring::npos) return FALSE;
  std::wstring keyName;
  if (key) {
    keyName = Trim(key);
    if (HasLineBreak(key) || keyName.find(L'=') != std::wstring::npos ||
        (!keyName.empty() && (keyName[0] == L'[' || keyName[0] == L';')))
      return FALSE;
  }
  if (value && HasLineBreak(value)) return FALSE;

  std::lock_guard lock(ProfileMutex());
  const fs::path path = platform::PathFromWindowsText(fileName);
  const std::shared_ptr<const ParsedFile> loaded = Load(path);
  IniFile file = loaded->file;
  const std::vector<Line>& parsed = loaded->parsed;
  const auto span = FindSection(loaded->spans, parsed, sectionName);

  if (!key) {  // delete the section
    if (!span) return TRUE;
    file.lines.erase(file.lines.begin() + static_cast<std::ptrdiff_t>(span->header),
                     file.lines.begin() + static_cast<std::ptrdiff_t>(span->end));
    return Store(path, *loaded, file);
  }
  std::optional<std::size_t> entry;
  if (span) entry = FindEntry(*span, parsed, keyName);
  if (!value) {  // delete the key
    if (!entry) return TRUE;
    file.lines.erase(file.lines.begin() + static_cast<std::ptrdiff_t>(*entry));
    return Store(path, *loaded, file);
  }
  std::wstring line = keyName + L"=" + value;
  if (entry) {
    file.lines[*entry] = std::move(line);
  } else if (span) {
    std::size_t last = span->header;
    for (std::size_t i = span->header + 1; i < span->end; ++i)
      if (!Trim(file.lines[i]).empty()) last = i;
    file.lines.insert(file.lines.begin() + static_cast<std::ptrdiff_t>(last + 1), std::move(line));
  } else {
    if (!file.lines.empty() && !Trim(file.lines.back()).empty()) file.lines.emplace_back();
    file.lines.push_back(L"[" + sectionName + L"]");
    file.lines.push_back(std::move(line));
  }
  return Store(path, *loaded, file);
}

BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  const std::wstring s = section ? Widen(section) : L"";
  const std::wstring k = key ? Widen(key) : L"";
  const std::wstring v = value ? Widen(value) : L"";
  const std::wstring f = fileName ? Widen(fileName) : L"";
  return WritePrivateProfileStringW(section ? s.c_str() : nullptr, key ? k.c_str() : nullptr,
                                    value ? v.c_str() : nullptr, fileName ? f.c_str() : nullptr);
}

BOOL IsPrivateProfileReadable(LPCWSTR fileName) {
  if (!fileName || !*fileName) return FALSE;
  std::lock_guard lock(ProfileMutex());
  return Load(platform::PathFromWindowsText(fileName))->file.writable ? TRUE : FALSE;
}
