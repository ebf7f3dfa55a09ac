// libcurl is loaded by the first HTTP exchange, not with the program; where the library found
// under its name is unusable, every exchange fails with an error and says why on standard error.
// Each case runs in a fresh process (the exit tests start the test program again), since a
// process loads the library once.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/net/CurlLibrary.h"
#include "platform/net/HttpExchange.h"
#include "platform/net/WinHttp.h"

namespace {

bool CurlLoaded() {
  void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD);
  if (library) dlclose(library);
  return library != nullptr;
}

// An exchange with a port where nothing listens: it fails, after libcurl was asked for it.
DWORD ExchangeWithNobody() {
  platform::net::HttpExchangeRequest request;
  request.host = "127.0.0.1";
  request.port = 9;
  request.connectTimeout = 2000;
  request.totalTimeout = 5000;
  return platform::net::RunHttpExchange(request).error;
}

[[noreturn]] void LoadedOnlyByTheFirstExchange() {
  const bool before = CurlLoaded();
  const DWORD error = ExchangeWithNobody();
  const bool after = CurlLoaded();
  std::fprintf(stderr, "loaded before %d, after %d, error %lu\n", before, after, static_cast<unsigned long>(error));
  std::_Exit(!before && after && error == ERROR_WINHTTP_CANNOT_CONNECT ? 0 : 1);
}

[[noreturn]] void ExchangeWithAnUnusableCurl() {
  const DWORD first = ExchangeWithNobody(), second = ExchangeWithNobody();
  const bool failed = first == ERROR_WINHTTP_INTERNAL_ERROR && second == ERROR_WINHTTP_INTERNAL_ERROR;
  std::_Exit(failed && platform::net::Curl() == nullptr && !platform::net::CurlLoadError().empty() ? 0 : 1);
}

// LD_LIBRARY_PATH for the exit test's new process, put back afterwards.
class LibraryPath {
 public:
  explicit LibraryPath(const std::string& folder) {
    if (const char* old = std::getenv("LD_LIBRARY_PATH")) old_ = old;
    had_ = std::getenv("LD_LIBRARY_PATH") != nullptr;
    setenv("LD_LIBRARY_PATH", (folder + (old_.empty() ? "" : ":" + old_)).c_str(), 1);
  }
  ~LibraryPath() {
    if (had_)
      setenv("LD_LIBRARY_PATH", old_.c_str(), 1);
    else
      unsetenv("LD_LIBRARY_PATH");
  }

 private:
  std::string old_;
  bool had_ = false;
};

TEST(CurlLibrary, IsLoadedByTheFirstExchange) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(LoadedOnlyByTheFirstExchange(), ::testing::ExitedWithCode(0), "loaded before 0, after 1");
}

TEST(CurlLibrary, AnUnusableLibraryFailsEveryExchangeAndSaysWhyOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const LibraryPath path(ALMANAC_NOT_CURL_DIR);
  EXPECT_EXIT(ExchangeWithAnUnusableCurl(), ::testing::ExitedWithCode(0),
              "^HTTP requests are not possible: libcurl.so.4: no function curl_global_init\n$");
}

}  // namespace
