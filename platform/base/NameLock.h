#pragma once
// A name held by this process and seen by every other process of the user: a locked file in a
// private runtime folder. The lock goes with the process, so a crashed holder frees the name.
#include <memory>
#include <string>

namespace platform {

class NameLock {
 public:
  // Takes name. Null with *heldElsewhere true when another process holds it; null with false when
  // no private runtime folder is at hand (the name is then seen in this process only).
  static std::unique_ptr<NameLock> Take(const std::wstring& name, bool* heldElsewhere);
  ~NameLock();
  NameLock(const NameLock&) = delete;
  NameLock& operator=(const NameLock&) = delete;

 private:
  NameLock(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
  std::string path_;
  int fd_;
};

}  // namespace platform
