#pragma once
// Global memory blocks (GlobalAlloc and friends), the carrier of in-memory streams, and the
// secure wipe of secrets.
#include <cstddef>

#include "platform/base/WinTypes.h"

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// A block of size bytes (zeroed in any case); null when it cannot be had. Freed with GlobalFree.
HGLOBAL GlobalAlloc(UINT flags, std::size_t size);
// The block's bytes; stays valid until the block is freed or resized by a stream that owns it.
LPVOID GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
std::size_t GlobalSize(HGLOBAL block);
// Returns null on success.
HGLOBAL GlobalFree(HGLOBAL block);

namespace platform {
// Grows or shrinks a block, keeping its first bytes (streams over a block use this).
bool ResizeGlobalBlock(HGLOBAL block, std::size_t size);
}  // namespace platform

// Overwrites size bytes with zeros in a way the compiler cannot leave out; returns memory.
LPVOID SecureZeroMemory(LPVOID memory, std::size_t size);
