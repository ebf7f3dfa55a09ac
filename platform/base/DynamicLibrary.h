#pragma once
// LoadLibrary, GetProcAddress and FreeLibrary over dlopen.
//
// Library names are the system's own ("Flash.dll", "plugins\Augur.dll"). A name is resolved inside
// the program folder only, never through the search path: it is taken relative to the program
// folder ("\" counts as "/"), a final ".dll" (any case) is replaced by ".so", and the result must
// stay inside the program folder (no "..", no absolute path elsewhere) and exist. So "Flash.dll"
// loads <program folder>/Flash.so and "tools/Calc.dll" <program folder>/tools/Calc.so; a name
// without ".dll" is used as written.
//
// Code is loaded only from where no one but root and the user can change it: the file must pass
// platform::IsTrustedCodeFile for the program folder (FileTrust.h). A refused file is told on
// standard error, so that an installation with loose permissions can be put right.
#include <filesystem>
#include <string_view>

#include "platform/base/WinTypes.h"

namespace platform {

// The file a library name stands for; empty when the name leaves the program folder or names no
// file.
std::filesystem::path ResolveLibraryName(std::string_view name);

// The folder this library (the program's own base library) lies in, links resolved: the program
// folder when the program runs from there; empty when it cannot be told. Modules that belong to
// the program are loaded from here by their path.
std::filesystem::path OwnLibraryFolder();

// Loads a library file that passes IsTrustedCodeFile for folder, by its real path (links resolved,
// so the loader opens the file that was checked); kept loaded until FreeLibrary. Null when the file
// is refused (then *refused is set, when given) or cannot be loaded.
void* OpenTrustedLibrary(const std::filesystem::path& file, const std::filesystem::path& folder,
                         bool* refused = nullptr);

}  // namespace platform

// Null when the name is refused or the library cannot be loaded (then GetLastError is set:
// ERROR_ACCESS_DENIED for a file that others could have changed, 126 otherwise).
HMODULE LoadLibraryA(const char* name);
// The address of an exported symbol; null when the library lacks it.
void* GetProcAddress(HMODULE library, const char* symbol);
// TRUE when the library was closed.
BOOL FreeLibrary(HMODULE library);
