#pragma once
// A folder below the per-user runtime folder that only this user may enter, for sockets and lock
// files that other users must not reach.
#include <filesystem>

namespace platform {

// RuntimeFolder()/name, created with mode 0700 when missing. Empty when the path is not a real
// folder owned by this user and closed to everyone else (then nothing may be put there).
std::filesystem::path PrivateRuntimeFolder(const char* name);

}  // namespace platform
