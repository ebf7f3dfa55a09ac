#pragma once
// Internal state of the window system: the window table, the thread queues, classes, the input
// state (focus, capture, active window, cursor, keys, mouse tracking) and the back end. One
// recursive lock (like the original platform's user lock) guards the window table and the input
// state; window procedures always run with it released.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/gdi/Region.h"
#include "platform/win/WakeSignal.h"
#include "platform/win/WinUser.h"

namespace platform::gdi {
class Surface;
}

namespace platform::win {
class Backend;
}

namespace platform::win::detail {

struct ThreadQueue;

// A message sent to another thread, or a task to run there; the sender waits for done.
struct SentItem {
  HWND hwnd = nullptr;
  UINT msg = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  std::function<void()> task;
  LRESULT result = 0;
  bool done = false;
  std::shared_ptr<ThreadQueue> sender;
};

struct Timer {
  HWND hwnd;
  UINT_PTR id;
  UINT elapse;
  TIMERPROC proc;
  std::uint64_t due;
};

struct HookEntry {
  HHOOK handle;
  HOOKPROC proc;
};

// One per thread that uses windows or queues; lives as long as anyone holds it.
struct ThreadQueue {
  std::mutex m;
  std::condition_variable cv;
  std::deque<MSG> posted;
  std::deque<std::shared_ptr<SentItem>> sent;
  std::vector<Timer> timers;
  bool quit = false;
  int quitCode = 0;
  bool waiting = false;
  bool woken = false;  // something may have become ready since the loop last looked
  // Opened by the UI thread when it waits on the desktop's events too: a wait on descriptors,
  // which the condition variable cannot end.
  WakeSignal wakeSignal;
  bool alive = true;
  DWORD threadId = 0;
  std::thread::id tid;
  // Owner-thread only (no lock needed): hooks, the send nesting and the last message's data.
  std::vector<HookEntry> hooks;
  int hookDepth = -1;
  int inSend = 0;
  DWORD lastMessageTime = 0;
  POINT lastMessagePos{0, 0};
  bool ownsRawInput = false;
  int paintPending = 0;  // windows of this thread with something to paint (under the desktop lock)
  // The desktop's paintChanges when a search found none of them shown (under the desktop lock).
  std::uint64_t nothingToPaintAt = UINT64_MAX;

  void Wake();
  // Ends the owner's wait; called without the lock, after waiting was seen set under it.
  void Notify();
};

// The calling thread's queue, created on first use.
std::shared_ptr<ThreadQueue> CurrentQueue();

struct WindowClass {
  std::wstring name;
  WNDCLASSW wc{};
  bool builtIn = false;
};

struct Window {
  HWND handle = nullptr;
  std::shared_ptr<ThreadQueue> queue;
  std::shared_ptr<WindowClass> cls;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr;  // null for top-level windows
  HWND owner = nullptr;
  std::vector<HWND> children;  // front (top of the z-order) first
  RECT rect{};                  // in the parent's client coordinates (screen for top-level windows)
  RECT client{};                // client area relative to the window's top-left corner
  std::wstring text;
  UINT_PTR id = 0;
  LONG_PTR userData = 0;
  std::vector<LONG_PTR> extra;
  HICON iconBig = nullptr;
  HICON iconSmall = nullptr;
  bool destroying = false;
  bool minimized = false;
  // Painting state (kept by Painting.cpp, under the lock).
  platform::gdi::Region update;  // invalid area, client coordinates
  bool needsErase = false;
  bool needsNcPaint = false;
  bool countedDirty = false;     // counted in its queue's paintPending
  std::optional<platform::gdi::Region> shape;  // window region, window coordinates
  BYTE alpha = 255;              // constant alpha of a layered window
  bool layeredSet = false;
  std::shared_ptr<platform::gdi::Surface> surface;  // pixels of a top-level window and its children
  // surface holds what UpdateLayeredWindow gave: kept while hidden, as long as the window is layered
  bool pictureHandedOver = false;
};
using WindowPtr = std::shared_ptr<Window>;

// Raw input from a back end or a test, turned into window messages by the UI thread's loop.
struct RawInput {
  enum Kind { kMove, kButton, kWheel, kKey, kText, kLeave } kind = kMove;  // kLeave: off the program's windows
  POINT pt{0, 0};
  int button = 0;  // 0 left, 1 right, 2 middle
  bool down = false;
  int wheel = 0;
  UINT vk = 0;
  bool textFollows = false;
  std::wstring text;
};

struct TrackState {
  HWND hwnd = nullptr;
  DWORD flags = 0;
  DWORD hoverTime = 0;
  std::uint64_t hoverDue = 0;
  RECT hoverRect{};
};

struct ClickState {
  HWND hwnd = nullptr;
  UINT message = 0;
  std::uint64_t time = 0;
  POINT pt{0, 0};
};

struct MonitorEntry {
  RECT rect;
  RECT work;
  bool primary;
};

class Desktop {
 public:
  static Desktop& Get();

  std::recursive_mutex lock;

  // Window table; handles are never reused.
  WindowPtr Find(HWND h);
  HWND NewHandle();
  std::unordered_map<std::uintptr_t, WindowPtr> windows;
  std::uintptr_t nextHandle = 0x10010;
  std::vector<HWND> topLevels;  // front first
  // Counts the changes after which a window may have become one to paint: something invalidated,
  // a window shown, moved, re-parented or its drawing turned on.
  std::uint64_t paintChanges = 0;

  std::unordered_map<std::wstring, std::shared_ptr<WindowClass>> classes;  // by lower-case name
  std::shared_ptr<WindowClass> FindClass(LPCWSTR name);

  // Input state.
  HWND focus = nullptr;
  HWND capture = nullptr;
  HWND active = nullptr;
  POINT cursor{0, 0};
  HCURSOR currentCursor = nullptr;
  BYTE keys[256] = {};
  TrackState track;
  ClickState lastClick;
  std::deque<RawInput> rawInput;
  std::thread::id uiThread;
  bool uiThreadSet = false;
  std::weak_ptr<ThreadQueue> uiQueue;
  // The afx layer's message filter (PreTranslateMessage chain) used by PumpPending.
  std::function<bool(MSG*)> preTranslate;

  std::vector<MonitorEntry> monitors;
  int taskbarHeight = 30;

  // Queues of all live threads, for waking them when virtual time moves.
  std::vector<std::weak_ptr<ThreadQueue>> queues;
  void WakeAllQueues();

  // Hooks the afx layer installs (creation: attach an object before WM_NCCREATE; destruction:
  // forget it after WM_NCDESTROY).
  std::function<void(HWND)> onCreating;
  std::function<void(HWND)> onDestroyed;
  // Sees every mouse message routed to a window (tool tips watching their tools).
  std::function<void(const MSG&)> mouseObserver;

  Backend* backend = nullptr;

 private:
  Desktop();
};

// Helpers shared by the implementation files (callers hold no lock unless said).
LRESULT CallProc(const WindowPtr& w, UINT msg, WPARAM wParam, LPARAM lParam);  // hooks + procedure
RECT ScreenRectOf(const Window& w);      // window rectangle in screen coordinates (lock held)
POINT ClientOriginOf(const Window& w);   // client (0, 0) in screen coordinates (lock held)
HWND RootOf(HWND h);                     // the top-level ancestor
bool IsVisibleChain(const Window& w);    // lock held
void ServeSentMessages(ThreadQueue& q);
// Delivers the next message for the calling thread (sent ones are served on the way). With wait
// false returns false when nothing is pending.
bool NextMessage(MSG* out, HWND filter, UINT min, UINT max, bool remove, bool wait);
// Turns one pending raw input event into messages; false when there was none.
bool ProcessRawInput();
void ForgetWindowInput(HWND h);  // focus, capture, tracking of a dying window
void CheckHover(std::uint64_t now);
std::uint64_t NextHoverDue();
void MarkUiThread();
bool IsUiThread();
void NotifyBackendTopLevel(HWND h);
LRESULT RunMoveLoop(HWND h, POINT start);
void ComputeClient(const WindowPtr& w);
bool FindPaintWindow(ThreadQueue& q, HWND filter, HWND* out);
bool PostTo(const std::shared_ptr<ThreadQueue>& q, const MSG& msg);
LRESULT SendToThread(const std::shared_ptr<ThreadQueue>& target, std::shared_ptr<SentItem> item);
RECT NonClientInsets(DWORD style, DWORD exStyle);
void Activate(HWND h, UINT how);
// Painting.cpp: repaint bookkeeping after a window appeared, vanished, moved or resized
// (oldScreen: its former screen rectangle, wasShown: whether it was showing before).
void AfterGeometryChange(HWND h, const RECT& oldScreen, bool wasShown, UINT flags);
void ReleasePaintState(Window& w);  // lock held
bool PointInShape(const Window& w, POINT screen);  // lock held
HWND DeepestWindowAt(POINT screen, bool skipDisabled);
void DefaultPaint(HWND h);               // validates through BeginPaint / EndPaint
LRESULT DefaultErase(HWND h, HDC dc);    // fills with the class brush
void DefaultNcPaint(HWND h);
}  // namespace platform::win::detail
