#include "core/CRegistry.h"

#include <cstring>

#include "platform/base/CodePage.h"

CRegistry::~CRegistry() {
  if (m_hKey != nullptr) RegCloseKey(m_hKey);
}

bool CRegistry::ReadLoginBlob(std::wstring& out) {
  constexpr DWORD kBufferSize = 5000;
  char buffer[kBufferSize];
  DWORD size = kBufferSize;
  DWORD type = 0;
  if (m_hKey == nullptr ||
      RegQueryValueExA(m_hKey, "userinfo", nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size) != ERROR_SUCCESS ||
      size > kBufferSize) {
    return false;
  }
  out = platform::GbkToWide(std::string_view(buffer, strnlen(buffer, size)));
  return true;
}
