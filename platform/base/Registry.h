#pragma once
// The registry: keys and typed values in a per-user store under $XDG_CONFIG_HOME
// ("KetraSolenHelp/registry", one file per hive). Every call reads the store afresh and every
// change is written back whole (a temporary file flushed to disk, then a rename) under a file lock,
// so two processes see each other's values. Keys and value names compare case-insensitively.
// The store holds saved logins, so its folders are 0700 and its files 0600, and no link is
// followed where they stand. A hive file that exists but cannot be read whole (a link, no file, no
// permission, a damaged line) is never replaced: writes to it fail with ERROR_ACCESS_DENIED and
// leave it as it is, while the lines that parse can still be read.
// Setting a value of a Run key ("...\CurrentVersion\Run") to a non-empty text also writes an XDG
// autostart entry named after the value; an empty text or deleting the value removes the entry.
// The text must be an absolute program path without control characters (ERROR_BAD_PATHNAME
// otherwise); when the entry cannot be written or removed (ERROR_WRITE_FAULT, a full disk among
// other causes) the value is left as it was, so the two always agree.
#include <filesystem>

#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"

using REGSAM = DWORD;

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002u)))

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Opens an existing key; ERROR_FILE_NOT_FOUND when it does not exist.
LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, HKEY* result);
LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, HKEY* result);
// Opens the key, creating it and its missing parents.
LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options, REGSAM access,
                     void* security, HKEY* result, DWORD* disposition);
LONG RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options, REGSAM access,
                     void* security, HKEY* result, DWORD* disposition);
// Reads a value: its type and bytes. With data null only the size is given; with a buffer too small
// ERROR_MORE_DATA and the size needed. Texts are stored as UTF-16 with a terminator; the A form
// gives them as GBK text with a terminator.
LONG RegQueryValueExW(HKEY key, LPCWSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
LONG RegQueryValueExA(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
// Writes a value (a null or empty name is the key's default value). Text data of the A form is GBK.
LONG RegSetValueExW(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LONG RegSetValueExA(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LONG RegDeleteValueW(HKEY key, LPCWSTR name);
LONG RegDeleteValueA(HKEY key, LPCSTR name);
// The value at index (in the order the values were made): its name (nameLength in characters,
// without the terminator on return), type and data. ERROR_NO_MORE_ITEMS past the last one.
LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD reserved, LPDWORD type,
                   LPBYTE data, LPDWORD dataLength);
// The same with the name (and text data) given as GBK; nameLength counts bytes.
LONG RegEnumValueA(HKEY key, DWORD index, LPSTR name, LPDWORD nameLength, LPDWORD reserved, LPDWORD type,
                   LPBYTE data, LPDWORD dataLength);
// Closing a predefined key does nothing; closing a key twice gives ERROR_INVALID_HANDLE.
LONG RegCloseKey(HKEY key);

namespace platform {

// Folder of the registry store and of the XDG autostart entries.
std::filesystem::path RegistryFolder();
std::filesystem::path AutostartFolder();

}  // namespace platform
