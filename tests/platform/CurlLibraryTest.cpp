// libcurl is loaded by the first HTTP exchange, not with the program, and closed again once no
// exchange has run for a while; where the library found under its name is unusable, every exchange
// fails with an error and says why on standard error. Each case runs in a fresh process (the exit
// tests start the test program again), since what a process has loaded is what is checked.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "support/BoundedWait.h"
#include "support/LoopbackListener.h"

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
  std::_Exit(failed && platform::net::CurlUse().Api() == nullptr && !platform::net::CurlLoadError().empty() ? 0 : 1);
}

// Waits until the library is no longer loaded; false when it still is after the bound.
bool WaitUntilClosed() {
  const long long deadline = testwait::NowMs() + testwait::kBoundMs;
  while (CurlLoaded()) {
    if (testwait::NowMs() > deadline) return false;
    usleep(10000);
  }
  return true;
}

[[noreturn]] void ClosedWhenIdleAndLoadedAgain() {
  platform::net::SetCurlIdleCloseForTesting(100);
  const DWORD first = ExchangeWithNobody();
  const bool closed = WaitUntilClosed();
  const DWORD second = ExchangeWithNobody();
  const bool loadedAgain = CurlLoaded();
  const bool closedAgain = WaitUntilClosed();
  std::fprintf(stderr, "closed %d, loaded again %d, closed again %d\n", closed, loadedAgain, closedAgain);
  const bool bothFailed = first == ERROR_WINHTTP_CANNOT_CONNECT && second == ERROR_WINHTTP_CANNOT_CONNECT;
  std::_Exit(closed && loadedAgain && closedAgain && bothFailed ? 0 : 1);
}

// An exchange with a peer that takes the connection and never answers outlasts the idle time
// many times over: the library must stay loaded until it ends.
[[noreturn]] void KeptWhileAnExchangeRuns() {
  platform::net::SetCurlIdleCloseForTesting(20);
  int port = 0;
  const int listener = testsupport::ListenOnLoopback(4, port);  // the kernel takes the connection
  platform::net::HttpExchangeRequest request;
  request.host = "127.0.0.1";
  request.port = static_cast<WORD>(port);
  request.receiveTimeout = 1500;
  request.totalTimeout = 5000;
  bool running = true;
  DWORD error = 0;
  std::thread exchange([&] {
    error = platform::net::RunHttpExchange(request).error;
    __atomic_store_n(&running, false, __ATOMIC_RELEASE);
  });
  int samples = 0, unloaded = 0;
  while (__atomic_load_n(&running, __ATOMIC_ACQUIRE)) {
    usleep(20000);
    if (!__atomic_load_n(&running, __ATOMIC_ACQUIRE)) break;
    ++samples;
    unloaded += !CurlLoaded();
  }
  exchange.join();
  const bool closed = WaitUntilClosed();
  close(listener);
  std::fprintf(stderr, "listening %d, samples %d, unloaded in %d, timed out %d, closed after %d\n", listener >= 0,
               samples, unloaded, error == ERROR_WINHTTP_TIMEOUT, closed);
  std::_Exit(listener >= 0 && samples >= 10 && unloaded == 0 && error == ERROR_WINHTTP_TIMEOUT && closed ? 0 : 1);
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

TEST(CurlLibrary, IsClosedOnceNoExchangeHasRunForAWhileAndLoadedAgainByTheNext) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(ClosedWhenIdleAndLoadedAgain(), ::testing::ExitedWithCode(0), "closed 1, loaded again 1, closed again 1");
}

TEST(CurlLibrary, StaysLoadedWhileAnExchangeRuns) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(KeptWhileAnExchangeRuns(), ::testing::ExitedWithCode(0), "unloaded in 0, timed out 1, closed after 1");
}

TEST(CurlLibrary, AnUnusableLibraryFailsEveryExchangeAndSaysWhyOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const LibraryPath path(ALMANAC_NOT_CURL_DIR);
  EXPECT_EXIT(ExchangeWithAnUnusableCurl(), ::testing::ExitedWithCode(0),
              "^HTTP requests are not possible: libcurl.so.4: no function curl_global_init\n$");
}

}  // namespace
