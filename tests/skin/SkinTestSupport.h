#pragma once
// What the skin tests share: the manifest, the names it holds (letter case folded) and the
// program folder the build drew the pictures into.
#include <filesystem>
#include <set>
#include <string>

#include "skin/Manifest.h"

namespace skintest {

inline const std::filesystem::path kSourceDir = ALMANAC_SOURCE_DIR;
inline const std::filesystem::path kAppDir = ALMANAC_APP_DIR;

const skin::ManifestResult& Manifest();
const std::set<std::string>& FoldedManifestNames();

}  // namespace skintest
