/*
 * Draws a scroll bar from pictures and answers the scroll-info messages from its own m_info.
 * Measure turns range, page and position into pixels, and both painting and hit testing use its
 * result. Mouse input does not change the position: the handlers notify the parent with WM_VSCROLL
 * or WM_HSCROLL, and the thumb moves once the position is set through VScroll or
 * SBM_SETSCROLLINFO.
 */
#include "controls/CSkinScrollBar.h"

#include <algorithm>

#include "controls/CMemDC.h"
#include "platform/win/WindowDc.h"

namespace {

// Below this room between the arrows there is no thumb; a thumb is never shorter than this.
constexpr int kNoThumbTravel = 5;
// Keep this no greater than kNoThumbTravel + 1; otherwise Measure could clamp with a lower bound
// above the travel.
constexpr int kShortestThumb = 6;

}  // namespace

CSkinScrollBar::CSkinScrollBar() : m_nThickness(GetSystemMetrics(SM_CXVSCROLL)) { InitData(); }

CSkinScrollBar::~CSkinScrollBar() { FreeInitData(); }

void CSkinScrollBar::InitData() { m_pictures.Load(); }

void CSkinScrollBar::FreeInitData() { m_pictures.Free(); }

void CSkinScrollBar::SetBitmap(HBITMAP bitmap) {
  m_hBitmap = bitmap;
  m_nThickness = GetSystemMetrics(SM_CXVSCROLL);
  if (!GetSafeHwnd()) return;
  CRect r;
  GetWindowRect(&r);
  // The thickness applies across the bar, so the length along it stays as it was.
  const int cx = IsVertical() ? m_nThickness : r.Width();
  const int cy = IsVertical() ? r.Height() : m_nThickness;
  SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The highest position reachable: range 0 to 99 with page 10 gives 99 - 10 + 1 = 90. A page larger
// than the range gives nMin.
int CSkinScrollBar::Limit() const {
  if (m_info.nPage == 0) return m_info.nMax;
  return std::max(m_info.nMin, m_info.nMax - static_cast<int>(m_info.nPage) + 1);
}

void CSkinScrollBar::VScroll(UINT code, UINT pos) {
  int next = m_info.nPos;
  switch (code) {
    case SB_LINEUP: --next; break;
    case SB_LINEDOWN: ++next; break;
    case SB_PAGEUP: next -= static_cast<int>(m_info.nPage); break;
    case SB_PAGEDOWN: next += static_cast<int>(m_info.nPage); break;
    case SB_THUMBTRACK: next = static_cast<int>(pos); break;
    default: break;
  }
  // With no page, Limit returns nMax even when that is below nMin; the inner max keeps the bounds
  // in the order std::clamp requires.
  m_info.nPos = std::clamp(next, m_info.nMin, std::max(m_info.nMin, Limit()));
  Redraw();
}

// Example: thickness 17 and length 234 leave a travel of 200. With range 0 to 99, page 10 and
// position 45, the thumb is 10 * 200 / 100 = 20 long and starts at 17 + 45 * 180 / 90 = 107.
CSkinScrollBar::Geometry CSkinScrollBar::Measure() const {
  Geometry g;
  CRect client;
  if (GetSafeHwnd()) GetClientRect(&client);
  g.arrow = m_nThickness;
  g.length = IsVertical() ? client.Height() : client.Width();
  g.travel = std::max(0, g.length - 2 * g.arrow);
  // An empty range (max below min) has nothing to show a thumb for.
  const long long range = static_cast<long long>(m_info.nMax) - m_info.nMin + 1;
  if (range > 0 && g.travel > kNoThumbTravel) {
    const long long byPage = static_cast<long long>(m_info.nPage) * g.travel / range;
    g.thumb = static_cast<int>(std::clamp<long long>(byPage, kShortestThumb, g.travel));
  }
  const long long span = static_cast<long long>(Limit()) - m_info.nMin;
  // SBM_SETSCROLLINFO stores positions unchecked, so one outside the range is pulled in here
  // before it is drawn.
  const long long at = std::clamp<long long>(static_cast<long long>(m_info.nPos) - m_info.nMin, 0, std::max(0LL, span));
  g.thumbStart = g.arrow + (span > 0 ? static_cast<int>(at * (g.travel - g.thumb) / span) : 0);
  return g;
}

CRect CSkinScrollBar::PartInClient(int from, int to) const {
  return IsVertical() ? CRect(0, from, m_nThickness, to) : CRect(from, 0, to, m_nThickness);
}

// The parts lie end to end, each starting where the previous one stops. PtInRect leaves out the
// right and bottom edges, so a point on a boundary belongs to the later part.
void CSkinScrollBar::LayoutParts(const Geometry& g) {
  const int thumbEnd = g.thumbStart + g.thumb;
  m_rcParts[kUpArrow] = PartInClient(0, g.arrow);
  m_rcParts[kAbove] = PartInClient(g.arrow, g.thumbStart);
  m_rcParts[kThumb] = PartInClient(g.thumbStart, thumbEnd);
  m_rcParts[kBelow] = PartInClient(thumbEnd, g.length - g.arrow);
  m_rcParts[kDownArrow] = PartInClient(g.length - g.arrow, g.length);
}

void CSkinScrollBar::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  const Geometry geo = Measure();
  LayoutParts(geo);
  if (client.IsRectEmpty()) return;
  CMemDC mem(&dc, client.Width(), client.Height());
  Gdiplus::Graphics g(mem.GetSafeHdc());
  // Drawn along the vertical axis; a horizontal bar swaps the axes, which turns the up arrow
  // into a left arrow.
  if (!IsVertical()) {
    // Maps (x, y) to (y, x): a point at 50 along the vertical axis lands 50 from the left.
    const Gdiplus::Matrix swap(0, 1, 1, 0, 0, 0);
    g.SetTransform(&swap);
  }
  m_pictures.Draw(g, m_nThickness, geo.length, geo.arrow, geo.thumbStart, geo.thumb);
}

void CSkinScrollBar::Redraw() {
  if (!GetSafeHwnd()) return;
  Invalidate(FALSE);
  // Paints at once instead of waiting for the queue, which keeps the thumb up with a drag.
  UpdateWindow();
}

LRESULT CSkinScrollBar::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == SBM_SETSCROLLINFO || msg == SBM_GETSCROLLINFO) {
    auto* si = reinterpret_cast<SCROLLINFO*>(lParam);
    if (!si) return 0;
    if (msg == SBM_SETSCROLLINFO) {
      // Only fields named in the mask are taken, so the rest keep their values; wParam is the
      // redraw flag.
      if (si->fMask & SIF_PAGE) m_info.nPage = si->nPage;
      if (si->fMask & SIF_POS) m_info.nPos = si->nPos;
      if (si->fMask & SIF_RANGE) {
        m_info.nMin = si->nMin;
        m_info.nMax = si->nMax;
      }
      if (wParam) Redraw();
      return 1;
    }
    if (si->fMask & SIF_PAGE) si->nPage = m_info.nPage;
    if (si->fMask & SIF_POS) si->nPos = m_info.nPos;
    if (si->fMask & SIF_TRACKPOS) si->nTrackPos = m_info.nTrackPos;
    if (si->fMask & SIF_RANGE) {
      si->nMin = m_info.nMin;
      si->nMax = m_info.nMax;
    }
    return 1;
  }
  return CScrollBar::WindowProc(msg, wParam, lParam);
}

void CSkinScrollBar::OnLButtonDown(UINT, CPoint pt) {
  // Capture keeps moves and the release coming here when the pointer leaves the bar during a drag.
  SetCapture();
  // Measured again because the range or position may have changed since the last paint.
  LayoutParts(Measure());
  // The first part holding the point; none counts as the up arrow.
  static constexpr struct {
    Part part;
    UINT code;
  } kHits[] = {{kUpArrow, SB_LINEUP}, {kAbove, SB_PAGEUP}, {kThumb, SB_THUMBTRACK}, {kBelow, SB_PAGEDOWN}, {kDownArrow, SB_LINEDOWN}};
  UINT code = SB_LINEUP;
  for (const auto& hit : kHits)
    if (m_rcParts[hit.part].PtInRect(pt)) {
      code = hit.code;
      break;
    }
  if (code == SB_THUMBTRACK) {
    m_bDragging = true;
    m_dragStart = pt;
    // Each move is computed from this fixed starting point, so rounding does not add up over a
    // drag.
    m_nDragStartPos = m_info.nPos;
    m_info.nTrackPos = m_info.nPos;
    return;
  }
  m_nLastCode = static_cast<int>(code);
  if (CWnd* parent = GetParent())
    parent->SendMessage(IsVertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(m_info.nPos)),
                        reinterpret_cast<LPARAM>(m_hWnd));
  Redraw();
}

void CSkinScrollBar::OnMouseMove(UINT flags, CPoint pt) {
  if (!m_bLeaveRequested) {
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, m_hWnd, 0};
    m_bLeaveRequested = TrackMouseEvent(&tme) != FALSE;
  }
  if (!m_bDragging) return CScrollBar::OnMouseMove(flags, pt);
  const Geometry g = Measure();
  const int free = g.travel - g.thumb;
  const long long span = static_cast<long long>(Limit()) - m_info.nMin;
  const long long moved = Along(pt) - Along(m_dragStart);
  long long next = m_nDragStartPos;
  // With travel 200, thumb 20 and span 90, there are 180 free pixels, so dragging 30 pixels moves
  // 30 * 90 / 180 = 15 positions. No free room leaves the starting position.
  if (free > 0) next += moved * span / free;
  next = std::clamp<long long>(next, m_info.nMin, std::max(m_info.nMin, Limit()));
  if (next != m_info.nTrackPos) {
    // Stored before the parent is told: the message carries only 16 bits of the position, and the
    // parent can read the full value with SIF_TRACKPOS.
    m_info.nTrackPos = static_cast<int>(next);
    if (CWnd* parent = GetParent())
      parent->SendMessage(IsVertical() ? WM_VSCROLL : WM_HSCROLL,
                          MAKEWPARAM(SB_THUMBTRACK, static_cast<WORD>(m_info.nTrackPos)), reinterpret_cast<LPARAM>(m_hWnd));
  }
  Redraw();
}

void CSkinScrollBar::OnLButtonUp(UINT, CPoint) {
  if (GetCapture() == this) ReleaseCapture();
  m_bDragging = false;
}
