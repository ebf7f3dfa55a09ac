#include "online/CheckCodePicture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/ProgramFolder.h"

namespace kivclient {

namespace {

constexpr char kFolderName[] = "almanac-checkcode";
constexpr char kPictureName[] = "solcap.jpg";

// The file descriptor closed on every way out.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) close(fd);
  }
};

bool IsPrivateFolder(const struct stat& st) {
  return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

}  // namespace

std::filesystem::path CheckCodeFolder() {
  const std::filesystem::path folder = platform::RuntimeFolder() / kFolderName;
  mkdir(folder.c_str(), 0700);
  struct stat st {};
  if (lstat(folder.c_str(), &st) != 0 || !IsPrivateFolder(st)) return {};
  return folder;
}

std::filesystem::path CheckCodePicturePath() {
  const std::filesystem::path folder = CheckCodeFolder();
  return folder.empty() ? folder : folder / kPictureName;
}

bool SaveCheckCodePicture(std::span<const BYTE> picture) {
  const std::filesystem::path folder = CheckCodeFolder();
  if (folder.empty()) return false;
  Fd dir;
  dir.fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  struct stat st {};
  // The folder opened must still be the private one checked above.
  if (dir.fd < 0 || fstat(dir.fd, &st) != 0 || !IsPrivateFolder(st)) return false;
  Fd file;
  file.fd = openat(dir.fd, kPictureName, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (file.fd < 0) return false;
  if (fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) return false;
  fchmod(file.fd, 0600);
  std::size_t written = 0;
  while (written < picture.size()) {
    const ssize_t n = write(file.fd, picture.data() + written, picture.size() - written);
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace kivclient
