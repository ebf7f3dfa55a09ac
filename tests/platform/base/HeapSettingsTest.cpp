// The heap gives memory back: a big window buffer lives in a mapping of its own that is gone once
// the buffer is freed, even after a bigger block has come and gone, and a trim of the working set
// returns the pages of freed blocks in the middle of the heap.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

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

TEST(HeapSettings, AWindowBufferIsGivenBackWhenFreedEvenAfterABiggerBlock) {
  if (!kSystemHeap) GTEST_SKIP() << "the sanitizer's heap is not the one the program runs on";
  platform::UseCompactHeap();
  // Left alone, the heap would from now on keep every block up to this size for itself.
  void* bigger = std::malloc(8 << 20);
  ASSERT_NE(bigger, nullptr);
  std::memset(bigger, 1, 8 << 20);
  std::free(bigger);

  const std::size_t before = mallinfo2().hblkhd;
  constexpr std::size_t kWindowBuffer = 280 * 651 * 4;
  void* buffer = std::malloc(kWindowBuffer);
  ASSERT_NE(buffer, nullptr);
  std::memset(buffer, 1, kWindowBuffer);
  EXPECT_GE(mallinfo2().hblkhd, before + kWindowBuffer);
  std::free(buffer);
  EXPECT_EQ(mallinfo2().hblkhd, before);
}

TEST(HeapSettings, TrimmingTheWorkingSetReturnsFreedPagesInsideTheHeap) {
  if (!kSystemHeap) GTEST_SKIP() << "the sanitizer's heap is not the one the program runs on";
  // Blocks under the own-mapping size, freed below one that stays: the heap cannot shrink past it.
  std::vector<char*> blocks;
  for (int i = 0; i < 32; ++i) {
    blocks.push_back(static_cast<char*>(std::malloc(64 * 1024)));
    ASSERT_NE(blocks.back(), nullptr);
    std::memset(blocks.back(), 1, 64 * 1024);
  }
  void* stays = std::malloc(64);
  ASSERT_NE(stays, nullptr);
  char* middle = blocks[16] + 32 * 1024;
  ASSERT_TRUE(Resident(middle));
  for (char* b : blocks) std::free(b);
  ASSERT_TRUE(Resident(middle));

  EXPECT_TRUE(SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<std::size_t>(-1), static_cast<std::size_t>(-1)));
  EXPECT_FALSE(Resident(middle));
  std::free(stays);
}

}  // namespace
