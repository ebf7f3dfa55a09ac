#include "online/CredentialCipherModule.h"

#include <dlfcn.h>

#include <cstdio>
#include <mutex>

#include "platform/base/DynamicLibrary.h"

CredentialCipherLoad LoadCredentialCipherModule(const std::filesystem::path& folder) {
  CredentialCipherLoad out;
  if (folder.empty()) {
    out.error = "the folder of the program's libraries is not known";
    return out;
  }
  const std::filesystem::path file = folder / kCredentialCipherModuleName;
  bool refused = false;
  // Kept loaded for the life of the process: crypto++ keeps one-time objects once used.
  void* module = platform::OpenTrustedLibrary(file, folder, &refused);
  if (refused) {
    out.error = file.string() + " is missing, or other users can change it or a folder above it";
  } else if (!module) {
    const char* why = dlerror();
    out.error = why ? why : kCredentialCipherModuleName;
  } else if (auto table = reinterpret_cast<const CredentialCipherFunctions* (*)()>(
                 dlsym(module, kCredentialCipherTableSymbol))) {
    out.table = table();
  } else {
    out.error = std::string(kCredentialCipherModuleName) + ": no function " + kCredentialCipherTableSymbol;
  }
  return out;
}

namespace {

// The module lies beside the program's own libraries and is loaded from there by its path, as
// they were: not through a search of its name.
CredentialCipherLoad Load() {
  CredentialCipherLoad out = LoadCredentialCipherModule(platform::OwnLibraryFolder());
  if (!out.table) std::fprintf(stderr, "Saved logins cannot be read or written: %s\n", out.error.c_str());
  return out;
}

const CredentialCipherLoad& TheModule() {
  static std::once_flag once;
  static CredentialCipherLoad loaded;
  std::call_once(once, [] { loaded = Load(); });
  return loaded;
}

}  // namespace

const CredentialCipherFunctions* CredentialCipherModule() { return TheModule().table; }

std::string CredentialCipherModuleError() { return TheModule().error; }
