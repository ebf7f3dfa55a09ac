#include "platform/net/CurlLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <mutex>

namespace platform::net {
namespace {

// The soname of the library's current interface (7.16 onwards); every function below is in it
// from 7.66 (curl_multi_poll) on.
constexpr const char* kLibraryName = "libcurl.so.4";

struct Loaded {
  CurlApi api{};
  bool ok = false;
  std::string error;
};

template <typename F>
bool Resolve(void* library, const char* name, F& slot, std::string& error) {
  slot = reinterpret_cast<F>(dlsym(library, name));
  if (!slot && error.empty()) error = std::string(kLibraryName) + ": no function " + name;
  return slot != nullptr;
}

Loaded Load() {
  Loaded out;
  // Kept loaded for the life of the process: libcurl keeps global state once initialised.
  void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    out.error = why ? why : kLibraryName;
  } else {
    CurlApi& a = out.api;
    bool ok = true;
    ok &= Resolve(library, "curl_global_init", a.global_init, out.error);
    ok &= Resolve(library, "curl_easy_init", a.easy_init, out.error);
    ok &= Resolve(library, "curl_easy_setopt", a.easy_setopt, out.error);
    ok &= Resolve(library, "curl_easy_getinfo", a.easy_getinfo, out.error);
    ok &= Resolve(library, "curl_easy_cleanup", a.easy_cleanup, out.error);
    ok &= Resolve(library, "curl_slist_append", a.slist_append, out.error);
    ok &= Resolve(library, "curl_slist_free_all", a.slist_free_all, out.error);
    ok &= Resolve(library, "curl_multi_init", a.multi_init, out.error);
    ok &= Resolve(library, "curl_multi_add_handle", a.multi_add_handle, out.error);
    ok &= Resolve(library, "curl_multi_remove_handle", a.multi_remove_handle, out.error);
    ok &= Resolve(library, "curl_multi_perform", a.multi_perform, out.error);
    ok &= Resolve(library, "curl_multi_poll", a.multi_poll, out.error);
    ok &= Resolve(library, "curl_multi_info_read", a.multi_info_read, out.error);
    ok &= Resolve(library, "curl_multi_cleanup", a.multi_cleanup, out.error);
    if (ok && a.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      ok = false;
      out.error = std::string(kLibraryName) + ": curl_global_init failed";
    }
    out.ok = ok;
  }
  if (!out.ok) std::fprintf(stderr, "HTTP requests are not possible: %s\n", out.error.c_str());
  return out;
}

const Loaded& TheLibrary() {
  static std::once_flag once;
  static Loaded loaded;
  std::call_once(once, [] { loaded = Load(); });
  return loaded;
}

}  // namespace

const CurlApi* Curl() {
  const Loaded& l = TheLibrary();
  return l.ok ? &l.api : nullptr;
}

std::string CurlLoadError() { return TheLibrary().error; }

}  // namespace platform::net
