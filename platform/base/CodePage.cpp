/*
 * Converts between wide text and two encodings, UTF-8 with loops of its own and GBK through iconv.
 * ToWide and FromWide choose by code page: CP_UTF8 takes the UTF-8 pair and every other value
 * falls to GBK, so an unknown page is not refused. The two Win32-style functions work out the
 * source length, convert the whole text through these into a temporary string and copy it out only
 * if it fits. The iconv descriptors are kept per thread, so they need no lock, and each conversion
 * resets its descriptor before use.
 */
#include "platform/base/CodePage.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <cwchar>

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

bool IsUtf8(UINT cp) { return cp == CP_UTF8; }

// Decodes UTF-8 the way a lenient system decoder does: each malformed sequence, overlong form,
// surrogate or value above U+10FFFF becomes one U+FFFD, and decoding resumes at the next byte.
void DecodeUtf8(std::string_view in, std::wstring& out) {
  // Each byte yields at most one wide character, so this is enough for the whole loop.
  out.reserve(out.size() + in.size());
  std::size_t i = 0;
  const std::size_t n = in.size();
  while (i < n) {
    const auto b0 = static_cast<unsigned char>(in[i]);
    if (b0 < 0x80) {
      out.push_back(static_cast<wchar_t>(b0));
      ++i;
      continue;
    }
    int len = 0;
    char32_t cp = 0;
    char32_t min = 0;
    // The high bits of the lead byte give the length, and cp keeps its payload bits. min is the
    // smallest value that needs this length: C0 80 decodes to 0, below 0x80, so it is overlong and
    // each of its two bytes ends up as a replacement.
    if ((b0 & 0xE0) == 0xC0) {
      len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
      len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
      len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // When the input ends inside a sequence only the lead byte is replaced here; the bytes after
    // it are then looked at on their own.
    if (i + len > n) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      const auto b = static_cast<unsigned char>(in[i + k]);
      if ((b & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      // Each continuation byte adds six bits: E4 BD A0 starts with 0x4, becomes 0x13D and then
      // 0x4F60.
      cp = (cp << 6) | (b & 0x3F);
    }
    if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    out.push_back(static_cast<wchar_t>(cp));
    i += len;
  }
}

void EncodeUtf8(std::wstring_view in, std::string& out) {
  // Three bytes cover every character below U+10000; with many four-byte characters the string may
  // still have to grow.
  out.reserve(out.size() + in.size() * 3);
  for (wchar_t wc : in) {
    auto cp = static_cast<char32_t>(wc);
    // Such values have no valid UTF-8 form; the replacement takes the three-byte branch and comes
    // out as EF BF BD.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
}

// One iconv descriptor per direction and thread: iconv_open is far slower than a conversion.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    // iconv_open reports failure as -1, which must not be closed.
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  // A copy would close the same descriptor a second time.
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  iconv_t get() const { return cd_; }
  // Null arguments put the descriptor back into its initial conversion state.
  void reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

 private:
  iconv_t cd_;
};

// The internal wide encoding of glibc is UCS-4 in host order, which is what wchar_t holds.
Converter& GbkDecoder() {
  // Opened at a thread's first use and closed when the thread ends. A descriptor carries state, so
  // two threads must not share one.
  thread_local Converter c("WCHAR_T", "CP936");
  return c;
}
Converter& GbkEncoder() {
  thread_local Converter c("CP936", "WCHAR_T");
  return c;
}

// Checks the byte ranges of a pair only, not whether GBK assigns it a character.
bool IsGbkPair(char lead, char trail) {
  const auto l = static_cast<unsigned char>(lead);
  const auto t = static_cast<unsigned char>(trail);
  return l >= 0x81 && l <= 0xFE && t >= 0x40 && t <= 0xFE && t != 0x7F;
}

void DecodeGbk(std::string_view in, std::wstring& out) {
  Converter& conv = GbkDecoder();
  conv.reset();
  char* src = const_cast<char*>(in.data());
  std::size_t srcLeft = in.size();
  wchar_t buffer[256];
  // iconv moves src and srcLeft past what it has consumed, so each round goes on where the last
  // one stopped.
  while (srcLeft > 0) {
    char* dst = reinterpret_cast<char*>(buffer);
    std::size_t dstLeft = sizeof buffer;
    const std::size_t r = iconv(conv.get(), &src, &srcLeft, &dst, &dstLeft);
    // What was converted before an error is already in the buffer, so it is appended before the
    // result is examined.
    out.append(buffer, (sizeof buffer - dstLeft) / sizeof(wchar_t));
    if (r == static_cast<std::size_t>(-1)) {
      // The output buffer is full, which is no fault of the input; the next round empties it and
      // goes on.
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL (a lead byte at the end): one replacement. A lead and a trail byte that
      // the code page leaves unassigned are one character, as in the system decoder, so the
      // replacement covers both; any other byte is replaced on its own.
      const std::size_t width = srcLeft >= 2 && IsGbkPair(src[0], src[1]) ? 2 : 1;
      out.push_back(kReplacement);
      // iconv stops in front of the input it cannot convert, so without this step the loop would
      // meet the same bytes forever.
      src += width;
      srcLeft -= width;
      conv.reset();
    }
  }
}

void EncodeGbk(std::wstring_view in, std::string& out) {
  Converter& conv = GbkEncoder();
  conv.reset();
  char* src = reinterpret_cast<char*>(const_cast<wchar_t*>(in.data()));
  // iconv counts in bytes, not in characters.
  std::size_t srcLeft = in.size() * sizeof(wchar_t);
  char buffer[512];
  while (srcLeft > 0) {
    char* dst = buffer;
    std::size_t dstLeft = sizeof buffer;
    const std::size_t r = iconv(conv.get(), &src, &srcLeft, &dst, &dstLeft);
    out.append(buffer, sizeof buffer - dstLeft);
    if (r == static_cast<std::size_t>(-1)) {
      if (errno == E2BIG) continue;
      out.push_back('?');
      // Skips one whole wide character, so that src stays on a character border.
      src += sizeof(wchar_t);
      srcLeft -= srcLeft >= sizeof(wchar_t) ? sizeof(wchar_t) : srcLeft;
      conv.reset();
    }
  }
}

}  // namespace

namespace platform {

std::wstring ToWide(std::string_view text, UINT cp) {
  std::wstring out;
  if (IsUtf8(cp))
    DecodeUtf8(text, out);
  else
    DecodeGbk(text, out);
  return out;
}

std::string FromWide(std::wstring_view text, UINT cp) {
  std::string out;
  if (IsUtf8(cp))
    EncodeUtf8(text, out);
  else
    EncodeGbk(text, out);
  return out;
}

}  // namespace platform

int MultiByteToWideChar(UINT cp, DWORD, LPCSTR src, int srcLen, LPWSTR dst, int dstLen) {
  if (src == nullptr || srcLen == 0 || srcLen < -1 || dstLen < 0) return 0;
  // With -1 the terminator is converted along with the text; with an explicit length none is
  // added. "ab" gives 3 units in the first case and 2 in the second.
  const std::size_t n = srcLen == -1 ? std::strlen(src) + 1 : static_cast<std::size_t>(srcLen);
  const std::wstring wide = platform::ToWide(std::string_view(src, n), cp);
  if (dstLen == 0) return static_cast<int>(wide.size());
  // The needed size is known by now, so a buffer that is too small is left untouched rather than
  // partly filled.
  if (dst == nullptr || wide.size() > static_cast<std::size_t>(dstLen)) return 0;
  wide.copy(dst, wide.size());
  return static_cast<int>(wide.size());
}

int WideCharToMultiByte(UINT cp, DWORD, LPCWSTR src, int srcLen, LPSTR dst, int dstLen, LPCSTR,
                        BOOL* usedDefault) {
  // Set ahead of the argument checks, so the caller reads a defined value after a refused call
  // too.
  if (usedDefault != nullptr) *usedDefault = FALSE;
  if (src == nullptr || srcLen == 0 || srcLen < -1 || dstLen < 0) return 0;
  const std::size_t n = srcLen == -1 ? std::wcslen(src) + 1 : static_cast<std::size_t>(srcLen);
  const std::string narrow = platform::FromWide(std::wstring_view(src, n), cp);
  if (dstLen == 0) return static_cast<int>(narrow.size());
  if (dst == nullptr || narrow.size() > static_cast<std::size_t>(dstLen)) return 0;
  narrow.copy(dst, narrow.size());
  return static_cast<int>(narrow.size());
}
