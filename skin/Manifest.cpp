/*
 * Parses the text that lists the skin's pictures. Each line is trimmed, then skipped, kept as the
 * current section title, or split into five fields that are checked one after another and stored
 * as a picture. The first bad line stops the parse and empties the list, so a caller gets either
 * every picture or an error, not a partial result. Reading from a file only loads the bytes and
 * hands them to the same parser.
 */
#include "skin/Manifest.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace skin {
namespace {

// Removing '\r' as well lets files with Windows line ends parse like others.
std::string Trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return std::string(s.substr(b, e - b));
}

// Only a bar with a space on both sides separates, so "a|b" stays one field. As the line is
// trimmed beforehand, an empty last field loses its separator's final space and the line counts as
// four fields.
std::vector<std::string> SplitFields(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = line.find(" | ", start);
    if (at == std::string_view::npos) break;
    fields.push_back(Trim(line.substr(start, at - start)));
    start = at + 3;
  }
  fields.push_back(Trim(line.substr(start)));
  return fields;
}

// Reads "120x40" as 120 by 40. Each side must be 1 to 9999 in plain digits; "0x10", "12x" and
// "1x2x3" are refused.
bool ParseSize(const std::string& text, int& w, int& h) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
  auto number = [](const std::string& digits, int& out) {
    // Four digits at most, so std::stoi below cannot overflow.
    if (digits.empty() || digits.size() > 4) return false;
    for (char c : digits)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    out = std::stoi(digits);
    return out > 0;
  };
  return number(text.substr(0, x), w) && number(text.substr(x + 1), h);
}

// kind[:argument][@state]; the state is taken from the last '@' when a digit follows it.
bool ParseRecipe(const std::string& text, Picture& p) {
  std::string rest = text;
  const std::size_t at = rest.rfind('@');
  // Applies only when the '@' is the last character but one and something precedes it.
  // "button:ok@2" gives kind "button", argument "ok" and state 2, while "button@7" is refused.
  if (at != std::string::npos && at + 2 == rest.size() && at > 0) {
    const char d = rest[at + 1];
    if (d < '1' || d > '4') return false;
    p.state = d - '0';
    rest.resize(at);
  }
  // Only the first colon splits, so an argument may itself contain colons.
  const std::size_t colon = rest.find(':');
  p.kind = rest.substr(0, colon);
  if (colon != std::string::npos) p.argument = rest.substr(colon + 1);
  return !p.kind.empty();
}

std::string Lower(const std::string& s) {
  std::string out = s;
  // Works byte by byte, so in the default C locale only A to Z change and UTF-8 letters pass
  // through. The unsigned char parameter matters: std::tolower is undefined for other negative
  // values.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// A trailing slash needs its own test because getline yields no empty part after it: "a/" gives
// just "a".
bool SafeName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  std::stringstream parts(name);
  std::string part;
  while (std::getline(parts, part, '/'))
    if (part.empty() || part == "." || part == "..") return false;
  return true;
}

}  // namespace

ManifestResult ParseManifest(std::string_view text) {
  ManifestResult result;
  std::set<std::string> seen;
  std::string section;
  std::size_t lineNumber = 0, start = 0;
  // Using <= lets an empty text or one ending in a newline run one last, empty line. start = end +
  // 1 then lies past the size and ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string line = Trim(text.substr(start, end - start));
    start = end + 1;
    ++lineNumber;
    if (line.empty()) continue;
    if (line.front() == '#') {
      const std::string comment = Trim(std::string_view(line).substr(1));
      // A bare '#' line leaves the section as it was, so it can serve as a spacer.
      if (!comment.empty()) section = comment;
      continue;
    }
    auto fail = [&](const std::string& why) {
      result.error = "line " + std::to_string(lineNumber) + ": " + why;
      // Drops pictures already read, so nobody works with half a manifest.
      result.pictures.clear();
      return result;
    };
    const std::vector<std::string> f = SplitFields(line);
    if (f.size() != 5) return fail("expected 5 fields separated by \" | \", found " + std::to_string(f.size()));
    Picture p;
    p.name = f[0];
    if (!SafeName(p.name)) return fail("bad picture name \"" + p.name + "\"");
    // The set holds lowercase names, so "A.png" after "a.png" is refused; the message shows the
    // name as written.
    if (!seen.insert(Lower(p.name)).second) return fail("\"" + p.name + "\" is listed twice");
    if (!ParseSize(f[1], p.width, p.height)) return fail("bad size \"" + f[1] + "\"");
    if (!ParseRecipe(f[2], p)) return fail("bad recipe \"" + f[2] + "\"");
    p.sizeSource = f[3];
    if (p.sizeSource != "layout" && p.sizeSource != "chosen") return fail("size source must be layout or chosen");
    p.what = f[4];
    p.section = section;
    result.pictures.push_back(std::move(p));
    if (end == text.size()) break;
  }
  return result;
}

ManifestResult ReadManifest(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {{}, "cannot read " + file};
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ParseManifest(text);
}

std::string FolderOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash);
}

}  // namespace skin
