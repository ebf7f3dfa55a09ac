#include "platform/base/PrivateFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/base/ProgramFolder.h"

namespace fs = std::filesystem;

namespace {

// Closes a descriptor when it goes out of scope.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A new temporary file beside target holding bytes with the given mode, flushed to disk; its path
// in temp.
bool WriteTemporary(const fs::path& target, const std::string& bytes, mode_t mode, std::string& temp) {
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  std::string name(1, '.');  // built step by step: GCC 12 misreports "." + string as overlapping
  name += target.filename().string();
  name += ".XXXXXX";
  temp = (folder / name).string();
  Fd fd(::mkstemp(temp.data()));
  if (fd.get() < 0) return false;
  bool ok = ::fchmod(fd.get(), mode) == 0 && WriteAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
  ok = ::close(fd.release()) == 0 && ok;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace

namespace platform {

bool MakePrivateFolders(const fs::path& base, const fs::path& below) {
  if (below.has_root_path()) return false;
  std::error_code ec;
  fs::create_directories(base, ec);
  int parent = ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (const fs::path& part : below) {
    if (parent < 0) return false;
    const std::string name = part.string();
    if (name.empty()) continue;  // the end of a path written with a trailing separator
    int folder = -1;
    if (name != "." && name != ".." &&
        (::mkdirat(parent, name.c_str(), 0700) == 0 || errno == EEXIST)) {
      folder = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    }
    ::close(parent);
    parent = folder;
    struct stat st {};
    if (folder >= 0 && (::fstat(folder, &st) != 0 || st.st_uid != ::getuid() ||
                        ((st.st_mode & 07777) != 0700 && ::fchmod(folder, 0700) != 0))) {
      ::close(folder);
      return false;
    }
  }
  const bool ok = parent >= 0;
  if (ok) ::close(parent);
  return ok;
}

bool ReplaceFileWhole(const fs::path& target, const std::string& bytes, mode_t mode) {
  std::string temp;
  if (!WriteTemporary(target, bytes, mode, temp)) return false;
  if (::rename(temp.c_str(), target.c_str()) == 0) return true;
  ::unlink(temp.c_str());
  return false;
}

bool ReplaceFilePrivately(const fs::path& target, const std::string& bytes) {
  return ReplaceFileWhole(target, bytes, 0600);
}

bool CreateFilePrivately(const fs::path& target, const std::string& bytes) {
  std::string temp;
  if (!WriteTemporary(target, bytes, 0600, temp)) return false;
  // link() never replaces what stands at target: of two writers racing, one wins whole.
  const bool ok = ::link(temp.c_str(), target.c_str()) == 0;
  ::unlink(temp.c_str());
  return ok;
}

bool ReadFileNoFollow(const fs::path& file, std::string& bytes, bool& missing) {
  bytes.clear();
  Fd fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
  missing = fd.get() < 0 && errno == ENOENT;
  struct stat st {};
  if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

std::filesystem::path PrivateRuntimeFolder(const char* name) {
  if (name == nullptr || *name == '\0' || !MakePrivateFolders(RuntimeFolder(), name)) return {};
  return RuntimeFolder() / name;
}

}  // namespace platform
