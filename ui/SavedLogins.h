#pragma once
// The saved logins of the login dialog: fixed 92-byte records (GBK text, zero-terminated), each
// enciphered whole with the saved-login cipher and kept, most recent first, in the value
// "userinfo" of HKEY_CURRENT_USER "SOFTWARE\KetraParvelCalendar" of the user's private registry
// store. A password is stored only there and only enciphered.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

#pragma pack(push, 1)
struct SavedLoginRecord {
  char userName[71];
  char password[13];      // empty when not remembered
  BYTE autoLogin;         // 0/1
  BYTE rememberPassword;  // 0/1
  BYTE unused[2];
  std::int32_t kind;      // 2 for records this program writes; kind 1 is never rewritten
};
#pragma pack(pop)
static_assert(sizeof(SavedLoginRecord) == 92);

constexpr const wchar_t* kSavedLoginKey = L"SOFTWARE\\KetraParvelCalendar";
constexpr const char* kSavedLoginValue = "userinfo";
constexpr std::size_t kMaxSavedLogins = 15;
constexpr std::int32_t kSavedLoginKindOwn = 2;
constexpr std::int32_t kSavedLoginKindForeign = 1;

// Whether the text fits its field in GBK with its terminating zero (70 and 12 bytes).
bool FitsSavedUserName(const std::wstring& user);
bool FitsSavedPassword(const std::wstring& password);

// The fields of a record, read no further than the field even when it holds no zero byte.
std::wstring SavedUserName(const SavedLoginRecord& record);
std::wstring SavedPassword(const SavedLoginRecord& record);
// Copies text into a field when it fits (false, field untouched, otherwise).
bool SetSavedUserName(SavedLoginRecord& record, const std::wstring& user);
bool SetSavedPassword(SavedLoginRecord& record, const std::wstring& password);

struct SavedLogins {
  std::vector<SavedLoginRecord> records;  // in stored order, pieces that did not decipher left out
  bool firstPieceRead = false;            // the first stored piece deciphered to a record
};

// The stored records. A missing key or value, a piece that is not 300 characters or does not
// decipher is passed over silently.
SavedLogins ReadSavedLogins();

// Stores the first kMaxSavedLogins records, replacing the value; false when the key could be
// neither opened nor created, or a record could not be enciphered (then nothing is written).
bool WriteSavedLogins(const std::vector<SavedLoginRecord>& records);
