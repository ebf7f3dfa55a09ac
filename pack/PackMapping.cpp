#include "pack/PackMapping.h"

#include <unistd.h>

#include <cerrno>
#include <new>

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

std::shared_ptr<const Mapping> Mapping::Create(int fd, std::size_t size, const std::string& name) {
  if (size == 0) return nullptr;
  std::unique_ptr<std::uint8_t[]> data(new (std::nothrow) std::uint8_t[size]);
  if (!data) return nullptr;
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = pread(fd, data.get() + done, size - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return nullptr;  // an error, or the file is shorter than it was
    done += static_cast<std::size_t>(n);
  }
  std::shared_ptr<const Mapping> mapping(new Mapping(std::move(data), size));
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
