/*
 * Writes the exception that ended a thread's body to standard error.
 */
#include "platform/base/ThreadStart.h"

#include <cstdio>
#include <exception>

namespace platform {

namespace {

void Report(const char* threadName, const char* what) {
  std::fprintf(stderr, "thread \"%s\" ended by an exception it did not handle: %s\n", threadName ? threadName : "?",
               what);
}

}  // namespace

void ReportEscapedException(const char* threadName) noexcept {
  try {
    // A bare throw raises the exception being handled again, so the handlers below can sort it by
    // type.
    throw;
  } catch (const std::exception& e) {
    Report(threadName, e.what());
  } catch (...) {
    Report(threadName, "an exception of unknown type");
  }
}

}  // namespace platform
