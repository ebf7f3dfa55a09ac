#include "online/CredentialCipherModule.h"

#include <dlfcn.h>

#include <cstdio>
#include <mutex>

#include "platform/base/DynamicLibrary.h"

namespace {

struct Loaded {
  const CredentialCipherFunctions* table = nullptr;
  std::string error;
};

Loaded Load() {
  Loaded out;
  // The module lies beside the program's own libraries and is loaded from there by its path, as
  // they were: not through a search of its name.
  const std::filesystem::path folder = platform::OwnLibraryFolder();
  // Kept loaded for the life of the process: crypto++ keeps one-time objects once used.
  void* module = folder.empty() ? nullptr : dlopen((folder / kCredentialCipherModuleName).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (folder.empty()) {
    out.error = "the folder of the program's libraries is not known";
  } else if (!module) {
    const char* why = dlerror();
    out.error = why ? why : kCredentialCipherModuleName;
  } else if (auto table = reinterpret_cast<const CredentialCipherFunctions* (*)()>(
                 dlsym(module, kCredentialCipherTableSymbol))) {
    out.table = table();
  } else {
    out.error = std::string(kCredentialCipherModuleName) + ": no function " + kCredentialCipherTableSymbol;
  }
  if (!out.table) std::fprintf(stderr, "Saved logins cannot be read or written: %s\n", out.error.c_str());
  return out;
}

const Loaded& TheModule() {
  static std::once_flag once;
  static Loaded loaded;
  std::call_once(once, [] { loaded = Load(); });
  return loaded;
}

}  // namespace

const CredentialCipherFunctions* CredentialCipherModule() { return TheModule().table; }

std::string CredentialCipherModuleError() { return TheModule().error; }
