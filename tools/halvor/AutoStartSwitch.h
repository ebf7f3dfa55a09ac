#pragma once
// Switches the start of the main program with the desktop session on or off: the Run value
// "KetraAstroHelpAutoStart", which the registry store mirrors as a per-user autostart entry.
#include <string>
#include <vector>

enum class AutoStartOutcome {
  kDone,          // the switch was made
  kIgnored,       // the arguments ask for nothing this program does
  kNoRunKey,      // the Run key could be neither opened nor created
  kAddFailed,     // the value could not be written (or there is no main program to start)
  kPathRefused,   // the main program's path cannot be written into an autostart entry
  kDelFailed,     // the value could not be emptied
};

// The arguments after the program name: "AutoStart" then "Add" or "Del", both case-sensitive;
// words after the second are not looked at. "Add" sets the value to the main program's path, "Del"
// sets it to an empty text (the value stays; an empty one means "off"); either opens the Run key,
// or creates it when it is missing.
AutoStartOutcome RunAutoStartSwitch(const std::vector<std::wstring>& args);

// The path written for "Add": the main program in the program folder, as the main program names
// itself when it checks the value. Empty when the main program is not there.
std::wstring MainProgramPath();

// The text shown in a message box for a failed switch; empty for the other outcomes (a Run key
// that can be neither opened nor created is not shown either).
const wchar_t* AutoStartFailureText(AutoStartOutcome outcome);
// What went wrong, in a line for the standard error; empty when nothing did.
const char* AutoStartFailureDetail(AutoStartOutcome outcome);
// The exit code for an outcome: 0 done, 1 failed, 2 arguments not understood.
int AutoStartExitCode(AutoStartOutcome outcome);
