#include "ui/SavedLogins.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "core/CRegistry.h"
#include "online/CredentialCipher.h"
#include "platform/base/CodePage.h"
#include "platform/base/Registry.h"

namespace {

constexpr std::size_t kCipherTextLength = 300;

std::wstring FieldText(const char* field, std::size_t size) {
  return platform::GbkToWide(std::string_view(field, strnlen(field, size)));
}

template <std::size_t N>
bool SetField(char (&field)[N], const std::wstring& text) {
  const std::string gbk = platform::WideToGbk(text);
  if (gbk.size() >= N) return false;
  std::memset(field, 0, N);
  std::memcpy(field, gbk.data(), gbk.size());
  return true;
}

std::vector<std::string> SplitPieces(const std::string& text) {
  std::vector<std::string> pieces;
  if (text.empty()) return pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(';', start);
    pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return pieces;
    start = end + 1;
  }
}

}  // namespace

bool FitsSavedUserName(const std::wstring& user) {
  return platform::WideToGbk(user).size() < sizeof(SavedLoginRecord::userName);
}

bool FitsSavedPassword(const std::wstring& password) {
  return platform::WideToGbk(password).size() < sizeof(SavedLoginRecord::password);
}

std::wstring SavedUserName(const SavedLoginRecord& record) { return FieldText(record.userName, sizeof record.userName); }

std::wstring SavedPassword(const SavedLoginRecord& record) { return FieldText(record.password, sizeof record.password); }

bool SetSavedUserName(SavedLoginRecord& record, const std::wstring& user) { return SetField(record.userName, user); }

bool SetSavedPassword(SavedLoginRecord& record, const std::wstring& password) {
  return SetField(record.password, password);
}

SavedLogins ReadSavedLogins() {
  SavedLogins out;
  CRegistry registry;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kSavedLoginKey, 0, KEY_ALL_ACCESS, &registry.m_hKey) != ERROR_SUCCESS) {
    registry.m_hKey = nullptr;
    return out;
  }
  std::wstring blob;
  if (!registry.ReadLoginBlob(blob)) return out;
  const CredentialKeyStrings key;
  bool first = true;
  for (const std::string& piece : SplitPieces(platform::WideToGbk(blob))) {
    const bool isFirst = first;
    first = false;
    if (piece.size() != kCipherTextLength) continue;
    const std::string plain = DecryptCredential(key, piece);
    if (plain.size() != sizeof(SavedLoginRecord)) continue;
    SavedLoginRecord record;
    std::memcpy(&record, plain.data(), sizeof record);
    out.records.push_back(record);
    if (isFirst) out.firstPieceRead = true;
  }
  return out;
}

bool WriteSavedLogins(const std::vector<SavedLoginRecord>& records) {
  const CredentialKeyStrings key;
  std::string value;
  const std::size_t count = std::min(records.size(), kMaxSavedLogins);
  for (std::size_t i = 0; i < count; ++i) {
    std::string cipher;
    EncryptCredential(std::span<const BYTE, kSavedLoginRecordSize>(reinterpret_cast<const BYTE*>(&records[i]),
                                                                   kSavedLoginRecordSize),
                      cipher, key);
    if (cipher.empty()) return false;
    if (i != 0) value += ';';
    value += cipher;
  }
  HKEY hkey = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kSavedLoginKey, 0, KEY_ALL_ACCESS, &hkey) != ERROR_SUCCESS &&
      RegCreateKeyExW(HKEY_CURRENT_USER, kSavedLoginKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hkey, nullptr) !=
          ERROR_SUCCESS)
    return false;
  const LONG rc = RegSetValueExA(hkey, kSavedLoginValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                 static_cast<DWORD>(value.size() + 1));
  RegCloseKey(hkey);
  return rc == ERROR_SUCCESS;
}
