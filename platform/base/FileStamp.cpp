#include "platform/base/FileStamp.h"

#include <time.h>

#include <algorithm>

namespace platform {
namespace {

// Well above the coarsest timestamp tick of the file systems in use (2 s on FAT).
constexpr std::int64_t kSettledNs = 3'000'000'000;

std::int64_t Nanoseconds(const timespec& t) { return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

}  // namespace

FileStamp StampOf(const struct stat& st) {
  return FileStamp{st.st_dev, st.st_ino, st.st_size, Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
}

std::int64_t WallClockNow() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return Nanoseconds(t);
}

bool IsSettled(const FileStamp& stamp, std::int64_t readAt) {
  return std::max(stamp.modified, stamp.changed) < readAt - kSettledNs;
}

}  // namespace platform
