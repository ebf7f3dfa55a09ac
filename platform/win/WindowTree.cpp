// The window tree: creation, destruction, parent and owner, z-order, state, text and geometry.
#include <algorithm>
#include <cstring>

#include "platform/base/CodePage.h"
#include "platform/win/Backend.h"
#include "platform/win/CrossProcess.h"
#include "platform/win/Desktop.h"
#include "platform/win/DesktopWindow.h"

namespace platform::win::detail {
namespace {

std::vector<HWND>& SiblingList(Desktop& d, Window& w) {
  if (w.parent) {
    auto p = d.windows.find(reinterpret_cast<std::uintptr_t>(w.parent));
    if (p != d.windows.end()) return p->second->children;
  }
  return d.topLevels;
}

void Unlink(Desktop& d, Window& w) {
  auto& list = SiblingList(d, w);
  list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
}

// Inserts a top-level window at the front of its band (topmost windows first).
void InsertTopLevelFront(Desktop& d, Window& w) {
  auto& list = d.topLevels;
  list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
  auto it = list.begin();
  if (!(w.exStyle & WS_EX_TOPMOST)) {
    while (it != list.end()) {
      auto o = d.windows.find(reinterpret_cast<std::uintptr_t>(*it));
      if (o == d.windows.end() || !(o->second->exStyle & WS_EX_TOPMOST)) break;
      ++it;
    }
  }
  list.insert(it, w.handle);
}

void InsertTopLevelBack(Desktop& d, Window& w) {
  auto& list = d.topLevels;
  list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
  if (w.exStyle & WS_EX_TOPMOST) {
    auto it = list.begin();
    while (it != list.end()) {
      auto o = d.windows.find(reinterpret_cast<std::uintptr_t>(*it));
      if (o == d.windows.end() || !(o->second->exStyle & WS_EX_TOPMOST)) break;
      ++it;
    }
    list.insert(it, w.handle);
  } else {
    list.push_back(w.handle);
  }
}

// Owned windows stay in front of their owner.
void RaiseOwned(Desktop& d, HWND owner) {
  std::vector<HWND> owned;
  for (HWND h : d.topLevels) {
    auto o = d.windows.find(reinterpret_cast<std::uintptr_t>(h));
    if (o != d.windows.end() && o->second->owner == owner) owned.push_back(h);
  }
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
    auto o = d.windows.find(reinterpret_cast<std::uintptr_t>(*it));
    InsertTopLevelFront(d, *o->second);
    RaiseOwned(d, *it);
  }
}

void ApplyZOrder(Desktop& d, Window& w, HWND after) {
  if (after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
    if (w.parent) return;
    if (after == HWND_TOPMOST)
      w.exStyle |= WS_EX_TOPMOST;
    else
      w.exStyle &= ~WS_EX_TOPMOST;
    InsertTopLevelFront(d, w);
    RaiseOwned(d, w.handle);
    return;
  }
  auto& list = SiblingList(d, w);
  if (after == HWND_TOP) {
    if (w.parent) {
      list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
      list.insert(list.begin(), w.handle);
    } else {
      InsertTopLevelFront(d, w);
    }
    return;
  }
  if (after == HWND_BOTTOM) {
    if (w.parent) {
      list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
      list.push_back(w.handle);
    } else {
      InsertTopLevelBack(d, w);
    }
    return;
  }
  if (std::find(list.begin(), list.end(), after) == list.end() || after == w.handle) return;
  list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
  list.insert(std::find(list.begin(), list.end(), after) + 1, w.handle);
}

bool OnOwnerThread(const Window& w) { return w.queue == CurrentQueue(); }

// Runs a window operation on the thread that owns the window, as the original platform does for
// calls from other threads.
template <typename F>
auto OnOwner(const WindowPtr& w, F&& f) -> decltype(f()) {
  decltype(f()) result{};
  auto item = std::make_shared<SentItem>();
  item->task = [&] { result = f(); };
  SendToThread(w->queue, item);
  return result;
}

void CollectSubtree(Desktop& d, HWND h, std::vector<HWND>& out) {
  out.push_back(h);
  auto w = d.windows.find(reinterpret_cast<std::uintptr_t>(h));
  if (w == d.windows.end()) return;
  for (HWND c : w->second->children) CollectSubtree(d, c, out);
}

void SendDestroy(HWND h) {
  auto& d = Desktop::Get();
  SendMessageW(h, WM_DESTROY, 0, 0);
  std::vector<HWND> kids;
  if (auto w = d.Find(h)) {
    std::lock_guard guard(d.lock);
    kids = w->children;
  }
  for (HWND c : kids) {
    if (auto cw = d.Find(c)) {
      {
        std::lock_guard guard(d.lock);
        cw->destroying = true;
      }
      SendDestroy(c);
    }
  }
}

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

LRESULT CallProc(const WindowPtr& w, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto& d = Desktop::Get();
  auto q = CurrentQueue();
  if (!q->hooks.empty() && q->hookDepth < 0) {
    CWPSTRUCT cwp{lParam, wParam, msg, w->handle};
    q->hookDepth = static_cast<int>(q->hooks.size()) - 1;
    const HOOKPROC first = q->hooks.back().proc;
    first(HC_ACTION, 1, reinterpret_cast<LPARAM>(&cwp));
    q->hookDepth = -1;
  }
  WNDPROC proc;
  {
    std::lock_guard guard(d.lock);
    proc = w->proc;
  }
  return proc ? proc(w->handle, msg, wParam, lParam) : 0;
}

RECT ScreenRectOf(const Window& w) {
  RECT r = w.rect;
  if (w.parent) {
    auto& d = Desktop::Get();
    auto p = d.windows.find(reinterpret_cast<std::uintptr_t>(w.parent));
    if (p != d.windows.end()) {
      const POINT o = ClientOriginOf(*p->second);
      r.left += o.x;
      r.right += o.x;
      r.top += o.y;
      r.bottom += o.y;
    }
  }
  return r;
}

POINT ClientOriginOf(const Window& w) {
  const RECT r = ScreenRectOf(w);
  return POINT{r.left + w.client.left, r.top + w.client.top};
}

HWND RootOf(HWND h) {
  auto& d = Desktop::Get();
  std::lock_guard guard(d.lock);
  for (;;) {
    auto it = d.windows.find(reinterpret_cast<std::uintptr_t>(h));
    if (it == d.windows.end()) return nullptr;
    if (!it->second->parent) return h;
    h = it->second->parent;
  }
}

bool IsVisibleChain(const Window& w) {
  auto& d = Desktop::Get();
  const Window* cur = &w;
  for (;;) {
    if (!(cur->style & WS_VISIBLE) || cur->minimized) return false;
    if (!cur->parent) return true;
    auto it = d.windows.find(reinterpret_cast<std::uintptr_t>(cur->parent));
    if (it == d.windows.end()) return false;
    cur = it->second.get();
  }
}

RECT NonClientInsets(DWORD style, DWORD exStyle) {
  int b = 0;
  if (style & WS_THICKFRAME)
    b = GetSystemMetrics(SM_CXFRAME);
  else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
    b = GetSystemMetrics(SM_CXDLGFRAME);
  else if (style & WS_BORDER)
    b = GetSystemMetrics(SM_CXBORDER);
  if (exStyle & WS_EX_CLIENTEDGE) b += GetSystemMetrics(SM_CXEDGE);
  if (exStyle & WS_EX_STATICEDGE) b += 1;
  RECT r{b, b, b, b};
  if ((style & WS_CAPTION) == WS_CAPTION) r.top += GetSystemMetrics(SM_CYCAPTION);
  return r;
}

void ComputeClient(const WindowPtr& w) {
  NCCALCSIZE_PARAMS p{};
  {
    std::lock_guard guard(Desktop::Get().lock);
    p.rgrc[0] = w->rect;
  }
  const RECT before = p.rgrc[0];
  SendMessageW(w->handle, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&p.rgrc[0]));
  std::lock_guard guard(Desktop::Get().lock);
  RECT c{p.rgrc[0].left - before.left, p.rgrc[0].top - before.top, p.rgrc[0].right - before.left,
         p.rgrc[0].bottom - before.top};
  if (c.right < c.left) c.right = c.left;
  if (c.bottom < c.top) c.bottom = c.top;
  w->client = c;
}

void Activate(HWND h, UINT how) {
  auto& d = Desktop::Get();
  HWND old;
  {
    std::lock_guard guard(d.lock);
    old = d.active;
    if (old == h) return;
    d.active = h;
    if (h) {
      auto w = d.windows.find(reinterpret_cast<std::uintptr_t>(h));
      if (w != d.windows.end() && !w->second->parent) {
        InsertTopLevelFront(d, *w->second);
        RaiseOwned(d, h);
      }
    }
  }
  if (old && IsWindow(old)) {
    SendMessageW(old, WM_NCACTIVATE, FALSE, 0);
    SendMessageW(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(h));
  }
  if (h) {
    SendMessageW(h, WM_NCACTIVATE, TRUE, 0);
    SendMessageW(h, WM_ACTIVATE, MAKEWPARAM(static_cast<WORD>(how), 0), reinterpret_cast<LPARAM>(old));
  }
  if (d.backend && h) d.backend->TopLevelChanged(h);
}

namespace {
// After the active window went away: its owner, else the front-most shown, enabled top-level.
void ActivateNext(HWND gone) {
  auto& d = Desktop::Get();
  HWND next = nullptr;
  {
    std::lock_guard guard(d.lock);
    if (d.active != gone) return;
    auto gw = d.windows.find(reinterpret_cast<std::uintptr_t>(gone));
    HWND owner = gw != d.windows.end() ? gw->second->owner : nullptr;
    auto usable = [&](HWND h) {
      auto it = d.windows.find(reinterpret_cast<std::uintptr_t>(h));
      return h != gone && it != d.windows.end() && (it->second->style & WS_VISIBLE) &&
             !(it->second->style & WS_DISABLED) && !it->second->destroying;
    };
    if (owner && usable(owner)) {
      next = owner;
    } else {
      for (HWND h : d.topLevels)
        if (usable(h)) {
          next = h;
          break;
        }
    }
    d.active = nullptr;
  }
  if (IsWindow(gone)) {
    SendMessageW(gone, WM_NCACTIVATE, FALSE, 0);
    SendMessageW(gone, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(next));
  }
  if (next) Activate(next, WA_ACTIVE);
}
}  // namespace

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
  if (x == CW_USEDEFAULT) x = y = 0;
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
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    if (cls->wc.cbWndExtra > 0)
      w->extra.assign((static_cast<std::size_t>(cls->wc.cbWndExtra) + sizeof(LONG_PTR) - 1) / sizeof(LONG_PTR), 0);
    w->rect = RECT{x, y, x + cx, y + cy};
    w->layeredSet = false;
    d.windows[reinterpret_cast<std::uintptr_t>(h)] = w;
    if (style & WS_CHILD) {
      w->parent = parent;
      w->id = reinterpret_cast<UINT_PTR>(menuOrId);
      d.windows[reinterpret_cast<std::uintptr_t>(parent)]->children.push_back(h);
    } else {
      if (parent) {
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
    onCreating = d.onCreating;
  }
  if (onCreating) onCreating(h);
  CREATESTRUCTW cs{param,          instance, menuOrId, parent,    cy,       cx,
                   y,              x,        static_cast<LONG>(style), title, className, exStyle};
  if (!SendMessageW(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    DestroyWindow(h);
    return nullptr;
  }
  ComputeClient(w);
  if (SendMessageW(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(h);
    return nullptr;
  }
  if (!IsWindow(h)) return nullptr;
  RECT client;
  POINT origin;
  {
    std::lock_guard guard(d.lock);
    client = w->client;
    origin = POINT{w->rect.left + client.left, w->rect.top + client.top};
  }
  SendMessageW(h, WM_SIZE, SIZE_RESTORED,
               MAKELPARAM(static_cast<WORD>(client.right - client.left), static_cast<WORD>(client.bottom - client.top)));
  SendMessageW(h, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
  if ((style & WS_CHILD) && !(exStyle & WS_EX_NOPARENTNOTIFY))
    SendMessageW(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, static_cast<WORD>(w->id)), reinterpret_cast<LPARAM>(h));
  if (!IsWindow(h)) return nullptr;
  NotifyBackendTopLevel(h);
  if (style & WS_VISIBLE) ShowWindow(h, (style & WS_CHILD) ? SW_SHOWNA : SW_SHOW);
  return h;
}

BOOL DestroyWindow(HWND hwnd) {
  auto& d = Desktop::Get();
  auto w = d.Find(hwnd);
  if (!w || w->queue != CurrentQueue()) return FALSE;
  {
    std::lock_guard guard(d.lock);
    if (w->destroying) return TRUE;
    w->destroying = true;
  }
  bool visible;
  {
    std::lock_guard guard(d.lock);
    visible = (w->style & WS_VISIBLE) != 0;
  }
  if (visible)
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Owned windows go first.
  std::vector<HWND> owned;
  {
    std::lock_guard guard(d.lock);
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
  if (cap && std::find(subtree.begin(), subtree.end(), cap) != subtree.end()) ReleaseCapture();
  SendDestroy(hwnd);
  {
    std::lock_guard guard(d.lock);
    if (d.focus && std::find(subtree.begin(), subtree.end(), d.focus) != subtree.end()) d.focus = nullptr;
  }
  ActivateNext(hwnd);
  SendNcDestroy(hwnd);
  std::function<void(HWND)> onDestroyed;
  {
    std::lock_guard guard(d.lock);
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
    top = !w->parent;
  }
  if (top && d.backend) d.backend->TopLevelDestroyed(hwnd);
  if (onDestroyed)
    for (HWND h : subtree) onDestroyed(h);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return IsDesktopHandle(hwnd) || Desktop::Get().Find(hwnd) != nullptr; }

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

HWND GetParent(HWND hwnd) {
  auto w = Desktop::Get().Find(hwnd);
  if (!w) return nullptr;
  std::lock_guard guard(Desktop::Get().lock);
  if (w->style & WS_CHILD) return w->parent;
  if (w->style & WS_POPUP) return w->owner;
  return w->parent;
}

HWND SetParent(HWND child, HWND newParent) {
  auto& d = Desktop::Get();
  auto w = d.Find(child);
  if (!w) return nullptr;
  if (IsDesktopHandle(newParent)) newParent = nullptr;
  if (newParent && (!IsWindow(newParent) || newParent == child || IsChild(child, newParent))) return nullptr;
  if (!OnOwnerThread(*w)) return OnOwner(w, [&] { return SetParent(child, newParent); });
  RECT oldScreen;
  bool wasShown;
  HWND old;
  {
    std::lock_guard guard(d.lock);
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

HWND GetAncestor(HWND hwnd, UINT flags) {
  auto& d = Desktop::Get();
  if (!IsWindow(hwnd)) return nullptr;
  if (flags == GA_PARENT) {
    std::lock_guard guard(d.lock);
    return d.windows[reinterpret_cast<std::uintptr_t>(hwnd)]->parent;
  }
  HWND root = RootOf(hwnd);
  if (flags == GA_ROOTOWNER) {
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

HWND GetTopWindow(HWND hwnd) {
  if (!hwnd) {
    auto& d = Desktop::Get();
    std::lock_guard guard(d.lock);
    return d.topLevels.empty() ? nullptr : d.topLevels.front();
  }
  return GetWindow(hwnd, GW_CHILD);
}

namespace {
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
  if (!parent || IsDesktopHandle(parent)) return EnumWindows(proc, param);
  return EnumTree(parent, proc, param) ? TRUE : FALSE;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM param) {
  std::vector<HWND> tops;
  {
    auto& d = Desktop::Get();
    std::lock_guard guard(d.lock);
    tops = d.topLevels;
  }
  for (HWND h : tops)
    if (IsWindow(h) && !proc(h, param)) return FALSE;
  return TRUE;
}

HWND FindWindowW(LPCWSTR className, LPCWSTR title) {
  if (HWND h = FindLocalWindow(className, title)) return h;
  return FindRemoteWindow(className, title);
}

HWND platform::win::detail::FindLocalWindow(LPCWSTR className, LPCWSTR title) {
  auto& d = Desktop::Get();
  std::lock_guard guard(d.lock);
  for (HWND h : d.topLevels) {
    auto& w = *d.windows[reinterpret_cast<std::uintptr_t>(h)];
    if (className && d.FindClass(className) != w.cls) continue;
    if (title && w.text != title) continue;
    return h;
  }
  return nullptr;
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
  auto w = Desktop::Get().Find(hwnd);
  if (processId) *processId = 1;
  return w ? w->queue->threadId : 0;
}

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
  auto& d = Desktop::Get();
  auto w = d.Find(hwnd);
  if (!w) return 0;
  std::lock_guard guard(d.lock);
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_STYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->exStyle);
    case GWLP_ID: return static_cast<LONG_PTR>(w->id);
    case GWLP_USERDATA: return w->userData;
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
    case GWLP_HINSTANCE: return 0;
    default: break;
  }
  if (index < 0) return 0;
  const std::size_t slot = static_cast<std::size_t>(index) / sizeof(LONG_PTR);
  return slot < w->extra.size() ? w->extra[slot] : 0;
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  auto& d = Desktop::Get();
  auto w = d.Find(hwnd);
  if (!w) return 0;
  LONG_PTR old = 0;
  bool shapeChanged = false;
  {
    std::lock_guard guard(d.lock);
    switch (index) {
      case GWLP_WNDPROC:
        old = reinterpret_cast<LONG_PTR>(w->proc);
        w->proc = reinterpret_cast<WNDPROC>(value);
        return old;
      case GWL_STYLE:
        old = static_cast<LONG>(w->style);
        w->style = static_cast<DWORD>(value);
        shapeChanged = ((static_cast<DWORD>(old) ^ w->style) & WS_VISIBLE) != 0;
        break;
      case GWL_EXSTYLE:
        old = w->exStyle;
        // The topmost bit is changed only through SetWindowPos.
        w->exStyle = (static_cast<DWORD>(value) & ~WS_EX_TOPMOST) | (w->exStyle & WS_EX_TOPMOST);
        shapeChanged = ((static_cast<DWORD>(old) ^ w->exStyle) & WS_EX_LAYERED) != 0;
        break;
      case GWLP_ID: old = static_cast<LONG_PTR>(w->id); w->id = static_cast<UINT_PTR>(value); return old;
      case GWLP_USERDATA: old = w->userData; w->userData = value; return old;
      case GWLP_HWNDPARENT:
        old = reinterpret_cast<LONG_PTR>(w->owner);
        if (!w->parent) w->owner = reinterpret_cast<HWND>(value);
        return old;
      default: {
        if (index < 0) return 0;
        const std::size_t slot = static_cast<std::size_t>(index) / sizeof(LONG_PTR);
        if (slot >= w->extra.size()) return 0;
        old = w->extra[slot];
        w->extra[slot] = value;
        return old;
      }
    }
  }
  if (shapeChanged) {
    RECT r;
    {
      std::lock_guard guard(d.lock);
      r = ScreenRectOf(*w);
    }
    AfterGeometryChange(hwnd, r, true, 0);
  }
  // The desktop shows styles too (a tool window leaves the task bar).
  NotifyBackendTopLevel(hwnd);
  return old;
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  auto& d = Desktop::Get();
  auto w = d.Find(hwnd);
  if (!w) return FALSE;
  if (!OnOwnerThread(*w)) return OnOwner(w, [&] { return SetWindowPos(hwnd, insertAfter, x, y, cx, cy, flags); });
  WINDOWPOS pos{hwnd, insertAfter, x, y, cx, cy, flags};
  {
    std::lock_guard guard(d.lock);
    if (flags & SWP_NOMOVE) {
      pos.x = w->rect.left;
      pos.y = w->rect.top;
    }
    if (flags & SWP_NOSIZE) {
      pos.cx = w->rect.right - w->rect.left;
      pos.cy = w->rect.bottom - w->rect.top;
    }
  }
  if (pos.cx < 0) pos.cx = 0;
  if (pos.cy < 0) pos.cy = 0;
  if (!(flags & SWP_NOSENDCHANGING)) SendMessageW(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  if (!IsWindow(hwnd)) return FALSE;
  RECT oldScreen;
  bool wasShown, moved, sized, top;
  {
    std::lock_guard guard(d.lock);
    oldScreen = ScreenRectOf(*w);
    wasShown = IsVisibleChain(*w);
    moved = pos.x != w->rect.left || pos.y != w->rect.top;
    sized = pos.cx != w->rect.right - w->rect.left || pos.cy != w->rect.bottom - w->rect.top;
    w->rect = RECT{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
    if (pos.flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
    if (pos.flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
    if (!(pos.flags & SWP_NOZORDER)) ApplyZOrder(d, *w, pos.hwndInsertAfter);
    top = !w->parent;
  }
  if (sized || (pos.flags & SWP_FRAMECHANGED)) ComputeClient(w);
  if (!moved) pos.flags |= SWP_NOMOVE;
  if (!sized) pos.flags |= SWP_NOSIZE;
  AfterGeometryChange(hwnd, oldScreen, wasShown, pos.flags);
  if (pos.flags & SWP_HIDEWINDOW) {
    HWND focus = GetFocus();
    if (focus && (focus == hwnd || IsChild(hwnd, focus))) {
      HWND parent = GetAncestor(hwnd, GA_PARENT);
      SetFocus(parent);
    }
    if (top) ActivateNext(hwnd);
  }
  if (top && !(pos.flags & SWP_NOACTIVATE) && (pos.flags & (SWP_SHOWWINDOW)) && IsWindowVisible(hwnd) &&
      IsWindowEnabled(hwnd))
    Activate(hwnd, WA_ACTIVE);
  SendMessageW(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  if (top) NotifyBackendTopLevel(hwnd);
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

BOOL ShowWindow(HWND hwnd, int cmd) {
  auto& d = Desktop::Get();
  auto w = d.Find(hwnd);
  if (!w) return FALSE;
  if (!OnOwnerThread(*w)) return OnOwner(w, [&] { return ShowWindow(hwnd, cmd); });
  bool wasVisible, wasMin, child;
  {
    std::lock_guard guard(d.lock);
    wasVisible = (w->style & WS_VISIBLE) != 0;
    wasMin = w->minimized;
    child = w->parent != nullptr;
  }
  const bool show = cmd != SW_HIDE;
  const bool minimize = cmd == SW_MINIMIZE || cmd == SW_SHOWMINIMIZED || cmd == SW_SHOWMINNOACTIVE;
  const bool restore = cmd == SW_RESTORE || cmd == SW_SHOWNORMAL || cmd == SW_SHOWMAXIMIZED;
  const bool noActivate = child || cmd == SW_SHOWNA || cmd == SW_SHOWNOACTIVATE || cmd == SW_SHOWMINNOACTIVE ||
                          minimize || !show;
  if (minimize != wasMin && (minimize || restore)) {
    RECT r;
    {
      std::lock_guard guard(d.lock);
      w->minimized = minimize;
      r = ScreenRectOf(*w);
    }
    AfterGeometryChange(hwnd, r, wasVisible && !wasMin, 0);
    if (minimize) ActivateNext(hwnd);
  }
  if (show == wasVisible) {
    if (show && !noActivate) Activate(hwnd, WA_ACTIVE);
    NotifyBackendTopLevel(hwnd);
    return wasVisible;
  }
  SendMessageW(hwnd, WM_SHOWWINDOW, show, 0);
  if (!IsWindow(hwnd)) return wasVisible;
  UINT flags = SWP_NOMOVE | SWP_NOSIZE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
  if (noActivate || child) flags |= SWP_NOACTIVATE | SWP_NOZORDER;
  SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, flags);
  return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd) {
  auto& d = Desktop::Get();
  auto w = d.Find(hwnd);
  if (!w) return FALSE;
  std::lock_guard guard(d.lock);
  const Window* cur = w.get();
  for (;;) {
    if (!(cur->style & WS_VISIBLE)) return FALSE;
    if (!cur->parent) return TRUE;
    auto it = d.windows.find(reinterpret_cast<std::uintptr_t>(cur->parent));
    if (it == d.windows.end()) return FALSE;
    cur = it->second.get();
  }
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  auto& d = Desktop::Get();
  auto w = d.Find(hwnd);
  if (!w) return FALSE;
  if (!OnOwnerThread(*w)) return OnOwner(w, [&] { return EnableWindow(hwnd, enable); });
  bool wasDisabled;
  {
    std::lock_guard guard(d.lock);
    wasDisabled = (w->style & WS_DISABLED) != 0;
    if (wasDisabled == !enable) return wasDisabled;
    if (enable)
      w->style &= ~WS_DISABLED;
    else
      w->style |= WS_DISABLED;
  }
  if (!enable) {
    HWND focus = GetFocus();
    if (focus && (focus == hwnd || IsChild(hwnd, focus))) SetFocus(nullptr);
    if (GetCapture() == hwnd) ReleaseCapture();
  }
  SendMessageW(hwnd, WM_ENABLE, enable, 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  auto w = Desktop::Get().Find(hwnd);
  if (!w) return FALSE;
  std::lock_guard guard(Desktop::Get().lock);
  return (w->style & WS_DISABLED) ? FALSE : TRUE;
}

BOOL IsIconic(HWND hwnd) {
  auto w = Desktop::Get().Find(hwnd);
  if (!w) return FALSE;
  std::lock_guard guard(Desktop::Get().lock);
  return w->minimized;
}

BOOL IsZoomed(HWND hwnd) { return FALSE; }

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
  if (!IsWindow(hwnd)) return FALSE;
  return static_cast<BOOL>(SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : L"")));
}

BOOL SetWindowTextA(HWND hwnd, LPCSTR text) {
  const std::wstring wide = platform::ToWide(text ? text : "", CP_ACP);
  return SetWindowTextW(hwnd, wide.c_str());
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int max) {
  if (!buffer || max <= 0) return 0;
  buffer[0] = 0;
  return static_cast<int>(SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextA(HWND hwnd, LPSTR buffer, int max) {
  if (!buffer || max <= 0) return 0;
  const int len = GetWindowTextLengthW(hwnd);
  std::wstring wide(static_cast<std::size_t>(len) + 1, L'\0');
  GetWindowTextW(hwnd, wide.data(), len + 1);
  wide.resize(std::wcslen(wide.c_str()));
  const std::string narrow = platform::FromWide(wide, CP_ACP);
  const int n = std::min(static_cast<int>(narrow.size()), max - 1);
  std::memcpy(buffer, narrow.data(), static_cast<std::size_t>(n));
  buffer[n] = 0;
  return n;
}

int GetWindowTextLengthW(HWND hwnd) { return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  if (IsDesktopHandle(hwnd) && rect) {
    *rect = DesktopWindowRect();
    return TRUE;
  }
  auto w = Desktop::Get().Find(hwnd);
  if (!w || !rect) return FALSE;
  std::lock_guard guard(Desktop::Get().lock);
  *rect = ScreenRectOf(*w);
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  if (IsDesktopHandle(hwnd) && rect) {
    const RECT r = DesktopWindowRect();
    *rect = RECT{0, 0, r.right - r.left, r.bottom - r.top};
    return TRUE;
  }
  auto w = Desktop::Get().Find(hwnd);
  if (!w || !rect) return FALSE;
  std::lock_guard guard(Desktop::Get().lock);
  *rect = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT pt) {
  if (IsDesktopHandle(hwnd)) return pt != nullptr;  // desktop points are screen points
  auto w = Desktop::Get().Find(hwnd);
  if (!w || !pt) return FALSE;
  std::lock_guard guard(Desktop::Get().lock);
  const POINT o = ClientOriginOf(*w);
  pt->x -= o.x;
  pt->y -= o.y;
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT pt) {
  if (IsDesktopHandle(hwnd)) return pt != nullptr;
  auto w = Desktop::Get().Find(hwnd);
  if (!w || !pt) return FALSE;
  std::lock_guard guard(Desktop::Get().lock);
  const POINT o = ClientOriginOf(*w);
  pt->x += o.x;
  pt->y += o.y;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  POINT a{0, 0}, b{0, 0};
  if (from && !ClientToScreen(from, &a)) return 0;
  if (to && !ClientToScreen(to, &b)) return 0;
  const LONG dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL, DWORD exStyle) {
  if (!rect) return FALSE;
  const RECT in = NonClientInsets(style, exStyle);
  rect->left -= in.left;
  rect->top -= in.top;
  rect->right += in.right;
  rect->bottom += in.bottom;
  return TRUE;
}

HWND WindowFromPoint(POINT screen) { return DeepestWindowAt(screen, true); }

HWND ChildWindowFromPoint(HWND parent, POINT client) {
  auto& d = Desktop::Get();
  auto w = d.Find(parent);
  if (!w) return nullptr;
  std::lock_guard guard(d.lock);
  RECT c{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  if (client.x < c.left || client.y < c.top || client.x >= c.right || client.y >= c.bottom) return nullptr;
  for (HWND h : w->children) {
    auto& cw = *d.windows[reinterpret_cast<std::uintptr_t>(h)];
    const RECT& r = cw.rect;
    if (client.x >= r.left && client.x < r.right && client.y >= r.top && client.y < r.bottom) return h;
  }
  return parent;
}

HWND GetDlgItem(HWND dialog, int id) {
  auto& d = Desktop::Get();
  auto w = d.Find(dialog);
  if (!w) return nullptr;
  std::lock_guard guard(d.lock);
  for (HWND h : w->children)
    if (static_cast<int>(d.windows[reinterpret_cast<std::uintptr_t>(h)]->id) == id) return h;
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  auto w = Desktop::Get().Find(hwnd);
  if (!w) return 0;
  std::lock_guard guard(Desktop::Get().lock);
  return static_cast<int>(w->id);
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND h = GetDlgItem(dialog, id);
  return h ? SendMessageW(h, msg, wParam, lParam) : 0;
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) { return SetWindowTextW(GetDlgItem(dialog, id), text); }

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int max) {
  return static_cast<UINT>(GetWindowTextW(GetDlgItem(dialog, id), buffer, max));
}
