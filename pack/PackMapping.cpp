/*
 * Maps pack files and keeps a registry from names to live mappings. The registry holds weak
 * pointers, so it does not keep a mapping alive, and one mutex guards it.
 */
#include "pack/PackMapping.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <mutex>

namespace pack {
namespace {

std::mutex& RegistryMutex() {
  static std::mutex m;
  return m;
}

// Left allocated on purpose of order: readers destroyed at program exit can still reach it.
std::map<std::string, std::weak_ptr<const Mapping>>& Registry() {
  static auto* r = new std::map<std::string, std::weak_ptr<const Mapping>>;
  return *r;
}

}  // namespace

Mapping::~Mapping() {
  munmap(const_cast<std::uint8_t*>(data_), size_);
  close(fd_);
}

std::size_t Mapping::Readable() const {
  struct stat st {};
  if (fstat(fd_, &st) != 0 || st.st_size < 0) return 0;
  return std::min(size_, static_cast<std::size_t>(st.st_size));
}

std::shared_ptr<const Mapping> Mapping::Create(int fd, std::size_t size, const std::string& name) {
  if (size == 0) return nullptr;
  // With its own descriptor, Readable works after the caller closes fd.
  const int own = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (own < 0) return nullptr;
  void* p = mmap(nullptr, size, PROT_READ, MAP_SHARED, own, 0);
  if (p == MAP_FAILED) {
    close(own);
    return nullptr;
  }
  std::shared_ptr<const Mapping> mapping(new Mapping(static_cast<const std::uint8_t*>(p), size, own));
  if (!name.empty()) {
    std::lock_guard lock(RegistryMutex());
    // A name already present now leads to the new mapping; holders of the old one keep it.
    Registry()[name] = mapping;
  }
  return mapping;
}

std::shared_ptr<const Mapping> Mapping::Find(const std::string& name) {
  if (name.empty()) return nullptr;
  std::lock_guard lock(RegistryMutex());
  auto& registry = Registry();
  auto it = registry.find(name);
  if (it == registry.end()) return nullptr;
  auto mapping = it->second.lock();
  // An expired entry is removed when it is next looked up.
  if (!mapping) registry.erase(it);
  return mapping;
}

}  // namespace pack
