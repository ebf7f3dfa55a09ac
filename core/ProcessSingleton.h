#pragma once
// A process-wide object made on first request. Several threads may ask at once: each may make one,
// only the first stored is kept and handed to all, the others are deleted at once.
#include <atomic>

// The object in slot, made with new T() when there is none. made (when given) tells whether this
// call stored it.
template <class T>
T* GetOrMakeSingleton(std::atomic<T*>& slot, bool* made = nullptr) {
  if (made) *made = false;
  if (T* current = slot.load()) return current;
  auto* fresh = new T();
  T* expected = nullptr;
  if (!slot.compare_exchange_strong(expected, fresh)) {
    delete fresh;
    return expected;
  }
  if (made) *made = true;
  return fresh;
}
