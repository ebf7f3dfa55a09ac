#include "platform/win/Resources.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <string>

namespace {
std::mutex g_resMutex;
std::map<UINT, std::wstring>& Strings() {
  static auto* map = new std::map<UINT, std::wstring>();
  return *map;
}
// The process image's handle: any fixed non-null value.
HINSTANCE const kProcessImage = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x400000));
std::atomic<HINSTANCE> g_resourceHandle{kProcessImage};
}  // namespace

namespace platform::win {
void RegisterStrings(const StringResource* table, std::size_t count) {
  std::lock_guard lock(g_resMutex);
  for (std::size_t i = 0; i < count; ++i) Strings()[table[i].id] = table[i].text ? table[i].text : L"";
}
}  // namespace platform::win

int LoadStringW(HINSTANCE, UINT id, LPWSTR buffer, int max) {
  std::lock_guard lock(g_resMutex);
  auto it = Strings().find(id);
  if (it == Strings().end() || !buffer || max <= 0) {
    if (buffer && max > 0) buffer[0] = 0;
    return 0;
  }
  const int n = std::min(static_cast<int>(it->second.size()), max - 1);
  std::copy_n(it->second.data(), n, buffer);
  buffer[n] = 0;
  return n;
}

HICON LoadIconW(HINSTANCE, LPCWSTR name) { return reinterpret_cast<HICON>(reinterpret_cast<std::uintptr_t>(name)); }

HINSTANCE AfxGetInstanceHandle() { return kProcessImage; }
HINSTANCE AfxGetResourceHandle() { return g_resourceHandle.load(); }
void AfxSetResourceHandle(HINSTANCE instance) { g_resourceHandle.store(instance ? instance : kProcessImage); }
