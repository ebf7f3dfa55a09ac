/*
 * Keeps pages and files in memory behind one mutex and resolves the addresses met in a page to
 * bytes. Registration fills two maps, by number and by name, and the find functions copy entries
 * out. An address is looked up among the registered files first, and only then turned into a path
 * and read from disk.
 */
#include "platform/html/HtmlResources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace platform::html {
namespace {

struct Registry {
  std::mutex lock;
  std::map<UINT, std::string> pages;
  std::map<std::string, std::string> files;
};

// Built on first use, so registration also works from static initialisers of other source files.
Registry& Resources() {
  static Registry registry;
  return registry;
}

// "%XX" escapes of a file address, decoded.
std::string Unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Needs two hex digits after the sign: "%20" becomes a space, while "%4" at the end or "%zz"
    // is copied unchanged.
    if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool ReadFile(const std::filesystem::path& path, std::string& bytes) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  // Catches a failed open; an empty file still succeeds, since the insertion that moved nothing
  // marks content, not in.
  if (!in) return false;
  bytes = content.str();
  return true;
}

}  // namespace

void RegisterHtmlPage(UINT id, std::string html) {
  std::lock_guard guard(Resources().lock);
  Resources().pages[id] = std::move(html);
}

void RegisterHtmlFile(const std::string& name, std::string bytes) {
  std::lock_guard guard(Resources().lock);
  Resources().files[name] = std::move(bytes);
}

bool FindHtmlPage(UINT id, std::string& html) {
  std::lock_guard guard(Resources().lock);
  const auto found = Resources().pages.find(id);
  if (found == Resources().pages.end()) return false;
  // Copied under the lock, so a later replacement cannot touch the caller's string.
  html = found->second;
  return true;
}

bool FindHtmlFile(const std::string& name, std::string& bytes) {
  std::lock_guard guard(Resources().lock);
  const auto found = Resources().files.find(name);
  if (found == Resources().files.end()) return false;
  bytes = found->second;
  return true;
}

bool LoadPageResource(const std::string& url, const std::string& baseFolder, std::string& bytes) {
  if (url.empty()) return false;
  if (FindHtmlFile(url, bytes)) return true;
  std::string path = url;
  if (path.rfind("file://", 0) == 0) path = Unescape(path.substr(7));
  // Windows-style paths of the page keep working: "\" separates folders here too.
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  if (path.find("://") != std::string::npos) return false;  // no network fetches from pages
  std::filesystem::path file(path);
  if (file.is_relative()) {
    if (baseFolder.empty()) return false;
    file = std::filesystem::path(baseFolder) / file;
  }
  return ReadFile(file, bytes);
}

}  // namespace platform::html
