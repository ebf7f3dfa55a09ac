#pragma once
// Opaque handles for objects of the layer that callers hold by HANDLE: each handle value is given
// out once and never reused, so a closed handle can never reach another object.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "platform/base/WinTypes.h"

namespace platform {

template <typename T>
class HandleTable {
 public:
  // A new handle for object (shared: several handles may name one object).
  HANDLE Add(std::shared_ptr<T> object) {
    std::lock_guard lock(mutex_);
    next_ += 4;
    objects_.emplace(next_, std::move(object));
    return reinterpret_cast<HANDLE>(next_);
  }
  // The object of handle; null for a handle this table did not give or that was closed.
  std::shared_ptr<T> Find(HANDLE handle) const {
    std::lock_guard lock(mutex_);
    auto it = objects_.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == objects_.end() ? nullptr : it->second;
  }
  // Removes the handle and gives its object back (null when it was not open).
  std::shared_ptr<T> Remove(HANDLE handle) {
    std::lock_guard lock(mutex_);
    auto it = objects_.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == objects_.end()) return nullptr;
    auto object = std::move(it->second);
    objects_.erase(it);
    return object;
  }

 private:
  explicit HandleTable(std::uintptr_t first) : next_(first) {}
  template <typename U>
  friend HandleTable<U>& HandleTableOf(std::uintptr_t first);
  mutable std::mutex mutex_;
  std::uintptr_t next_;
  std::map<std::uintptr_t, std::shared_ptr<T>> objects_;
};

// The one table of a kind of object; first spaces the kinds' handle values apart, so a handle of
// one kind is never taken for another.
template <typename T>
HandleTable<T>& HandleTableOf(std::uintptr_t first) {
  static auto* table = new HandleTable<T>(first);
  return *table;
}

}  // namespace platform
