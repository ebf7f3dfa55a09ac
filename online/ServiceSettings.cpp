/*
 * Reads one service address from the ini file at each call and keeps no copy.
 */
#include "online/ServiceSettings.h"

#include <vector>

#include "platform/base/Profile.h"
#include "platform/base/ProgramFolder.h"

std::wstring ServiceSetting(const wchar_t* key, const wchar_t* fallback) {
  const std::wstring file = platform::PathToWide(platform::ProgramFolder() / "config.ini");
  std::vector<wchar_t> buffer(2048);
  // The empty default makes a missing key and an empty value both return length 0, which selects
  // fallback.
  const DWORD length = GetPrivateProfileStringW(L"Services", key, L"", buffer.data(),
                                                static_cast<DWORD>(buffer.size()), file.c_str());
  return length == 0 ? std::wstring(fallback) : std::wstring(buffer.data(), length);
}
