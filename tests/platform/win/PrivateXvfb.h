#pragma once
// A bare Xvfb display of a test's own (640×480, 24 bits) on the number the server chose itself
// and told through -displayfd once it listens: no number is guessed, so no other session can take
// it between a look and the server's start.
#include <sys/types.h>

#include <string>

namespace platformtest {

struct PrivateXvfb {
  pid_t pid = 0;      // 0 when no display came up
  std::string name;   // ":N"
  std::string error;  // why no display came up
};

// Starts the display and waits (bounded) until it listens. Without shared memory the server
// offers no MIT shared-memory extension, as a display on another machine.
enum class XvfbMemory { kShared, kNoShared };
PrivateXvfb StartPrivateXvfb(XvfbMemory memory = XvfbMemory::kShared);

}  // namespace platformtest
