#include "support/FolderLimits.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

namespace testsupport {

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kSpareBytes = 256 * 1024;  // room for the copy's file system overhead

std::uintmax_t BytesBelow(const fs::path& folder) {
  std::uintmax_t total = 0;
  std::error_code ec;
  for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
    if (entry.is_regular_file(ec) && !entry.is_symlink(ec)) total += entry.file_size(ec);
  return total;
}

// Writes a file until the disk takes no more.
void FillUp(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  std::vector<char> block(4096, 'x');
  for (std::size_t size = block.size(); size > 0; size /= 2) {
    while (::write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
    }
  }
  ::close(fd);
}

}  // namespace

ReadOnlyFolder::ReadOnlyFolder(fs::path folder) : folder_(std::move(folder)) {
  if (::geteuid() != 0) {
    std::error_code ec;
    fs::permissions(folder_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove, ec);
    ok_ = !ec;
    return;
  }
  if (::mount(folder_.c_str(), folder_.c_str(), nullptr, MS_BIND, nullptr) != 0) return;
  mounted_ = true;
  ok_ = ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

ReadOnlyFolder::~ReadOnlyFolder() {
  if (mounted_) {
    ::umount2(folder_.c_str(), MNT_DETACH);
  } else if (ok_) {
    std::error_code ec;
    fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::add, ec);
  }
}

FullDisk::FullDisk(fs::path folder) : folder_(std::move(folder)) {
  // What the folder holds goes onto the small disk as it is (links stay links); the folder's own
  // files stay untouched below the mount.
  const fs::path copy = folder_.parent_path() / (folder_.filename().string() + ".before-full-disk");
  std::error_code ec;
  fs::remove_all(copy, ec);
  fs::copy(folder_, copy, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
  char mode[16];
  std::snprintf(mode, sizeof mode, "%o", static_cast<unsigned>(fs::status(folder_, ec).permissions()) & 07777u);
  const std::string options = "size=" + std::to_string(BytesBelow(copy) + kSpareBytes) + ",mode=" + mode;
  if (!ec && ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) == 0) {
    mounted_ = true;
    fs::copy(copy, folder_, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    FillUp(folder_ / ".filler");
  }
  fs::remove_all(copy, ec);
  if (mounted_) return;
  ::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  savedLimit_ = saved;
  const rlimit none{0, saved.rlim_max};
  ::setrlimit(RLIMIT_FSIZE, &none);
}

FullDisk::~FullDisk() {
  if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  if (savedLimit_) ::setrlimit(RLIMIT_FSIZE, &*savedLimit_);
}

}  // namespace testsupport
