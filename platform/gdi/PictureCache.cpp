#include "platform/gdi/PictureCache.h"

#include <sys/stat.h>

#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/base/FileStamp.h"

namespace platform::gdi {
namespace {

// The pixels last decoded from a file, known by the file's stamp when it was read. The cache holds
// them weakly: pictures no image holds any more are freed as before.
struct Entry {
  FileStamp stamp;
  std::int64_t readAt = 0;
  std::weak_ptr<Surface> pixels;
};

// More entries than this and those whose pictures are gone are dropped.
constexpr std::size_t kTidyAbove = 512;

std::mutex& CacheMutex() {
  static std::mutex mutex;
  return mutex;
}

std::unordered_map<std::string, Entry>& Cache() {
  static std::unordered_map<std::string, Entry> cache;
  return cache;
}

}  // namespace

DecodedImage DecodeFileShared(const std::filesystem::path& name) {
  const std::filesystem::path file = ResolvePictureFile(name);
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return DecodeFile(file);
  const FileStamp stamp = StampOf(st);
  const std::int64_t readAt = WallClockNow();
  {
    std::lock_guard lock(CacheMutex());
    const auto found = Cache().find(file.native());
    if (found != Cache().end() && found->second.stamp == stamp && IsSettled(stamp, found->second.readAt))
      if (auto pixels = found->second.pixels.lock()) return DecodedImage{std::move(pixels), Gdiplus::Ok};
  }
  // Decoded outside the lock: two threads asking for one new picture at once both decode it.
  DecodedImage decoded = DecodeFile(file);
  if (!decoded.pixels) return decoded;
  std::lock_guard lock(CacheMutex());
  auto& cache = Cache();
  if (cache.size() > kTidyAbove) std::erase_if(cache, [](const auto& e) { return e.second.pixels.expired(); });
  cache[file.native()] = Entry{stamp, readAt, decoded.pixels};
  return decoded;
}

}  // namespace platform::gdi
