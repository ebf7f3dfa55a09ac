#pragma once
// A user's file that cannot be read is never written over or deleted: it is moved out of the way,
// whole, beside its old place, so a fresh one can take its name and the person can still hand the
// old one to someone who can mend it.
#include <filesystem>

// Renames file to "<name>.damaged-YYYYMMDD-HHMMSS" (local time), with "-2", "-3", ... added when
// that name is taken; nothing is ever replaced. The new path, or empty when it could not be moved.
std::filesystem::path SetAsideDamagedFile(const std::filesystem::path& file);
