#pragma once
// The system's libcurl, loaded when the first HTTP exchange starts instead of with the program:
// libcurl brings about two dozen libraries of its own (TLS, Kerberos, LDAP, SSH, IDN, ...), and
// the program's first exchange comes only after its window shows. The few functions the network
// layer calls are resolved once; a library or function that is missing is told on standard error
// once and makes every exchange fail with ERROR_WINHTTP_INTERNAL_ERROR.
// Internal to the network layer.
#include <curl/curl.h>

#include <string>

namespace platform::net {

struct CurlApi {
  CURLcode (*global_init)(long flags);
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

// The library's functions, loaded and initialised (curl_global_init) on the first call; null when
// the library or one of its functions could not be had.
const CurlApi* Curl();
// Why Curl() is null ("libcurl.so.4: cannot open shared object file ..."); empty when it is not.
std::string CurlLoadError();

}  // namespace platform::net
