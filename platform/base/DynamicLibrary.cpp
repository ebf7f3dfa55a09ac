/*
 * Turns a library name into a file under the program folder, has that file checked and opens it
 * with dlopen. LoadLibraryA runs ResolveLibraryName and then OpenTrustedLibrary, and turns each
 * kind of failure into a last-error code. An HMODULE is the dlopen handle itself, so
 * GetProcAddress and FreeLibrary pass it straight on.
 */
#include "platform/base/DynamicLibrary.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "platform/base/FileTrust.h"
#include "platform/base/LastError.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/WinError.h"

namespace platform {

namespace fs = std::filesystem;

fs::path ResolveLibraryName(std::string_view name) {
  if (name.empty()) return {};
  std::string text(name);
  std::replace(text.begin(), text.end(), '\\', '/');
  // A name that is nothing but ".dll" keeps its text.
  if (text.size() > 4) {
    std::string suffix = text.substr(text.size() - 4);
    std::transform(suffix.begin(), suffix.end(), suffix.begin(), [](unsigned char c) { return std::tolower(c); });
    if (suffix == ".dll") text = text.substr(0, text.size() - 4) + ".so";
  }
  const fs::path folder = ProgramFolder().lexically_normal();
  const fs::path candidate = (folder / fs::path(text)).lexically_normal();  // an absolute name replaces folder
  const fs::path inside = candidate.lexically_relative(folder);
  // Judged by the first path component: with the folder /opt/app, "../x.dll" becomes ../x.so and
  // is refused, and "." would be the folder itself.
  if (inside.empty() || *inside.begin() == ".." || *inside.begin() == ".") return {};
  std::error_code ec;
  if (!fs::is_regular_file(candidate, ec)) return {};
  return candidate;
}

namespace {
// An object of this library, whose address tells the library's file.
const char kAnchor = 0;
}  // namespace

fs::path OwnLibraryFolder() {
  Dl_info info{};
  // A path without a leading slash would depend on the working directory, so it is not used.
  if (dladdr(&kAnchor, &info) == 0 || info.dli_fname == nullptr || info.dli_fname[0] != '/') return {};
  // The folder of the library file itself: a link to it (a program folder made of links to an
  // installed one) does not move the modules that lie beside it.
  std::error_code ec;
  const fs::path file = fs::canonical(info.dli_fname, ec);
  return ec ? fs::path() : file.parent_path();
}

void* OpenTrustedLibrary(const fs::path& file, const fs::path& folder, bool* refused) {
  const bool trusted = IsTrustedCodeFile(file, folder);
  if (refused) *refused = !trusted;
  if (!trusted) return nullptr;
  std::error_code ec;
  const fs::path real = fs::canonical(file, ec);
  // RTLD_NOW makes a missing symbol fail here instead of at the first call; RTLD_LOCAL keeps the
  // library's symbols from being used to resolve those of libraries loaded later.
  return ec ? nullptr : dlopen(real.c_str(), RTLD_NOW | RTLD_LOCAL);
}

}  // namespace platform

HMODULE LoadLibraryA(const char* name) {
  constexpr DWORD kModuleNotFound = 126;
  const std::filesystem::path file = platform::ResolveLibraryName(name ? name : "");
  if (file.empty()) {
    SetLastError(kModuleNotFound);
    return nullptr;
  }
  bool refused = false;
  void* handle = platform::OpenTrustedLibrary(file, platform::ProgramFolder(), &refused);
  // A refusal and a failed dlopen both return null; refused tells them apart, so that each gets
  // its own error code.
  if (refused) {
    std::fprintf(stderr,
                 "KetraSolenHelp: %s is not loaded: it leads out of the program folder, or other users can change it "
                 "or a folder above it\n",
                 file.c_str());
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  if (handle == nullptr) SetLastError(kModuleNotFound);
  return static_cast<HMODULE>(handle);
}

void* GetProcAddress(HMODULE library, const char* symbol) {
  if (library == nullptr || symbol == nullptr) return nullptr;
  return dlsym(library, symbol);
}

BOOL FreeLibrary(HMODULE library) { return library != nullptr && dlclose(library) == 0 ? TRUE : FALSE; }
