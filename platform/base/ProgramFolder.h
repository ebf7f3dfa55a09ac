#pragma once
// The program folder (the folder of the running executable) and the per-user folders that stand in
// for the Windows known folders.
#include <filesystem>
#include <string>

#include "platform/base/WinTypes.h"

namespace platform {

// Folder of the running executable. Tests may replace it; an empty path restores the real one.
std::filesystem::path ProgramFolder();
void SetProgramFolderForTesting(const std::filesystem::path& folder);

// $XDG_DATA_HOME (default ~/.local/share): stands in for the local application-data folder.
std::filesystem::path LocalAppDataFolder();
// $XDG_CONFIG_HOME (default ~/.config).
std::filesystem::path ConfigFolder();
// $XDG_RUNTIME_DIR when set and usable, else a per-user folder under the temp folder (mode 0700,
// made without following a link); when that name is taken by a link or by a folder the user does
// not own, a private folder under the local data folder.
std::filesystem::path RuntimeFolder();

// Wide path text (as the system's code holds it) to a filesystem path and back; file names are UTF-8.
std::filesystem::path PathFromWide(const std::wstring& text);
std::wstring PathToWide(const std::filesystem::path& path);

}  // namespace platform

// Full path of the running executable (module null) or of a loaded library; returns the length
// written, or 0 when the buffer is too small (the text is then cut and terminated).
DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);
DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);
