#include "online/CredentialCipherModule.h"

#include <dlfcn.h>
#include <limits.h>

#include <cstdio>
#include <mutex>

namespace {

struct Loaded {
  const CredentialCipherFunctions* table = nullptr;
  std::string error;
};

// The library that every program of the system links from its own folder.
constexpr const char* kBaseLibrary = "libplatform_base.so";

// The folder the program's own libraries were loaded from (its program folder when it runs from
// there); empty when it cannot be told.
std::string OwnLibraryFolder() {
  void* base = dlopen(kBaseLibrary, RTLD_NOW | RTLD_NOLOAD);
  if (!base) return {};
  char origin[PATH_MAX] = {};
  const bool ok = dlinfo(base, RTLD_DI_ORIGIN, origin) == 0;
  dlclose(base);
  return ok ? std::string(origin) : std::string();
}

Loaded Load() {
  Loaded out;
  // The module lies beside the program's own libraries and is loaded from there by its path, as
  // they were: not through a search of its name.
  const std::string folder = OwnLibraryFolder();
  // Kept loaded for the life of the process: crypto++ keeps one-time objects once used.
  void* module = folder.empty() ? nullptr
                                : dlopen((folder + "/" + kCredentialCipherModuleName).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (folder.empty()) {
    out.error = std::string("the folder of ") + kBaseLibrary + " is not known";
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
