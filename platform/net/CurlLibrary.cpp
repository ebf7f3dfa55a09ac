#include "platform/net/CurlLibrary.h"

#include <cstdio>

#include "platform/base/SystemLibrary.h"

namespace platform::net {
namespace {

// The soname of the library's current interface (7.16 onwards); every function below is in it
// from 7.66 (curl_multi_poll) on.
constexpr const char* kLibraryName = "libcurl.so.4";

struct Loaded {
  // Kept loaded for the life of the process: libcurl keeps global state once initialised.
  platform::SystemLibrary library{kLibraryName};
  CurlApi api{};
};

Loaded* Load() {
  auto* out = new Loaded;
  platform::SystemLibrary& l = out->library;
  CurlApi& a = out->api;
  l.Take("curl_global_init", a.global_init) && l.Take("curl_easy_init", a.easy_init) &&
      l.Take("curl_easy_setopt", a.easy_setopt) && l.Take("curl_easy_getinfo", a.easy_getinfo) &&
      l.Take("curl_easy_cleanup", a.easy_cleanup) && l.Take("curl_slist_append", a.slist_append) &&
      l.Take("curl_slist_free_all", a.slist_free_all) && l.Take("curl_multi_init", a.multi_init) &&
      l.Take("curl_multi_add_handle", a.multi_add_handle) &&
      l.Take("curl_multi_remove_handle", a.multi_remove_handle) &&
      l.Take("curl_multi_perform", a.multi_perform) && l.Take("curl_multi_poll", a.multi_poll) &&
      l.Take("curl_multi_info_read", a.multi_info_read) && l.Take("curl_multi_cleanup", a.multi_cleanup);
  if (l.Usable() && a.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) l.Refuse("curl_global_init failed");
  if (!l.Usable()) std::fprintf(stderr, "HTTP requests are not possible: %s\n", l.Error().c_str());
  return out;
}

const Loaded& TheLibrary() {
  static const Loaded* loaded = Load();
  return *loaded;
}

}  // namespace

const CurlApi* Curl() {
  const Loaded& l = TheLibrary();
  return l.library.Usable() ? &l.api : nullptr;
}

std::string CurlLoadError() { return TheLibrary().library.Error(); }

}  // namespace platform::net
