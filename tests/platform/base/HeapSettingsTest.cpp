// The heap gives memory back: a big buffer lives in a mapping of its own that is gone once it is
// freed, even after a bigger block has come and gone, and a trim of the working set returns the
// pages of freed blocks in the middle of the heap.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/base/HeapSettings.h"
#include "platform/base/SystemInfo.h"

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSystemHeap = false;  // the sanitizers bring heaps of their own
#else
constexpr bool kSystemHeap = true;
#endif

bool Resident(const void* p) {
  const long page = sysconf(_SC_PAGESIZE);
  auto* start = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(p) & ~static_cast<std::uintptr_t>(page - 1));
  unsigned char in = 0;
  return mincore(start, static_cast<std::size_t>(page), &in) == 0 && (in & 1) != 0;
}

// Sizes above any hole a test program's heap could have, standing in for a window buffer after a
// bigger picture: left alone, the heap would from then on keep every block up to the bigger size for
// itself, and take this one from the heap.
TEST(HeapSettings, ABigBufferIsGivenBackWhenFreedEvenAfterABiggerBlock) {
  if (!kSystemHeap) GTEST_SKIP() << "the sanitizer's heap is not the one the program runs on";
  platform::UseCompactHeap();
  constexpr std::size_t kBigger = 30 << 20, kBuffer = 16 << 20;
  void* bigger = std::malloc(kBigger);
  ASSERT_NE(bigger, nullptr);
  std::memset(bigger, 1, kBigger);
  std::free(bigger);
  platform::ReturnFreeHeapPages();  // no free room at the heap's top to take the buffer from

  const std::size_t before = mallinfo2().hblkhd;
  void* buffer = std::malloc(kBuffer);
  ASSERT_NE(buffer, nullptr);
  std::memset(buffer, 1, kBuffer);
  EXPECT_GE(mallinfo2().hblkhd, before + kBuffer);
  std::free(buffer);
  EXPECT_EQ(mallinfo2().hblkhd, before);
}

TEST(HeapSettings, TrimmingTheWorkingSetReturnsFreedPagesInsideTheHeap) {
  if (!kSystemHeap) GTEST_SKIP() << "the sanitizer's heap is not the one the program runs on";
  // Blocks under the own-mapping size; all but the highest are freed, so the heap cannot shrink
  // past them and their pages stay with the process until a trim.
  std::vector<char*> blocks;
  for (int i = 0; i < 32; ++i) {
    blocks.push_back(static_cast<char*>(std::malloc(64 * 1024)));
    ASSERT_NE(blocks.back(), nullptr);
    std::memset(blocks.back(), 1, 64 * 1024);
  }
  std::sort(blocks.begin(), blocks.end());
  char* const stays = blocks.back();
  blocks.pop_back();
  char* const middle = blocks[blocks.size() / 2] + 32 * 1024;
  ASSERT_TRUE(Resident(middle));
  for (char* b : blocks) std::free(b);
  ASSERT_TRUE(Resident(middle));

  EXPECT_TRUE(SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<std::size_t>(-1), static_cast<std::size_t>(-1)));
  EXPECT_FALSE(Resident(middle));
  std::free(stays);
}

}  // namespace
