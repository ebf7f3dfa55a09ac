/*
 * Copies registered strings into caller buffers, turns resource numbers directly into icon
 * handles, and keeps the current resource handle in an atomic.
 */
#include "platform/win/Resources.h"

#include <algorithm>
#include <atomic>

namespace {
// The process image's handle: any fixed non-null value.
HINSTANCE const kProcessImage = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x400000));
std::atomic<HINSTANCE> g_resourceHandle{kProcessImage};
}  // namespace

int LoadStringW(HINSTANCE, UINT id, LPWSTR buffer, int max) {
  const auto text = platform::FindStringResource(id);
  if (!text || !buffer || max <= 0) {
    if (buffer && max > 0) buffer[0] = 0;
    return 0;
  }
  // Leaves room for the terminator: "Hello" with max 4 copies "Hel" and returns 3.
  const int n = std::min(static_cast<int>(text->size()), max - 1);
  std::copy_n(text->data(), n, buffer);
  buffer[n] = 0;
  return n;
}

HICON LoadIconW(HINSTANCE, LPCWSTR name) { return reinterpret_cast<HICON>(reinterpret_cast<std::uintptr_t>(name)); }

HINSTANCE AfxGetInstanceHandle() { return kProcessImage; }
HINSTANCE AfxGetResourceHandle() { return g_resourceHandle.load(); }
// Null restores the process image, so the getter never returns null.
void AfxSetResourceHandle(HINSTANCE instance) { g_resourceHandle.store(instance ? instance : kProcessImage); }
