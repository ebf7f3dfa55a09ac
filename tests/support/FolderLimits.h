#pragma once
// Folders where writes fail as a person meets it: a folder the user may not write, and a disk
// that is full. Root passes every permission check, so as root both are made with file systems of
// their own (a read-only bind mount, a small tmpfs filled to its last byte); another user gets
// the folder's write bits taken away, and a full disk as a limit on the size of the files the
// process (and the programs it starts) may write. Each is undone when the object goes.
#include <sys/resource.h>

#include <filesystem>
#include <optional>

namespace testsupport {

class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::filesystem::path folder);
  ~ReadOnlyFolder();
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
  // False when the folder could not be made read-only here (root without the right to mount).
  bool Ok() const { return ok_; }

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
  bool ok_ = false;
};

class FullDisk {
 public:
  // Puts folder, with what it holds, on a small disk of its own and fills that disk; where no
  // disk can be mounted, every file this process writes from now on is limited to zero bytes.
  explicit FullDisk(std::filesystem::path folder);
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
  // True when the folder is on a filled disk of its own (false: the file size limit stands in).
  bool Mounted() const { return mounted_; }

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
  std::optional<rlimit> savedLimit_;
};

}  // namespace testsupport
