#pragma once
// Switches the start of the main program with the desktop session on or off: the Run value
// "KetraAstroHelpAutoStart", which the registry store mirrors as a per-user autostart entry.
#include <string>
#include <vector>

enum class AutoStartOutcome {
  kDone,       // the switch was made
  kIgnored,    // the arguments ask for nothing this program does
  kAddFailed,  // the value could not be written (or there is no main program to start)
  kDelFailed,  // the value could not be removed
};

// The arguments after the program name: "AutoStart" then "Add" or "Del", both case-sensitive;
// words after the second are not looked at.
AutoStartOutcome RunAutoStartSwitch(const std::vector<std::wstring>& args);

// The path written for "Add": the main program in the program folder, as the main program names
// itself when it checks the value. Empty when the main program is not there.
std::wstring MainProgramPath();

// The text shown for a failed switch; empty for the other outcomes.
const wchar_t* AutoStartFailureText(AutoStartOutcome outcome);
// The exit code for an outcome: 0 done, 1 failed, 2 arguments not understood.
int AutoStartExitCode(AutoStartOutcome outcome);
