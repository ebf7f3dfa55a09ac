// skin-pack MANIFEST PROGRAM_FOLDER PACK
// Writes the image pack PROGRAM_FOLDER/PACK (wide names) from the pictures the generator drew:
// one folder per picture folder, in the manifest's order, each entry named by the picture's whole
// relative name and holding the file's bytes.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "skin/Manifest.h"
#include "tools/packwriter/PackWriter.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s MANIFEST PROGRAM_FOLDER PACK\n", argv[0]);
    return 2;
  }
  const skin::ManifestResult manifest = skin::ReadManifest(argv[1]);
  if (!manifest.error.empty()) {
    std::fprintf(stderr, "%s: %s\n", argv[1], manifest.error.c_str());
    return 1;
  }
  const std::filesystem::path folder = argv[2];
  std::vector<packwriter::Folder> folders;
  std::map<std::string, std::size_t> at;
  for (const skin::Picture& picture : manifest.pictures) {
    const std::string name = skin::FolderOf(picture.name);
    auto [it, added] = at.emplace(name, folders.size());
    if (added) folders.push_back({std::u8string(name.begin(), name.end()), {}});
    const std::filesystem::path file = folder / picture.name;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
      std::fprintf(stderr, "missing picture %s\n", file.c_str());
      return 1;
    }
    folders[it->second].entries.push_back(
        {std::u8string(picture.name.begin(), picture.name.end()), packwriter::ReadFile(file)});
  }
  if (!packwriter::WriteFile(folder / argv[3], packwriter::BuildPack(folders, true))) {
    std::fprintf(stderr, "cannot write %s\n", (folder / argv[3]).c_str());
    return 1;
  }
  return 0;
}
