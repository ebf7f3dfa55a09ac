#include "pack/PackMapping.h"

#include <sys/mman.h>

#include <map>
#include <mutex>

namespace pack {
namespace {

std::mutex& RegistryMutex() {
  static std::mutex m;
  return m;
}

std::map<std::string, std::weak_ptr<const Mapping>>& Registry() {
  static auto* r = new std::map<std::string, std::weak_ptr<const Mapping>>;
  return *r;
}

}  // namespace

Mapping::~Mapping() { munmap(const_cast<std::uint8_t*>(data_), size_); }

std::shared_ptr<const Mapping> Mapping::Create(int fd, std::size_t size, const std::string& name) {
  if (size == 0) return nullptr;
  void* p = mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
  if (p == MAP_FAILED) return nullptr;
  std::shared_ptr<const Mapping> mapping(new Mapping(static_cast<const std::uint8_t*>(p), size));
  if (!name.empty()) {
    std::lock_guard lock(RegistryMutex());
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
  if (!mapping) registry.erase(it);
  return mapping;
}

}  // namespace pack
