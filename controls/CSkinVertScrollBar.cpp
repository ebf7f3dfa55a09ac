/*
 * Converts the scroll state of m_pList into a thumb position, and mouse movement back into scroll
 * messages for that list. The list holds the real position and the bar only pixels, so
 * UpdateThumbPosition has to be called when the list scrolls by other means. Init needs an
 * existing window and comes before painting and mouse input, which use the layout it measures.
 * Without a live list window the thumb is not drawn and nothing is sent.
 */
#include "controls/CSkinVertScrollBar.h"

#include <algorithm>

#include "controls/CMemDC.h"
#include "controls/CSkinListCtrl.h"
#include "controls/SkinDraw.h"
#include "platform/win/ListView.h"
#include "platform/win/WindowDc.h"

namespace {

Gdiplus::Bitmap* CopyOf(Gdiplus::Image* picture) {
  return skindraw::CopyArea(picture, 0, 0, skindraw::Width(picture), skindraw::Height(picture));
}

}  // namespace

CSkinVertScrollBar::~CSkinVertScrollBar() {
  for (auto* p : {&m_pUp, &m_pDown, &m_pChannel, &m_pThumb}) skindraw::Replace(*p, nullptr);
}

void CSkinVertScrollBar::Init(Gdiplus::Image* up, Gdiplus::Image* down, Gdiplus::Image* channel,
                              Gdiplus::Image* thumb) {
  // A call made before the window exists leaves the flag clear, so Init can still succeed later.
  if (m_bInitialized || !GetSafeHwnd()) return;
  m_bInitialized = true;
  m_pUp = CopyOf(up);
  m_pDown = CopyOf(down);
  m_pChannel = CopyOf(channel);
  m_pThumb = CopyOf(thumb);
  CRect client;
  GetClientRect(&client);
  m_nLeft = client.left;
  m_nChannelTop = client.top + skindraw::Height(m_pUp);
  m_nRight = skindraw::Width(m_pUp);
  m_nChannelBottom = client.bottom - skindraw::Height(m_pDown);
  m_nThumbTop = m_nChannelTop;
  m_nThumbHeight = skindraw::Height(m_pThumb);
}

void CSkinVertScrollBar::LimitThumb() {
  // The thumb may overlap each arrow by one pixel. The max keeps the upper bound from dropping
  // below the lower one when the thumb is taller than the channel, as std::clamp requires.
  m_nThumbTop = std::clamp(m_nThumbTop, m_nChannelTop - 1, std::max(m_nChannelTop - 1, m_nChannelBottom - m_nThumbHeight + 1));
}

void CSkinVertScrollBar::RedrawList() {
  if (!m_pList || !m_pList->GetSafeHwnd()) return;
  // A skinned list repaints its rows together with its area in the parent.
  if (auto* skinned = dynamic_cast<CSkinListCtrl*>(m_pList))
    skinned->UpdateList();
  else
    m_pList->Invalidate(FALSE);
}

void CSkinVertScrollBar::UpdateThumbPosition() {
  if (!m_pList || !m_pList->GetSafeHwnd()) return;
  const int limit = m_pList->GetScrollLimit(SB_VERT);
  // A list that cannot scroll keeps the thumb at the top.
  const int offset = limit > 0 ? Travel() * m_pList->GetScrollPos(SB_VERT) / limit : 0;
  // With a travel of 100, a limit of 40 and a list position of 10, the offset is 25.
  m_nThumbTop = m_nChannelTop - 1 + offset;
  LimitThumb();
  Invalidate();
  RedrawList();
}

void CSkinVertScrollBar::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  CMemDC mem(&dc, client.Width(), client.Height());
  Gdiplus::Graphics g(mem.GetSafeHdc());
  const int w = m_nRight - m_nLeft;
  skindraw::Stretch(g, m_pUp, m_nLeft, client.top, w, m_nChannelTop - client.top);
  skindraw::Stretch(g, m_pChannel, m_nLeft, m_nChannelTop, w, m_nChannelBottom - m_nChannelTop);
  skindraw::Stretch(g, m_pDown, m_nLeft, m_nChannelBottom, w, client.bottom - m_nChannelBottom);
  if (m_pList && m_pList->GetSafeHwnd() && m_pList->GetScrollLimit(SB_VERT) != 0)
    skindraw::Stretch(g, m_pThumb, m_nLeft, m_nThumbTop, w, m_nThumbHeight);
}

void CSkinVertScrollBar::OnLButtonDown(UINT flags, CPoint pt) {
  if (pt.y >= m_nThumbTop && pt.y < m_nThumbTop + m_nThumbHeight) {
    m_bDragging = true;
    m_nLastY = pt.y;
    // Capture keeps the moves and the release coming here when the pointer leaves the narrow bar.
    SetCapture();
  }
  CStatic::OnLButtonDown(flags, pt);
}

void CSkinVertScrollBar::OnMouseMove(UINT flags, CPoint pt) {
  if (m_bDragging && m_pList && m_pList->GetSafeHwnd()) {
    m_nThumbTop += pt.y - m_nLastY;
    m_nLastY = pt.y;
    const int limit = m_pList->GetScrollLimit(SB_VERT);
    const int travel = Travel();
    if (travel > 0) {
      // Reverses the conversion in UpdateThumbPosition: with a limit of 40 and a travel of 100, a
      // thumb 50 pixels below the channel top asks for row 20.
      const int wanted = std::clamp(limit * (m_nThumbTop - m_nChannelTop) / travel, 0, std::max(limit, 0));
      CRect row;
      const int rowHeight =
          m_pList->SendMessage(LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row)) ? row.Height() : 0;
      const int rows = wanted - m_pList->GetScrollPos(SB_VERT);
      // LVM_SCROLL takes a vertical distance in pixels in report view, hence the row height. An
      // empty list yields no item rectangle, so the height is 0 and nothing scrolls.
      if (rows != 0 && rowHeight > 0) m_pList->SendMessage(LVM_SCROLL, 0, rows * rowHeight);
    }
    LimitThumb();
    Invalidate();
    RedrawList();
  }
  CStatic::OnMouseMove(flags, pt);
}

void CSkinVertScrollBar::OnLButtonUp(UINT flags, CPoint pt) {
  if (GetCapture() == this) ReleaseCapture();
  if (m_pList && m_pList->GetSafeHwnd()) {
    // The arrows act on release, one line each, judged by height alone.
    if (pt.y < m_nChannelTop) m_pList->SendMessage(WM_VSCROLL, SB_LINEUP, 0);
    if (pt.y >= m_nChannelBottom) m_pList->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  }
  m_bDragging = false;
  RedrawList();
  CStatic::OnLButtonUp(flags, pt);
}
