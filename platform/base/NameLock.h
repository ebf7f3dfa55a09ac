#pragma once
// A name held by this process and seen by every other process of the user: a locked file in a
// private runtime folder, or in a folder the caller names (the folder of the data the name
// guards, which every process that uses those data sees, whatever its environment). The lock
// goes with the process, so a crashed holder frees the name.
#include <filesystem>
#include <memory>
#include <string>

namespace platform {

class NameLock {
 public:
  // Takes name. Null with *heldElsewhere true when another process holds it; null with false when
  // no private runtime folder is at hand (the name is then seen in this process only).
  static std::unique_ptr<NameLock> Take(const std::wstring& name, bool* heldElsewhere);
  // Takes name in folder (which must exist and be the user's own). Null with *heldElsewhere true
  // when another process holds it there; null with false when no lock file can be made there.
  static std::unique_ptr<NameLock> TakeIn(const std::filesystem::path& folder, const std::wstring& name,
                                          bool* heldElsewhere);
  ~NameLock();
  NameLock(const NameLock&) = delete;
  NameLock& operator=(const NameLock&) = delete;

 private:
  NameLock(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
  std::string path_;
  int fd_;
};

}  // namespace platform
