#pragma once
// Folders and files that only the user may read: the registry store, the saved-login key, the
// runtime folder. Folders are 0700 and files 0600, and neither is ever reached through a link, so a
// link planted in their place cannot send the user's data elsewhere.
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace platform {

// Makes base (and its parents, as the user's own) and then each folder of below under it, each
// made 0700 without following a link. A folder of below that already exists must be a real
// folder owned by the user; its mode is narrowed to 0700. False when any of that fails, and for a
// below that is not a relative path.
bool MakePrivateFolders(const std::filesystem::path& base, const std::filesystem::path& below);

// Writes bytes to a new file beside target (with mode), flushes it to disk and renames it over
// target, so target is either its old self or the whole new text, never a mix. A link at target is
// replaced, never followed. False, with target untouched, on any failure.
bool ReplaceFileWhole(const std::filesystem::path& target, const std::string& bytes, mode_t mode);
// ReplaceFileWhole with mode 0600.
bool ReplaceFilePrivately(const std::filesystem::path& target, const std::string& bytes);

// As ReplaceFilePrivately, but only when target does not exist yet: false, and target untouched,
// when something already stands there.
bool CreateFilePrivately(const std::filesystem::path& target, const std::string& bytes);

// The content of a regular file, read without following a link. Missing: false with missing set.
// Anything else that stops the read (a link, a folder, no permission, an I/O error): false with
// missing clear.
bool ReadFileNoFollow(const std::filesystem::path& file, std::string& bytes, bool& missing);

// RuntimeFolder()/name, made private as MakePrivateFolders does, for sockets and lock files that
// other users must not reach. Empty when that fails (then nothing may be put there).
std::filesystem::path PrivateRuntimeFolder(const char* name);

}  // namespace platform
