#include "platform/base/WinPath.h"

#include <algorithm>

#include "platform/base/ProgramFolder.h"

namespace platform {

std::filesystem::path PathFromWindowsText(const std::wstring& text) {
  std::wstring unix = text;
  std::replace(unix.begin(), unix.end(), L'\\', L'/');
  return PathFromWide(unix);
}

}  // namespace platform
