#include "platform/base/HeapSettings.h"

#include <malloc.h>

namespace platform {
namespace {

// A block of this size or more is mapped on its own: every window buffer and the bigger pictures.
// Smaller blocks are left to the heap, where a mapping each would cost more than it saves.
constexpr int kOwnMappingBytes = 128 * 1024;
// Free memory at the heap's top beyond this goes back to the system at once.
constexpr int kTrimBytes = 128 * 1024;
// The UI thread's heap and one that the worker threads share.
constexpr int kHeaps = 2;

}  // namespace

void UseCompactHeap() {
  mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
  mallopt(M_TRIM_THRESHOLD, kTrimBytes);
  mallopt(M_ARENA_MAX, kHeaps);
}

void ReturnFreeHeapPages() { malloc_trim(0); }

}  // namespace platform
