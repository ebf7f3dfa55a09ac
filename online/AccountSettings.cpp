/*
 * Fills an AccountSettings from an ini file, starting from the struct's defaults and overwriting a
 * field only when its value is present and usable. ReadNumber builds on ReadValue, and both leave
 * their output untouched on failure, which is why the text fields can be read straight into the
 * struct with the result ignored.
 */
#include "online/AccountSettings.h"

#include <algorithm>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"
#include "platform/base/ProgramFolder.h"

namespace {

constexpr wchar_t kSection[] = L"Account";
constexpr wchar_t kServices[] = L"Services";
constexpr DWORD kValueChars = 1024;

// The value of key in section, or nothing when it is missing or empty.
bool ReadValue(const std::wstring& file, const wchar_t* key, std::wstring& out, const wchar_t* section = kSection) {
  std::vector<wchar_t> buffer(kValueChars);
  // The size counts the terminator, so at most 1023 characters arrive and a longer value is cut; n
  // excludes the terminator.
  const DWORD n = GetPrivateProfileStringW(section, key, L"", buffer.data(), kValueChars, file.c_str());
  if (n == 0) return false;
  out.assign(buffer.data(), n);
  return true;
}

// A whole decimal number in [low, high], or nothing.
bool ReadNumber(const std::wstring& file, const wchar_t* key, long long low, long long high, long long& out) {
  std::wstring text;
  // Twelve digits stay below 10^12, so the sum cannot overflow a long long; leading zeros count
  // towards the limit.
  if (!ReadValue(file, key, text) || text.size() > 12) return false;
  long long value = 0;
  for (wchar_t ch : text) {
    // Signs, blanks and units fail here: "-1" or "30s" counts as no number.
    if (ch < L'0' || ch > L'9') return false;
    value = value * 10 + (ch - L'0');
  }
  // Out of range is refused, not clamped: "Attempts" of 11 keeps the default 2 instead of becoming
  // 10.
  if (value < low || value > high) return false;
  out = value;
  return true;
}

}  // namespace

AccountSettings ReadAccountSettings(const std::wstring& file) {
  AccountSettings s;
  std::wstring text;
  if (ReadValue(file, L"InitKey", text)) s.initKey = platform::WideToGbk(text);
  if (ReadValue(file, L"PasswordSalt", text)) s.passwordSalt = platform::WideToGbk(text);
  ReadValue(file, L"AppId", s.appId);
  ReadValue(file, L"GuestPassword", s.guestPassword);
  ReadValue(file, L"AccountRegistration", s.registrationUrl, kServices);
  ReadValue(file, L"AccountService", s.accountUrl, kServices);
  ReadValue(file, L"VersionService", s.versionUrl, kServices);
  ReadValue(file, L"FortuneHost", s.fortuneHost, kServices);
  long long number = 0;
  // The upper bound 0xFFFF keeps the cast to WORD lossless.
  if (ReadNumber(file, L"ProductId", 0, 0xFFFF, number)) s.productId = static_cast<WORD>(number);
  if (ReadNumber(file, L"Attempts", 1, 10, number)) s.attempts = static_cast<int>(number);
  if (ReadNumber(file, L"TimeoutMs", 1, 600000, number)) s.timeoutMs = static_cast<DWORD>(number);
  return s;
}

AccountSettings ReadInstalledAccountSettings() {
  return ReadAccountSettings(platform::PathToWide(platform::ProgramFolder() / "config.ini"));
}
