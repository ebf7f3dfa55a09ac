#pragma once
// ShellExecute: opens a web address or a file with the desktop's handler (xdg-open), or starts a
// program. A program file (executable, not a folder) is started directly with the parameters as
// its arguments, whatever the verb: "runas" asks for elevation on the original platform, and the
// per-user changes our programs make need none. A program named with ".exe" is found without it. Nothing goes through a shell, so no text can
// change what runs. Tests switch on a recording stand-in that opens nothing.
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

// Success is a value above 32; failures are the SE_ERR_* numbers.
constexpr int SE_ERR_FNF = 2;
constexpr int SE_ERR_NOASSOC = 31;

HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR folder, int show);
HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR folder, int show);

namespace platform {

struct ShellCall {
  std::wstring verb;  // empty for none
  std::wstring file;
  std::wstring parameters;
  std::wstring folder;
  int show = 0;
};

// While recording, ShellExecute only notes its calls (and succeeds); switching recording on
// clears the notes.
void RecordShellCalls(bool on);
std::vector<ShellCall> RecordedShellCalls();

// Splits a command-line parameter text into arguments as the original platform's programs do:
// blanks separate, double quotes group, a backslash before a quote makes it literal.
std::vector<std::wstring> SplitParameters(const std::wstring& text);

}  // namespace platform
