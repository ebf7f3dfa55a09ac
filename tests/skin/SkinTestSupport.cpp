/*
 * Reads the manifest once, on first use, and builds the folded name set from it; both then last as
 * long as the test program.
 */
#include "SkinTestSupport.h"

#include "PictureLiterals.h"

namespace skintest {

const skin::ManifestResult& Manifest() {
  static const skin::ManifestResult manifest = skin::ReadManifest((kSourceDir / "skin/manifest.txt").string());
  return manifest;
}

const std::set<std::string>& FoldedManifestNames() {
  static const std::set<std::string> names = [] {
    std::set<std::string> out;
    for (const skin::Picture& p : Manifest().pictures) out.insert(Folded(p.name));
    return out;
  }();
  return names;
}

}  // namespace skintest
