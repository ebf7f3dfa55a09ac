#pragma once
// Waits of tests on other threads end: each has a deadline past which the test fails with a
// message naming what it waited for, instead of hanging until CTest's time-out.
// (No <chrono> or <condition_variable>: their narrow literals have no form in the GBK execution
// charset that test code is compiled with.)
#include <errno.h>
#include <gtest/gtest.h>
#include <semaphore.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>

namespace testwait {

// How long a step that takes well under a second may take on a loaded machine.
constexpr long long kBoundMs = 60000;

inline long long NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Yields until pred holds. Past the deadline the test fails, naming `what`, and false comes back
// (the caller gives up the step).
template <typename Pred>
bool SpinUntil(Pred pred, const std::string& what, long long boundMs = kBoundMs) {
  const long long deadline = NowMs() + boundMs;
  while (!pred()) {
    if (NowMs() > deadline) {
      ADD_FAILURE() << what << ": not within " << boundMs / 1000 << " s";
      return false;
    }
    std::this_thread::yield();
  }
  return true;
}

// Guards a wait that cannot be given up from where it waits (the join of a thread that is stuck
// on the test's own objects): when the guard is not ended within its bound, the test fails,
// naming `what`, and the test program ends, as the stuck thread still holds the test's locals.
class Watchdog {
 public:
  explicit Watchdog(std::string what, long long boundMs = kBoundMs) : what_(std::move(what)) {
    sem_init(&ended_, 0, 0);
    thread_ = std::thread([this, boundMs] {
      timespec at{};
      clock_gettime(CLOCK_MONOTONIC, &at);
      const long long ns = at.tv_nsec + (boundMs % 1000) * 1000000;
      at.tv_sec += static_cast<time_t>(boundMs / 1000 + ns / 1000000000);
      at.tv_nsec = static_cast<long>(ns % 1000000000);
      while (sem_clockwait(&ended_, CLOCK_MONOTONIC, &at) != 0) {
        if (errno == EINTR) continue;
        ADD_FAILURE() << what_ << ": not within " << boundMs / 1000 << " s";
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(1);
      }
    });
  }
  ~Watchdog() {
    sem_post(&ended_);
    thread_.join();
    sem_destroy(&ended_);
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  std::string what_;
  sem_t ended_;
  std::thread thread_;
};

// Joins a thread that has to end within the bound.
inline void JoinWithin(std::thread& thread, const std::string& what, long long boundMs = kBoundMs) {
  Watchdog guard(what, boundMs);
  thread.join();
}

}  // namespace testwait
