#pragma once
// Finds the picture names that source code loads: string literals ending in a picture extension,
// resolved to names under the program folder the way the controls resolve them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skintest {

// The program-folder name a literal stands for: a bare name "/Area/x.png" lies under
// "Image/Normal", "/Image/..." loses its slash, "Image/..." and "skin/..." stand as they are.
// nullopt for format strings (with %) and names without a folder (short references to files named
// in full elsewhere, or files that are not skin pictures).
std::optional<std::string> ResolvePictureName(std::string_view literal);

// The resolved names of every picture literal in a source text (UTF-8), in order of appearance.
std::vector<std::string> PictureLiterals(std::string_view source);

// Lower-case ASCII letters; the loader matches names without regard to letter case.
std::string Folded(std::string_view name);

}  // namespace skintest
