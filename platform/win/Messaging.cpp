// Thread queues, sending and posting, and the message retrieval loop.
#include <algorithm>
#include <atomic>

#include "platform/win/Backend.h"
#include "platform/win/Clock.h"
#include "platform/win/CrossProcess.h"
#include "platform/win/Desktop.h"
#include "platform/win/UiThread.h"

namespace platform::win::detail {

namespace {

std::atomic<DWORD> g_nextThreadId{1};
thread_local DWORD t_threadId = 0;

DWORD ThisThreadId() {
  if (!t_threadId) t_threadId = g_nextThreadId.fetch_add(1);
  return t_threadId;
}

void CompleteItem(SentItem& item, LRESULT result) {
  if (!item.sender) {
    item.result = result;
    item.done = true;
    return;
  }
  {
    std::lock_guard lk(item.sender->m);
    item.result = result;
    item.done = true;
  }
  item.sender->cv.notify_all();
}

// Ends a thread's queue: messages still waiting for it are answered with 0.
void ShutDown(ThreadQueue& q) {
  std::deque<std::shared_ptr<SentItem>> pending;
  {
    std::lock_guard lk(q.m);
    q.alive = false;
    pending.swap(q.sent);
    q.posted.clear();
    q.timers.clear();
  }
  for (auto& item : pending) CompleteItem(*item, 0);
}

struct QueueHolder {
  std::shared_ptr<ThreadQueue> q;
  ~QueueHolder() {
    if (q) ShutDown(*q);
  }
};
thread_local QueueHolder t_queue;

bool Matches(const MSG& m, HWND filter, UINT min, UINT max) {
  if (filter == reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1))) {
    if (m.hwnd) return false;
  } else if (filter && m.hwnd != filter) {
    return false;
  }
  if (min == 0 && max == 0) return true;
  return m.message >= min && m.message <= max;
}

bool IsQuit(const MSG& m) { return m.message == WM_QUIT; }

}  // namespace

void ThreadQueue::Wake() {
  bool w;
  {
    std::lock_guard lk(m);
    woken = true;
    w = waiting;
  }
  if (w) Notify();
}

void ThreadQueue::Notify() {
  cv.notify_all();
  wakeSignal.Raise();
}

std::shared_ptr<ThreadQueue> CurrentQueue() {
  if (!t_queue.q) {
    auto q = std::make_shared<ThreadQueue>();
    q->threadId = ThisThreadId();
    q->tid = std::this_thread::get_id();
    auto& d = Desktop::Get();
    std::lock_guard guard(d.lock);
    d.queues.push_back(q);
    t_queue.q = q;
  }
  return t_queue.q;
}

void ServeSentMessages(ThreadQueue& q) {
  for (;;) {
    std::shared_ptr<SentItem> item;
    {
      std::lock_guard lk(q.m);
      if (q.sent.empty()) return;
      item = std::move(q.sent.front());
      q.sent.pop_front();
    }
    LRESULT result = 0;
    ++q.inSend;
    if (item->task) {
      item->task();
    } else if (auto w = Desktop::Get().Find(item->hwnd); w && w->queue.get() == &q) {
      result = CallProc(w, item->msg, item->wParam, item->lParam);
    }
    --q.inSend;
    CompleteItem(*item, result);
  }
}

// Hands an item to another thread and waits for it, serving what is sent to this thread.
LRESULT SendToThread(const std::shared_ptr<ThreadQueue>& target, std::shared_ptr<SentItem> item) {
  auto self = CurrentQueue();
  item->sender = self;
  bool wake;
  {
    std::lock_guard lk(target->m);
    if (!target->alive) return 0;
    target->sent.push_back(item);
    wake = target->waiting;
  }
  if (wake) target->Notify();
  for (;;) {
    ServeSentMessages(*self);
    std::unique_lock lk(self->m);
    if (item->done) return item->result;
    if (!self->sent.empty()) continue;
    self->cv.wait(lk, [&] { return item->done || !self->sent.empty(); });
    if (item->done) return item->result;
  }
}

bool PostTo(const std::shared_ptr<ThreadQueue>& q, const MSG& msg) {
  bool wake;
  {
    std::lock_guard lk(q->m);
    if (!q->alive) return false;
    q->posted.push_back(msg);
    wake = q->waiting;
  }
  if (wake) q->Notify();
  return true;
}

namespace {

// How often a desktop with no descriptor to wait on is read.
constexpr int kDesktopPollMs = 4;

// Milliseconds from now until a time of the current clock; -1 for UINT64_MAX (never).
int MsUntil(std::uint64_t due) {
  if (due == UINT64_MAX) return -1;
  const std::uint64_t now = CurrentClock().NowMs();
  if (due <= now) return 0;
  return static_cast<int>(std::min<std::uint64_t>(due - now, INT32_MAX));
}

// What the UI thread's sleep on a desktop waits for, asked of the back end before the queue's lock
// is taken: the back end reads the desktop's state under the desktop lock, which is never taken
// while a queue's lock is held.
struct DesktopWait {
  int pumpDueMs = -1;  // when the back end must be read again (-1: only for its events)
  int fd = -1;         // the desktop's descriptor (-1: none)
};

DesktopWait AskDesktopWait(Backend& backend) { return DesktopWait{backend.PumpDueInMs(), backend.DesktopEventFd()}; }

// The UI thread's sleep when a desktop shows its windows: until the desktop has events, another
// thread posts or sends (the queue's wake signal), the back end must be read, or timeoutMs (-1:
// no limit) passes. Reads the desktop's events afterwards. Entered and left with lk held. The
// caller has made sure that no event waits inside the back end (DesktopEventsQueued) since the
// desktop was last read, so everything still to come shows on the descriptor.
void WaitWithDesktop(ThreadQueue& q, std::unique_lock<std::mutex>& lk, Backend& backend, const DesktopWait& wait,
                     int timeoutMs) {
  const int pumpDue = wait.pumpDueMs;
  if (pumpDue >= 0 && (timeoutMs < 0 || pumpDue < timeoutMs)) timeoutMs = pumpDue;
  const int fd = wait.fd;
  // Without a descriptor for the desktop, or for the wake (none to be had), the wait is bounded.
  if (!q.wakeSignal.IsOpen()) q.wakeSignal.Open();
  if (fd < 0 || !q.wakeSignal.IsOpen())
    timeoutMs = timeoutMs < 0 ? kDesktopPollMs : std::min(timeoutMs, kDesktopPollMs);
  q.waiting = true;
  lk.unlock();
  // A wait that ends with nothing on the connection and no deadline of the back end's own (a
  // timer of the thread fell due, another thread posted or sent) leaves the desktop unread: no
  // event came since the caller found none waiting.
  Readable readable{true, true};
  if (timeoutMs != 0) readable = WaitReadable(q.wakeSignal.Fd(), fd, timeoutMs);
  lk.lock();
  q.waiting = false;
  lk.unlock();
  if (readable.first) q.wakeSignal.Clear();
  if (readable.second || fd < 0 || pumpDue >= 0) backend.PumpEvents();
  lk.lock();
}

}  // namespace

bool NextMessage(MSG* out, HWND filter, UINT min, UINT max, bool remove, bool wait) {
  auto qp = CurrentQueue();
  ThreadQueue& q = *qp;
  auto& d = Desktop::Get();
  const bool ui = IsUiThread();
  // Set once the desktop's events were read since this call last found nothing to do.
  bool desktopRead = false;
  const auto takesTimer = [&](const Timer& t) {
    if (filter && filter != t.hwnd) return false;
    return (min == 0 && max == 0) || (WM_TIMER >= min && WM_TIMER <= max);
  };
  for (;;) {
    ServeSentMessages(q);
    {
      std::lock_guard lk(q.m);
      auto it = std::find_if(q.posted.begin(), q.posted.end(),
                             [&](const MSG& m) { return !IsQuit(m) && Matches(m, filter, min, max); });
      if (it != q.posted.end()) {
        *out = *it;
        if (remove) q.posted.erase(it);
        q.lastMessageTime = out->time;
        q.lastMessagePos = out->pt;
        return true;
      }
    }
    if (ui && ProcessRawInput()) continue;
    {
      std::lock_guard lk(q.m);
      if (q.quit) {
        *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, 0, {0, 0}, 0};
        if (remove) q.quit = false;
        return true;
      }
    }
    HWND paint = nullptr;
    // A range that leaves WM_PAINT out takes no paint.
    const bool paintWanted = (min == 0 && max == 0) || (WM_PAINT >= min && WM_PAINT <= max);
    if (paintWanted &&
        FindPaintWindow(q, filter == reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1)) ? nullptr : filter,
                        &paint)) {
      *out = MSG{paint, WM_PAINT, 0, 0, static_cast<DWORD>(CurrentClock().NowMs()), d.cursor, 0};
      return true;
    }
    const std::uint64_t now = CurrentClock().NowMs();
    if (ui) {
      CheckHover(now);
      std::lock_guard lk(q.m);
      // Only a message the filter takes is worth another look; others stay queued.
      if (std::any_of(q.posted.begin(), q.posted.end(),
                      [&](const MSG& m) { return !IsQuit(m) && Matches(m, filter, min, max); }))
        continue;
    }
    {
      std::lock_guard lk(q.m);
      Timer* due = nullptr;
      for (auto& t : q.timers) {
        if (t.due > now || !takesTimer(t)) continue;
        if (!due || t.due < due->due) due = &t;
      }
      if (due) {
        *out = MSG{due->hwnd, WM_TIMER, due->id, reinterpret_cast<LPARAM>(due->proc), static_cast<DWORD>(now),
                   d.cursor, 0};
        if (remove) due->due = now + due->elapse;
        return true;
      }
    }
    if (!wait) return false;

    // Nothing to do: sleep until something is posted or sent, a timer falls due, or (on the UI
    // thread of a desktop) the desktop has events.
    Backend* backend = ui ? d.backend : nullptr;
    const bool desktop = backend && backend->ReadsDesktopEvents();
    if (desktop) {
      // What was painted goes to the desktop, and its events that came meanwhile are read,
      // before the thread sleeps.
      if (!desktopRead) {
        backend->PumpEvents();
        desktopRead = true;
        continue;
      }
      if (backend->DesktopEventsQueued()) {
        desktopRead = false;
        continue;
      }
    }
    std::uint64_t next = UINT64_MAX;
    {
      std::lock_guard lk(q.m);
      // A timer this call does not take cannot end its wait.
      for (auto& t : q.timers)
        if (takesTimer(t)) next = std::min(next, t.due);
    }
    if (ui) next = std::min(next, NextHoverDue());
    const bool virtualClock = CurrentClock().IsVirtual();
    const int timeoutMs = virtualClock ? -1 : MsUntil(next);
    // Lock order is always the desktop lock before a queue's lock; raw input announces itself
    // through Wake, which sets woken under the queue's lock.
    const DesktopWait desktopWait = desktop ? AskDesktopWait(*backend) : DesktopWait{};
    std::unique_lock lk(q.m);
    if (!q.posted.empty() || !q.sent.empty() || q.quit || q.woken) {
      q.woken = false;
      continue;
    }
    if (desktop) {
      WaitWithDesktop(q, lk, *backend, desktopWait, timeoutMs);
      desktopRead = true;
      continue;
    }
    q.waiting = true;
    if (timeoutMs < 0)
      q.cv.wait(lk);
    else if (timeoutMs > 0)
      q.cv.wait_for(lk, std::chrono::milliseconds(timeoutMs));
    q.waiting = false;
  }
}

}  // namespace platform::win::detail

using namespace platform::win::detail;

DWORD GetCurrentThreadId() { return CurrentQueue()->threadId; }

LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (IsRemoteWindow(hwnd)) return SendRemoteMessage(hwnd, msg, wParam, lParam);
  auto w = Desktop::Get().Find(hwnd);
  if (!w) return 0;
  auto self = CurrentQueue();
  if (w->queue == self) return CallProc(w, msg, wParam, lParam);
  auto item = std::make_shared<SentItem>();
  item->hwnd = hwnd;
  item->msg = msg;
  item->wParam = wParam;
  item->lParam = lParam;
  return SendToThread(w->queue, std::move(item));
}

BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto& d = Desktop::Get();
  const DWORD now = static_cast<DWORD>(platform::win::CurrentClock().NowMs());
  if (!hwnd) {
    auto q = CurrentQueue();
    return PostTo(q, MSG{nullptr, msg, wParam, lParam, now, {0, 0}, 0});
  }
  std::shared_ptr<ThreadQueue> q;
  POINT pt;
  {
    std::lock_guard guard(d.lock);
    auto it = d.windows.find(reinterpret_cast<std::uintptr_t>(hwnd));
    if (it == d.windows.end()) return FALSE;
    q = it->second->queue;
    pt = d.cursor;
  }
  return PostTo(q, MSG{hwnd, msg, wParam, lParam, now, pt, 0});
}

BOOL PostThreadMessageW(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto& d = Desktop::Get();
  std::shared_ptr<ThreadQueue> target;
  {
    std::lock_guard guard(d.lock);
    for (auto& weak : d.queues)
      if (auto q = weak.lock(); q && q->threadId == threadId) target = q;
  }
  if (!target) return FALSE;
  return PostTo(target, MSG{nullptr, msg, wParam, lParam, GetTickCount(), {0, 0}, 0});
}

BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  NextMessage(msg, hwnd, filterMin, filterMax, true, true);
  return msg->message != WM_QUIT;
}

BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  return NextMessage(msg, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0, false);
}

void PostQuitMessage(int exitCode) {
  auto q = CurrentQueue();
  {
    std::lock_guard lk(q->m);
    q->quit = true;
    q->quitCode = exitCode;
  }
  q->Wake();
}

BOOL WaitMessage() {
  MSG m;
  NextMessage(&m, nullptr, 0, 0, false, true);
  return TRUE;
}

BOOL InSendMessage() { return CurrentQueue()->inSend > 0; }

DWORD GetMessagePos() {
  auto q = CurrentQueue();
  return MAKELONG(static_cast<WORD>(q->lastMessagePos.x), static_cast<WORD>(q->lastMessagePos.y));
}

LONG GetMessageTime() { return static_cast<LONG>(CurrentQueue()->lastMessageTime); }

LRESULT DispatchMessageW(const MSG* msg) {
  if (!msg) return 0;
  if (msg->message == WM_TIMER && msg->lParam) {
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
    return 0;
  }
  auto w = Desktop::Get().Find(msg->hwnd);
  if (!w || w->queue != CurrentQueue()) return 0;
  WNDPROC proc;
  {
    std::lock_guard guard(Desktop::Get().lock);
    proc = w->proc;
  }
  return proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

namespace {
// The character a key makes on a US layout, or 0.
wchar_t CharOfKey(UINT vk, bool shift, bool caps) {
  if (vk >= 'A' && vk <= 'Z') return static_cast<wchar_t>((shift != caps) ? vk : vk + 32);
  if (vk >= '0' && vk <= '9') {
    static const wchar_t shifted[] = L")!@#$%^&*(";
    return shift ? shifted[vk - '0'] : static_cast<wchar_t>(vk);
  }
  switch (vk) {
    case VK_SPACE: return L' ';
    case VK_RETURN: return L'\r';
    case VK_BACK: return 8;
    case VK_TAB: return L'\t';
    case VK_ESCAPE: return 27;
    default: return 0;
  }
}
}  // namespace

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  const UINT vk = static_cast<UINT>(msg->wParam);
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  wchar_t ch = CharOfKey(vk, shift, caps);
  if (ctrl && vk >= 'A' && vk <= 'Z') ch = static_cast<wchar_t>(vk - 'A' + 1);
  if (!ch) return FALSE;
  const bool printable = ch >= 32;
  if (printable && (msg->lPrivate & kMsgTextFollows)) return FALSE;
  PostMessageW(msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, ch, msg->lParam);
  return TRUE;
}

namespace platform::win {

int PumpPending() {
  int count = 0;
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    auto& d = Desktop::Get();
    std::function<bool(MSG*)> filter;
    {
      std::lock_guard guard(d.lock);
      filter = d.preTranslate;
    }
    if (!filter || !filter(&m)) {
      TranslateMessage(&m);
      DispatchMessageW(&m);
    }
    ++count;
  }
  return count;
}

void AdvanceTime(std::uint64_t ms) {
  auto& clock = CurrentClock();
  if (!clock.IsVirtual()) {
    PumpPending();
    return;
  }
  auto& vclock = static_cast<VirtualClock&>(clock);
  auto q = CurrentQueue();
  const std::uint64_t target = vclock.NowMs() + ms;
  PumpPending();
  for (;;) {
    std::uint64_t next = UINT64_MAX;
    {
      std::lock_guard lk(q->m);
      for (auto& t : q->timers) next = std::min(next, t.due);
    }
    if (IsUiThread()) next = std::min(next, NextHoverDue());
    if (next > target) break;
    if (next > vclock.NowMs()) vclock.Set(next);
    if (PumpPending() == 0 && next <= vclock.NowMs()) {
      // A due item that produced nothing (its window is gone): step past it.
      vclock.Set(vclock.NowMs() + 1);
    }
  }
  vclock.Set(target);
  PumpPending();
}

void MarkUiThread() {
  auto& d = Desktop::Get();
  auto q = CurrentQueue();
  std::lock_guard guard(d.lock);
  d.uiThread = std::this_thread::get_id();
  d.uiThreadSet = true;
  d.uiQueue = q;
}

bool IsUiThread() {
  auto& d = Desktop::Get();
  std::lock_guard guard(d.lock);
  return d.uiThreadSet && d.uiThread == std::this_thread::get_id();
}

void RunOnUiThread(const std::function<void()>& fn) {
  auto& d = Desktop::Get();
  std::shared_ptr<ThreadQueue> ui;
  {
    std::lock_guard guard(d.lock);
    if (d.uiThreadSet && d.uiThread != std::this_thread::get_id()) ui = d.uiQueue.lock();
  }
  if (!ui) {
    fn();
    return;
  }
  auto item = std::make_shared<SentItem>();
  bool ran = false;
  item->task = [&] {
    ran = true;
    fn();
  };
  SendToThread(ui, item);
  if (!ran) fn();  // the UI thread ended before it could run it
}

}  // namespace platform::win

namespace platform::win::detail {
void MarkUiThread() {
  auto& d = Desktop::Get();
  bool set;
  {
    std::lock_guard guard(d.lock);
    set = d.uiThreadSet;
  }
  if (!set) platform::win::MarkUiThread();
}
bool IsUiThread() { return platform::win::IsUiThread(); }
}  // namespace platform::win::detail
