#include "core/FolderOps.h"

#include <filesystem>

#include "platform/base/WinPath.h"

namespace fs = std::filesystem;

bool FileExists(const std::wstring& path) {
  if (path.empty()) return false;
  std::error_code ec;
  return fs::exists(fs::symlink_status(platform::PathFromWindowsText(path), ec));
}

bool CopyFolder(const std::wstring& from, const std::wstring& to) {
  const fs::path source = platform::PathFromWindowsText(from);
  const fs::path target = platform::PathFromWindowsText(to);
  std::error_code ec;
  if (!fs::is_directory(source, ec)) return false;
  fs::create_directories(target / source.filename(), ec);
  if (ec) return false;
  fs::copy(source, target / source.filename(),
           fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  return !ec;
}

void DeleteFolder(const std::wstring& path) {
  if (path.empty()) return;
  std::error_code ec;
  fs::remove_all(platform::PathFromWindowsText(path), ec);
}
