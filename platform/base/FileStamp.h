#pragma once
// What stat tells of a file that changes whenever the file is replaced or rewritten, for caches of
// what was read or decoded from files. File times are coarse: a file rewritten in place within one
// tick of its last change, with the same size, keeps its stamp. So a stamp is only taken to mean
// "unchanged" for a file whose last change came well before it was read (IsSettled).
#include <sys/stat.h>

#include <cstdint>

namespace platform {

struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  std::int64_t modified = 0;  // nanoseconds since the epoch
  std::int64_t changed = 0;
  bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const struct stat& st);

// Nanoseconds since the epoch on the clock file times are taken from.
std::int64_t WallClockNow();

// True when the file's last change lay far enough before readAt (WallClockNow when it was read)
// for a later equal stamp to mean the same contents.
bool IsSettled(const FileStamp& stamp, std::int64_t readAt);

}  // namespace platform
