#pragma once
// The program's HTML resources, registered as C++ data like the other resources: pages by number,
// and the files a page reaches by relative address (pictures, style sheets) by name. Bytes are
// kept as given (pages are UTF-8).
#include <string>

#include "platform/base/WinTypes.h"

namespace platform::html {

// A later registration of the same number or name replaces the earlier one.
void RegisterHtmlPage(UINT id, std::string html);
void RegisterHtmlFile(const std::string& name, std::string bytes);
// False when nothing is registered under that number or name.
bool FindHtmlPage(UINT id, std::string& html);
bool FindHtmlFile(const std::string& name, std::string& bytes);

// The bytes behind an address met in a page: a registered file by its name, else a file of the
// file system ("file:///...", an absolute path, or a path relative to baseFolder). False when
// none can be read.
bool LoadPageResource(const std::string& url, const std::string& baseFolder, std::string& bytes);

}  // namespace platform::html
