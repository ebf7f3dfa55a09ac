// The window tree: creation and destruction in the original message order, parent and owner,
// the relations between windows and finding them. Z-order, state, geometry and window data are in
// ZOrder.cpp, WindowState.cpp, WindowGeometry.cpp and WindowData.cpp.
#include <algorithm>

#include "platform/win/Backend.h"
#include "platform/win/CrossProcess.h"
#include "platform/win/DesktopWindow.h"
#include "platform/win/WindowTreeShared.h"

namespace platform::win::detail {
namespace {

// Lists the window first and then its descendants, depth first. The lock must be held by the
// caller. The starting handle is listed even when it is not in the table.
void CollectSubtree(Desktop& d, HWND h, std::vector<HWND>& out) {
  out.push_back(h);
  auto w = d.windows.find(reinterpret_cast<std::uintptr_t>(h));
  if (w == d.windows.end()) return;
  for (HWND c : w->second->children) CollectSubtree(d, c, out);
}

// Sends WM_DESTROY from the top down, so a parent's handler still finds its children alive.
// SendNcDestroy later goes the other way.
void SendDestroy(HWND h) {
  auto& d = Desktop::Get();
  SendMessageW(h, WM_DESTROY, 0, 0);
  std::vector<HWND> kids;
  if (auto w = d.Find(h)) {
    std::lock_guard guard(d.lock);
    // Read after the parent's handler has run, so children it destroyed are already gone; copied
    // so that the children's handlers can change the list.
    kids = w->children;
  }
  for (HWND c : kids) {
    if (auto cw = d.Find(c)) {
      {
        std::lock_guard guard(d.lock);
        // Makes a DestroyWindow call on this child from a handler return at once instead of
        // starting a second teardown.
        cw->destroying = true;
      }
      SendDestroy(c);
    }
  }
}

// Children get WM_NCDESTROY before their parent, so the message to the outermost window is the
// last of the teardown.
void SendNcDestroy(HWND h) {
  auto& d = Desktop::Get();
  std::vector<HWND> kids;
  if (auto w = d.Find(h)) {
    std::lock_guard guard(d.lock);
    kids = w->children;
  }
  for (HWND c : kids) SendNcDestroy(c);
  SendMessageW(h, WM_NCDESTROY, 0, 0);
}

}  // namespace

// Runs the thread's hooks and then the window procedure, without holding the lock, since either
// may call back into the window functions.
LRESULT CallProc(const WindowPtr& w, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto& d = Desktop::Get();
  auto q = CurrentQueue();
  // A depth of -1 means that no hook is running. While one is, messages it sends skip the hooks;
  // otherwise a hook that sends a message would call itself without end.
  if (!q->hooks.empty() && q->hookDepth < 0) {
    CWPSTRUCT cwp{lParam, wParam, msg, w->handle};
    // The depth is the index of the hook that is called, starting from the back of the list: with
    // three hooks it is 2.
    q->hookDepth = static_cast<int>(q->hooks.size()) - 1;
    const HOOKPROC first = q->hooks.back().proc;
    first(HC_ACTION, 1, reinterpret_cast<LPARAM>(&cwp));
    q->hookDepth = -1;
  }
  WNDPROC proc;
  {
    std::lock_guard guard(d.lock);
    // Read after the hooks have run, so a procedure they replaced takes effect for this very
    // message.
    proc = w->proc;
  }
  return proc ? proc(w->handle, msg, wParam, lParam) : 0;
}

// Child windows are filtered out here, so callers can pass any handle without checking.
void NotifyBackendTopLevel(HWND h) {
  auto& d = Desktop::Get();
  if (!d.backend) return;
  if (auto w = d.Find(h)) {
    bool top;
    {
      std::lock_guard guard(d.lock);
      top = !w->parent;
    }
    if (top) d.backend->TopLevelChanged(h);
  }
}

}  // namespace platform::win::detail

using namespace platform::win::detail;

// The window is registered hidden, then gets WM_NCCREATE, WM_CREATE, WM_SIZE and WM_MOVE in that
// order, and is shown last. Bad arguments return null before anything is registered; a refusal by
// the window procedure destroys what was made.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, int x, int y, int cx, int cy,
                     HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
  auto& d = Desktop::Get();
  auto cls = d.FindClass(className);
  if (!cls) return nullptr;
  if (IsDesktopHandle(parent)) parent = nullptr;  // a window of the desktop is a top-level window
  if ((style & WS_CHILD) && !parent) return nullptr;
  if (parent && !IsWindow(parent)) return nullptr;
  MarkUiThread();
  platform::win::CurrentBackend();  // chosen at the first window
  if (!(style & WS_CHILD)) StartCrossProcessListener();  // other processes may look for it
  // A default in x also clears y, whatever y was.
  if (x == CW_USEDEFAULT) x = y = 0;
  // Tested before the clamps below: CW_USEDEFAULT is itself negative, and the clamp on cx alone
  // would leave cy as passed.
  if (cx == CW_USEDEFAULT) cx = cy = 0;
  if (cx < 0) cx = 0;
  if (cy < 0) cy = 0;
  auto w = std::make_shared<Window>();
  HWND h;
  {
    std::lock_guard guard(d.lock);
    h = d.NewHandle();
    w->handle = h;
    w->queue = CurrentQueue();
    w->cls = cls;
    w->proc = cls->wc.lpfnWndProc;
    // WS_VISIBLE is held back so that the final ShowWindow sees a real change and sends its
    // messages.
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    // The byte count is rounded up to whole slots: 12 bytes with 8-byte slots give (12 + 7) / 8 =
    // 2.
    if (cls->wc.cbWndExtra > 0)
      w->extra.assign((static_cast<std::size_t>(cls->wc.cbWndExtra) + sizeof(LONG_PTR) - 1) / sizeof(LONG_PTR), 0);
    w->rect = RECT{x, y, x + cx, y + cy};
    w->layeredSet = false;
    // Entered in the table before the first message, because handlers look the window up by its
    // handle.
    d.windows[reinterpret_cast<std::uintptr_t>(h)] = w;
    if (style & WS_CHILD) {
      w->parent = parent;
      w->id = reinterpret_cast<UINT_PTR>(menuOrId);
      // A new child joins at the end of the list, behind its siblings; SetParent puts a moved one
      // at the front.
      d.windows[reinterpret_cast<std::uintptr_t>(parent)]->children.push_back(h);
    } else {
      if (parent) {
        // The owner has to be a top-level window, so the climb goes up from the given parent: a
        // dialog created with a button as parent is owned by the window at the top of the button's
        // tree.
        HWND root = parent;
        for (;;) {
          auto it = d.windows.find(reinterpret_cast<std::uintptr_t>(root));
          if (it == d.windows.end() || !it->second->parent) break;
          root = it->second->parent;
        }
        w->owner = root;
      }
      InsertTopLevelFront(d, *w);
    }
  }
  std::function<void(HWND)> onCreating;
  {
    std::lock_guard guard(d.lock);
    // Copied under the lock and called outside it, before the window receives its first message.
    onCreating = d.onCreating;
  }
  if (onCreating) onCreating(h);
  // The style passed on is the caller's, WS_VISIBLE included, although the window's own style
  // lacks that bit at this point.
  CREATESTRUCTW cs{param,          instance, menuOrId, parent,    cy,       cx,
                   y,              x,        static_cast<LONG>(style), title, className, exStyle};
  if (!SendMessageW(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    DestroyWindow(h);
    return nullptr;
  }
  // The client area must be known before WM_CREATE, whose handler commonly lays out children by
  // it.
  ComputeClient(w);
  // Here -1 is the refusal, while WM_NCCREATE above refuses with 0.
  if (SendMessageW(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(h);
    return nullptr;
  }
  // The handler may have destroyed its own window and still returned success.
  if (!IsWindow(h)) return nullptr;
  RECT client;
  POINT origin;
  {
    std::lock_guard guard(d.lock);
    client = w->client;
    // Relative to the parent's client area for a child, to the screen for a top-level window,
    // because rect is kept that way.
    origin = POINT{w->rect.left + client.left, w->rect.top + client.top};
  }
  SendMessageW(h, WM_SIZE, SIZE_RESTORED,
               MAKELPARAM(static_cast<WORD>(client.right - client.left), static_cast<WORD>(client.bottom - client.top)));
  SendMessageW(h, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
  if ((style & WS_CHILD) && !(exStyle & WS_EX_NOPARENTNOTIFY))
    SendMessageW(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, static_cast<WORD>(w->id)), reinterpret_cast<LPARAM>(h));
  // Checked again, as the size, move and parent notifications also run foreign handlers.
  if (!IsWindow(h)) return nullptr;
  NotifyBackendTopLevel(h);
  // A child is shown without activation; a top-level window is shown and activated.
  if (style & WS_VISIBLE) ShowWindow(h, (style & WS_CHILD) ? SW_SHOWNA : SW_SHOW);
  return h;
}

BOOL DestroyWindow(HWND hwnd) {
  auto& d = Desktop::Get();
  auto w = d.Find(hwnd);
  // A window can be destroyed by the thread whose queue it was created on; others get FALSE.
  if (!w || w->queue != CurrentQueue()) return FALSE;
  {
    std::lock_guard guard(d.lock);
    // Handlers run during the teardown may call this again for the same window; the flag turns
    // that into a plain success.
    if (w->destroying) return TRUE;
    w->destroying = true;
  }
  bool visible;
  {
    std::lock_guard guard(d.lock);
    visible = (w->style & WS_VISIBLE) != 0;
  }
  // Hidden while still fully intact, so the procedure can handle the resulting messages as usual.
  if (visible)
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Owned windows go first.
  std::vector<HWND> owned;
  {
    std::lock_guard guard(d.lock);
    // Collected first and destroyed afterwards, because each destruction changes the list of
    // top-level windows.
    for (HWND t : d.topLevels) {
      auto o = d.windows.find(reinterpret_cast<std::uintptr_t>(t));
      if (o != d.windows.end() && o->second->owner == hwnd) owned.push_back(t);
    }
  }
  for (HWND o : owned) DestroyWindow(o);

  std::vector<HWND> subtree;
  {
    std::lock_guard guard(d.lock);
    CollectSubtree(d, hwnd, subtree);
  }
  HWND cap = GetCapture();
  // Capture held anywhere in the subtree is released before WM_DESTROY goes out.
  if (cap && std::find(subtree.begin(), subtree.end(), cap) != subtree.end()) ReleaseCapture();
  SendDestroy(hwnd);
  {
    std::lock_guard guard(d.lock);
    // Focus is cleared without a message after the WM_DESTROY pass, so no later key input is aimed
    // at a window about to vanish.
    if (d.focus && std::find(subtree.begin(), subtree.end(), d.focus) != subtree.end()) d.focus = nullptr;
  }
  // Must come before the removal below: the owner, which is the first choice for the next active
  // window, is read from this window's table entry.
  ActivateNext(hwnd);
  SendNcDestroy(hwnd);
  std::function<void(HWND)> onDestroyed;
  {
    std::lock_guard guard(d.lock);
    // Collected anew, since handlers may have added or removed children since the first time.
    subtree.clear();
    CollectSubtree(d, hwnd, subtree);
    Unlink(d, *w);
    for (HWND h : subtree) {
      auto it = d.windows.find(reinterpret_cast<std::uintptr_t>(h));
      if (it == d.windows.end()) continue;
      ReleasePaintState(*it->second);
      d.windows.erase(it);
      ForgetWindowInput(h);
    }
    onDestroyed = d.onDestroyed;
  }
  {
    // Timers of the whole subtree go, or they would fire for handles that no longer exist. The
    // queue has its own lock, taken after the window lock is released.
    std::lock_guard lk(w->queue->m);
    auto& timers = w->queue->timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [&](const Timer& t) {
                                  return std::find(subtree.begin(), subtree.end(), t.hwnd) != subtree.end();
                                }),
                 timers.end());
  }
  bool top;
  {
    std::lock_guard guard(d.lock);
    // The entry has left the table, but the shared pointer w keeps the record readable.
    top = !w->parent;
  }
  if (top && d.backend) d.backend->TopLevelDestroyed(hwnd);
  // Called last, parent before children, when these handles are no longer found in the table.
  if (onDestroyed)
    for (HWND h : subtree) onDestroyed(h);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return IsDesktopHandle(hwnd) || Desktop::Get().Find(hwnd) != nullptr; }

// True at any depth below parent. A window is not its own child, and ownership doesn't count.
BOOL IsChild(HWND parent, HWND hwnd) {
  auto& d = Desktop::Get();
  std::lock_guard guard(d.lock);
  for (;;) {
    auto it = d.windows.find(reinterpret_cast<std::uintptr_t>(hwnd));
    if (it == d.windows.end() || !it->second->parent) return FALSE;
    if (it->second->parent == parent) return TRUE;
    hwnd = it->second->parent;
  }
}

// A child reports its parent and a popup its owner, so null for a popup means that it has no
// owner.
HWND GetParent(HWND hwnd) {
  auto w = Desktop::Get().Find(hwnd);
  if (!w) return nullptr;
  std::lock_guard guard(Desktop::Get().lock);
  if (w->style & WS_CHILD) return w->parent;
  if (w->style & WS_POPUP) return w->owner;
  return w->parent;
}

// Returns the previous parent; null means either failure or that the window was top-level before.
HWND SetParent(HWND child, HWND newParent) {
  auto& d = Desktop::Get();
  auto w = d.Find(child);
  if (!w) return nullptr;
  if (IsDesktopHandle(newParent)) newParent = nullptr;
  // A window can't move into itself or its own descendant. Such a loop would make every climb
  // along the parents endless, ScreenRectOf included.
  if (newParent && (!IsWindow(newParent) || newParent == child || IsChild(child, newParent))) return nullptr;
  if (!OnOwnerThread(*w)) return OnOwner(w, [&] { return SetParent(child, newParent); });
  RECT oldScreen;
  bool wasShown;
  HWND old;
  {
    std::lock_guard guard(d.lock);
    // Position and visibility are taken before relinking, as both depend on the old parent. The
    // window's own rect keeps its numbers, which from then on are relative to the new parent.
    oldScreen = ScreenRectOf(*w);
    wasShown = IsVisibleChain(*w);
    old = w->parent;
    Unlink(d, *w);
    w->parent = newParent;
    if (newParent) {
      auto& kids = d.windows[reinterpret_cast<std::uintptr_t>(newParent)]->children;
      kids.insert(kids.begin(), child);
    } else {
      InsertTopLevelFront(d, *w);
    }
  }
  AfterGeometryChange(child, oldScreen, wasShown, 0);
  if (!old || !newParent) NotifyBackendTopLevel(child);
  if (!newParent && d.backend) d.backend->TopLevelChanged(child);
  return old;
}

// Child and owner come from the window itself; the other relations need the sibling list, where
// "next" means one place further from the front. Null is returned past either end.
HWND GetWindow(HWND hwnd, UINT relation) {
  auto& d = Desktop::Get();
  std::lock_guard guard(d.lock);
  auto it = d.windows.find(reinterpret_cast<std::uintptr_t>(hwnd));
  if (it == d.windows.end()) return nullptr;
  Window& w = *it->second;
  switch (relation) {
    case GW_CHILD: return w.children.empty() ? nullptr : w.children.front();
    case GW_OWNER: return w.owner;
    default: break;
  }
  auto& list = SiblingList(d, w);
  auto pos = std::find(list.begin(), list.end(), hwnd);
  switch (relation) {
    case GW_HWNDFIRST: return list.empty() ? nullptr : list.front();
    case GW_HWNDLAST: return list.empty() ? nullptr : list.back();
    case GW_HWNDNEXT: return (pos == list.end() || pos + 1 == list.end()) ? nullptr : *(pos + 1);
    case GW_HWNDPREV: return (pos == list.begin() || pos == list.end()) ? nullptr : *(pos - 1);
    default: return nullptr;
  }
}

// GA_PARENT gives null for a top-level window. The other flags start from the root of the parent
// chain.
HWND GetAncestor(HWND hwnd, UINT flags) {
  auto& d = Desktop::Get();
  if (!IsWindow(hwnd)) return nullptr;
  if (flags == GA_PARENT) {
    std::lock_guard guard(d.lock);
    return d.windows[reinterpret_cast<std::uintptr_t>(hwnd)]->parent;
  }
  HWND root = RootOf(hwnd);
  if (flags == GA_ROOTOWNER) {
    // Follows owners until there is none: for a message box owned by a dialog that the main window
    // owns, the result is the main window.
    for (;;) {
      auto w = d.Find(root);
      if (!w) break;
      std::lock_guard guard(d.lock);
      if (!w->owner) break;
      root = w->owner;
    }
  }
  return root;
}

// With a null handle it gives the front-most top-level window, otherwise the first child.
HWND GetTopWindow(HWND hwnd) {
  if (!hwnd) {
    auto& d = Desktop::Get();
    std::lock_guard guard(d.lock);
    return d.topLevels.empty() ? nullptr : d.topLevels.front();
  }
  return GetWindow(hwnd, GW_CHILD);
}


namespace {
// Visits each child before its own children and stops everything as soon as the callback returns
// false. The lists are copied, so the callback may destroy windows; those are skipped. A parent
// that has vanished counts as finished, not as stopped.
bool EnumTree(HWND parent, WNDENUMPROC proc, LPARAM param) {
  std::vector<HWND> kids;
  {
    auto& d = Desktop::Get();
    std::lock_guard guard(d.lock);
    auto it = d.windows.find(reinterpret_cast<std::uintptr_t>(parent));
    if (it == d.windows.end()) return true;
    kids = it->second->children;
  }
  for (HWND c : kids) {
    if (!IsWindow(c)) continue;
    if (!proc(c, param)) return false;
    if (!EnumTree(c, proc, param)) return false;
  }
  return true;
}
}  // namespace

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param) {
  // Without a real parent the top-level windows are listed, and their children are not visited.
  if (!parent || IsDesktopHandle(parent)) return EnumWindows(proc, param);
  return EnumTree(parent, proc, param) ? TRUE : FALSE;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM param) {
  std::vector<HWND> tops;
  {
    auto& d = Desktop::Get();
    std::lock_guard guard(d.lock);
    // Copied so that the callback runs without the lock and may change the list.
    tops = d.topLevels;
  }
  for (HWND h : tops)
    if (IsWindow(h) && !proc(h, param)) return FALSE;
  return TRUE;
}

// Windows of this process win; other processes are asked when none matches here.
HWND FindWindowW(LPCWSTR className, LPCWSTR title) {
  if (HWND h = FindLocalWindow(className, title)) return h;
  return FindRemoteWindow(className, title);
}

// Looks at top-level windows from the front, and a null argument matches anything. The title must
// match exactly and is compared with the stored text, so no message is sent to the window.
HWND platform::win::detail::FindLocalWindow(LPCWSTR className, LPCWSTR title) {
  auto& d = Desktop::Get();
  std::lock_guard guard(d.lock);
  for (HWND h : d.topLevels) {
    auto& w = *d.windows[reinterpret_cast<std::uintptr_t>(h)];
    // Classes are compared by identity after the lookup; a name that isn't registered matches no
    // window.
    if (className && d.FindClass(className) != w.cls) continue;
    if (title && w.text != title) continue;
    return h;
  }
  return nullptr;
}

// Returns the id of the thread whose queue the window belongs to, or 0 for an unknown handle. The
// processId pointer may be null, and is filled in even when the handle is unknown.
DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
  auto w = Desktop::Get().Find(hwnd);
  if (processId) *processId = 1;
  return w ? w->queue->threadId : 0;
}

