#include "tools/halvor/AutoStartSwitch.h"

#include <filesystem>

#include "platform/base/ProgramFolder.h"
#include "tools/halvor/CRegistry.h"

namespace {

const wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const wchar_t kValueName[] = L"KetraAstroHelpAutoStart";

bool OpenRunKey(CRegistry& registry) { return registry.OpenForWrite(kRunKey) || registry.Create(kRunKey); }

AutoStartOutcome SwitchOn() {
  const std::wstring path = MainProgramPath();
  if (path.empty()) return AutoStartOutcome::kAddFailed;
  CRegistry registry;
  if (!OpenRunKey(registry)) return AutoStartOutcome::kNoRunKey;
  const LONG written = registry.SetText(kValueName, path);
  if (written == ERROR_BAD_PATHNAME) return AutoStartOutcome::kPathRefused;
  return written == ERROR_SUCCESS ? AutoStartOutcome::kDone : AutoStartOutcome::kAddFailed;
}

// The value is emptied, not removed: it stays, and an empty value counts as "off".
AutoStartOutcome SwitchOff() {
  CRegistry registry;
  if (!OpenRunKey(registry)) return AutoStartOutcome::kNoRunKey;
  return registry.SetText(kValueName, L"") == ERROR_SUCCESS ? AutoStartOutcome::kDone : AutoStartOutcome::kDelFailed;
}

}  // namespace

std::wstring MainProgramPath() {
  namespace fs = std::filesystem;
  const fs::path folder = platform::ProgramFolder();
  std::error_code ec;
  // The program file has no ".exe" here; the stored text keeps the name the main program compares.
  if (!fs::is_regular_file(folder / "KetraSolenHelp", ec) && !fs::is_regular_file(folder / "KetraSolenHelp.exe", ec)) {
    return {};
  }
  return platform::PathToWide(folder / "KetraSolenHelp.exe");
}

AutoStartOutcome RunAutoStartSwitch(const std::vector<std::wstring>& args) {
  if (args.size() < 2 || args[0] != L"AutoStart") return AutoStartOutcome::kIgnored;
  if (args[1] == L"Add") return SwitchOn();
  if (args[1] == L"Del") return SwitchOff();
  return AutoStartOutcome::kIgnored;
}

const wchar_t* AutoStartFailureText(AutoStartOutcome outcome) {
  switch (outcome) {
    case AutoStartOutcome::kAddFailed:
    case AutoStartOutcome::kPathRefused: return L" 设置软件开机启动失败!";
    case AutoStartOutcome::kDelFailed: return L" 取消软件开机启动失败!";
    default: return L"";
  }
}

const char* AutoStartFailureDetail(AutoStartOutcome outcome) {
  switch (outcome) {
    case AutoStartOutcome::kNoRunKey: return "the Run key of the registry store could be neither opened nor created";
    case AutoStartOutcome::kAddFailed:
      return "the main program is missing, or its Run value or autostart entry could not be written";
    case AutoStartOutcome::kPathRefused:
      return "the program folder's path holds a line break or another control character, which an autostart entry "
             "cannot carry; install the program in a folder without them";
    case AutoStartOutcome::kDelFailed: return "the Run value could not be emptied, or the autostart entry not removed";
    default: return "";
  }
}

int AutoStartExitCode(AutoStartOutcome outcome) {
  switch (outcome) {
    case AutoStartOutcome::kDone: return 0;
    case AutoStartOutcome::kIgnored: return 2;
    default: return 1;
  }
}
