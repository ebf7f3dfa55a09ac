#pragma once
// The private-profile (ini file) functions with the Win32 semantics the system relies on:
// - sections and keys are found case-insensitively, the first match wins; values are trimmed of
//   surrounding blanks and of one pair of matching quotes;
// - a missing file, section or key (or a key line without "=") gives the default;
// - reading copies at most size - 1 characters and returns the number copied;
// - integers are read as the Win32 rule: an optional sign and the decimal digits at the start,
//   0 when there are none, wrapping at 32 bits; an empty or missing value gives the default.
// Files are read as UTF-16 or UTF-8 by their byte-order mark; a file without one is UTF-8 or GBK,
// whichever its bytes are, and GBK where they are both and all its double-byte characters are
// GB2312 ones. A UTF-16 file is rewritten as UTF-16, any other as UTF-8, marked when it holds more
// than ASCII, so a file the program wrote is never misread. Path texts may use "\" as separator.
// Every write replaces the file whole (a temporary file beside it, flushed, then a rename), so a
// crash never leaves a half-written file; a new file is 0600; writes within the process are
// serialised. A file that exists but could not be read whole (no permission, not a file, bytes of
// no encoding) reads as far as it could and is never written: writes to it return FALSE.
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

// TRUE when the file can be read whole or does not exist; FALSE for one that exists but could not
// be read whole (no permission, not a file, bytes of no encoding), which writes never replace.
BOOL IsPrivateProfileReadable(LPCWSTR fileName);
