// Painting: update regions, the paint cycle (WM_NCPAINT, WM_ERASEBKGND, WM_PAINT), window and
// client DCs over the top-level window's surface, visible regions with child and sibling
// clipping, window shapes and layered opacity.
#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "platform/gdi/Blend.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiPlatform.h"
#include "platform/gdi/Surface.h"
#include "platform/win/Backend.h"
#include "platform/win/ControlProcs.h"
#include "platform/win/Desktop.h"
#include "platform/win/DesktopWindow.h"

namespace gdi = platform::gdi;

namespace platform::win::detail {
namespace {

// The pointer is borrowed from the window map, so callers hold the desktop lock while they use it
// and look the window up again after letting go. An unknown handle gives null.
Window* W(Desktop& d, HWND h) {
  auto it = d.windows.find(reinterpret_cast<std::uintptr_t>(h));
  return it == d.windows.end() ? nullptr : it->second.get();
}

// The result is null when w is null or when a parent handle on the way up is no longer in the map.
Window* TopOf(Desktop& d, Window* w) {
  while (w && w->parent) w = W(d, w->parent);
  return w;
}

// Only the size comes from w.client, whose own corner is relative to the window; the screen
// position comes from ClientOriginOf.
RECT ClientScreen(const Window& w) {
  const POINT o = ClientOriginOf(w);
  return RECT{o.x, o.y, o.x + (w.client.right - w.client.left), o.y + (w.client.bottom - w.client.top)};
}

// The shape is stored relative to the window's top-left corner, so a copy is shifted to screen
// coordinates and the stored one stays as it is.
gdi::Region ShapedScreenRegion(const Window& w) {
  const RECT r = ScreenRectOf(w);
  gdi::Region reg(r);
  if (w.shape) {
    gdi::Region s = *w.shape;
    s.Offset(r.left, r.top);
    reg.Intersect(s);
  }
  return reg;
}

// What of a window can be seen, in screen coordinates: its client area (or whole window), cut by
// its shape, its ancestors' client areas and shapes, siblings above it where WS_CLIPSIBLINGS is
// set, and its own children where WS_CLIPCHILDREN is set.
gdi::Region VisibleScreen(Desktop& d, Window& w, bool client) {
  if (!IsVisibleChain(w)) return gdi::Region();
  gdi::Region vis = ShapedScreenRegion(w);
  if (client) vis.Intersect(ClientScreen(w));
  if (w.style & WS_CLIPCHILDREN) {
    for (HWND c : w.children) {
      Window* cw = W(d, c);
      if (cw && (cw->style & WS_VISIBLE)) vis.Subtract(ShapedScreenRegion(*cw));
    }
  }
  Window* cur = &w;
  while (cur->parent) {
    Window* p = W(d, cur->parent);
    // A parent handle that no longer resolves leaves the window hanging from nothing, so nothing
    // of it shows.
    if (!p) return gdi::Region();
    vis.Intersect(ClientScreen(*p));
    vis.Intersect(ShapedScreenRegion(*p));
    if (cur->style & WS_CLIPSIBLINGS) {
      for (HWND s : p->children) {
        // Children are listed topmost first, so the siblings before this window lie above it and
        // the rest below.
        if (s == cur->handle) break;
        Window* sw = W(d, s);
        if (sw && (sw->style & WS_VISIBLE)) vis.Subtract(ShapedScreenRegion(*sw));
      }
    }
    cur = p;
  }
  return vis;
}

// Keeps the queue's paintPending equal to its number of dirty windows; countedDirty remembers
// whether this one is in the count, so repeated calls do not count it twice. It has to follow each
// change to update or needsNcPaint. A dirty window raises paintChanges even when already counted,
// which makes FindPaintWindow search again.
void SetDirty(Window& w) {
  const bool dirty = !w.update.IsEmpty() || w.needsNcPaint;
  if (dirty) ++Desktop::Get().paintChanges;
  if (dirty == w.countedDirty) return;
  w.countedDirty = dirty;
  w.queue->paintPending += dirty ? 1 : -1;
}

// Adds area (client coordinates) to the window's update region; children overlapped by it are
// invalidated too unless the window clips its children (or always, with allChildren).
void Invalidate(Desktop& d, Window& w, gdi::Region area, bool erase, bool allChildren, bool noChildren) {
  // Cutting the area to the client area also ends the recursion: a child that the area misses is
  // left with nothing and returns on the next line.
  area.Intersect(RECT{0, 0, w.client.right - w.client.left, w.client.bottom - w.client.top});
  if (area.IsEmpty()) return;
  w.update.Unite(area);
  if (erase) w.needsErase = true;
  SetDirty(w);
  if (noChildren || (!allChildren && (w.style & WS_CLIPCHILDREN))) return;
  const RECT cs = ClientScreen(w);
  for (HWND c : w.children) {
    Window* cw = W(d, c);
    if (!cw) continue;
    const RECT ccs = ClientScreen(*cw);
    gdi::Region sub = area;
    // Moves the area from the parent's client coordinates to the child's. With the parent's client
    // area at screen (100, 100) and the child's at (130, 140) the shift is (-30, -40), so parent x
    // 50 becomes child x 20.
    sub.Offset(cs.left - ccs.left, cs.top - ccs.top);
    // The child's frame lies in the parent's area too.
    const RECT wr = ScreenRectOf(*cw);
    gdi::Region frame = area;
    frame.Offset(cs.left - wr.left, cs.top - wr.top);
    frame.Intersect(RECT{0, 0, wr.right - wr.left, wr.bottom - wr.top});
    // A child whose window and client rectangles are the same has no frame to repaint.
    if (!frame.IsEmpty() && (wr.left != ccs.left || wr.top != ccs.top || wr.right != ccs.right ||
                             wr.bottom != ccs.bottom)) {
      cw->needsNcPaint = true;
      SetDirty(*cw);
    }
    Invalidate(d, *cw, sub, erase, allChildren, false);
  }
}

// A null area stands for the whole client area. The erase flag goes only once nothing is left to
// paint, as what remains still needs its background. A pending frame paint is left alone, so the
// window can still be dirty afterwards.
void Validate(Desktop& d, Window& w, const gdi::Region* area, bool children) {
  if (area)
    w.update.Subtract(*area);
  else
    w.update = gdi::Region();
  if (w.update.IsEmpty()) w.needsErase = false;
  SetDirty(w);
  if (!children) return;
  const RECT cs = ClientScreen(w);
  for (HWND c : w.children) {
    Window* cw = W(d, c);
    if (!cw) continue;
    if (!area) {
      Validate(d, *cw, nullptr, true);
      continue;
    }
    const RECT ccs = ClientScreen(*cw);
    gdi::Region sub = *area;
    sub.Offset(cs.left - ccs.left, cs.top - ccs.top);
    Validate(d, *cw, &sub, true);
  }
}

void InvalidateWhole(Desktop& d, Window& w) {
  w.needsNcPaint = true;
  SetDirty(w);
  // Children are left out of this call because the loop below marks each of them whole, frame
  // included, wherever it lies.
  Invalidate(d, w, gdi::Region(RECT{0, 0, w.client.right - w.client.left, w.client.bottom - w.client.top}), true,
             true, true);
  for (HWND c : w.children)
    if (Window* cw = W(d, c)) InvalidateWhole(d, *cw);
}

// A top-level window's pixels, at its size: in memory the desktop reads straight from when the back
// end offers it, else the layer's own.
void EnsureSurface(Desktop& d, Window& top) {
  const int width = std::max<int>(top.rect.right - top.rect.left, 0);
  const int height = std::max<int>(top.rect.bottom - top.rect.top, 0);
  if (top.surface && top.surface->Width() == width && top.surface->Height() == height) return;
  top.surface.reset();
  // The picture that UpdateLayeredWindow gave went with the old surface, so the flag must not go
  // on claiming it is there.
  top.pictureHandedOver = false;
  if (d.backend) top.surface = d.backend->MakeWindowSurface(top.handle, width, height);
  if (!top.surface) top.surface = gdi::Surface::Create(width, height, gdi::PixelLayout::Rgb);
}

// What a DC of a hidden window draws into.
const std::shared_ptr<gdi::Surface>& NoPixels() {
  // The object is never deleted, so a DC made late in program exit can still use it.
  static const auto* none = new std::shared_ptr<gdi::Surface>(gdi::Surface::Create(0, 0, gdi::PixelLayout::Rgb));
  return *none;
}

// Finds the first window needing paint: parents before children, lower siblings first.
Window* FirstDirty(Desktop& d, Window& w, HWND filter) {
  // A hidden or minimized window ends the search for its whole subtree, though windows in it may
  // still be counted as dirty. That is how a queue's paintPending can be above zero with nothing
  // to paint.
  if (!(w.style & WS_VISIBLE) || w.minimized) return nullptr;
  // The filter matches one handle exactly, but the search still goes down through windows that do
  // not match.
  if (w.countedDirty && (!filter || filter == w.handle)) return &w;
  for (auto it = w.children.rbegin(); it != w.children.rend(); ++it)
    if (Window* cw = W(d, *it))
      if (Window* found = FirstDirty(d, *cw, filter)) return found;
  return nullptr;
}

// Guards the DcOwners map. MakeDc takes it while holding the desktop lock, so code that holds this
// one must not go on to take the desktop lock, or two threads could block each other.
std::mutex g_dcMutex;
std::unordered_map<HDC, HWND>& DcOwners() {
  static auto* map = new std::unordered_map<HDC, HWND>();
  return *map;
}

HDC MakeDc(HWND h, bool client, bool clipChildren) {
  auto& d = Desktop::Get();
  std::lock_guard guard(d.lock);
  Window* w = W(d, h);
  if (!w) return nullptr;
  Window* top = TopOf(d, w);
  // A hidden window shows nothing of what is drawn into it (its visible region is empty): it gets
  // no pixels for it, and it is painted whole when it shows.
  if (IsVisibleChain(*top) || top->pictureHandedOver) EnsureSurface(d, *top);
  const std::shared_ptr<gdi::Surface> target = top->surface ? top->surface : NoPixels();
  const DWORD saved = w->style;
  // VisibleScreen reads the style from the window, so the bit is taken off for that one call and
  // put back, all under the desktop lock.
  if (!clipChildren) w->style &= ~WS_CLIPCHILDREN;
  gdi::Region vis = VisibleScreen(d, *w, client);
  w->style = saved;
  const RECT origin = client ? ClientScreen(*w) : ScreenRectOf(*w);
  vis.Offset(-origin.left, -origin.top);
  const RECT topRect = ScreenRectOf(*top);
  // The surface covers the whole top-level window, so the DC's origin is its distance from that
  // window's corner: a client area at screen (104, 126) in a top-level window at (100, 100) starts
  // at (4, 26).
  HDC dc = gdi::CreateSurfaceDC(target, POINT{origin.left - topRect.left, origin.top - topRect.top}, &vis);
  if (dc) {
    std::lock_guard lock(g_dcMutex);
    // Remembered so that ReleaseDC can tell which window's pixels to present.
    DcOwners()[dc] = h;
  }
  return dc;
}

// The pixels of h's top-level window changed: all of them.
void Present(HWND h) {
  auto& d = Desktop::Get();
  HWND top = RootOf(h);
  if (top && d.backend) d.backend->Present(top, nullptr);
}

// Only those of a rectangle of h changed: of its client area, or of the whole window. Only that
// part goes to the desktop again.
void PresentPart(HWND h, RECT area, bool client) {
  auto& d = Desktop::Get();
  HWND top = nullptr;
  {
    // The lock covers only the working out of the area; the back end is called once it is
    // released.
    std::lock_guard guard(d.lock);
    Window* w = W(d, h);
    Window* t = TopOf(d, w);
    if (!w || !t) return;
    const RECT from = client ? ClientScreen(*w) : ScreenRectOf(*w);
    const RECT topRect = ScreenRectOf(*t);
    ::OffsetRect(&area, from.left - topRect.left, from.top - topRect.top);
    top = t->handle;
  }
  if (d.backend) d.backend->Present(top, &area);
}

}  // namespace

bool FindPaintWindow(ThreadQueue& q, HWND filter, HWND* out) {
  auto& d = Desktop::Get();
  std::lock_guard guard(d.lock);
  if (q.paintPending <= 0) return false;
  // The windows left to paint are hidden ones, and nothing since could have shown one: the
  // message loop asks on every pass, and a walk of the shown windows' trees would find nothing.
  if (q.nothingToPaintAt == d.paintChanges) return false;
  for (auto it = d.topLevels.rbegin(); it != d.topLevels.rend(); ++it) {
    Window* w = W(d, *it);
    if (!w || w->queue.get() != &q) continue;
    if (Window* found = FirstDirty(d, *w, filter)) {
      *out = found->handle;
      return true;
    }
  }
  // A filtered search says nothing about the other windows, so only an unfiltered one may record
  // that there is nothing to paint.
  if (!filter) q.nothingToPaintAt = d.paintChanges;
  return false;
}

void AfterGeometryChange(HWND h, const RECT& oldScreen, bool wasShown, UINT flags) {
  auto& d = Desktop::Get();
  std::lock_guard guard(d.lock);
  // Raised even when no update region changes, because showing a window can bring paint already
  // pending in it within reach, and FindPaintWindow would otherwise skip its search.
  ++d.paintChanges;
  Window* w = W(d, h);
  if (!w) return;
  const bool shown = IsVisibleChain(*w);
  const RECT now = ScreenRectOf(*w);
  const bool sized = now.right - now.left != oldScreen.right - oldScreen.left ||
                     now.bottom - now.top != oldScreen.bottom - oldScreen.top;
  const bool moved = now.left != oldScreen.left || now.top != oldScreen.top;
  if (!w->parent) {
    // A hidden window keeps no pixels: it is painted whole when shown again. Only what
    // UpdateLayeredWindow gave stays, as the window's paint would not give it again, for as long
    // as the window stays layered.
    if (!(w->exStyle & WS_EX_LAYERED)) w->pictureHandedOver = false;
    if (shown)
      EnsureSurface(d, *w);
    else if (!w->pictureHandedOver)
      w->surface.reset();
    // A top-level window that has merely moved keeps its pixels, which lie in its own surface, so
    // it is not painted again.
    if (shown && (!wasShown || sized || (flags & SWP_FRAMECHANGED))) InvalidateWhole(d, *w);
    return;
  }
  // Only child windows get this far; a top-level window has returned above, whatever this flag
  // says.
  if (flags & SWP_NOREDRAW) return;
  Window* p = W(d, w->parent);
  // The place a child has left or shrunk from shows its parent again. Passing allChildren carries
  // the repaint on to siblings lying there, even when the parent clips its children.
  if (p && wasShown && (moved || sized || !shown)) {
    const RECT pc = ClientScreen(*p);
    gdi::Region old(oldScreen);
    old.Offset(-pc.left, -pc.top);
    Invalidate(d, *p, old, true, true, false);
  }
  // A child's pixels lie in the surface of its top-level window, so here a move alone is enough to
  // need painting anew.
  if (shown && (!wasShown || moved || sized || (flags & SWP_FRAMECHANGED))) InvalidateWhole(d, *w);
}

// SetDirty runs after both marks are cleared, so that the queue stops counting this window.
void ReleasePaintState(Window& w) {
  w.update = gdi::Region();
  w.needsNcPaint = false;
  SetDirty(w);
  w.shape.reset();
  w.surface.reset();
}

bool PointInShape(const Window& w, POINT screen) {
  // Without a shape the answer is true for any point, even one outside the window's rectangle.
  if (!w.shape) return true;
  const RECT r = ScreenRectOf(w);
  return w.shape->Contains(screen.x - r.left, screen.y - r.top);
}

// Nothing is drawn here directly: BeginPaint sends the frame and background messages and clears
// the update region. Without that the window would stay dirty and be found for painting again.
void DefaultPaint(HWND h) {
  PAINTSTRUCT ps;
  if (BeginPaint(h, &ps)) EndPaint(h, &ps);
}

LRESULT DefaultErase(HWND h, HDC dc) {
  auto w = Desktop::Get().Find(h);
  if (!w || !dc) return 0;
  HBRUSH brush = w->cls->wc.hbrBackground;
  // Returning 0 tells BeginPaint that the background was not drawn, and it then leaves fErase set.
  if (!brush) return 0;
  const auto value = reinterpret_cast<std::uintptr_t>(brush);
  // Small values are system colour indexes plus one rather than brush handles: COLOR_WINDOW + 1 is
  // 6 and picks colour 5.
  if (value >= 1 && value <= 31) brush = GetSysColorBrush(static_cast<int>(value - 1));
  RECT r;
  GetClientRect(h, &r);
  FillRect(dc, &r, brush);
  return 1;
}

void DefaultNcPaint(HWND h) {
  auto w = Desktop::Get().Find(h);
  if (!w) return;
  DWORD style, ex;
  RECT client;
  std::wstring text;
  {
    // The fields are copied under the lock, so that the drawing below, which takes the lock again
    // in GetWindowDC, runs without it.
    std::lock_guard guard(Desktop::Get().lock);
    style = w->style;
    ex = w->exStyle;
    client = w->client;
    text = w->text;
  }
  const RECT in = NonClientInsets(style, ex);
  if (in.left == 0 && in.top == 0 && !(style & (WS_VSCROLL | WS_HSCROLL))) return;
  HDC dc = GetWindowDC(h);
  RECT wr;
  GetWindowRect(h, &wr);
  RECT all{0, 0, wr.right - wr.left, wr.bottom - wr.top};
  // Everything outside the client area: frame colour, then the caption bar over it.
  HRGN frame = CreateRectRgnIndirect(&all);
  // The client rectangle is relative to the window's corner, as the window DC is, so it can be cut
  // out of the frame without a shift.
  HRGN inner = CreateRectRgnIndirect(&client);
  CombineRgn(frame, frame, inner, RGN_DIFF);
  FillRgn(dc, frame, GetSysColorBrush((ex & WS_EX_CLIENTEDGE) ? COLOR_BTNSHADOW : COLOR_WINDOWFRAME));
  DeleteObject(inner);
  DeleteObject(frame);
  if ((style & WS_CAPTION) == WS_CAPTION) {
    // The left inset serves as the thickness of the top border too. With insets of 4 at the left
    // and 26 at the top, the bar runs from y 4 to y 26.
    RECT bar{in.left, in.left, all.right - in.right, in.top};
    FillRect(dc, &bar, GetSysColorBrush(COLOR_ACTIVECAPTION));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
    bar.left += 4;
    DrawTextW(dc, text.c_str(), -1, &bar, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  }
  DrawWindowScrollBars(h, dc);
  // Releasing the DC also presents the window, which is what brings the new frame to the desktop.
  ReleaseDC(h, dc);
}

}  // namespace platform::win::detail

using namespace platform::win::detail;

namespace {
// The common path of the invalidate, validate and redraw calls. Regions are marked under the lock
// first; painting follows with the lock released, since it sends messages whose handlers take it
// again. A null area means the whole client area, and false comes back only for an unknown window.
bool Redraw(HWND h, const gdi::Region* area, UINT flags) {
  auto& d = Desktop::Get();
  {
    std::lock_guard guard(d.lock);
    Window* w = W(d, h);
    if (!w) return false;
    gdi::Region all(RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top});
    const gdi::Region& target = area ? *area : all;
    const bool noChildren = (flags & RDW_NOCHILDREN) != 0;
    const bool allChildren = (flags & RDW_ALLCHILDREN) != 0;
    if (flags & RDW_INVALIDATE) {
      if (flags & RDW_FRAME) {
        w->needsNcPaint = true;
        SetDirty(*w);
      }
      Invalidate(d, *w, target, (flags & RDW_ERASE) != 0, allChildren, noChildren);
    }
    if (flags & RDW_VALIDATE) Validate(d, *w, area, !noChildren && (allChildren || !(w->style & WS_CLIPCHILDREN)));
  }
  if (flags & RDW_UPDATENOW) {
    // The list grows while it is walked, giving parents before children and lower siblings first.
    // It holds handles, not pointers, since a paint handler may destroy windows; UpdateWindow
    // looks each one up again and passes over those that are gone.
    std::vector<HWND> order{h};
    if (flags & RDW_ALLCHILDREN) {
      std::lock_guard guard(d.lock);
      for (std::size_t i = 0; i < order.size(); ++i)
        if (Window* w = W(d, order[i]))
          for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) order.push_back(*it);
    }
    for (HWND x : order) UpdateWindow(x);
  } else if (flags & RDW_ERASENOW) {
    // Erasing has no step of its own: the window gets WM_PAINT, and BeginPaint erases as part of
    // that.
    UpdateWindow(h);
  }
  return true;
}

// A null result carries the meaning of a null rectangle on to Redraw.
std::unique_ptr<gdi::Region> RegionFromRect(const RECT* rect) {
  return rect ? std::make_unique<gdi::Region>(*rect) : nullptr;
}
}  // namespace

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  auto area = RegionFromRect(rect);
  return Redraw(hwnd, area.get(), RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
  auto area = rgn ? gdi::RegionOf(rgn) : nullptr;
  return Redraw(hwnd, area.get(), RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  auto area = RegionFromRect(rect);
  return Redraw(hwnd, area.get(), RDW_VALIDATE);
}

BOOL ValidateRgn(HWND hwnd, HRGN rgn) {
  auto area = rgn ? gdi::RegionOf(rgn) : nullptr;
  return Redraw(hwnd, area.get(), RDW_VALIDATE);
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN rgn, UINT flags) {
  // The region wins when both are given; with neither, the whole client area is meant.
  std::unique_ptr<gdi::Region> area = rgn ? gdi::RegionOf(rgn) : RegionFromRect(rect);
  return Redraw(hwnd, area.get(), flags);
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
  auto& d = Desktop::Get();
  std::lock_guard guard(d.lock);
  Window* w = W(d, hwnd);
  if (!w) return FALSE;
  // The box is in client coordinates and can take in pixels between the parts of the region that
  // need no paint.
  if (rect) *rect = w->update.IsEmpty() ? RECT{0, 0, 0, 0} : w->update.Box();
  return !w->update.IsEmpty();
}

int GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL) {
  std::unique_ptr<gdi::Region> copy;
  {
    auto& d = Desktop::Get();
    std::lock_guard guard(d.lock);
    Window* w = W(d, hwnd);
    if (!w) return ERROR;
    copy = std::make_unique<gdi::Region>(w->update);
  }
  // The copy goes through a temporary handle so that CombineRgn can fill the caller's region and
  // supply the region type to return.
  HRGN tmp = gdi::CreateRegionHandle(*copy);
  const int r = CombineRgn(rgn, tmp, nullptr, RGN_COPY);
  DeleteObject(tmp);
  return r;
}

BOOL UpdateWindow(HWND hwnd) {
  auto& d = Desktop::Get();
  bool dirty;
  {
    std::lock_guard guard(d.lock);
    Window* w = W(d, hwnd);
    if (!w) return FALSE;
    // A hidden window is passed over but stays dirty, so its paint is still due when it shows.
    dirty = w->countedDirty && IsVisibleChain(*w);
  }
  // Sent with the lock released, because the handler will normally call BeginPaint, which takes
  // it.
  if (dirty) SendMessageW(hwnd, WM_PAINT, 0, 0);
  return TRUE;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
  auto& d = Desktop::Get();
  if (!ps) return nullptr;
  bool nc = false;
  {
    std::lock_guard guard(d.lock);
    Window* w = W(d, hwnd);
    if (!w) return nullptr;
    nc = w->needsNcPaint;
    // Cleared before the message goes out, so that a frame invalidated while WM_NCPAINT is handled
    // is kept for another pass.
    w->needsNcPaint = false;
    SetDirty(*w);
  }
  if (nc) SendMessageW(hwnd, WM_NCPAINT, 1, 0);
  gdi::Region update;
  bool erase;
  HDC dc = nullptr;
  {
    std::lock_guard guard(d.lock);
    // The WM_NCPAINT handler may have destroyed the window, so it is looked up afresh.
    Window* w = W(d, hwnd);
    if (!w) return nullptr;
    update = w->update;
    erase = w->needsErase;
    // Taken and cleared before the client area is drawn, so that an InvalidateRect made during the
    // painting is not lost but leads to another WM_PAINT.
    w->update = gdi::Region();
    w->needsErase = false;
    SetDirty(*w);
    Window* top = TopOf(d, w);
    EnsureSurface(d, *top);
    gdi::Region vis = VisibleScreen(d, *w, true);
    const RECT cs = ClientScreen(*w);
    vis.Offset(-cs.left, -cs.top);
    vis.Intersect(update);
    const RECT tr = ScreenRectOf(*top);
    dc = gdi::CreateSurfaceDC(top->surface, POINT{cs.left - tr.left, cs.top - tr.top}, &vis);
  }
  *ps = PAINTSTRUCT{};
  ps->hdc = dc;
  // The box is that of the whole update region, not cut to what is visible, so it can be larger
  // than the area the DC lets through.
  ps->rcPaint = update.IsEmpty() ? RECT{0, 0, 0, 0} : update.Box();
  ps->fErase = erase;
  // A zero answer leaves fErase TRUE, which tells the caller that the background is still to be
  // drawn.
  if (erase && dc) ps->fErase = SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
  return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  // BeginPaint does not enter its DC in DcOwners, so the DC is deleted here and not through
  // ReleaseDC.
  if (ps && ps->hdc) DeleteDC(ps->hdc);
  // The paint DC draws only inside the update region, whose box is rcPaint.
  if (ps)
    PresentPart(hwnd, ps->rcPaint, true);
  else
    Present(hwnd);
  return TRUE;
}

HDC GetDC(HWND hwnd) {
  if (!hwnd || IsDesktopHandle(hwnd)) return ScreenCopyDc();
  auto w = Desktop::Get().Find(hwnd);
  if (!w) return nullptr;
  bool clip;
  {
    std::lock_guard guard(Desktop::Get().lock);
    clip = (w->style & WS_CLIPCHILDREN) != 0;
  }
  return MakeDc(hwnd, true, clip);
}

HDC GetWindowDC(HWND hwnd) {
  if (!hwnd || IsDesktopHandle(hwnd)) return ScreenCopyDc();
  // Child windows are not cut out of a window DC, whatever the style says.
  return MakeDc(hwnd, false, false);
}

int ReleaseDC(HWND hwnd, HDC dc) {
  if (!dc) return 0;
  HWND owner = nullptr;
  {
    std::lock_guard lock(g_dcMutex);
    auto it = DcOwners().find(dc);
    if (it != DcOwners().end()) {
      owner = it->second;
      // The entry goes before the DC does, so that a new DC given the same handle value cannot
      // lose its own entry. Screen copies have no entry and are simply deleted.
      DcOwners().erase(it);
    }
  }
  DeleteDC(dc);
  // A window or client DC draws inside its window.
  if (owner) {
    RECT whole;
    // What was drawn through the DC is not tracked, so the whole window is presented. If the
    // window is gone, nothing is.
    if (GetWindowRect(owner, &whole)) PresentPart(owner, RECT{0, 0, whole.right - whole.left, whole.bottom - whole.top}, false);
  }
  return 1;
}

int SetWindowRgn(HWND hwnd, HRGN rgn, BOOL redraw) {
  auto& d = Desktop::Get();
  // The shape is copied out before the handle is deleted on the next line.
  std::unique_ptr<gdi::Region> shape = rgn ? gdi::RegionOf(rgn) : nullptr;
  if (rgn) DeleteObject(rgn);  // the window owns the region now
  bool top;
  {
    std::lock_guard guard(d.lock);
    Window* w = W(d, hwnd);
    if (!w) return 0;
    if (shape)
      w->shape = *shape;
    else
      w->shape.reset();
    top = !w->parent;
    if (redraw && top && IsVisibleChain(*w)) InvalidateWhole(d, *w);
    // A child's new shape uncovers or covers parts of its parent.
    if (redraw && !top && IsVisibleChain(*w)) {
      if (Window* p = W(d, w->parent)) {
        const RECT pc = ClientScreen(*p);
        // The old shape is already replaced here, so the full window rectangle is used; it covers
        // what either shape showed.
        gdi::Region area(ScreenRectOf(*w));
        area.Offset(-pc.left, -pc.top);
        Invalidate(d, *p, area, true, true, false);
      }
      InvalidateWhole(d, *w);
    }
  }
  // The back end is told only after the lock is released, and before the pixels are presented.
  if (top) NotifyBackendTopLevel(hwnd);
  if (redraw) Present(hwnd);
  return 1;
}

int GetWindowRgn(HWND hwnd, HRGN rgn) {
  std::unique_ptr<gdi::Region> copy;
  {
    auto& d = Desktop::Get();
    std::lock_guard guard(d.lock);
    Window* w = W(d, hwnd);
    // A window without a shape gives ERROR, the same answer as an unknown window.
    if (!w || !w->shape) return ERROR;
    copy = std::make_unique<gdi::Region>(*w->shape);
  }
  HRGN tmp = gdi::CreateRegionHandle(*copy);
  const int r = CombineRgn(rgn, tmp, nullptr, RGN_COPY);
  DeleteObject(tmp);
  return r;
}

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF, BYTE alpha, DWORD flags) {
  auto& d = Desktop::Get();
  {
    std::lock_guard guard(d.lock);
    Window* w = W(d, hwnd);
    if (!w || !(w->exStyle & WS_EX_LAYERED)) return FALSE;
    if (flags & LWA_ALPHA) {
      w->alpha = alpha;
      // GetLayeredWindowAttributes fails until this is set, here or by UpdateLayeredWindow.
      w->layeredSet = true;
    }
  }
  NotifyBackendTopLevel(hwnd);
  Present(hwnd);
  return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags) {
  auto& d = Desktop::Get();
  std::lock_guard guard(d.lock);
  Window* w = W(d, hwnd);
  if (!w || !(w->exStyle & WS_EX_LAYERED) || !w->layeredSet) return FALSE;
  if (key) *key = 0;
  if (alpha) *alpha = w->alpha;
  if (flags) *flags = LWA_ALPHA;
  return TRUE;
}

BOOL UpdateLayeredWindow(HWND hwnd, HDC, POINT* pos, SIZE* size, HDC src, POINT* srcPos, COLORREF,
                         const BLENDFUNCTION* blend, DWORD) {
  auto& d = Desktop::Get();
  {
    std::lock_guard guard(d.lock);
    Window* w = W(d, hwnd);
    if (!w || !(w->exStyle & WS_EX_LAYERED) || w->parent) return FALSE;
  }
  // The move and resize come first, so that EnsureSurface below makes the surface at the new size.
  // They run without the lock, which is why the window is looked up again afterwards.
  if (pos || size)
    SetWindowPos(hwnd, nullptr, pos ? pos->x : 0, pos ? pos->y : 0, size ? size->cx : 0, size ? size->cy : 0,
                 SWP_NOZORDER | SWP_NOACTIVATE | (pos ? 0 : SWP_NOMOVE) | (size ? 0 : SWP_NOSIZE));
  std::shared_ptr<gdi::Surface> surface;
  int width, height;
  {
    std::lock_guard guard(d.lock);
    Window* w = W(d, hwnd);
    if (!w) return FALSE;
    EnsureSurface(d, *w);
    // This shared reference keeps the surface alive for the copy below, which runs without the
    // lock.
    surface = w->surface;
    // Set after EnsureSurface, which clears it when it makes a new surface. While it is set,
    // hiding the window does not drop its pixels.
    w->pictureHandedOver = src != nullptr;
    width = w->rect.right - w->rect.left;
    height = w->rect.bottom - w->rect.top;
    // With no blend given the window becomes fully opaque.
    w->alpha = blend ? blend->SourceConstantAlpha : 255;
    w->layeredSet = true;
  }
  if (src) {
    HDC dc = gdi::CreateSurfaceDC(surface, POINT{0, 0}, nullptr);
    BitBlt(dc, 0, 0, width, height, src, srcPos ? srcPos->x : 0, srcPos ? srcPos->y : 0, SRCCOPY);
    DeleteDC(dc);
  }
  NotifyBackendTopLevel(hwnd);
  Present(hwnd);
  return TRUE;
}
