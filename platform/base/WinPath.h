#pragma once
// Path texts as the system's code builds them ("folder\name", with backslashes) turned into
// filesystem paths: both "\" and "/" separate folders.
#include <filesystem>
#include <string>

namespace platform {

std::filesystem::path PathFromWindowsText(const std::wstring& text);
// The same text with every "\" turned into "/".
std::wstring ForwardSlashes(std::wstring text);

}  // namespace platform
