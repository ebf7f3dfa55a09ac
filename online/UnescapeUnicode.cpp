/*
 * Walks a reply once from left to right, copying plain characters and replacing each backslash
 * escape by what it stands for. The hex escapes go through HexValue, which checks length and
 * digits before HexDigitValue is asked for a number. A malformed escape drops the text built so
 * far, so an empty result means either an empty reply or a broken one. Surrogates are the
 * exception: an unpaired one is replaced and the walk goes on.
 */
#include "online/UnescapeUnicode.h"

#include <optional>

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

bool IsHexDigit(wchar_t ch) {
  return (ch >= L'0' && ch <= L'9') || (ch >= L'a' && ch <= L'f') || (ch >= L'A' && ch <= L'F');
}

// The value of count hex digits at pos, or nothing when they are not all there.
std::optional<unsigned> HexValue(std::wstring_view text, std::size_t pos, std::size_t count) {
  if (pos + count > text.size()) return std::nullopt;
  unsigned value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const wchar_t ch = text[pos + i];
    if (!IsHexDigit(ch)) return std::nullopt;
    value = value * 16 + static_cast<unsigned>(HexDigitValue(ch));
  }
  return value;
}

bool IsHighSurrogate(unsigned u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(unsigned u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

int HexDigitValue(wchar_t ch) {
  if (ch >= L'0' && ch <= L'9') return ch - L'0';
  if (ch >= L'a' && ch <= L'f') return ch - L'a' + 10;
  if (ch >= L'A' && ch <= L'F') return ch - L'A' + 10;
  return 0;
}

std::wstring UnescapeUnicode(std::wstring_view reply) {
  std::wstring out;
  // Enough for the whole result, since no escape yields more characters than it takes up.
  out.reserve(reply.size());
  std::size_t i = 0;
  while (i < reply.size()) {
    const wchar_t ch = reply[i];
    if (ch != L'\\') {
      out += ch;
      ++i;
      continue;
    }
    if (i + 1 >= reply.size()) return {};
    const wchar_t kind = reply[i + 1];
    switch (kind) {
      case L'"':
        // Both characters stay, so the quote is still escaped for whoever parses the result.
        out += L"\\\"";
        i += 2;
        continue;
      case L'/': out += L'/'; i += 2; continue;
      case L'\\': out += L'\\'; i += 2; continue;
      case L'b': out += L'\b'; i += 2; continue;
      case L'f': out += L'\f'; i += 2; continue;
      case L'n': out += L'\n'; i += 2; continue;
      case L'r': out += L'\r'; i += 2; continue;
      case L't': out += L'\t'; i += 2; continue;
      case L'v': out += L'\v'; i += 2; continue;
      case L'x': {
        const auto value = HexValue(reply, i + 2, 2);
        if (!value || *value == 0) return {};
        out += static_cast<wchar_t>(*value);
        i += 4;
        continue;
      }
      case L'u': {
        const auto unit = HexValue(reply, i + 2, 4);
        if (!unit || *unit == 0) return {};
        // Moves past the first escape before looking for a partner. If none fits, the next escape
        // has not been consumed and is read by itself in the next round.
        i += 6;
        if (IsHighSurrogate(*unit)) {
          if (i + 1 < reply.size() && reply[i] == L'\\' && reply[i + 1] == L'u') {
            const auto low = HexValue(reply, i + 2, 4);
            if (low && IsLowSurrogate(*low)) {
              // For D83D and DE00 this is 0x10000 + 0xF400 + 0x200 = 0x1F600. Storing it as one
              // character needs a wchar_t wider than 16 bits.
              out += static_cast<wchar_t>(0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00));
              i += 6;
              continue;
            }
          }
          out += kReplacement;
        } else if (IsLowSurrogate(*unit)) {
          out += kReplacement;
        } else {
          out += static_cast<wchar_t>(*unit);
        }
        continue;
      }
      default:
        return {};
    }
  }
  return out;
}
