#include "platform/net/CurlLibrary.h"

// <condition_variable> brings the clocks; <chrono> itself has texts the GBK execution charset cannot hold.
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/base/SystemLibrary.h"

namespace platform::net {
namespace {

// The soname of the library's current interface (7.16 onwards); every function below is in it
// from 7.66 (curl_multi_poll) on.
constexpr const char* kLibraryName = "libcurl.so.4";

// The program's exchanges come in bursts (the start's login, weather and reminders; a dialog's
// requests): a burst keeps the library, a quiet desktop gives it back. Loading it again costs
// about 8 ms of the exchanging thread.
constexpr std::chrono::milliseconds kIdleClose{30000};

struct Loaded {
  platform::SystemLibrary library{kLibraryName};
  CurlApi api{};
};

std::unique_ptr<Loaded> Load() {
  auto out = std::make_unique<Loaded>();
  platform::SystemLibrary& l = out->library;
  CurlApi& a = out->api;
  l.Take("curl_global_init", a.global_init) && l.Take("curl_global_cleanup", a.global_cleanup) &&
      l.Take("curl_easy_init", a.easy_init) && l.Take("curl_easy_setopt", a.easy_setopt) &&
      l.Take("curl_easy_getinfo", a.easy_getinfo) && l.Take("curl_easy_cleanup", a.easy_cleanup) &&
      l.Take("curl_slist_append", a.slist_append) && l.Take("curl_slist_free_all", a.slist_free_all) &&
      l.Take("curl_multi_init", a.multi_init) && l.Take("curl_multi_add_handle", a.multi_add_handle) &&
      l.Take("curl_multi_remove_handle", a.multi_remove_handle) &&
      l.Take("curl_multi_perform", a.multi_perform) && l.Take("curl_multi_poll", a.multi_poll) &&
      l.Take("curl_multi_info_read", a.multi_info_read) && l.Take("curl_multi_cleanup", a.multi_cleanup);
  if (l.Usable() && a.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) l.Refuse("curl_global_init failed");
  return out;
}

// The library while it is loaded, who uses it, and the thread that closes it when it has been idle.
// Made once and kept for the life of the process, as that thread is: exchanges may still run while
// the process ends.
class Holder {
 public:
  const CurlApi* Acquire() {
    std::lock_guard guard(lock_);
    if (!error_.empty()) return nullptr;
    if (!loaded_) {
      std::unique_ptr<Loaded> fresh = Load();
      if (!fresh->library.Usable()) {
        error_ = fresh->library.Error();
        std::fprintf(stderr, "HTTP requests are not possible: %s\n", error_.c_str());
        return nullptr;  // a library that failed is not tried again
      }
      loaded_ = std::move(fresh);
      if (!closer_) {
        closer_ = true;
        std::thread([this] { CloseWhenIdle(); }).detach();
        std::atexit(StopClosingAtExit);
      }
      changed_.notify_all();
    }
    ++users_;
    return &loaded_->api;
  }

  void Release() {
    std::lock_guard guard(lock_);
    --users_;
    lastUse_ = std::chrono::steady_clock::now();
    changed_.notify_all();
  }

  std::string Error() {
    std::lock_guard guard(lock_);
    return error_;
  }

  void SetIdleClose(std::chrono::milliseconds idle) {
    std::lock_guard guard(lock_);
    idleClose_ = idle;
    changed_.notify_all();
  }

 private:
  // The process is ending: the library is not closed any more, and a close under way ends before
  // the process's own clean-up goes on, so no library is unloaded under its exit handlers.
  static void StopClosingAtExit();

  void CloseWhenIdle() {
    std::unique_lock guard(lock_);
    for (;;) {
      if (exiting_) return;
      if (!loaded_ || users_ > 0) {
        changed_.wait(guard);
        continue;
      }
      const auto due = lastUse_ + idleClose_;
      if (std::chrono::steady_clock::now() < due) {
        changed_.wait_until(guard, due);
        continue;
      }
      // No exchange runs and none can start before the lock is let go: no handle of the library
      // is alive. Its own threads (name look-ups) are joined by the exchanges' clean-up.
      loaded_->api.global_cleanup();
      loaded_.reset();
    }
  }

  std::mutex lock_;
  std::condition_variable changed_;
  std::unique_ptr<Loaded> loaded_;
  std::string error_;
  int users_ = 0;
  std::chrono::steady_clock::time_point lastUse_;
  std::chrono::milliseconds idleClose_ = kIdleClose;
  bool closer_ = false;
  bool exiting_ = false;
};

Holder& TheHolder() {
  static Holder* holder = new Holder;
  return *holder;
}

void Holder::StopClosingAtExit() {
  Holder& h = TheHolder();
  std::lock_guard guard(h.lock_);
  h.exiting_ = true;
  h.changed_.notify_all();
}

}  // namespace

CurlUse::CurlUse() : api_(TheHolder().Acquire()) {}

CurlUse::~CurlUse() {
  if (api_) TheHolder().Release();
}

std::string CurlLoadError() { return TheHolder().Error(); }

void SetCurlIdleCloseForTesting(int milliseconds) { TheHolder().SetIdleClose(std::chrono::milliseconds(milliseconds)); }

}  // namespace platform::net
