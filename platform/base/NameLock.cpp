#include "platform/base/NameLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/base/CodePage.h"
#include "platform/base/PrivateFolder.h"

namespace platform {
namespace {

// The name as a file name: letters, digits, '-' and '_' kept, every other byte of its UTF-8 as %XX.
std::string FileNameOf(const std::wstring& name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : WideToUtf8(name)) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out + ".lock";
}

}  // namespace

std::unique_ptr<NameLock> NameLock::Take(const std::wstring& name, bool* heldElsewhere) {
  *heldElsewhere = false;
  const auto folder = PrivateRuntimeFolder("almanac-names");
  if (folder.empty()) return nullptr;
  return TakeIn(folder, name, heldElsewhere);
}

std::unique_ptr<NameLock> NameLock::TakeIn(const std::filesystem::path& folder, const std::wstring& name,
                                           bool* heldElsewhere) {
  *heldElsewhere = false;
  const std::string path = (folder / FileNameOf(name)).string();
  // The holder removes the file when it lets go; a file locked after its removal is stale, so the
  // lock counts only when the path still names the locked file.
  for (;;) {
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return nullptr;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const bool busy = errno == EWOULDBLOCK;
      close(fd);
      *heldElsewhere = busy;
      return nullptr;
    }
    struct stat locked{}, named{};
    if (fstat(fd, &locked) == 0 && stat(path.c_str(), &named) == 0 && locked.st_ino == named.st_ino &&
        locked.st_dev == named.st_dev)
      return std::unique_ptr<NameLock>(new NameLock(path, fd));
    close(fd);
  }
}

NameLock::~NameLock() {
  unlink(path_.c_str());
  close(fd_);
}

}  // namespace platform
