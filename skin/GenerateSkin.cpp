// skin-generator MANIFEST PROGRAM_FOLDER
// Draws every picture of the manifest into the program folder under its relative name.
#include <cstdio>
#include <string>

#include "skin/Manifest.h"
#include "skin/RenderPicture.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s MANIFEST PROGRAM_FOLDER\n", argv[0]);
    return 2;
  }
  const skin::ManifestResult manifest = skin::ReadManifest(argv[1]);
  if (!manifest.error.empty()) {
    std::fprintf(stderr, "%s: %s\n", argv[1], manifest.error.c_str());
    return 1;
  }
  int failures = 0;
  for (const skin::Picture& picture : manifest.pictures) {
    std::string error;
    if (!skin::WritePicture(picture, argv[2], error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
