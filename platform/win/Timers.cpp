// Timers per window and id, due by the current clock; WM_TIMER is made by the message loop.
#include <algorithm>

#include "platform/win/Clock.h"
#include "platform/win/Desktop.h"

using namespace platform::win::detail;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  std::shared_ptr<ThreadQueue> q;
  if (hwnd) {
    auto w = Desktop::Get().Find(hwnd);
    if (!w) return 0;
    q = w->queue;
  } else {
    q = CurrentQueue();
  }
  // Zero and very short times rise to USER_TIMER_MINIMUM, and long ones stop at 0x7FFFFFFF.
  elapse = std::clamp<UINT>(elapse, USER_TIMER_MINIMUM, 0x7FFFFFFF);
  const std::uint64_t due = platform::win::CurrentClock().NowMs() + elapse;
  {
    std::lock_guard lk(q->m);
    if (!hwnd) {
      // Thread timers get ids of their own unless an existing one is being replaced.
      auto same = std::find_if(q->timers.begin(), q->timers.end(),
                               [&](const Timer& t) { return !t.hwnd && t.id == id && id != 0; });
      if (same == q->timers.end()) {
        // The new id is one above the highest thread timer id, and at least 0x8000: with 0x8000
        // and 0x8003 in use it is 0x8004.
        UINT_PTR next = 0x7FFF;
        for (auto& t : q->timers)
          if (!t.hwnd) next = std::max(next, t.id);
        id = next + 1;
      }
    }
    // Window and id together are the key, so setting a timer again replaces its period, callback
    // and due time in place and does not add a second entry.
    auto it = std::find_if(q->timers.begin(), q->timers.end(),
                           [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it != q->timers.end())
      *it = Timer{hwnd, id, elapse, proc, due};
    else
      q->timers.push_back(Timer{hwnd, id, elapse, proc, due});
  }
  // The lock ended with the block above, so a woken thread need not wait for this one.
  q->Wake();
  // Zero means failure, so a window timer stored with id 0 reports 1.
  return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  std::shared_ptr<ThreadQueue> q;
  if (hwnd) {
    auto w = Desktop::Get().Find(hwnd);
    if (!w) return FALSE;
    q = w->queue;
  } else {
    q = CurrentQueue();
  }
  std::lock_guard lk(q->m);
  auto it = std::find_if(q->timers.begin(), q->timers.end(),
                         [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == q->timers.end()) return FALSE;
  q->timers.erase(it);
  return TRUE;
}
