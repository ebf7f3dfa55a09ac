// Halvor: switches the start of the main program with the desktop session on or off.
// Usage: Halvor AutoStart Add|Del. Exit code 0 done, 1 failed (said on the standard error, and in a
// message box on a desktop), 2 arguments not understood.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/win/MessageBox.h"
#include "tools/halvor/AutoStartSwitch.h"

namespace {

bool HasDesktop() { return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr; }

// A failure goes to the standard error, and its text into a message box where there is a desktop
// to show it (a Run key that can be neither opened nor created has no text to show).
void ReportFailure(AutoStartOutcome outcome) {
  const wchar_t* text = AutoStartFailureText(outcome);
  if (*text != L'\0') std::fprintf(stderr, "%s\n", platform::WideToUtf8(text).c_str());
  std::fprintf(stderr, "Halvor: %s\n", AutoStartFailureDetail(outcome));
  if (*text != L'\0' && HasDesktop()) MessageBoxW(nullptr, text, L"Halvor", MB_OK);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::wstring> args;
  for (int i = 1; i < argc; ++i) args.push_back(platform::Utf8ToWide(argv[i]));
  const AutoStartOutcome outcome = RunAutoStartSwitch(args);
  if (*AutoStartFailureDetail(outcome) != '\0') ReportFailure(outcome);
  return AutoStartExitCode(outcome);
}
