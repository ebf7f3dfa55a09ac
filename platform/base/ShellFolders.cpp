/*
 * Maps two folder ids to XDG folders and hands the path out as wide or GBK text. Both entry points
 * get the text and a result code from FolderText, and CopyOut writes to the caller's buffer only
 * if that result is S_OK.
 */
#include "platform/base/ShellFolders.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/base/CodePage.h"
#include "platform/base/ProgramFolder.h"

namespace fs = std::filesystem;

namespace {

// The folder's text; empty with *result set when there is none to give.
std::wstring FolderText(int folder, HRESULT* result) {
  fs::path path;
  // The create flag is masked off so that it does not affect which folder is chosen.
  switch (folder & ~CSIDL_FLAG_CREATE) {
    case CSIDL_LOCAL_APPDATA: path = platform::LocalAppDataFolder(); break;
    case CSIDL_APPDATA: path = platform::ConfigFolder(); break;
    default: *result = E_INVALIDARG; return {};
  }
  std::error_code ec;
  if (!fs::is_directory(path, ec)) {
    if (!(folder & CSIDL_FLAG_CREATE)) {
      *result = E_FAIL;
      return {};
    }
    fs::create_directories(path, ec);
    chmod(path.c_str(), 0700);
    // Looks at the folder itself instead of the error code, so one made meanwhile by another
    // process also counts.
    if (!fs::is_directory(path, ec)) {
      *result = E_FAIL;
      return {};
    }
  }
  std::wstring text = platform::PathToWide(path);
  while (text.size() > 1 && text.back() == L'/') text.pop_back();
  *result = S_OK;
  return text;
}

template <typename Char>
HRESULT CopyOut(const std::basic_string<Char>& text, HRESULT result, Char* path) {
  if (result != S_OK) return result;
  // Equality is refused because the terminator needs a place: MAX_PATH - 1 units still fit,
  // counted in bytes for the GBK form.
  if (!path || text.size() >= static_cast<std::size_t>(MAX_PATH)) return E_FAIL;
  std::memcpy(path, text.c_str(), (text.size() + 1) * sizeof(Char));
  return S_OK;
}

}  // namespace

HRESULT SHGetFolderPathW(HWND, int folder, HANDLE, DWORD, LPWSTR path) {
  HRESULT result = S_OK;
  const std::wstring text = FolderText(folder, &result);
  return CopyOut(text, result, path);
}

HRESULT SHGetFolderPathA(HWND, int folder, HANDLE, DWORD, LPSTR path) {
  HRESULT result = S_OK;
  const std::wstring text = FolderText(folder, &result);
  return CopyOut(platform::WideToGbk(text), result, path);
}
