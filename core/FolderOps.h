#pragma once
// File and folder operations on the system's wide path texts ("\" and "/" both separate folders).
#include <string>

// True when an entry (file or folder) of that path exists.
bool FileExists(const std::wstring& path);
// Copies the folder from, with all its content, into the folder to (so that to holds a folder of
// from's name), replacing files of the same names; true on success.
bool CopyFolder(const std::wstring& from, const std::wstring& to);
// Deletes the folder with all its content; failures are ignored.
void DeleteFolder(const std::wstring& path);
