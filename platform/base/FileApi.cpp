/*
 * Implements the Win32 file calls on POSIX ones. Paths pass through FilePath, and most narrow
 * variants widen their text and call the wide one. CreateFileW wraps a descriptor in an OpenFile
 * and registers it in the kernel handle table, where ReadFile, WriteFile and GetFileSize find it
 * again by its handle. Copying and moving share CopyContent, which moves uses only between file
 * systems. Failures mostly hand their errno value to FailWithErrno; a few set a Win32 code
 * directly.
 */
#include "platform/base/FileApi.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/base/CodePage.h"
#include "platform/base/FileErrors.h"
#include "platform/base/LastError.h"
#include "platform/base/ProgramFolder.h"

namespace fs = std::filesystem;
using platform::FailWithErrno;
using platform::FilePath;

namespace {

// Owns the descriptor, which is closed when the last shared_ptr to the object goes.
class OpenFile : public platform::KernelObject {
 public:
  explicit OpenFile(int fd) : fd(fd) {}
  ~OpenFile() override { close(fd); }
  const int fd;
};

// Writes all of size bytes; false on an error (errno set).
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size) {
    // write may take fewer bytes than asked, so data and size advance by n. A call interrupted by
    // a signal before it wrote anything is repeated.
    const ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Copies the content of from into a new hidden file beside to, then puts it in place in one step,
// so a reader never sees half a copy and a refused copy leaves nothing behind.
BOOL CopyContent(const fs::path& from, const fs::path& to, bool failIfExists) {
  const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return FailWithErrno(errno);
  struct stat st{};
  // A directory can be opened read-only, so it is turned away here, before a temporary file
  // exists.
  if (fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(in);
    return FailWithErrno(EACCES);
  }
  // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on a chain of string additions.
  std::string name = ".";
  name += to.filename().string();
  name += ".copy-XXXXXX";
  // The temporary file lies in the target's folder because a rename works only within one file
  // system.
  std::string temp = (to.parent_path() / name).string();
  const int out = mkostemp(temp.data(), O_CLOEXEC);
  if (out < 0) {
    // Saved at once, as close may overwrite errno.
    const int error = errno;
    close(in);
    return FailWithErrno(error);
  }
  // mkostemp creates the file with mode 0600; this gives the copy the source's permission bits,
  // without the set-ID and sticky bits.
  fchmod(out, st.st_mode & 0777);
  char buffer[65536];
  int error = 0;
  for (;;) {
    const ssize_t n = read(in, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    if (!WriteAll(out, buffer, static_cast<std::size_t>(n))) {
      error = errno;
      break;
    }
  }
  close(in);
  // close can report a delayed write error, so it is checked before the rename; an earlier error
  // takes precedence.
  if (close(out) != 0 && !error) error = errno;
  // With RENAME_NOREPLACE the kernel checks for an existing target and renames in one step, so no
  // other program can create the target in between.
  if (!error && renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, to.c_str(), failIfExists ? RENAME_NOREPLACE : 0) != 0)
    error = errno;
  if (error) {
    unlink(temp.c_str());
    if (error == EEXIST && failIfExists) {
      SetLastError(ERROR_FILE_EXISTS);
      return FALSE;
    }
    return FailWithErrno(error);
  }
  return TRUE;
}

std::wstring TempFolderText() {
  std::error_code ec;
  std::wstring text = platform::PathToWide(fs::temp_directory_path(ec));
  // The Win32 result ends in a separator, so callers can append a file name directly.
  if (text.empty() || text.back() != L'/') text += L'/';
  return text;
}

std::wstring Wide(LPCSTR text) { return text ? platform::GbkToWide(text) : std::wstring(); }

// A path text and its terminator into a buffer of size units: its length, or the size needed.
template <typename Char>
DWORD CopyPathOut(const std::basic_string<Char>& text, DWORD size, Char* buffer) {
  // For "/tmp/" a size of 6 is enough and returns 5, without the terminator; a size of 5 returns
  // 6, with it, and writes nothing.
  if (!buffer || text.size() + 1 > size) return static_cast<DWORD>(text.size() + 1);
  std::memcpy(buffer, text.c_str(), (text.size() + 1) * sizeof(Char));
  return static_cast<DWORD>(text.size());
}

}  // namespace

BOOL CopyFileW(LPCWSTR existing, LPCWSTR target, BOOL failIfExists) {
  if (!existing || !target) return FailWithErrno(EINVAL);
  return CopyContent(FilePath(existing), FilePath(target), failIfExists != FALSE);
}

BOOL CopyFileA(LPCSTR existing, LPCSTR target, BOOL failIfExists) {
  if (!existing || !target) return FailWithErrno(EINVAL);
  return CopyContent(FilePath(existing), FilePath(target), failIfExists != FALSE);
}

BOOL DeleteFileW(LPCWSTR path) {
  const fs::path p = FilePath(path);
  struct stat st{};
  // lstat does not follow links, so a link to a directory passes and unlink removes the link
  // itself.
  if (lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return FailWithErrno(EACCES);
  return unlink(p.c_str()) == 0 ? TRUE : FailWithErrno(errno);
}

BOOL DeleteFileA(LPCSTR path) { return DeleteFileW(Wide(path).c_str()); }

BOOL MoveFileW(LPCWSTR existing, LPCWSTR target) {
  const fs::path from = FilePath(existing), to = FilePath(target);
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return TRUE;
  // EXDEV means that the target is on another file system, the one failure that copying and
  // deleting can make good.
  if (errno != EXDEV) return FailWithErrno(errno);
  struct stat st{};
  if (lstat(from.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    SetLastError(ERROR_NOT_SAME_DEVICE);
    return FALSE;
  }
  // The source is removed only once the copy is in place. If that removal fails, both files exist
  // and the call reports failure.
  if (!CopyContent(from, to, true)) return FALSE;
  return unlink(from.c_str()) == 0 ? TRUE : FailWithErrno(errno);
}

BOOL MoveFileA(LPCSTR existing, LPCSTR target) { return MoveFileW(Wide(existing).c_str(), Wide(target).c_str()); }

DWORD GetFileAttributesW(LPCWSTR path) {
  const fs::path p = FilePath(path);
  struct stat st{};
  // stat follows links, so a link is described by what it points to.
  if (!path || stat(p.c_str(), &st) != 0) {
    FailWithErrno(path ? errno : EINVAL);
    return INVALID_FILE_ATTRIBUTES;
  }
  DWORD attributes = 0;
  if (S_ISDIR(st.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  // Asks whether this process may write to the file, so the answer depends on the user who runs
  // it.
  if (access(p.c_str(), W_OK) != 0) attributes |= FILE_ATTRIBUTE_READONLY;
  const std::string name = p.filename().string();
  // A leading dot marks a hidden name; the size test leaves out "." and the comparison "..".
  if (name.size() > 1 && name[0] == '.' && name != "..") attributes |= FILE_ATTRIBUTE_HIDDEN;
  // FILE_ATTRIBUTE_NORMAL is valid only on its own, so it is returned when no other bit is set.
  return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

DWORD GetFileAttributesA(LPCSTR path) { return GetFileAttributesW(path ? Wide(path).c_str() : nullptr); }

BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES) {
  if (!path || !*path) return FailWithErrno(ENOENT);
  if (mkdir(FilePath(path).c_str(), 0700) == 0) return TRUE;
  // mkdir gives ENOENT when a parent folder is missing, which Win32 tells apart from a missing
  // file.
  if (errno == ENOENT) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  return FailWithErrno(errno);
}

BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES security) {
  return CreateDirectoryW(path ? Wide(path).c_str() : nullptr, security);
}

BOOL RemoveDirectoryW(LPCWSTR path) { return rmdir(FilePath(path).c_str()) == 0 ? TRUE : FailWithErrno(errno); }

DWORD GetTempPathW(DWORD size, LPWSTR buffer) { return CopyPathOut(TempFolderText(), size, buffer); }

DWORD GetTempPathA(DWORD size, LPSTR buffer) { return CopyPathOut(platform::WideToGbk(TempFolderText()), size, buffer); }

HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD, LPSECURITY_ATTRIBUTES, DWORD disposition, DWORD, HANDLE) {
  // O_CLOEXEC keeps the descriptor out of programs started later; O_NOCTTY keeps a terminal device
  // from becoming the controlling terminal.
  int flags = O_CLOEXEC | O_NOCTTY;
  if ((access & GENERIC_READ) && (access & GENERIC_WRITE))
    flags |= O_RDWR;
  else if (access & GENERIC_WRITE)
    flags |= O_WRONLY;
  else
    flags |= O_RDONLY;
  switch (disposition) {
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: flags |= O_CREAT | O_TRUNC; break;
    case OPEN_EXISTING: break;
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case TRUNCATE_EXISTING: flags |= O_TRUNC; break;
    default: FailWithErrno(EINVAL); return INVALID_HANDLE_VALUE;
  }
  // POSIX leaves truncating through a read-only descriptor undefined, so CREATE_ALWAYS and
  // TRUNCATE_EXISTING require GENERIC_WRITE.
  if ((flags & O_TRUNC) && !(access & GENERIC_WRITE)) {
    FailWithErrno(EINVAL);
    return INVALID_HANDLE_VALUE;
  }
  const int fd = open(FilePath(path).c_str(), flags, 0600);
  struct stat st{};
  if (fd >= 0 && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd);
    // Set after close, which could change it, for the common failure path below.
    errno = EACCES;
  } else if (fd >= 0) {
    SetLastError(ERROR_SUCCESS);
    return platform::KernelHandles().Add(std::make_shared<OpenFile>(fd));
  }
  const int error = errno;
  if (error == EEXIST)
    SetLastError(ERROR_FILE_EXISTS);
  else
    FailWithErrno(error);
  return INVALID_HANDLE_VALUE;
}

HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security, DWORD disposition,
                   DWORD flags, HANDLE templateFile) {
  return CreateFileW(Wide(path).c_str(), access, share, security, disposition, flags, templateFile);
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, void*) {
  auto f = platform::FindKernelObject<OpenFile>(file);
  if (read) *read = 0;
  if (!f) return FALSE;
  ssize_t n;
  do n = ::read(f->fd, buffer, toRead);
  while (n < 0 && errno == EINTR);
  if (n < 0) return FailWithErrno(errno);
  // At the end of the file n is 0: the call succeeds with *read 0, and that is how the caller sees
  // the end.
  if (read) *read = static_cast<DWORD>(n);
  return TRUE;
}

BOOL WriteFile(HANDLE file, LPCVOID data, DWORD toWrite, LPDWORD written, void*) {
  auto f = platform::FindKernelObject<OpenFile>(file);
  if (written) *written = 0;
  if (!f) return FALSE;
  if (!WriteAll(f->fd, static_cast<const char*>(data), toWrite)) return FailWithErrno(errno);
  // WriteAll writes everything or fails, so the reported count is either toWrite or 0.
  if (written) *written = toWrite;
  return TRUE;
}

DWORD GetFileSize(HANDLE file, LPDWORD high) {
  auto f = platform::FindKernelObject<OpenFile>(file);
  struct stat st{};
  if (!f || fstat(f->fd, &st) != 0) {
    if (f) FailWithErrno(errno);
    return INVALID_FILE_SIZE;
  }
  const auto size = static_cast<std::uint64_t>(st.st_size);
  // The 64-bit size is split in two: 0x140000000 bytes give a high part of 1 and return
  // 0x40000000.
  if (high) *high = static_cast<DWORD>(size >> 32);
  // The low half of a large size can equal INVALID_FILE_SIZE; a cleared last error lets the caller
  // tell that from a failure.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(size);
}
