#include "core/StringHelpers.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cwchar>

#include "platform/base/CodePage.h"
#include "platform/base/TextScan.h"

void SplitString(StringList& out, const std::string& text, std::string delimiters, bool skipEmpty,
                 std::string emptyField) {
  if (text.empty() || delimiters.empty()) return;
  std::size_t start = 0;
  for (std::size_t p = text.find_first_of(delimiters); p != std::string::npos;
       p = text.find_first_of(delimiters, start)) {
    if (p != start)
      out.push_back(text.substr(start, p - start));
    else if (!skipEmpty)
      out.push_back(emptyField);
    start = p + 1;
  }
  std::string rest = text.substr(start);
  if (!rest.empty())
    out.push_back(std::move(rest));
  else if (!skipEmpty)
    out.push_back(emptyField);
}

void ReplaceAll(std::string& text, const std::string& needle, const std::string& replacement) {
  if (needle.empty()) return;
  for (std::size_t p = text.find(needle); p != std::string::npos;
       p = text.find(needle, p + replacement.size())) {
    text.replace(p, needle.size(), replacement);
  }
}

void ReplaceAllC(std::string& text, const char* needle, const char* replacement) {
  ReplaceAll(text, needle ? needle : "", replacement ? replacement : "");
}

std::string JoinStrings(const StringList& list, const std::string& separator) {
  std::string out;
  for (const std::string& item : list) {
    out += item;
    out += separator;
  }
  if (!out.empty()) out.resize(out.size() - separator.size());
  return out;
}

void RemoveDuplicateFields(std::string& text, const std::string& delimiter) {
  StringList fields;
  SplitString(fields, text, delimiter, false, "");
  StringList kept;
  for (std::string& field : fields) {
    bool seen = false;
    for (const std::string& k : kept) seen = seen || k == field;
    if (!seen) kept.push_back(std::move(field));
  }
  text = JoinStrings(kept, delimiter);
}

namespace {

std::string VFormat(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n <= 0) return std::string();
  std::string out(static_cast<std::size_t>(n) + 2, '\0');
  std::vsnprintf(out.data(), out.size(), format, args);
  out.resize(static_cast<std::size_t>(n));
  return out;
}

bool IsGbkLead(unsigned char b) { return b >= 0x81 && b <= 0xFE; }
bool IsGbkTrail(unsigned char b) { return b >= 0x40 && b <= 0xFE && b != 0x7F; }

// The escape letter of one of the seven characters the JSON writer escapes, or 0.
char EscapeOf(unsigned char b) {
  switch (b) {
    case '"': return '"';
    case '\\': return '\\';
    case 0x08: return 'b';
    case 0x0C: return 'f';
    case 0x0A: return 'n';
    case 0x0D: return 'r';
    case 0x09: return 't';
    default: return 0;
  }
}

}  // namespace

std::string FormatString(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string out = VFormat(format, args);
  va_end(args);
  return out;
}

void FormatStringTo(std::string& out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  out = VFormat(format, args);
  va_end(args);
}

// The narrow forms convert every byte of the string and keep the result up to its first zero unit.
void Utf8ToWide(std::string text, std::wstring& out) {
  out = platform::ToWide(text, CP_UTF8);
  out.resize(std::wcslen(out.c_str()));
}
void AnsiToWide(std::string text, std::wstring& out) {
  out = platform::ToWide(text, CP_ACP);
  out.resize(std::wcslen(out.c_str()));
}

// The wide forms stop at the first zero unit, as a zero-terminated conversion does.
void WideToUtf8(const std::wstring& text, std::string& out) {
  out = platform::FromWide(std::wstring_view(text.c_str()), CP_UTF8);
}
void WideToAnsi(const std::wstring& text, std::string& out) {
  out = platform::FromWide(std::wstring_view(text.c_str()), CP_ACP);
}

void AnsiToUtf8(std::string text, std::string& out) {
  std::wstring wide;
  AnsiToWide(std::move(text), wide);
  WideToUtf8(wide, out);
}

void Utf8ToAnsi(std::string text, std::string& out) {
  std::wstring wide;
  Utf8ToWide(std::move(text), wide);
  WideToAnsi(wide, out);
}

std::wstring AnsiToWideStr(const std::string& text) {
  std::wstring out;
  AnsiToWide(text, out);
  return out;
}

std::string WideToAnsiStr(const std::wstring& text) {
  std::string out;
  WideToAnsi(text, out);
  return out;
}

bool IsAllDoubleByte(const char* text) {
  if (text == nullptr) return true;
  const std::size_t n = std::strlen(text);
  for (std::size_t i = 0; i < n; i += 2) {
    if (!IsGbkLead(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

std::string QuoteJsonString(const char* text) {
  if (text == nullptr) text = "";
  const std::size_t n = std::strlen(text);
  if (std::strpbrk(text, "\"\\\b\f\n\r\t") == nullptr) {
    std::string out;
    out.reserve(n + 2);
    out.push_back('"');
    out.append(text, n);
    out.push_back('"');
    return out;
  }
  // Wherever a plain byte-by-byte rule would give text that reads back as itself, this walk gives
  // the same bytes; it differs only where such a rule would split a double-byte character.
  std::string out;
  out.reserve(2 * n + 3);
  out.push_back('"');
  for (std::size_t i = 0; i < n; ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (IsGbkLead(b) && i + 1 < n && IsGbkTrail(static_cast<unsigned char>(text[i + 1]))) {
      out.push_back(text[i]);
      out.push_back(text[++i]);
      continue;
    }
    // A lone lead byte before an escape would swallow the escape's backslash as its trail byte;
    // it stands for no character anyway, so it is written as the replacement "?".
    if (IsGbkLead(b) && i + 1 < n && EscapeOf(static_cast<unsigned char>(text[i + 1]))) {
      out.push_back('?');
      continue;
    }
    if (const char e = EscapeOf(b)) {
      out.push_back('\\');
      out.push_back(e);
    } else {
      out.push_back(text[i]);
    }
  }
  out.push_back('"');
  return out;
}

int LeadingInt(const std::string& text) { return platform::LeadingInt(text); }
