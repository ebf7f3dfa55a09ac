/*
 * Keeps the check-code picture under one fixed name in a private folder, which is asked for again
 * on each call rather than remembered.
 */
#include "online/CheckCodePicture.h"

#include <string>

#include "platform/base/PrivateFolder.h"

namespace kivclient {

namespace {

constexpr char kFolderName[] = "almanac-checkcode";
constexpr char kPictureName[] = "solcap.jpg";

}  // namespace

std::filesystem::path CheckCodeFolder() { return platform::PrivateRuntimeFolder(kFolderName); }

std::filesystem::path CheckCodePicturePath() {
  const std::filesystem::path folder = CheckCodeFolder();
  // Joining onto an empty folder would give a bare file name, relative to the working directory.
  return folder.empty() ? folder : folder / kPictureName;
}

bool SaveCheckCodePicture(std::span<const BYTE> picture) {
  const std::filesystem::path folder = CheckCodeFolder();
  return !folder.empty() &&
         platform::ReplaceFilePrivately(folder / kPictureName,
                                        std::string(reinterpret_cast<const char*>(picture.data()), picture.size()));
}

}  // namespace kivclient
