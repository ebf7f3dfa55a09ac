/*
 * Scans source text from quote to quote, undoes the backslash escapes and keeps the strings that
 * end in a picture extension. Each of these goes through ResolvePictureName, which gives its
 * program-folder name or drops it. Folded makes both the extension and the "/image/" tests blind
 * to letter case.
 */
#include "PictureLiterals.h"

#include <algorithm>
#include <cctype>

namespace skintest {
namespace {

bool EndsWithPictureExtension(std::string_view s) {
  const std::string f = Folded(s);
  // The size test is strict, so a bare ".png" is no picture name.
  for (std::string_view ext : {".png", ".jpg", ".jpeg", ".gif", ".bmp"})
    if (f.size() > ext.size() && f.compare(f.size() - ext.size(), ext.size(), ext) == 0) return true;
  return false;
}

}  // namespace

std::string Folded(std::string_view name) {
  std::string out(name);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

std::optional<std::string> ResolvePictureName(std::string_view literal) {
  std::string name(literal);
  std::replace(name.begin(), name.end(), '\\', '/');
  if (name.find('%') != std::string::npos || name.find('/') == std::string::npos) return std::nullopt;
  // Must come before the next test, which would turn "/Image/Normal/x.png" into
  // "Image/Normal/Image/Normal/x.png".
  if (Folded(name).rfind("/image/", 0) == 0) return name.substr(1);
  if (name.front() == '/') return "Image/Normal" + name;
  return name;
}

std::vector<std::string> PictureLiterals(std::string_view source) {
  std::vector<std::string> names;
  std::size_t i = 0;
  while ((i = source.find('"', i)) != std::string_view::npos) {
    // A character literal '"' is not the start of a string.
    if (i > 0 && source[i - 1] == '\'') {
      ++i;
      continue;
    }
    std::string literal;
    std::size_t j = i + 1;
    for (; j < source.size() && source[j] != '"' && source[j] != '\n'; ++j) {
      if (source[j] == '\\' && j + 1 < source.size()) {
        // Skipping past the escaped character keeps \" from ending the literal.
        literal.push_back(source[++j] == '\\' ? '\\' : source[j]);
        continue;
      }
      literal.push_back(source[j]);
    }
    if (j < source.size() && source[j] == '"' && EndsWithPictureExtension(literal))
      if (auto name = ResolvePictureName(literal)) names.push_back(*name);
    i = j + 1;
  }
  return names;
}

}  // namespace skintest
