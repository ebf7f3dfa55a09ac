#pragma once
// Removes the compatibility-mode entries kept for the main program and the login program beside it
// (values of HKEY_CURRENT_USER "...\AppCompatFlags\Layers" named after the program's full path).
#include <cstdio>

// Writes every value name of the layers key to out (a line each, UTF-8, in enumeration order; names
// longer than the 260-character name buffer are skipped), then deletes the entry of each name
// holding "KetraSolenHelp.exe" (letter case counts) and the "Login.exe" entry of the same folder.
// Returns how many values were deleted; a missing key deletes nothing and writes nothing.
int ClearCompatLayers(std::FILE* out);
