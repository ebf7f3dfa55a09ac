#pragma once
// Every thread of the program starts here. Its body runs under a last catch: an exception that
// would leave the body (and so end the whole program) is written to standard error with the
// thread's name, and the thread ends as if the body had returned.
#include <thread>
#include <utility>

namespace platform {

// Writes the exception being handled to standard error, naming the thread. Call only from a
// catch block.
void ReportEscapedException(const char* threadName) noexcept;

// Runs body(); false when an exception left it (it was reported). For a thread whose body must be
// followed by steps of its own (marking itself done) whatever the body did.
template <typename F>
bool RunGuarded(const char* threadName, F&& body) noexcept {
  try {
    std::forward<F>(body)();
    return true;
  } catch (...) {
    ReportEscapedException(threadName);
    return false;
  }
}

// A new thread that runs body (a callable without arguments, moved into the thread) under the
// last catch. threadName must outlive the thread (a literal).
template <typename F>
std::thread StartThread(const char* threadName, F body) {
  return std::thread([threadName, body = std::move(body)]() mutable { RunGuarded(threadName, body); });
}

}  // namespace platform
