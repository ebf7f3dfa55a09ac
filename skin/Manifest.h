#pragma once
// The skin manifest: one line per picture file of the program folder (name, size, how it is
// drawn, where its size comes from, what it shows). The generator, the pack builder, the contact
// sheet and the tests all read it.
#include <string>
#include <string_view>
#include <vector>

namespace skin {

struct Picture {
  std::string name;        // relative to the program folder, '/' separated, UTF-8
  int width = 0;
  int height = 0;
  std::string kind;        // the recipe that draws it
  std::string argument;    // the recipe's argument; may be empty
  int state = 0;           // 1 normal, 2 hover, 3 pressed or selected, 4 disabled; 0 none given
  std::string sizeSource;  // "layout" or "chosen"
  std::string what;
  std::string section;     // the last comment line above the picture, without its '#'
};

struct ManifestResult {
  std::vector<Picture> pictures;
  std::string error;  // empty when every line was read; else the first bad line and why
};

// Reads manifest text: blank lines are skipped and lines starting with '#' are comments (the last
// non-empty one above a picture names its section); other lines hold five
// fields separated by " | ". Refuses a bad size, an unknown size source, a state outside 1..4 and
// a name that is empty, absolute, holds ".." or repeats another name (letter case ignored, as the
// loader resolves names).
ManifestResult ParseManifest(std::string_view text);
ManifestResult ReadManifest(const std::string& file);

// The folder part of a name (before its last '/'), empty when there is none.
std::string FolderOf(const std::string& name);

}  // namespace skin
