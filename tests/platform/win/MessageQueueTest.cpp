// Posting, sending within and across threads, the quit message, hooks and the UI-thread primitive.
#include <atomic>
#include <thread>

#include "platform/win/DialogTemplate.h"
#include "support/BoundedWait.h"
#include "support/WinFixture.h"

using namespace wintest;
namespace pw = platform::win;

namespace {
// Both sit in the range from WM_USER up that an application may number for itself; the tests
// filter the message log by them to separate their own traffic from the rest.
constexpr UINT UM_PING = WM_USER + 1;
constexpr UINT UM_NESTED = WM_USER + 2;

class MessageQueueTest : public WinTest {};

TEST_F(MessageQueueTest, PostedMessagesArriveInOrderAfterSentOnes) {
  HWND h = Make({0, 0, 10, 10});
  ClearLog();
  PostMessageW(h, UM_PING, 1, 0);
  PostMessageW(h, UM_PING, 2, 0);
  SendMessageW(h, UM_PING, 3, 0);  // same thread: runs at once
  Pump();
  auto got = Messages(h, {UM_PING});
  ASSERT_EQ(got.size(), 3u);
  // The wParam values number the calls in the order they were made, so 3, 1, 2 shows the send
  // overtaking two posts that were still queued until Pump ran.
  EXPECT_EQ(got[0].wParam, 3u);
  EXPECT_EQ(got[1].wParam, 1u);
  EXPECT_EQ(got[2].wParam, 2u);
}

TEST_F(MessageQueueTest, PostToDestroyedWindowFailsAndQueuedOnesAreDropped) {
  HWND h = Make({0, 0, 10, 10});
  EXPECT_TRUE(PostMessageW(h, UM_PING, 1, 0));
  // The first post is still in the queue here. Destroying the window has to discard it, which the
  // later Pump shows by delivering nothing to the old handle.
  DestroyWindow(h);
  EXPECT_FALSE(PostMessageW(h, UM_PING, 2, 0));
  EXPECT_EQ(SendMessageW(h, UM_PING, 0, 0), 0);
  ClearLog();
  Pump();
  EXPECT_TRUE(Messages(h, {UM_PING}).empty());
}

TEST_F(MessageQueueTest, QuitEndsGetMessageAfterPostedMessages) {
  HWND h = Make({0, 0, 10, 10});
  ClearLog();
  PostMessageW(h, UM_PING, 1, 0);
  // The quit request does not queue behind or ahead of posts: WM_QUIT is handed out only once no
  // posted message is left, so the ping made before it is still delivered.
  PostQuitMessage(7);
  MSG m;
  ASSERT_TRUE(GetMessageW(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, UM_PING);
  // GetMessageW returns FALSE for WM_QUIT yet still fills in the message, which is how the exit
  // code 7 reaches the loop as wParam.
  EXPECT_FALSE(GetMessageW(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wParam, 7u);
}

TEST_F(MessageQueueTest, APeekWithAFilterTakesOnlyWhatItAsksForAndLeavesTheRest) {
  HWND a = Make({0, 0, 10, 10}), b = Make({20, 0, 30, 10});
  // Drains what creating the windows left behind, so that only the invalidation and the three
  // posts below are pending.
  Pump();
  InvalidateRect(a, nullptr, TRUE);  // a paint is due, outside the range asked for
  PostMessageW(b, UM_PING, 1, 0);
  PostMessageW(a, UM_NESTED, 2, 0);
  PostMessageW(a, UM_PING, 3, 0);
  MSG m;
  // Window and message range both have to match: b's ping (1) has the wrong window and a's
  // UM_NESTED (2) the wrong number, so the ping with 3 comes out although it was posted last.
  ASSERT_TRUE(PeekMessageW(&m, a, UM_PING, UM_PING, PM_REMOVE));
  EXPECT_EQ(m.wParam, 3u);
  EXPECT_FALSE(PeekMessageW(&m, a, UM_PING, UM_PING, PM_REMOVE));
  // A null window stands for every window of the calling thread, so the same range now finds the
  // ping for b that the two peeks on a passed over.
  ASSERT_TRUE(PeekMessageW(&m, nullptr, UM_PING, UM_PING, PM_REMOVE));
  EXPECT_EQ(m.hwnd, b);
  ClearLog();
  Pump();
  EXPECT_EQ(Messages(a, {UM_NESTED}).size(), 1u);
  EXPECT_TRUE(Messages(a, {UM_PING}).empty());
}

TEST_F(MessageQueueTest, CommandIdsTravelAsSixteenBits) {
  // A child with id 3000001 reports its clicks as command 50881.
  HWND parent = Make({0, 0, 100, 100});
  HWND child = Make({0, 0, 10, 10}, parent, WS_VISIBLE, 3000001);
  EXPECT_EQ(GetDlgItem(parent, 3000001), child);
  EXPECT_EQ(GetDlgCtrlID(child), 3000001);
  // MAKEWPARAM keeps the low 16 bits of the id: 3000001 = 45 * 65536 + 50881, so the word that
  // arrives is 50881, while GetDlgItem and GetDlgCtrlID keep the full number.
  const WPARAM wp = MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(child)), 0);
  EXPECT_EQ(LOWORD(wp), 50881);
}

TEST_F(MessageQueueTest, CrossThreadSendBlocksUntilTheUiThreadAnswers) {
  HWND h = Make({0, 0, 10, 10});
  std::atomic<std::thread::id> handledOn;
  On(h, [&](HWND, UINT m, WPARAM w, LPARAM, bool* handled) -> LRESULT {
    if (m != UM_PING) return 0;
    *handled = true;
    handledOn = std::this_thread::get_id();
    return static_cast<LRESULT>(w * 2);
  });
  // Zero means "no answer yet" to the loop below, so the handler has to return something else;
  // here it doubles 21 to 42.
  std::atomic<LRESULT> reply{0};
  std::thread worker([&] { reply = SendMessageW(h, UM_PING, 21, 0); });
  MSG m;
  testwait::SpinUntil(
      [&] {
        // The worker's message is never returned by PeekMessageW: a send from another thread is
        // served inside the call, by running the window procedure there. DispatchMessageW is only
        // for posted messages that turn up meanwhile.
        if (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
        return reply != 0;
      },
      "the worker's send answered by the UI thread");
  testwait::JoinWithin(worker, "the worker's send");
  EXPECT_EQ(reply.load(), 42);
  EXPECT_EQ(handledOn.load(), std::this_thread::get_id());
}

// A worker sends to the UI thread while that thread sits in a modal loop nested in another modal
// loop; the inner handler answers and ends both dialogs in turn.
TEST_F(MessageQueueTest, CrossThreadSendIsServedInsideNestedModalLoops) {
  HWND host = Make({0, 0, 50, 50});
  static const pw::DialogTemplate kOuter{1, WS_POPUP | WS_VISIBLE, 0, 0, 0, 40, 40, L"outer", nullptr, 0, nullptr, 0};
  static const pw::DialogTemplate kInner{2, WS_POPUP | WS_VISIBLE, 0, 0, 0, 20, 20, L"inner", nullptr, 0, nullptr, 0};
  struct Shared {
    HWND inner = nullptr;
    HWND outer = nullptr;
    std::atomic<bool> innerRunning{false};
    std::atomic<LRESULT> reply{0};
    std::vector<std::string> order;
  };
  // Dialog procedures are plain functions and cannot capture, and a local struct may use only
  // static variables of the function around it. The static pointer leads them to this run's data,
  // so it has to be set before the first dialog opens.
  static Shared* s;
  Shared shared;
  s = &shared;
  struct Procs {
    static INT_PTR Inner(HWND d, UINT m, WPARAM w, LPARAM) {
      if (m == WM_INITDIALOG) {
        s->inner = d;
        // Set after the handle on purpose: the worker reads the plain `inner` only once it has
        // seen this atomic turn true, and that order makes the handle visible to it.
        s->innerRunning = true;
        return TRUE;
      }
      if (m == UM_PING) {
        s->order.push_back("inner served ping");
        // A dialog procedure's return value only says whether it handled the message. The answer
        // for the sender goes through DWLP_MSGRESULT, so the worker receives 41 + 1 = 42.
        SetWindowLongPtrW(d, DWLP_MSGRESULT, static_cast<LONG_PTR>(w + 1));
        // Only asks the inner modal loop to end; the procedure still returns normally, so the
        // waiting sender gets its answer. The 5 becomes the result of the inner
        // DialogBoxIndirectParamW.
        EndDialog(d, 5);
        return TRUE;
      }
      return FALSE;
    }
    static INT_PTR Outer(HWND d, UINT m, WPARAM, LPARAM) {
      if (m == WM_INITDIALOG) {
        s->outer = d;
        // Posted, so that the outer dialog finishes its initialisation and enters its modal loop
        // first; the inner dialog then opens from a message which that loop dispatched, and the
        // two loops are really nested.
        PostMessageW(d, UM_NESTED, 0, 0);
        return TRUE;
      }
      if (m == UM_NESTED) {
        // Blocks inside the outer procedure until the inner dialog ends. The outer EndDialog comes
        // after it, so the dialogs close from the inside out.
        const INT_PTR r = DialogBoxIndirectParamW(nullptr, &kInner, d, Inner, 0);
        s->order.push_back("inner returned " + std::to_string(r));
        EndDialog(d, 9);
        return TRUE;
      }
      return FALSE;
    }
  };
  std::thread worker([&] {
    // Without the inner dialog nothing ends the dialogs: the guard below fails the test.
    if (testwait::SpinUntil([&] { return shared.innerRunning.load(); }, "the inner dialog running"))
      shared.reply = SendMessageW(shared.inner, UM_PING, 41, 0);
  });
  INT_PTR outer = 0;
  {
    // The next call blocks this thread until both dialogs have ended, so no polling loop here
    // could notice a hang; the guard covers the dialogs and the join.
    testwait::Watchdog guard("both dialogs ended by the worker's send");
    outer = DialogBoxIndirectParamW(nullptr, &kOuter, host, Procs::Outer, 0);
    // Joined before the checks because `shared.reply` is stored only after the send has returned
    // in the worker, and because the worker refers to locals of this test.
    worker.join();
  }
  EXPECT_EQ(outer, 9);
  EXPECT_EQ(shared.reply.load(), 42);
  ASSERT_EQ(shared.order.size(), 2u);
  EXPECT_EQ(shared.order[0], "inner served ping");
  EXPECT_EQ(shared.order[1], "inner returned 5");
  EXPECT_FALSE(IsWindow(shared.inner));
  EXPECT_FALSE(IsWindow(shared.outer));
  // A modal dialog disables its owner while it runs, so the host has to be enabled again at the
  // end.
  EXPECT_TRUE(IsWindowEnabled(host));
}

TEST_F(MessageQueueTest, SendsBetweenTwoThreadsThatSendToEachOtherDoNotDeadlock) {
  // The worker owns a window; the UI thread sends to it while the worker is itself sending to
  // the UI thread: each serves the other while it waits.
  HWND ui = Make({0, 0, 10, 10});
  On(ui, [](HWND, UINT m, WPARAM w, LPARAM, bool* handled) -> LRESULT {
    if (m != UM_PING) return 0;
    *handled = true;
    return static_cast<LRESULT>(w + 100);
  });
  std::atomic<HWND> workerWnd{nullptr};
  std::atomic<bool> stop{false};
  std::atomic<LRESULT> workerGot{0};
  std::thread worker([&] {
    HWND w = CreateWindowExW(0, kLogClass, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    workerWnd = w;
    workerGot = SendMessageW(ui, UM_PING, 1, 0);  // served by the UI thread
    MSG m;
    // The worker goes on serving its window after its own send has returned, because the UI
    // thread's send may arrive only then. Without this loop that send would find no one to answer
    // it.
    while (!stop) {
      if (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
      std::this_thread::yield();
    }
    // A window can be destroyed only by the thread that created it, so the worker does it before
    // it ends.
    DestroyWindow(w);
  });
  if (testwait::SpinUntil([&] { return workerWnd.load() != nullptr; }, "the worker's window")) {
    // Sending to the worker's window while the worker waits on us.
    testwait::Watchdog guard("the send to the worker's window while it sends to the UI thread");
    const LRESULT r = SendMessageW(workerWnd, WM_GETTEXTLENGTH, 0, 0);
    // The title is empty, hence length 0; the main point is that the call came back within the
    // guard.
    EXPECT_EQ(r, 0);
  }
  // The worker's ping may already have been served while this thread waited in its own send; if
  // not, pumping serves it now. The reply is 1 + 100 = 101, so zero can mean "not yet".
  PumpUntil([&] { return workerGot != 0; });
  stop = true;
  testwait::JoinWithin(worker, "the worker's send to the UI thread");
  EXPECT_EQ(workerGot.load(), 101);
}

TEST_F(MessageQueueTest, RunOnUiThreadRunsThereAndWaits) {
  std::thread::id ranOn;
  std::atomic<int> value{0};
  std::thread worker([&] {
    pw::RunOnUiThread([&] {
      // Written before the atomic `value` and read by the test only after the join, so the plain
      // thread id needs no lock.
      ranOn = std::this_thread::get_id();
      value = 5;
    });
    EXPECT_EQ(value.load(), 5);  // the caller sees the effect when the call returns
  });
  // The worker's call can run only while this thread handles its messages, so the test has to pump
  // before it joins; joining first would leave both threads waiting.
  PumpUntil([&] { return value != 0; });
  testwait::JoinWithin(worker, "the worker's call on the UI thread");
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  // On the UI thread itself it runs at once.
  bool inline_ = false;
  pw::RunOnUiThread([&] { inline_ = true; });
  EXPECT_TRUE(inline_);
}

TEST_F(MessageQueueTest, SendToAWindowOfAThreadThatEndedReturnsZero) {
  HWND orphan = nullptr;
  // The thread leaves without destroying its window, so the handle outlives its owner. Sending to
  // it must return 0 at once and not wait for a thread that will never answer.
  std::thread t([&] {
    orphan = CreateWindowExW(0, kLogClass, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  });
  testwait::JoinWithin(t, "the thread that made the window");
  EXPECT_EQ(SendMessageW(orphan, WM_GETTEXTLENGTH, 0, 0), 0);
  EXPECT_FALSE(PostMessageW(orphan, UM_PING, 0, 0));
}

// The hook sees every sent message before the window does, the newest hook first.
std::vector<std::string>* g_hookLog;
// The hook is called for all sent messages of the thread, so it logs pings alone. CallNextHookEx
// passes the call on to the next older hook, which would otherwise not run.
LRESULT HookA(int code, WPARAM w, LPARAM l) {
  auto* cwp = reinterpret_cast<CWPSTRUCT*>(l);
  if (cwp->message == UM_PING) g_hookLog->push_back("A");
  return CallNextHookEx(nullptr, code, w, l);
}
LRESULT HookB(int code, WPARAM w, LPARAM l) {
  auto* cwp = reinterpret_cast<CWPSTRUCT*>(l);
  if (cwp->message == UM_PING) g_hookLog->push_back("B");
  return CallNextHookEx(nullptr, code, w, l);
}

TEST_F(MessageQueueTest, CallWndProcHooksRunNewestFirstForSentMessagesOnly) {
  std::vector<std::string> hookLog;
  // Has to point at the log before a hook is installed, as the hooks use it without a check; both
  // are removed before the log goes out of scope.
  g_hookLog = &hookLog;
  HWND h = Make({0, 0, 10, 10});
  HHOOK a = SetWindowsHookExW(WH_CALLWNDPROC, HookA, nullptr, GetCurrentThreadId());
  // Thread id 0 asks for a hook on all threads, unlike the first one. It is installed later and
  // therefore runs first.
  HHOOK b = SetWindowsHookExW(WH_CALLWNDPROC, HookB, nullptr, 0);
  ASSERT_TRUE(a && b);
  On(h, [&](HWND, UINT m, WPARAM, LPARAM, bool*) -> LRESULT {
    if (m == UM_PING) hookLog.push_back("wnd");
    return 0;
  });
  SendMessageW(h, UM_PING, 0, 0);
  PostMessageW(h, UM_PING, 0, 0);
  Pump();
  // The send gives "B", "A", "wnd"; the second "wnd" is the posted message, which reaches the
  // window without passing these hooks.
  EXPECT_EQ(hookLog, (std::vector<std::string>{"B", "A", "wnd", "wnd"}));
  EXPECT_TRUE(UnhookWindowsHookEx(a));
  EXPECT_TRUE(UnhookWindowsHookEx(b));
  EXPECT_FALSE(UnhookWindowsHookEx(b));
}

}  // namespace
