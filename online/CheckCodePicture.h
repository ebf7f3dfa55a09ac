#pragma once
// The check-code picture that the account platform sends with an init reply, kept for the
// check-code dialog in a folder that only this user can enter (mode 0700), never in a shared
// temporary folder.
#include <filesystem>
#include <span>

#include "platform/base/WinTypes.h"

namespace kivclient {

// The private folder of the picture below the user's runtime folder; created (mode 0700) when
// missing. Empty when it cannot be made, or what stands there is a link, no folder, another
// user's folder or open to others.
std::filesystem::path CheckCodeFolder();

// Where the picture is kept: "solcap.jpg" in CheckCodeFolder() (empty when that is empty).
std::filesystem::path CheckCodePicturePath();

// Writes the picture whole (mode 0600), replacing an older one; a link in its place is replaced,
// never followed. False when the folder is not safe or the file cannot be written.
bool SaveCheckCodePicture(std::span<const BYTE> picture);

}  // namespace kivclient
