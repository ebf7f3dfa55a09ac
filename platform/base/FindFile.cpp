// Folder listings: FindFirstFile, FindNextFile and FindClose.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <cwctype>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/base/FileApi.h"
#include "platform/base/FileErrors.h"
#include "platform/base/HandleTable.h"
#include "platform/base/LastError.h"
#include "platform/base/ProgramFolder.h"

namespace fs = std::filesystem;

namespace {

// One running search. The matching entries are all gathered when the search starts, so files made
// or deleted afterwards do not change what it returns; next is the index in found of the entry to
// hand out next.
struct Search {
  std::vector<WIN32_FIND_DATAW> found;
  std::size_t next = 0;
};

platform::HandleTable<Search>& Searches() { return platform::HandleTableOf<Search>(0x20000000); }

bool SameLetter(wchar_t a, wchar_t b) { return std::towlower(static_cast<wint_t>(a)) == std::towlower(static_cast<wint_t>(b)); }

// "*" any run, "?" one character, everything else itself without regard to case.
bool Matches(const wchar_t* pattern, const wchar_t* name) {
  if (!*pattern) return !*name;
  if (*pattern == L'*') {
    // Tries the rest of the pattern at each position, from the empty run to the end of the name:
    // for "*.txt" and "a.txt", ".txt" fails at "a.txt" and matches one character later.
    for (const wchar_t* rest = name;; ++rest) {
      if (Matches(pattern + 1, rest)) return true;
      if (!*rest) return false;
    }
  }
  // The name is used up but the pattern still wants a character, so "a?" does not match "a".
  if (!*name) return false;
  return (*pattern == L'?' || SameLetter(*pattern, *name)) && Matches(pattern + 1, name + 1);
}

// 100-nanosecond intervals since 1601-01-01, as file times count.
FILETIME FileTimeOf(const struct timespec& t) {
  // Seconds from 1601 to 1970, which makes the Unix epoch 116444736000000000 ticks. A negative
  // tv_sec wraps in the cast and wraps back in the sum, so dates between 1601 and 1970 come out
  // right too.
  constexpr std::uint64_t kEpochDifference = 11644473600ULL;
  const std::uint64_t ticks =
      (static_cast<std::uint64_t>(t.tv_sec) + kEpochDifference) * 10000000ULL + static_cast<std::uint64_t>(t.tv_nsec) / 100;
  return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

WIN32_FIND_DATAW Entry(const fs::path& folder, const std::wstring& name) {
  WIN32_FIND_DATAW data{};
  const std::wstring path = platform::PathToWide(folder / platform::PathFromWide(name));
  data.dwFileAttributes = GetFileAttributesW(path.c_str());
  struct stat st{};
  // stat follows links, so size and times are those of the target. When it fails, as for a link to
  // nothing, the entry is still listed with these fields zero.
  if (stat((folder / platform::PathFromWide(name)).c_str(), &st) == 0) {
    if (!S_ISDIR(st.st_mode)) {
      data.nFileSizeLow = static_cast<DWORD>(static_cast<std::uint64_t>(st.st_size));
      data.nFileSizeHigh = static_cast<DWORD>(static_cast<std::uint64_t>(st.st_size) >> 32);
    }
    data.ftCreationTime = FileTimeOf(st.st_ctim);
    data.ftLastAccessTime = FileTimeOf(st.st_atim);
    data.ftLastWriteTime = FileTimeOf(st.st_mtim);
  }
  // copy writes no terminator; the zeroed struct supplies it because the last unit is left alone.
  // Longer names are cut.
  name.copy(data.cFileName, MAX_PATH - 1);
  return data;
}

std::wstring LowerCase(std::wstring s) {
  for (auto& c : s) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return s;
}

void CopyOut(const WIN32_FIND_DATAW& from, LPWIN32_FIND_DATAW to) { *to = from; }

void CopyOut(const WIN32_FIND_DATAW& from, LPWIN32_FIND_DATAA to) {
  // Both structs have the same fields up to cFileName, so that part is copied as bytes and only
  // the name needs converting to GBK.
  std::memcpy(to, &from, offsetof(WIN32_FIND_DATAW, cFileName));
  const std::string narrow = platform::WideToGbk(from.cFileName);
  std::memset(to->cFileName, 0, sizeof to->cFileName);
  narrow.copy(to->cFileName, MAX_PATH - 1);
  std::memset(to->cAlternateFileName, 0, sizeof to->cAlternateFileName);
}

template <typename Data>
HANDLE FindFirst(const std::wstring& text, Data* data) {
  if (!data || text.empty()) {
    platform::FailWithErrno(EINVAL);
    return INVALID_HANDLE_VALUE;
  }
  const std::size_t cut = text.find_last_of(L"\\/");
  const std::wstring folderText = cut == std::wstring::npos ? L"." : text.substr(0, cut + 1);
  std::wstring pattern = cut == std::wstring::npos ? text : text.substr(cut + 1);
  // Matched as written, "*.*" would miss names without a dot, such as "readme".
  if (pattern == L"*.*") pattern = L"*";
  const fs::path folder = platform::FilePath(folderText.c_str());
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  auto search = std::make_shared<Search>();
  // directory_iterator leaves out "." and "..", so they are added here; they are sorted and
  // matched like other names, and "*.txt" does not list them.
  std::vector<std::wstring> names{L".", L".."};
  for (; it != fs::directory_iterator(); it.increment(ec)) names.push_back(platform::PathToWide(it->path().filename()));
  std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
    const auto la = LowerCase(a), lb = LowerCase(b);
    // Names that differ only in case are ordered by their exact text, so the order does not depend
    // on how the folder was read.
    return la != lb ? la < lb : a < b;
  });
  for (const auto& name : names)
    if (Matches(pattern.c_str(), name.c_str())) search->found.push_back(Entry(folder, name));
  if (search->found.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  CopyOut(search->found[0], data);
  search->next = 1;
  SetLastError(ERROR_SUCCESS);
  return Searches().Add(std::move(search));
}

// Entries are kept wide and converted only when handed out, so one search can serve both the wide
// and the narrow call.
template <typename Data>
BOOL FindNext(HANDLE handle, Data* data) {
  auto search = Searches().Find(handle);
  if (!search || !data) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // next stays put at the end, so further calls keep failing the same way.
  if (search->next >= search->found.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  CopyOut(search->found[search->next++], data);
  return TRUE;
}

}  // namespace

HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data) { return FindFirst(pattern ? pattern : L"", data); }

HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data) {
  return FindFirst(pattern ? platform::GbkToWide(pattern) : std::wstring(), data);
}

BOOL FindNextFileW(HANDLE search, LPWIN32_FIND_DATAW data) { return FindNext(search, data); }

BOOL FindNextFileA(HANDLE search, LPWIN32_FIND_DATAA data) { return FindNext(search, data); }

BOOL FindClose(HANDLE search) {
  if (!Searches().Remove(search)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
