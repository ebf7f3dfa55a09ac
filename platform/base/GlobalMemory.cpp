/*
 * Keeps each global memory block in a heap-allocated vector and uses the address of its Block as
 * the handle. A handle must therefore come from GlobalAlloc and is dead after GlobalFree.
 */
#include "platform/base/GlobalMemory.h"

#include <string.h>

#include <new>
#include <vector>

namespace {
struct Block {
  std::vector<unsigned char> bytes;
};
Block* BlockOf(HGLOBAL h) { return reinterpret_cast<Block*>(h); }
}  // namespace

HGLOBAL GlobalAlloc(UINT, std::size_t size) {
  auto* block = new (std::nothrow) Block;
  if (!block) return nullptr;
  try {
    // resize fills with zeros, which is why the flags can be ignored.
    block->bytes.resize(size);
  } catch (const std::bad_alloc&) {
    delete block;
    return nullptr;
  }
  return reinterpret_cast<HGLOBAL>(block);
}

LPVOID GlobalLock(HGLOBAL block) {
  if (!block) return nullptr;
  auto& bytes = BlockOf(block)->bytes;
  // A zero-size block still has an address.
  if (bytes.empty()) bytes.reserve(1);
  return bytes.data();
}

BOOL GlobalUnlock(HGLOBAL block) { return FALSE; }

std::size_t GlobalSize(HGLOBAL block) { return block ? BlockOf(block)->bytes.size() : 0; }

HGLOBAL GlobalFree(HGLOBAL block) {
  delete BlockOf(block);
  return nullptr;
}

namespace platform {
bool ResizeGlobalBlock(HGLOBAL block, std::size_t size) {
  if (!block) return false;
  try {
    // Growing may move the bytes, so pointers from an earlier GlobalLock must be fetched again; if
    // memory runs out, the old contents stay.
    BlockOf(block)->bytes.resize(size);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}
}  // namespace platform

LPVOID SecureZeroMemory(LPVOID memory, std::size_t size) {
  if (memory) explicit_bzero(memory, size);
  return memory;
}
