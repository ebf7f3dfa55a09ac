// WH_CALLWNDPROC hooks: per thread, newest first, called before a sent message reaches its window.
#include <algorithm>
#include <atomic>

#include "platform/win/Desktop.h"

using namespace platform::win::detail;

namespace {
std::atomic<std::uintptr_t> g_nextHook{0x100};
}

HHOOK SetWindowsHookExW(int kind, HOOKPROC proc, HINSTANCE, DWORD threadId) {
  auto q = CurrentQueue();
  if (kind != WH_CALLWNDPROC || !proc || (threadId && threadId != q->threadId)) return nullptr;
  HHOOK h = reinterpret_cast<HHOOK>(g_nextHook.fetch_add(4));
  q->hooks.push_back(HookEntry{h, proc});
  return h;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  auto q = CurrentQueue();
  auto it = std::find_if(q->hooks.begin(), q->hooks.end(), [&](const HookEntry& e) { return e.handle == hook; });
  if (it == q->hooks.end()) return FALSE;
  q->hooks.erase(it);
  return TRUE;
}

LRESULT CallNextHookEx(HHOOK, int code, WPARAM wParam, LPARAM lParam) {
  auto q = CurrentQueue();
  const int next = q->hookDepth - 1;
  if (q->hookDepth < 0 || next < 0 || next >= static_cast<int>(q->hooks.size())) return 0;
  const int saved = q->hookDepth;
  q->hookDepth = next;
  const LRESULT r = q->hooks[static_cast<std::size_t>(next)].proc(code, wParam, lParam);
  q->hookDepth = saved;
  return r;
}
