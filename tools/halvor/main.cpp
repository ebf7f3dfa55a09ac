// Halvor: switches the start of the main program with the desktop session on or off.
// Usage: Halvor AutoStart Add|Del. Exit code 0 done, 1 failed, 2 arguments not understood.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/win/MessageBox.h"
#include "tools/halvor/AutoStartSwitch.h"

namespace {

bool HasDesktop() { return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr; }

// The failure goes to the standard error, and into a message box where there is a desktop to show it.
void ReportFailure(const wchar_t* text) {
  std::fprintf(stderr, "%s\n", platform::WideToUtf8(text).c_str());
  if (HasDesktop()) MessageBoxW(nullptr, text, L"Halvor", MB_OK);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::wstring> args;
  for (int i = 1; i < argc; ++i) args.push_back(platform::Utf8ToWide(argv[i]));
  const AutoStartOutcome outcome = RunAutoStartSwitch(args);
  if (const wchar_t* text = AutoStartFailureText(outcome); *text != L'\0') ReportFailure(text);
  return AutoStartExitCode(outcome);
}
