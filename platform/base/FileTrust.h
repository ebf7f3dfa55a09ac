#pragma once
// Whether a file or folder can be changed by anyone but root and the user running the program.
// Code is loaded, and the user's data are kept, only where no one else can change them.
//
// "Writable by no one else": no write bit for others, and a write bit for the group only when the
// group's one member is the owner (a group made for one user, as many systems give each account).
#include <filesystem>

namespace platform {

// True when the folder and every folder above it can be changed by root and the user only: each
// is owned by one of them and writable by no one else; a folder above may be writable by others
// when it has the sticky bit (as the temp folder has), since then no one else can rename or
// remove what the user put there.
bool IsFolderChainSafe(const std::filesystem::path& folder);

// True when the library file may be loaded: a regular file (a link is followed only when it ends
// inside folder), owned by root or the user and writable by no one else, in folders of the same
// kind from its own up to folder, which must itself pass IsFolderChainSafe.
bool IsTrustedCodeFile(const std::filesystem::path& file, const std::filesystem::path& folder);

// True when folder may hold the user's data: a folder the user owns, writable by no one else, with
// the folders above it as IsFolderChainSafe asks.
bool IsPrivateToUser(const std::filesystem::path& folder);

}  // namespace platform
