#include "platform/win/WakeSignal.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace platform::win::detail {

WakeSignal::~WakeSignal() {
  if (fd_ >= 0) close(fd_);
}

bool WakeSignal::Open() {
  if (fd_ < 0) fd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  return fd_ >= 0;
}

void WakeSignal::Raise() const {
  if (fd_ < 0) return;
  const std::uint64_t one = 1;
  // A full counter already wakes the reader: a write that fails changes nothing.
  [[maybe_unused]] const ssize_t n = write(fd_, &one, sizeof one);
}

void WakeSignal::Clear() const {
  if (fd_ < 0) return;
  std::uint64_t count;
  [[maybe_unused]] const ssize_t n = read(fd_, &count, sizeof count);
}

Readable WaitReadable(int first, int second, int timeoutMs) {
  pollfd fds[2] = {{first, POLLIN, 0}, {second, POLLIN, 0}};
  // poll leaves negative descriptors out; an interrupted wait just returns early, and the
  // caller looks at everything again. A closed or failed descriptor counts as readable: its
  // reader finds out.
  if (poll(fds, 2, timeoutMs < 0 ? -1 : timeoutMs) <= 0) return {};
  return Readable{fds[0].revents != 0, fds[1].revents != 0};
}

}  // namespace platform::win::detail
