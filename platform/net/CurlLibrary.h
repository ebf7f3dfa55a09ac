#pragma once
// The system's libcurl, loaded when an HTTP exchange starts instead of with the program: libcurl
// brings about two dozen libraries of its own (TLS, Kerberos, LDAP, SSH, IDN, ...), and the
// program's first exchange comes only after its window shows. It is closed again
// (curl_global_cleanup, then unloaded) once no exchange has run for a while, so a program that sits
// on the desktop does not keep those libraries' pages; the next exchange loads it again. The few
// functions the network layer calls are resolved at each load; a library or function that is
// missing is told on standard error once and makes every exchange fail with
// ERROR_WINHTTP_INTERNAL_ERROR.
// Internal to the network layer.
#include <curl/curl.h>

#include <string>

namespace platform::net {

struct CurlApi {
  CURLcode (*global_init)(long flags);
  void (*global_cleanup)();
  CURL* (*easy_init)();
  CURLcode (*easy_setopt)(CURL* easy, CURLoption option, ...);
  CURLcode (*easy_getinfo)(CURL* easy, CURLINFO info, ...);
  void (*easy_cleanup)(CURL* easy);
  curl_slist* (*slist_append)(curl_slist* list, const char* line);
  void (*slist_free_all)(curl_slist* list);
  CURLM* (*multi_init)();
  CURLMcode (*multi_add_handle)(CURLM* multi, CURL* easy);
  CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* easy);
  CURLMcode (*multi_perform)(CURLM* multi, int* running);
  CURLMcode (*multi_poll)(CURLM* multi, curl_waitfd* extra, unsigned extraCount, int timeoutMs, int* ready);
  CURLMsg* (*multi_info_read)(CURLM* multi, int* queued);
  CURLMcode (*multi_cleanup)(CURLM* multi);
};

// One exchange's hold on the library: loaded (and initialised) by the first use that needs it, and
// never closed while a use holds it. Nothing taken from the library (a handle, a list, a function)
// may outlive the use it was taken under.
class CurlUse {
 public:
  CurlUse();
  ~CurlUse();
  CurlUse(const CurlUse&) = delete;
  CurlUse& operator=(const CurlUse&) = delete;
  // The library's functions; null when the library or one of its functions could not be had.
  const CurlApi* Api() const { return api_; }

 private:
  const CurlApi* api_;
};

// Why the library cannot be used ("libcurl.so.4: cannot open shared object file ..."); empty
// while it can (or has not been tried).
std::string CurlLoadError();

// How long the library stays loaded after the last exchange ended (30 s unless a test sets it).
void SetCurlIdleCloseForTesting(int milliseconds);

}  // namespace platform::net
