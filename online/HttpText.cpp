/*
 * Replaces inside wide text in place and converts between GBK, UTF-8 and wide text through the
 * platform's code page functions. Each conversion first passes its pointer through Narrow or Wide,
 * so null handling sits in those two helpers.
 */
#include "online/HttpText.h"

#include <cstring>

#include "platform/base/CodePage.h"

namespace {

// A string view must not be built from a null pointer, hence the test; otherwise the text runs to
// its first zero.
std::string_view Narrow(LPCSTR text) { return text ? std::string_view(text) : std::string_view(); }
std::wstring_view Wide(LPCWSTR text) { return text ? std::wstring_view(text) : std::wstring_view(); }

}  // namespace

void ReplaceAllW(CStringW& text, std::wstring_view needle, std::wstring_view replacement) {
  auto& s = text.str();
  if (s.empty() || needle.empty()) return;
  for (std::size_t pos = s.find(needle); pos != std::wstring::npos; pos = s.find(needle, pos)) {
    s.replace(pos, needle.size(), replacement);
    // Without this step, turning "/" into "\/" would find the inserted slash again and never end.
    pos += replacement.size();
  }
}

void AcpToWide(LPCSTR text, CStringW& out) { out = CStringW(platform::GbkToWide(Narrow(text))); }

CStringW AcpToWide(LPCSTR text) { return CStringW(platform::GbkToWide(Narrow(text))); }

void WideToAcp(LPCWSTR text, CStringA& out) { out = CStringA(platform::WideToGbk(Wide(text))); }

CStringA WideToAcp(LPCWSTR text) { return CStringA(platform::WideToGbk(Wide(text))); }

CStringA Utf8ToAcp(LPCSTR text) { return CStringA(platform::Utf8ToGbk(Narrow(text))); }

CStringW HttpUtf8ToWide(LPCSTR text) { return CStringW(platform::Utf8ToWide(Narrow(text))); }

CStringA HttpWideToUtf8(LPCWSTR text) { return CStringA(platform::WideToUtf8(Wide(text))); }

std::unique_ptr<char[]> WideToAcpAlloc(LPCWSTR text) {
  const std::string acp = platform::WideToGbk(Wide(text));
  auto out = std::make_unique<char[]>(acp.size() + 1);
  // The extra byte copied is the terminating zero of c_str.
  std::memcpy(out.get(), acp.c_str(), acp.size() + 1);
  return out;
}
