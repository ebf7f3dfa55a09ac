// Window geometry: screen and client rectangles, the non-client frame, coordinate mapping and the
// windows under a point.
#include "platform/win/DesktopWindow.h"
#include "platform/win/WindowTreeShared.h"

namespace platform::win::detail {

// Works together with ClientOriginOf, each calling the other one level up until a window without a
// parent is reached. A child's rect is relative to its parent's client area: a top-level at left
// 100 with client.left 4 puts a child of left 10 at 114. Takes no lock itself although it reads
// the window table, so the caller must hold it.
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

// The client rectangle is stored relative to the window's own top-left corner, hence the addition.
// The lock must be held, as for ScreenRectOf.
POINT ClientOriginOf(const Window& w) {
  const RECT r = ScreenRectOf(w);
  return POINT{r.left + w.client.left, r.top + w.client.top};
}

// Climbs the parent links, not the owner links. A top-level window is its own root; an unknown
// handle gives null.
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

RECT NonClientInsets(DWORD style, DWORD exStyle) {
  int b = 0;
  // One frame kind is chosen, the thick frame first. WS_CAPTION includes the WS_DLGFRAME bit, so a
  // captioned window without a thick frame gets the dialog frame width. The edge styles below are
  // added on top of that.
  if (style & WS_THICKFRAME)
    b = GetSystemMetrics(SM_CXFRAME);
  else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
    b = GetSystemMetrics(SM_CXDLGFRAME);
  else if (style & WS_BORDER)
    b = GetSystemMetrics(SM_CXBORDER);
  if (exStyle & WS_EX_CLIENTEDGE) b += GetSystemMetrics(SM_CXEDGE);
  if (exStyle & WS_EX_STATICEDGE) b += 1;
  RECT r{b, b, b, b};
  // WS_CAPTION is two bits, and both must be set; a window with WS_BORDER or WS_DLGFRAME alone
  // gets no caption height.
  if ((style & WS_CAPTION) == WS_CAPTION) r.top += GetSystemMetrics(SM_CYCAPTION);
  return r;
}

// Asks the window procedure, through WM_NCCALCSIZE, to shrink the window rectangle to its client
// area. The lock is dropped around the message so that the handler can use the window functions.
void ComputeClient(const WindowPtr& w) {
  NCCALCSIZE_PARAMS p{};
  {
    std::lock_guard guard(Desktop::Get().lock);
    p.rgrc[0] = w->rect;
  }
  const RECT before = p.rgrc[0];
  SendMessageW(w->handle, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&p.rgrc[0]));
  std::lock_guard guard(Desktop::Get().lock);
  // Made relative to the window's corner: a window of 100,100,300,200 shrunk to 104,123,296,196
  // stores 4,23,196,96.
  RECT c{p.rgrc[0].left - before.left, p.rgrc[0].top - before.top, p.rgrc[0].right - before.left,
         p.rgrc[0].bottom - before.top};
  // A window smaller than its frame would come out inverted; it gets an empty client area instead,
  // so widths and heights don't go negative.
  if (c.right < c.left) c.right = c.left;
  if (c.bottom < c.top) c.bottom = c.top;
  w->client = c;
}

}  // namespace platform::win::detail

using namespace platform::win::detail;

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

// The client rectangle starts at 0,0, so right and bottom are its width and height.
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

// A null handle stands for screen coordinates. Both client origins are found first, and the points
// move by the difference: from an origin of 110,120 to one of 10,20, each point gains 100,100. A
// bad handle returns 0 and leaves the points untouched.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  POINT a{0, 0}, b{0, 0};
  if (from && !ClientToScreen(from, &a)) return 0;
  if (to && !ClientToScreen(to, &b)) return 0;
  const LONG dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  // The shift is packed with x in the low word and y in the high word, 16 bits each. Equal origins
  // also give 0.
  return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

// Grows a wanted client rectangle by the frame widths for these styles. The unnamed menu flag has
// no effect on the result.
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
  // Left and top edges are inside, right and bottom outside: a client width of 200 accepts x from
  // 0 to 199.
  if (client.x < c.left || client.y < c.top || client.x >= c.right || client.y >= c.bottom) return nullptr;
  // Child rectangles are already in the parent's client coordinates, so no mapping is needed. The
  // first hit in list order wins, hidden and disabled children included; with no hit the parent
  // itself is returned.
  for (HWND h : w->children) {
    auto& cw = *d.windows[reinterpret_cast<std::uintptr_t>(h)];
    const RECT& r = cw.rect;
    if (client.x >= r.left && client.x < r.right && client.y >= r.top && client.y < r.bottom) return h;
  }
  return parent;
}
