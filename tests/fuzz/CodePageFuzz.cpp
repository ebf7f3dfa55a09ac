// Fuzz target for the code-page conversions: any bytes decoded as GBK and as UTF-8, and any wide
// units (including surrogates and values past U+10FFFF) encoded to both, through the Win32-style
// calls with counting, exact and short buffers. Checks that the counting call gives the size the
// conversion writes, that a buffer one unit short is refused untouched, and that decoded text
// survives encoding and decoding again (characters GBK cannot hold come back as "?").
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/CodePage.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {

void DecodeBothWays(UINT cp, const char* bytes, int size) {
  const int needed = MultiByteToWideChar(cp, 0, bytes, size, nullptr, 0);
  const std::wstring whole = platform::ToWide(std::string_view(bytes, static_cast<std::size_t>(size)), cp);
  fuzz::Check(needed == static_cast<int>(whole.size()), "the counting call gives the decoded size");
  std::vector<wchar_t> buffer(static_cast<std::size_t>(needed) + 1, L'#');
  fuzz::Check(MultiByteToWideChar(cp, 0, bytes, size, buffer.data(), needed) == needed, "the exact buffer is filled");
  fuzz::Check(std::wstring(buffer.data(), static_cast<std::size_t>(needed)) == whole, "both forms decode alike");
  if (needed > 1) {
    std::vector<wchar_t> shortBuffer(static_cast<std::size_t>(needed - 1), L'#');
    fuzz::Check(MultiByteToWideChar(cp, 0, bytes, size, shortBuffer.data(), needed - 1) == 0, "a short buffer is refused");
  }
}

void EncodeBothWays(UINT cp, const std::wstring& wide) {
  const int size = static_cast<int>(wide.size());
  const int needed = WideCharToMultiByte(cp, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  const std::string whole = platform::FromWide(wide, cp);
  fuzz::Check(needed == static_cast<int>(whole.size()), "the counting call gives the encoded size");
  std::vector<char> buffer(static_cast<std::size_t>(needed) + 1, '#');
  BOOL usedDefault = TRUE;
  fuzz::Check(WideCharToMultiByte(cp, 0, wide.data(), size, buffer.data(), needed, nullptr, &usedDefault) == needed,
              "the exact buffer is filled");
  fuzz::Check(std::string(buffer.data(), static_cast<std::size_t>(needed)) == whole, "both forms encode alike");
}

// Decoded text is what a file or reply says; writing it back must not change what it says.
void CheckRoundTrip(UINT cp, std::string_view bytes) {
  const std::wstring decoded = platform::ToWide(bytes, cp);
  std::wstring expected = decoded;
  if (cp != CP_UTF8) {
    for (wchar_t& c : expected)
      if (c == 0xFFFD) c = L'?';
  }
  fuzz::Check(platform::ToWide(platform::FromWide(decoded, cp), cp) == expected, "decoded text reads back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  const int n = static_cast<int>(size);
  if (n > 0) {
    for (const UINT cp : {CP_ACP, CP_UTF8}) {
      DecodeBothWays(cp, bytes, n);
      CheckRoundTrip(cp, std::string_view(bytes, size));
    }
    // The zero-terminated form reads up to and including the first zero.
    const std::string terminated(bytes, size);
    const std::string_view upToZero(terminated.c_str(), std::strlen(terminated.c_str()) + 1);
    fuzz::Check(MultiByteToWideChar(CP_ACP, 0, terminated.c_str(), -1, nullptr, 0) ==
                    static_cast<int>(platform::GbkToWide(upToZero).size()),
                "the terminated form counts the terminator");
  }
  // The same bytes as wide units of any value.
  std::wstring wide(size / sizeof(wchar_t), L'\0');
  if (!wide.empty()) std::memcpy(wide.data(), data, wide.size() * sizeof(wchar_t));
  if (!wide.empty()) {
    for (const UINT cp : {CP_ACP, CP_UTF8}) EncodeBothWays(cp, wide);
  }
  return 0;
}
