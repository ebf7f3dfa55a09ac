// Scroll bars: the ranges and positions of window scroll bars and of the scroll bar control, the
// clicks on arrows and track that become WM_HSCROLL / WM_VSCROLL, and their drawing.
#include <algorithm>
#include <map>
#include <mutex>

#include "platform/gdi/Gdi.h"
#include "platform/win/ControlProcs.h"
#include "platform/win/Desktop.h"

namespace platform::win::detail {
namespace {

// Guards the map below and is held only while an entry is read, stored or erased, not while
// messages are sent. It is not recursive, so a function that holds it must not call Get or Set.
std::mutex g_scrollMutex;
// Keyed by window and bar (SB_HORZ, SB_VERT or SB_CTL), because one window can have both a
// horizontal and a vertical bar.
std::map<std::pair<HWND, int>, SCROLLINFO>& Infos() {
  static auto* map = new std::map<std::pair<HWND, int>, SCROLLINFO>();
  return *map;
}

// Returns a copy, so callers work on a snapshot without the lock. A bar that was never set gets
// defaults that are not stored: 0..100 for a window's bars, 0..0 for the control.
SCROLLINFO Get(HWND h, int bar) {
  std::lock_guard lock(g_scrollMutex);
  auto it = Infos().find({h, bar});
  if (it != Infos().end()) return it->second;
  return SCROLLINFO{sizeof(SCROLLINFO), SIF_ALL, 0, bar == SB_CTL ? 0 : 100, 0, 0, 0};
}

// The parts of si that out's mask asks for (the track position is the position).
void CopyAsked(const SCROLLINFO& si, SCROLLINFO* out) {
  // Fields the mask does not name keep what the caller had in them.
  const UINT mask = out->fMask;
  if (mask & SIF_RANGE) {
    out->nMin = si.nMin;
    out->nMax = si.nMax;
  }
  if (mask & SIF_PAGE) out->nPage = si.nPage;
  if (mask & SIF_POS) out->nPos = si.nPos;
  if (mask & SIF_TRACKPOS) out->nTrackPos = si.nPos;
}

// The highest position a thumb can reach: max - page + 1 with a page, else max.
int Limit(const SCROLLINFO& si) {
  // For 0..99 with a page of 10 this is 90, where the last page ends exactly at 99. A page as
  // large as the range leaves only nMin.
  return si.nPage ? std::max(si.nMin, si.nMax - static_cast<int>(si.nPage) + 1) : si.nMax;
}

// Merges the masked fields into the stored state and returns the position actually kept. The range
// goes first, because the page cap and the position limit are both computed from it.
int Set(HWND h, int bar, const SCROLLINFO& in) {
  SCROLLINFO si = Get(h, bar);
  if (in.fMask & SIF_RANGE) {
    si.nMin = in.nMin;
    si.nMax = in.nMax;
  }
  // A page can't exceed the number of positions: 0..9 allows at most 10. A reversed range allows
  // 0.
  if (in.fMask & SIF_PAGE) si.nPage = std::min<UINT>(in.nPage, static_cast<UINT>(std::max(0, si.nMax - si.nMin + 1)));
  if (in.fMask & SIF_POS) si.nPos = in.nPos;
  // Done whatever the mask says, since a new range or page can push the old position out: with
  // 0..99 and a page of 20, position 95 becomes 80.
  si.nPos = std::clamp(si.nPos, si.nMin, std::max(si.nMin, Limit(si)));
  // Taken only here because Get above takes the same mutex.
  std::lock_guard lock(g_scrollMutex);
  Infos()[{h, bar}] = si;
  return si.nPos;
}

// Geometry of a bar of the given rectangle: arrows at both ends, the thumb between.
struct BarLayout {
  // In the coordinates of the rectangle given to Layout; lessArrow is the top or left one.
  RECT lessArrow, moreArrow, thumb;
  bool vertical;
};

// Drawing, hit testing, dragging and GetScrollBarInfo all use this one layout, so what is clicked
// matches what is drawn. For a 200 pixel bar with arrows of 16, range 0..99, page 25 and position
// 25, the track is 168, the thumb 42 long and its offset 16 + 126 * 25 / 75 = 58.
BarLayout Layout(RECT r, bool vertical, const SCROLLINFO& si) {
  BarLayout l{};
  l.vertical = vertical;
  const int length = vertical ? r.bottom - r.top : r.right - r.left;
  // On a short bar the arrows share the length instead of overlapping: 20 pixels give two of 10
  // and no track.
  const int arrow = std::min(GetSystemMetrics(SM_CXVSCROLL), length / 2);
  const int track = std::max(0, length - 2 * arrow);
  const int range = std::max(1, si.nMax - si.nMin + 1);
  // A proportional thumb is at least 8 pixels so that it can still be grabbed; without a page it
  // is as long as an arrow. The next line cuts either to the track.
  int thumb = si.nPage ? std::max(8, static_cast<int>(static_cast<long long>(track) * si.nPage / range)) : arrow;
  thumb = std::min(thumb, track);
  // At least 1, since a page that covers the whole range leaves the thumb nowhere to go and would
  // divide by zero.
  const int span = std::max(1, Limit(si) - si.nMin);
  const int offset = arrow + static_cast<int>(static_cast<long long>(track - thumb) * (si.nPos - si.nMin) / span);
  if (vertical) {
    l.lessArrow = RECT{r.left, r.top, r.right, r.top + arrow};
    l.moreArrow = RECT{r.left, r.bottom - arrow, r.right, r.bottom};
    l.thumb = RECT{r.left, r.top + offset, r.right, r.top + offset + thumb};
  } else {
    l.lessArrow = RECT{r.left, r.top, r.left + arrow, r.bottom};
    l.moreArrow = RECT{r.right - arrow, r.top, r.right, r.bottom};
    l.thumb = RECT{r.left + offset, r.top, r.left + offset + thumb, r.bottom};
  }
  return l;
}

// The position whose thumb would sit under p (the thumb grabbed at grabOffset from its start).
int PosAt(RECT r, bool vertical, const SCROLLINFO& si, POINT p, int grabOffset) {
  // The reverse of the offset calculation in Layout, using the same thumb and arrows.
  const BarLayout l = Layout(r, vertical, si);
  const int thumb = vertical ? l.thumb.bottom - l.thumb.top : l.thumb.right - l.thumb.left;
  const int start = vertical ? l.lessArrow.bottom : l.lessArrow.right;
  const int end = vertical ? l.moreArrow.top : l.moreArrow.left;
  const int travel = std::max(1, end - start - thumb);
  const int at = (vertical ? p.y : p.x) - grabOffset - start;
  // Adding half the travel rounds to the nearest position. On the 200 pixel bar described at
  // Layout, with 126 pixels of travel for 75 positions, 43 pixels give (43 * 75 + 63) / 126 = 26.
  const long long pos = si.nMin + (static_cast<long long>(at) * (Limit(si) - si.nMin) + travel / 2) / travel;
  // The mouse may be dragged well beyond the track, so the result is held to the reachable
  // positions.
  return static_cast<int>(std::clamp<long long>(pos, si.nMin, std::max(si.nMin, Limit(si))));
}

// Follows the mouse while the thumb is held (a modal loop like the caption drag), reporting
// SB_THUMBTRACK for each new position, then SB_THUMBPOSITION. Coordinates are those of `space`.
void TrackThumb(HWND notifyTo, UINT msg, LPARAM bar, HWND space, RECT r, bool vertical, int barId, POINT start) {
  // Range, page and position are read once, so the whole drag is measured against the bar as it
  // was when grabbed. A non-zero bar is the control's handle; zero means a bar of notifyTo itself.
  SCROLLINFO si = Get(bar ? reinterpret_cast<HWND>(bar) : notifyTo, barId);
  const BarLayout l = Layout(r, vertical, si);
  // How far into the thumb the press was; keeping it stops the thumb from jumping to the pointer
  // at the first move.
  const int grab = vertical ? start.y - l.thumb.top : start.x - l.thumb.left;
  HWND captureWnd = bar ? reinterpret_cast<HWND>(bar) : notifyTo;
  SetCapture(captureWnd);
  int pos = si.nPos;
  MSG m;
  // Also ends the drag when something else takes the capture.
  while (GetCapture() == captureWnd) {
    if (!GetMessageW(&m, nullptr, 0, 0)) {
      // GetMessageW has removed WM_QUIT from the queue, so it is posted again for the outer
      // message loop to end on.
      PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    if (m.message == WM_MOUSEMOVE && m.hwnd == captureWnd) {
      POINT p = m.pt;
      // m.pt is in screen coordinates. A window's bar is laid out from the window's corner, the
      // control's from its client area.
      if (space) {
        RECT wr;
        GetWindowRect(space, &wr);
        p.x -= wr.left;
        p.y -= wr.top;
      } else {
        ScreenToClient(captureWnd, &p);
      }
      const int next = PosAt(r, vertical, si, p, grab);
      // Moves that stay within one position send nothing.
      if (next != pos) {
        pos = next;
        // The position travels in the high word, and this loop does not store it: the stored
        // position changes only if the receiver sets it.
        SendMessageW(notifyTo, msg, MAKEWPARAM(SB_THUMBTRACK, static_cast<WORD>(pos)), bar);
      }
      continue;
    }
    if (m.message == WM_LBUTTONUP && m.hwnd == captureWnd) break;
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  // Releasing unconditionally could take the capture from a window that has since acquired it.
  if (GetCapture() == captureWnd) ReleaseCapture();
  // Sent however the loop ended, with the last position reached.
  SendMessageW(notifyTo, msg, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(pos)), bar);
}

// SB_ENDSCROLL here means the thumb was hit, which callers turn into a drag. The UP and DOWN codes
// have the same values as LEFT and RIGHT, so they serve both directions. What is neither arrow nor
// thumb pages towards the side that was pressed.
UINT CodeAt(const BarLayout& l, POINT p) {
  if (PtInRect(&l.lessArrow, p)) return SB_LINEUP;
  if (PtInRect(&l.moreArrow, p)) return SB_LINEDOWN;
  if (PtInRect(&l.thumb, p)) return SB_ENDSCROLL;
  const bool before = l.vertical ? p.y < l.thumb.top : p.x < l.thumb.left;
  return before ? SB_PAGEUP : SB_PAGEDOWN;
}

void DrawBar(HDC dc, RECT r, bool vertical, const SCROLLINFO& si) {
  FillRect(dc, &r, GetSysColorBrush(COLOR_SCROLLBAR));
  const BarLayout l = Layout(r, vertical, si);
  for (const RECT* part : {&l.lessArrow, &l.moreArrow, &l.thumb}) {
    FillRect(dc, part, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge3d(dc, *part, false);
  }
}

// The window scroll bar rectangles in window coordinates.
bool BarRect(HWND h, int bar, RECT* out) {
  auto w = Desktop::Get().Find(h);
  if (!w) return false;
  std::lock_guard guard(Desktop::Get().lock);
  const RECT c = w->client;
  const int size = GetSystemMetrics(SM_CXVSCROLL);
  if (bar == SB_VERT && (w->style & WS_VSCROLL)) {
    *out = (w->exStyle & WS_EX_LEFTSCROLLBAR) ? RECT{c.left - size, c.top, c.left, c.bottom}
                                               : RECT{c.right, c.top, c.right + size, c.bottom};
    return true;
  }
  if (bar == SB_HORZ && (w->style & WS_HSCROLL)) {
    *out = RECT{c.left, c.bottom, c.right, c.bottom + size};
    return true;
  }
  return false;
}

// The control is a window of its own, so its client area is invalidated. A window's bars belong to
// its frame, which needs RDW_FRAME; the children are left alone.
void Redraw(HWND h, int bar) {
  if (bar == SB_CTL)
    InvalidateRect(h, nullptr, TRUE);
  else
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
}

}  // namespace

// Called by the default handling of a press on a window scroll bar.
void ScrollBarPress(HWND h, LRESULT hit, POINT screen) {
  const int bar = hit == HTVSCROLL ? SB_VERT : SB_HORZ;
  RECT r, wr;
  if (!BarRect(h, bar, &r)) return;
  GetWindowRect(h, &wr);
  // To window coordinates, as BarRect gives them.
  const POINT p{screen.x - wr.left, screen.y - wr.top};
  const UINT code = CodeAt(Layout(r, bar == SB_VERT, Get(h, bar)), p);
  const UINT msg = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
  // A drag starts only while the button is still down; otherwise TrackThumb would wait for a
  // release that has already happened.
  if (code == SB_ENDSCROLL && GetKeyState(VK_LBUTTON) < 0)
    TrackThumb(h, msg, 0, h, r, bar == SB_VERT, bar, p);
  else if (code != SB_ENDSCROLL)
    SendMessageW(h, msg, code, 0);
  // Closes each press, after a drag as well as after a single line or page step.
  SendMessageW(h, msg, SB_ENDSCROLL, 0);
}

void DrawWindowScrollBars(HWND h, HDC windowDc) {
  RECT r, vert{}, horz{};
  for (int bar : {SB_VERT, SB_HORZ}) {
    if (BarRect(h, bar, &r)) DrawBar(windowDc, r, bar == SB_VERT, Get(h, bar));
  }
  // The square where both bars meet.
  if (BarRect(h, SB_VERT, &vert) && BarRect(h, SB_HORZ, &horz)) {
    const RECT corner{vert.left, horz.top, vert.right, horz.bottom};
    FillRect(windowDc, &corner, GetSysColorBrush(COLOR_BTNFACE));
  }
}

// Without this, a later window given the same handle value would start with the old ranges and
// positions.
void ForgetScrollBars(HWND h) {
  std::lock_guard lock(g_scrollMutex);
  for (int bar : {SB_HORZ, SB_VERT, SB_CTL}) Infos().erase({h, bar});
}

LRESULT CALLBACK_ScrollBar(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  const bool vertical = (GetWindowLongW(h, GWL_STYLE) & SBS_VERT) != 0;
  switch (msg) {
    case SBM_SETSCROLLINFO: return Set(h, SB_CTL, *reinterpret_cast<const SCROLLINFO*>(lParam));
    case SBM_GETSCROLLINFO: {
      CopyAsked(Get(h, SB_CTL), reinterpret_cast<SCROLLINFO*>(lParam));
      return TRUE;
    }
    case SBM_SETPOS: {
      // Read before Set, because the message returns the previous position while Set returns the
      // new one.
      const int old = Get(h, SB_CTL).nPos;
      SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, static_cast<int>(wParam), 0};
      Set(h, SB_CTL, si);
      if (lParam) Redraw(h, SB_CTL);
      return old;
    }
    case SBM_GETPOS: return Get(h, SB_CTL).nPos;
    case SBM_SETRANGE: {
      SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, static_cast<int>(wParam), static_cast<int>(lParam), 0, 0, 0};
      Set(h, SB_CTL, si);
      return TRUE;
    }
    case SBM_GETRANGE: {
      const SCROLLINFO si = Get(h, SB_CTL);
      // Either pointer may be null when only one end is wanted.
      if (wParam) *reinterpret_cast<int*>(wParam) = si.nMin;
      if (lParam) *reinterpret_cast<int*>(lParam) = si.nMax;
      return TRUE;
    }
    case WM_LBUTTONDOWN: {
      RECT r;
      GetClientRect(h, &r);
      // The casts through SHORT keep the sign of coordinates left of or above the client area.
      const POINT p{static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                    static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lParam)))};
      const UINT code = CodeAt(Layout(r, vertical, Get(h, SB_CTL)), p);
      // The control reports to its parent with its own handle in lParam, which tells it apart from
      // the parent's own bars, whose lParam is 0.
      HWND parent = GetAncestor(h, GA_PARENT);
      const UINT note = vertical ? WM_VSCROLL : WM_HSCROLL;
      if (code == SB_ENDSCROLL && GetKeyState(VK_LBUTTON) < 0)
        TrackThumb(parent, note, reinterpret_cast<LPARAM>(h), nullptr, r, vertical, SB_CTL, p);
      else if (code != SB_ENDSCROLL)
        SendMessageW(parent, note, code, reinterpret_cast<LPARAM>(h));
      SendMessageW(parent, note, SB_ENDSCROLL, reinterpret_cast<LPARAM>(h));
      return 0;
    }
    // DrawBar fills the whole client area, so nothing needs erasing first.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      RECT r;
      GetClientRect(h, &r);
      DrawBar(dc, r, vertical, Get(h, SB_CTL));
      EndPaint(h, &ps);
      return 0;
    }
    case WM_NCDESTROY: ForgetScrollBars(h); return 0;
    default: return DefWindowProcW(h, msg, wParam, lParam);
  }
}

}  // namespace platform::win::detail

using namespace platform::win::detail;

// Returns the position after clamping, which may differ from the one asked for, or 0 for a null
// info or an invalid window. The control is reached through its messages, a window's bars through
// the stored state directly.
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw) {
  if (!info || !IsWindow(hwnd)) return 0;
  if (bar == SB_CTL) return static_cast<int>(SendMessageW(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
  const int pos = Set(hwnd, bar, *info);
  if (redraw) Redraw(hwnd, bar);
  return pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info) {
  if (!info || !IsWindow(hwnd)) return FALSE;
  if (bar == SB_CTL) return static_cast<BOOL>(SendMessageW(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
  CopyAsked(Get(hwnd, bar), info);
  return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  // Read first, since SetScrollInfo returns the new position.
  const int old = GetScrollPos(hwnd, bar);
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0};
  SetScrollInfo(hwnd, bar, &si, redraw);
  return old;
}

int GetScrollPos(HWND hwnd, int bar) {
  // The zero position is what the caller gets when GetScrollInfo fails.
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
  GetScrollInfo(hwnd, bar, &si);
  return si.nPos;
}

BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw) {
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, min, max, 0, 0, 0};
  SetScrollInfo(hwnd, bar, &si, redraw);
  return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* min, int* max) {
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
  // On failure min and max are left untouched.
  if (!GetScrollInfo(hwnd, bar, &si)) return FALSE;
  if (min) *min = si.nMin;
  if (max) *max = si.nMax;
  return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  if (!IsWindow(hwnd)) return FALSE;
  if (bar == SB_CTL) {
    ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
    return TRUE;
  }
  // A value other than SB_VERT or SB_HORZ selects both bars.
  const DWORD bits = bar == SB_VERT ? WS_VSCROLL : (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL | WS_HSCROLL);
  const DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
  const DWORD next = show ? (style | bits) : (style & ~bits);
  if (next != style) {
    SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(next));
    // The bars take their room from the client area, so the frame must be recalculated; the other
    // flags keep size, place, order and activation. Skipped when the style already matches.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  return TRUE;
}

// Each branch supplies a bar rectangle in its own coordinates and the screen position of their
// origin; the common part adds the two. An unknown object gives FALSE.
BOOL GetScrollBarInfo(HWND hwnd, LONG object, SCROLLBARINFO* info) {
  if (!info || !IsWindow(hwnd)) return FALSE;
  *info = SCROLLBARINFO{info->cbSize, {}, 0, 0, 0, 0, {}};
  RECT r;
  bool vertical;
  SCROLLINFO si;
  POINT origin{};
  if (object == OBJID_CLIENT) {
    GetClientRect(hwnd, &r);
    ClientToScreen(hwnd, &origin);
    vertical = (GetWindowLongW(hwnd, GWL_STYLE) & SBS_VERT) != 0;
    si = Get(hwnd, SB_CTL);
  } else if (object == OBJID_VSCROLL || object == OBJID_HSCROLL) {
    const int bar = object == OBJID_VSCROLL ? SB_VERT : SB_HORZ;
    vertical = bar == SB_VERT;
    if (!BarRect(hwnd, bar, &r)) {
      // A bar the window doesn't have is still a successful answer, marked invisible with an empty
      // rectangle.
      info->rgstate[0] = STATE_SYSTEM_INVISIBLE;
      return TRUE;
    }
    RECT wr;
    GetWindowRect(hwnd, &wr);
    origin = POINT{wr.left, wr.top};
    si = Get(hwnd, bar);
  } else {
    return FALSE;
  }
  // The same layout that tells the clicks apart.
  const BarLayout l = Layout(r, vertical, si);
  info->rcScrollBar = RECT{r.left + origin.x, r.top + origin.y, r.right + origin.x, r.bottom + origin.y};
  info->dxyLineButton = vertical ? l.lessArrow.bottom - l.lessArrow.top : l.lessArrow.right - l.lessArrow.left;
  // Thumb ends count from the start of the bar, not from the screen: 58 and 100 in the example at
  // Layout.
  info->xyThumbTop = vertical ? l.thumb.top - r.top : l.thumb.left - r.left;
  info->xyThumbBottom = vertical ? l.thumb.bottom - r.top : l.thumb.right - r.left;
  return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT, UINT) { return IsWindow(hwnd); }
BOOL InitializeFlatSB(HWND hwnd) { return IsWindow(hwnd); }
// The flat variants work on the same bars and style bits as the ordinary functions.
BOOL FlatSB_ShowScrollBar(HWND hwnd, int bar, BOOL show) { return ShowScrollBar(hwnd, bar, show); }
BOOL FlatSB_EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) { return EnableScrollBar(hwnd, bar, arrows); }
