#pragma once
// CFileFind: the framework's folder listing over FindFirstFile. FindFile starts a search (a
// pattern, "*.*" when none); each FindNextFile moves to the next found entry and returns FALSE
// when that entry is the last one (it can still be read); the accessors describe the current
// entry.
#include "platform/base/CString.h"
#include "platform/base/FileApi.h"

class CFileFind {
 public:
  CFileFind() = default;
  ~CFileFind() { Close(); }
  CFileFind(const CFileFind&) = delete;
  CFileFind& operator=(const CFileFind&) = delete;

  // TRUE when anything matches; the first entry is read by the first FindNextFile.
  BOOL FindFile(LPCWSTR pattern = nullptr, DWORD flags = 0);
  // The same with a GBK pattern.
  BOOL FindFile(LPCSTR pattern, DWORD flags = 0);
  BOOL FindNextFile();
  void Close();

  CStringW GetFileName() const { return current_.cFileName; }
  // The folder of the pattern joined with the entry's name by the pattern's own separator.
  CStringW GetFilePath() const;
  // The name without its extension.
  CStringW GetFileTitle() const;
  CStringW GetRoot() const { return root_; }
  ULONGLONG GetLength() const {
    return (static_cast<ULONGLONG>(current_.nFileSizeHigh) << 32) | current_.nFileSizeLow;
  }
  BOOL IsDirectory() const { return Has(FILE_ATTRIBUTE_DIRECTORY); }
  BOOL IsReadOnly() const { return Has(FILE_ATTRIBUTE_READONLY); }
  BOOL IsHidden() const { return Has(FILE_ATTRIBUTE_HIDDEN); }
  // "." or "..".
  BOOL IsDots() const;

 private:
  BOOL Has(DWORD attribute) const { return (current_.dwFileAttributes & attribute) ? TRUE : FALSE; }
  HANDLE search_ = INVALID_HANDLE_VALUE;
  WIN32_FIND_DATAW next_{};
  WIN32_FIND_DATAW current_{};
  bool haveNext_ = false;
  CStringW root_;
  wchar_t separator_ = L'/';
};
