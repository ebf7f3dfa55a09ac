/*
 * Turns backslashes into slashes before building a path, so that both kinds separate folders on
 * the host.
 */
#include "platform/base/WinPath.h"

#include <algorithm>

#include "platform/base/ProgramFolder.h"

namespace platform {

std::filesystem::path PathFromWindowsText(const std::wstring& text) { return PathFromWide(ForwardSlashes(text)); }

std::wstring ForwardSlashes(std::wstring text) {
  std::replace(text.begin(), text.end(), L'\\', L'/');
  return text;
}

}  // namespace platform
