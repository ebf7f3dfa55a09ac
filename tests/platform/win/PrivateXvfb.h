#pragma once
// A bare Xvfb display of a test's own, on the first free number of a range (no lock file and no
// socket of a running server), waited for until its socket shows.
#include <sys/types.h>

#include <string>

namespace platformtest {

struct PrivateXvfb {
  pid_t pid = 0;     // 0 when no display could be started
  std::string name;  // ":N"
};

// Starts Xvfb (640×480, 24 bits) on a free number in [first, last).
PrivateXvfb StartPrivateXvfb(int first, int last);

}  // namespace platformtest
