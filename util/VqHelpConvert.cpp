#include <cstring>
#include <cwchar>

#include "platform/base/CodePage.h"
#include "platform/base/Guid.h"
#include "util/VqHelp.h"

namespace {

// The Win32 conversions stop at the first NUL: the result is built from a terminated buffer.
std::string_view UpToNul(const std::string& text) { return std::string_view(text.c_str()); }
std::wstring_view UpToNul(const std::wstring& text) { return std::wstring_view(text.c_str()); }

template <typename C>
C* NewTerminatedCopy(const std::basic_string<C>& text) {
  C* out = new C[text.size() + 1];
  std::memcpy(out, text.c_str(), (text.size() + 1) * sizeof(C));
  return out;
}

}  // namespace

void VqHelp::UTF8_TO_UNICODE(std::string text, std::wstring& out) { out = platform::ToWide(UpToNul(text), CP_UTF8); }

void VqHelp::ACP_TO_UNICODE(std::string text, std::wstring& out) { out = platform::ToWide(UpToNul(text), CP_ACP); }

void VqHelp::ACP_TO_UNICODE(char* text, wchar_t*& out) {
  out = NewTerminatedCopy(platform::ToWide(text ? std::string_view(text) : std::string_view(), CP_ACP));
}

void VqHelp::UNICODE_TO_UTF8(const std::wstring& text, std::string& out) {
  out = platform::FromWide(UpToNul(text), CP_UTF8);
}

void VqHelp::UNICODE_TO_ACP(const std::wstring& text, std::string& out) {
  out = platform::FromWide(UpToNul(text), CP_ACP);
}

void VqHelp::UNICODE_TO_ACP(wchar_t* text, char*& out) {
  out = NewTerminatedCopy(platform::FromWide(text ? std::wstring_view(text) : std::wstring_view(), CP_ACP));
}

void VqHelp::ACP_TO_UTF8(std::string text, std::string& out) {
  out = platform::FromWide(platform::ToWide(UpToNul(text), CP_ACP), CP_UTF8);
}

void VqHelp::UTF8_TO_ACP(std::string text, std::string& out) {
  out = platform::FromWide(platform::ToWide(UpToNul(text), CP_UTF8), CP_ACP);
}

std::string VqHelp::GUID2CSTR(const GUID& guid) { return platform::GuidToPlainText(guid); }

GUID VqHelp::CSTR2GUID(const std::string& text) {
  GUID guid = GUID_NULL;
  if (text.size() != 36) return guid;
  // The braced reader checks every digit and dash; a text that fails it leaves the null GUID.
  const std::wstring braced = L"{" + platform::ToWide(text, CP_ACP) + L"}";
  CLSIDFromString(braced.c_str(), &guid);
  return guid;
}
