#pragma once
// Files and folders through the Windows API: copy, delete, move, attributes, folders, sizes, the
// temp folder, open files with CreateFile and folder listings with FindFirstFile. Paths are the
// system's path texts ("\" or "/" between folders); the narrow forms take GBK text. Failures
// return the documented failure value with the reason as the thread's last error.
#include "platform/base/KernelObject.h"
#include "platform/base/WaitableObjects.h"
#include "platform/base/WinTypes.h"

constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFF;
constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;

constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD GENERIC_WRITE = 0x40000000;
constexpr DWORD FILE_SHARE_READ = 0x1;
constexpr DWORD FILE_SHARE_WRITE = 0x2;
constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;
constexpr DWORD TRUNCATE_EXISTING = 5;

struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};

struct WIN32_FIND_DATAW {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  WCHAR cFileName[MAX_PATH];
  WCHAR cAlternateFileName[14];
};
struct WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  CHAR cFileName[MAX_PATH];
  CHAR cAlternateFileName[14];
};
using LPWIN32_FIND_DATAW = WIN32_FIND_DATAW*;
using LPWIN32_FIND_DATAA = WIN32_FIND_DATAA*;

// Copies a file's content. With failIfExists an existing target is left alone (ERROR_FILE_EXISTS);
// else it is replaced. ERROR_FILE_NOT_FOUND without a source file.
BOOL CopyFileW(LPCWSTR existing, LPCWSTR target, BOOL failIfExists);
BOOL CopyFileA(LPCSTR existing, LPCSTR target, BOOL failIfExists);
// Deletes a file (not a folder: ERROR_ACCESS_DENIED).
BOOL DeleteFileW(LPCWSTR path);
BOOL DeleteFileA(LPCSTR path);
// Renames or moves a file or folder; an existing target is left alone (ERROR_ALREADY_EXISTS).
// Across file systems a file is copied, then the original deleted.
BOOL MoveFileW(LPCWSTR existing, LPCWSTR target);
BOOL MoveFileA(LPCSTR existing, LPCSTR target);
// FILE_ATTRIBUTE_DIRECTORY, _READONLY (not writable by the user), _HIDDEN (name starting with a
// dot); FILE_ATTRIBUTE_NORMAL when none applies; INVALID_FILE_ATTRIBUTES when nothing is there.
DWORD GetFileAttributesW(LPCWSTR path);
DWORD GetFileAttributesA(LPCSTR path);
// Makes one folder (mode 0700: folders the program makes are the user's); its parent must exist
// (else ERROR_PATH_NOT_FOUND); ERROR_ALREADY_EXISTS when the name is taken.
BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES security);
BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES security);
// Removes an empty folder.
BOOL RemoveDirectoryW(LPCWSTR path);
// The temp folder with a trailing "/"; returns its length, or the size needed (with the
// terminator) when the buffer is too small (nothing written).
DWORD GetTempPathW(DWORD size, LPWSTR buffer);
DWORD GetTempPathA(DWORD size, LPSTR buffer);

// Opens a file (never a folder) for reading and/or writing with the given disposition; new files
// get mode 0600. INVALID_HANDLE_VALUE on failure. Closed with CloseHandle.
HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security, DWORD disposition,
                   DWORD flags, HANDLE templateFile);
HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security, DWORD disposition,
                   DWORD flags, HANDLE templateFile);
// Reads up to toRead bytes at the file position; *read is 0 at the end of the file.
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, void* overlapped);
BOOL WriteFile(HANDLE file, LPCVOID data, DWORD toWrite, LPDWORD written, void* overlapped);
// The low 32 bits of the size (the high ones in *high when given); INVALID_FILE_SIZE with
// ERROR_INVALID_HANDLE for a handle that is not an open file.
DWORD GetFileSize(HANDLE file, LPDWORD high);

// Folder listings. The pattern's last part may hold "*" and "?" and is matched without regard to
// case ("*.*" matches every name); "." and ".." are listed as on the original platform, names in
// the order of a case-insensitive sort. INVALID_HANDLE_VALUE with ERROR_FILE_NOT_FOUND when
// nothing matches (ERROR_PATH_NOT_FOUND without the folder); FindNextFile fails with
// ERROR_NO_MORE_FILES after the last; FindClose ends the search.
HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data);
HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data);
BOOL FindNextFileW(HANDLE search, LPWIN32_FIND_DATAW data);
BOOL FindNextFileA(HANDLE search, LPWIN32_FIND_DATAA data);
BOOL FindClose(HANDLE search);
