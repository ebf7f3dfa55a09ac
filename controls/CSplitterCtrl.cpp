/*
 * Turns a mouse drag into moves of the bar and WM_NOTIFY messages. A press captures the mouse and
 * takes the bar's centre as the drag point. Each move clamps the pointer to the range in parent
 * client coordinates and stores it in m_drag in screen coordinates; MoveAndNotify then moves the
 * bar and reports the distance since m_lastReported. The neighbouring panes are left to the
 * receiver of the message, which can resize them with the static helpers.
 */
#include "controls/CSplitterCtrl.h"

#include <algorithm>

#include "controls/SkinDraw.h"
#include "platform/win/WindowDc.h"

IMPLEMENT_DYNAMIC(CSplitterCtrl, CStatic)

namespace {

constexpr COLORREF kBarFill = RGB(212, 166, 107);
constexpr int kDragBandHalf = 3;

// The two resize cursors, loaded once for all bars.
HCURSOR g_cursorWestEast = nullptr;
HCURSOR g_cursorNorthSouth = nullptr;

// A window's rectangle in its parent's client coordinates; false when it has no parent.
bool RectInParent(CWnd* window, CRect& rect) {
  if (!window || !window->GetSafeHwnd()) return false;
  CWnd* parent = window->GetParent();
  if (!parent) return false;
  window->GetWindowRect(&rect);
  parent->ScreenToClient(&rect);
  return true;
}

}  // namespace

CSplitterCtrl::~CSplitterCtrl() { DeleteCtrlDC(); }

BOOL CSplitterCtrl::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
  m_orientation = rect.Width() < rect.Height() ? kVertical : kHorizontal;
  if (!CStatic::Create(L"", style | SS_NOTIFY, rect, parent, id)) return FALSE;
  // With a null module these are shared system cursors, so no bar has to destroy them.
  if (!g_cursorWestEast) g_cursorWestEast = LoadCursorW(nullptr, IDC_SIZEWE);
  if (!g_cursorNorthSouth) g_cursorNorthSouth = LoadCursorW(nullptr, IDC_SIZENS);
  // Reads the bar's rectangle, so it has to follow the creation of the window.
  SetRange(0, 0, -1);
  return TRUE;
}

void CSplitterCtrl::SetRange(int minimum, int maximum) {
  m_min = minimum;
  m_max = maximum;
}

void CSplitterCtrl::SetRange(int before, int after, int position) {
  if (position < 0) {
    CRect r;
    if (!RectInParent(this, r)) GetWindowRect(&r);
    position = m_orientation == kVertical ? r.CenterPoint().x : r.CenterPoint().y;
  }
  // With the centre at 200, before 50 and after 80 give the range 150 to 280.
  SetRange(position - before, position + after);
}

int CSplitterCtrl::SetStyle(int orientation) {
  const int previous = m_orientation;
  m_orientation = orientation;
  return previous;
}

void CSplitterCtrl::ChangeWidth(CWnd* window, int delta, DWORD side) {
  CRect r;
  if (!RectInParent(window, r)) return;
  if (side == 1) r.right += delta;
  else if (side == 2) r.left -= delta;
  // Moved without a repaint, unlike ChangePos, so the caller has to redraw the area.
  window->MoveWindow(&r, FALSE);
}

void CSplitterCtrl::ChangeHeight(CWnd* window, int delta, DWORD side) {
  CRect r;
  if (!RectInParent(window, r)) return;
  if (side == 3) r.bottom += delta;
  else if (side == 4) r.top -= delta;
  window->MoveWindow(&r, FALSE);
}

void CSplitterCtrl::ChangePos(CWnd* window, int dx, int dy) {
  CRect r;
  if (!RectInParent(window, r)) return;
  r.OffsetRect(-dx, dy);
  window->MoveWindow(&r, TRUE);
}

void CSplitterCtrl::DrawLine(CDC* dc, int, int) {
  if (!dc || !dc->GetSafeHdc()) return;
  CRect bar;
  GetWindowRect(&bar);
  CRect band = bar;
  if (m_orientation == kVertical) {
    band.left = m_drag.x - kDragBandHalf;
    band.right = m_drag.x + kDragBandHalf;
  } else {
    band.top = m_drag.y - kDragBandHalf;
    band.bottom = m_drag.y + kDragBandHalf;
  }
  CBrush* old = dc->SelectObject(CDC::GetHalftoneBrush());
  // PATINVERT is an exclusive or: a second call at the same drag position restores the pixels.
  dc->PatBlt(band.left, band.top, band.Width(), band.Height(), PATINVERT);
  dc->SelectObject(old);
}

void CSplitterCtrl::CreateCtlDC(int cx, int cy, CDC* dc) {
  skindraw::MakeMemorySurface(m_memDC, m_memBitmap, m_oldBitmap, cx, cy, dc);
}

void CSplitterCtrl::DeleteCtrlDC() { skindraw::DropMemorySurface(m_memDC, m_memBitmap, m_oldBitmap); }

int CSplitterCtrl::CentreOnScreen() const {
  CRect r;
  GetWindowRect(&r);
  return m_orientation == kVertical ? r.CenterPoint().x : r.CenterPoint().y;
}

void CSplitterCtrl::MoveWindowTo(CPoint inParent) {
  CRect r;
  if (!RectInParent(this, r)) return;
  // Only the coordinate along the axis is used, so the bar cannot drift sideways when the pointer
  // does.
  if (m_orientation == kVertical) r.OffsetRect(inParent.x - r.CenterPoint().x, 0);
  else r.OffsetRect(0, inParent.y - r.CenterPoint().y);
  MoveWindow(&r, TRUE);
}

void CSplitterCtrl::MoveAndNotify() {
  CWnd* notified = GetOwner();
  if (!notified) notified = GetParent();
  // With nobody to tell, the bar does not move either, so it cannot part from the panes.
  if (!notified) return;
  CPoint p = m_drag;
  if (CWnd* parent = GetParent()) {
    parent->ScreenToClient(&p);
    MoveWindowTo(p);
  }
  const int position = m_orientation == kVertical ? m_drag.x : m_drag.y;
  // The distance is relative: after a report at 300, a drag position of 312 sends 12, and the next
  // notice counts from 312.
  SPLITTERNOTIFY note{{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), SPN_MOVED}, position - m_lastReported};
  m_lastReported = position;
  notified->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&note));
}

void CSplitterCtrl::OnLButtonDown(UINT flags, CPoint pt) {
  CStatic::OnLButtonDown(flags, pt);
  m_dragging = true;
  SetCapture();
  CRect r;
  GetWindowRect(&r);
  // Drag point and last report start at the same centre, so a click without a move sends a
  // distance of 0.
  m_drag = r.CenterPoint();
  m_lastReported = CentreOnScreen();
}

void CSplitterCtrl::OnMouseMove(UINT flags, CPoint pt) {
  if (m_dragging) {
    CPoint p = pt;
    ClientToScreen(&p);
    CWnd* parent = GetParent();
    if (parent) parent->ScreenToClient(&p);
    // Both coordinates are clamped to the one range, but only the one along the axis is used
    // later. std::clamp needs its upper bound not below the lower; with the ends reversed the bar
    // is held at m_min.
    p.x = std::clamp<int>(p.x, m_min, std::max(m_min, m_max));
    p.y = std::clamp<int>(p.y, m_min, std::max(m_min, m_max));
    if (parent) parent->ClientToScreen(&p);
    m_drag = p;
    MoveAndNotify();
  }
  CStatic::OnMouseMove(flags, pt);
}

void CSplitterCtrl::OnLButtonUp(UINT flags, CPoint pt) {
  if (m_dragging) {
    m_dragging = false;
    // m_drag has not changed since the last move, so this closing notice normally carries 0 and
    // the receiver must accept that.
    MoveAndNotify();
  }
  CStatic::OnLButtonUp(flags, pt);
  if (GetCapture() == this) ReleaseCapture();
}

BOOL CSplitterCtrl::OnSetCursor(CWnd* wnd, UINT hit, UINT message) {
  if (hit != HTCLIENT) return CStatic::OnSetCursor(wnd, hit, message);
  SetCursor(m_orientation == kVertical ? g_cursorWestEast : g_cursorNorthSouth);
  return FALSE;
}

void CSplitterCtrl::OnPaint() {
  CPaintDC dc(this);
  CRect r;
  GetClientRect(&r);
  dc.Draw3dRect(&r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
  r.DeflateRect(1, 1);
  dc.FillSolidRect(&r, kBarFill);
  CBrush outline(kBarFill);
  dc.FrameRect(&r, &outline);
}
