/*
 * Lists a folder one entry ahead of the caller: FindFile stores the first match in next_, and
 * FindNextFile moves it to current_ before fetching another, so the accessors describe a match
 * only after FindNextFile has run.
 */
#include "platform/base/CFileFind.h"

#include <cwchar>

BOOL CFileFind::FindFile(LPCWSTR pattern, DWORD) {
  Close();
  const std::wstring text = pattern && *pattern ? pattern : L"*.*";
  search_ = FindFirstFileW(text.c_str(), &next_);
  if (search_ == INVALID_HANDLE_VALUE) return FALSE;
  haveNext_ = true;
  const std::size_t cut = text.find_last_of(L"\\/");
  root_ = cut == std::wstring::npos ? std::wstring() : text.substr(0, cut);
  separator_ = cut == std::wstring::npos ? L'/' : text[cut];
  return TRUE;
}

BOOL CFileFind::FindFile(LPCSTR pattern, DWORD flags) {
  const CStringW wide(pattern);
  return FindFile(pattern ? wide.GetString() : nullptr, flags);
}

BOOL CFileFind::FindNextFile() {
  if (!haveNext_) return FALSE;
  current_ = next_;
  // With two matches the first call returns TRUE and the second FALSE, though current_ then holds
  // the second match.
  haveNext_ = FindNextFileW(search_, &next_) != FALSE;
  return haveNext_ ? TRUE : FALSE;
}

void CFileFind::Close() {
  if (search_ != INVALID_HANDLE_VALUE) FindClose(search_);
  search_ = INVALID_HANDLE_VALUE;
  haveNext_ = false;
}

CStringW CFileFind::GetFilePath() const {
  if (root_.IsEmpty()) return GetFileName();
  return root_ + separator_ + current_.cFileName;
}

CStringW CFileFind::GetFileTitle() const {
  const CStringW name = GetFileName();
  const int dot = name.ReverseFind(L'.');
  // A dot at index 0 does not count: ".profile" stays whole, while "a.tar.gz" gives "a.tar".
  return dot > 0 ? name.Left(dot) : name;
}

BOOL CFileFind::IsDots() const {
  return (std::wcscmp(current_.cFileName, L".") == 0 || std::wcscmp(current_.cFileName, L"..") == 0) ? TRUE : FALSE;
}
