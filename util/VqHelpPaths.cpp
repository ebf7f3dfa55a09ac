/*
 * Places relative paths under the program's folder and splits strings at delimiter characters.
 * Both path methods rewrite their argument in place through BesideProgram, which joins folder and
 * path and leaves forward slashes only.
 */
#include <cwchar>

#include "platform/base/ProgramFolder.h"
#include "platform/base/WinPath.h"
#include "util/VqHelp.h"

namespace {

const wchar_t kHelpFileName[] = L"Movo算命帮助文档.chm";

std::wstring ProgramFolderText() {
  std::wstring folder = platform::PathToWide(platform::ProgramFolder());
  while (folder.size() > 1 && folder.back() == L'/') folder.pop_back();
  return folder;
}

// folder + "/" + path (no separator added when the path begins with one), with "/" separators only.
std::wstring BesideProgram(const std::wstring& path) {
  std::wstring result = ProgramFolderText();
  if (path.empty() || (path[0] != L'/' && path[0] != L'\\')) result += L'/';
  return platform::ForwardSlashes(result + path);
}

}  // namespace

void VqHelp::TransExeAbPath(CStringW& path, int /*flag*/) { path = BesideProgram(path.str()); }

// The file name is appended directly, so a non-empty path must end in its own separator; an empty
// one puts the file beside the program.
void VqHelp::GetHelpFilePath(CStringW& path) { path = BesideProgram(path.str() + kHelpFileName); }

int VqHelp::DivideSubStr(const std::wstring& text, std::wstring delimiters, std::vector<std::wstring>& pieces) {
  if (text.empty()) return 0;
  if (text.find_first_of(delimiters) == std::wstring::npos) {
    pieces.emplace_back();
    return 1;
  }
  // Skipping whole runs of delimiters keeps empty pieces out: ",a,,b" split at "," appends "a" and
  // "b" after whatever pieces already holds.
  std::size_t start = text.find_first_not_of(delimiters);
  while (start != std::wstring::npos) {
    const std::size_t end = text.find_first_of(delimiters, start);
    pieces.push_back(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
    start = end == std::wstring::npos ? end : text.find_first_not_of(delimiters, end);
  }
  return 1;
}
