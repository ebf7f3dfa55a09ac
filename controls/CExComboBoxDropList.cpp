/*
 * Paints what the list's rows leave open: a one-pixel rim and the vertical scroll bar in the
 * non-client area, and bare paper when there are no rows. Both colours come from SetColors, and
 * rows stay with the base class's painting.
 */
#include "controls/CExComboBoxDropList.h"

#include "platform/win/StdControls.h"
#include "platform/win/WindowDc.h"

CExComboBoxDropList::CExComboBoxDropList() { m_bar.Load(); }

CExComboBoxDropList::~CExComboBoxDropList() {
  // The list outlives this object, so no message may still be routed here afterwards.
  if (GetSafeHwnd()) UnsubclassWindow();
}

void CExComboBoxDropList::SetColors(COLORREF paper, COLORREF rim) {
  m_paper = paper;
  m_rim = rim;
  // RDW_FRAME is needed because the rim and bar lie outside the client area.
  if (GetSafeHwnd() && IsWindowVisible()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE);
}

void CExComboBoxDropList::OnNcPaint() {
  CWindowDC dc(this);
  CRect window;
  GetWindowRect(&window);
  window.MoveToXY(0, 0);
  dc.Draw3dRect(&window, m_rim, m_rim);
  DrawScrollBar(dc, window);
}

void CExComboBoxDropList::DrawScrollBar(CDC& dc, const CRect& window) {
  SCROLLBARINFO info{sizeof info, {}, 0, 0, 0, 0, {}};
  if (!::GetScrollBarInfo(m_hWnd, OBJID_VSCROLL, &info) || (info.rgstate[0] & STATE_SYSTEM_INVISIBLE)) return;
  CRect screen;
  GetWindowRect(&screen);
  CRect bar(info.rcScrollBar);
  // Screen to window coordinates: a bar at x 583 in a window starting at 400 lands at 183.
  bar.OffsetRect(-screen.left, -screen.top);
  if (!bar.IntersectRect(&bar, &window) || bar.IsRectEmpty()) return;
  dc.FillSolidRect(&bar, m_paper);  // under the track's translucent picture
  Gdiplus::Graphics g(dc.GetSafeHdc());
  const Gdiplus::Matrix at(1, 0, 0, 1, static_cast<Gdiplus::REAL>(bar.left), static_cast<Gdiplus::REAL>(bar.top));
  g.SetTransform(&at);
  m_bar.Draw(g, bar.Width(), bar.Height(), info.dxyLineButton, info.xyThumbTop, info.xyThumbBottom - info.xyThumbTop);
}

void CExComboBoxDropList::OnPaint() {
  // The rows cover the list; with no row there is only paper.
  if (SendMessage(LB_GETCOUNT) > 0) return CWnd::OnPaint();
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, m_paper);
}
