/*
 * Turns wide-character request parts into UTF-8 that fits a request line or a header, without any
 * shared state. A target is repaired byte by byte through percent-escaping, while a header text is
 * refused as a whole at its first bad line.
 */
#include "platform/net/RequestText.h"

#include <cstring>

#include "platform/base/CodePage.h"

namespace platform::net {
namespace {

bool IsTokenChar(unsigned char c) {
  if (c >= '0' && c <= '9') return true;
  // Setting bit 0x20 folds capitals onto small letters: 'A' (0x41) becomes 'a' (0x61).
  if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return true;
  // strchr also matches the terminating zero of its list, so a zero byte is excluded first.
  return c != 0 && std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

void AppendEscaped(std::string& out, unsigned char c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += '%';
  out += kHex[c >> 4];
  out += kHex[c & 15];
}

}  // namespace

bool IsHttpToken(std::string_view text) {
  if (text.empty()) return false;
  for (unsigned char c : text) {
    if (!IsTokenChar(c)) return false;
  }
  return true;
}

std::string RequestTarget(std::wstring_view objectName, bool keepQuery) {
  const std::string bytes = WideToUtf8(objectName);
  std::string out;
  if (bytes.empty() || (bytes[0] != '/' && bytes[0] != '*')) out += '/';
  bool inQuery = false;
  for (unsigned char c : bytes) {
    if (c == '?') inQuery = true;
    // A "#" would start a fragment, which a request line cannot carry, so it is escaped everywhere.
    const bool unprintable = c <= 0x20 || c >= 0x7F || c == '#';
    // "%" is in neither set, so an escape already present, such as "%20", passes unchanged instead
    // of becoming "%2520".
    const bool unsafe = std::strchr("\"<>\\^`{|}", c) != nullptr && c != 0;
    if (unprintable || (unsafe && !(inQuery && keepQuery))) {
      AppendEscaped(out, c);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::optional<std::vector<std::string>> ParseHeaderLines(std::wstring_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(L"\r\n", start);
    if (end == std::wstring_view::npos) end = text.size();
    const std::wstring_view line = text.substr(start, end - start);
    // After the last line this lies beyond the text's size, which ends the loop.
    start = end + 2;
    if (line.empty()) continue;
    // The explicit length 3 keeps the zero character in the search set.
    if (line.find_first_of(std::wstring_view(L"\r\n\0", 3)) != std::wstring_view::npos) return std::nullopt;
    const std::string utf8 = WideToUtf8(line);
    const std::size_t colon = utf8.find(':');
    if (colon == std::string::npos || !IsHttpToken(std::string_view(utf8).substr(0, colon))) return std::nullopt;
    lines.push_back(utf8);
  }
  return lines;
}

std::string_view HeaderName(std::string_view line) { return line.substr(0, line.find(':')); }

}  // namespace platform::net
