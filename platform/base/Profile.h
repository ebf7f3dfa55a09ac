#pragma once
// The private-profile (ini file) functions with the Win32 semantics the system relies on:
// - sections and keys are found case-insensitively, the first match wins; values are trimmed of
//   surrounding blanks and of one pair of matching quotes;
// - a missing file, section or key (or a key line without "=") gives the default;
// - reading copies at most size - 1 characters and returns the number copied;
// - integers are read as the Win32 rule: an optional sign and the decimal digits at the start,
//   0 when there are none, wrapping at 32 bits; an empty or missing value gives the default.
// Files are read as UTF-16 (with its byte-order mark), UTF-8, or GBK when the bytes are not UTF-8;
// a UTF-16 file is rewritten as UTF-16, any other as UTF-8. Path texts may use "\" as separator.
// Every write replaces the file whole (a temporary file beside it, then a rename), so a crash never
// leaves a half-written file; writes within the process are serialised.
#include "platform/base/WinTypes.h"

// section null: the names of all sections; key null: the names of the section's keys. Lists are
// written one name after the other, each terminated, with an extra terminator at the end (a list
// cut short returns size - 2). default null counts as empty; its trailing blanks are dropped.
DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer, DWORD size,
                               LPCWSTR fileName);
// The same with GBK texts.
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                               LPCSTR fileName);

UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT defaultValue, LPCWSTR fileName);
UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName);

// Sets key = value in section, adding the section (at the end) or the key (after the section's last
// entry) when missing and creating the file when it does not exist. value null deletes the key; key
// null deletes the section. Non-zero on success; FALSE when the file cannot be written, and for a
// section, key or value that would not read back as written (a line break, a key holding "=" or
// starting with "[" or ";", a section holding "]"): the file is then left as it was.
BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName);
BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);
