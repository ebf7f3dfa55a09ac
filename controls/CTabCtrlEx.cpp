/*
 * Paints the tab strip through a memory surface and switches pages on a press. OnPaint copies the
 * parent's background into m_memDC, draws the shown tabs' pictures and then their captions over
 * it, and copies the result to the window in one blit, so no half-drawn strip is seen. The base
 * class supplies the tab list, the surface and the page switching.
 */
#include "controls/CTabCtrlEx.h"

#include "controls/SkinDraw.h"
#include "platform/win/WindowDc.h"

IMPLEMENT_DYNAMIC(CTabCtrlEx, TabStripBase)

namespace {

// A strip 35 high, tabs from x 5, the page 1 below the strip, no scroll buttons. The close
// pictures and the page picture are loaded with the tab pictures but never drawn.
constexpr TabStripBase::Layout kLayout{L"Image/Normal/Star/分页按钮-3.png", L"Image/Normal/Star/分页按钮-1.png",
                                       L"Image/Normal/ZeRurid/页面底板-5.png", 35, 5, 1, false};

}  // namespace

CTabCtrlEx::CTabCtrlEx() : TabStripBase(kLayout) {}

void CTabCtrlEx::SetBackDc(CDC* dc) {
  m_pBackDc = dc;
  if (GetSafeHwnd()) Invalidate();
}

void CTabCtrlEx::HidePage(CWnd* page) {
  TabStripBase::HidePage(page);
  if (page && page->GetSafeHwnd()) page->ShowWindow(SW_HIDE);
}

void CTabCtrlEx::RepaintStrip() {
  if (GetSafeHwnd()) Invalidate();
}

void CTabCtrlEx::CopyBackground(const CRect& client) {
  CWnd* parent = GetParent();
  if (!parent) return;
  CRect inParent;
  GetWindowRect(&inParent);
  parent->ScreenToClient(&inParent);
  if (m_pBackDc) {
    // The strip's place in the parent is the source origin: a strip at (10, 40) copies from (10,
    // 40), so the background runs on without a seam.
    m_memDC.BitBlt(0, 0, client.Width(), client.Height(), m_pBackDc, inParent.left, inParent.top, SRCCOPY);
    return;
  }
  CClientDC parentDc(parent);
  m_memDC.BitBlt(0, 0, client.Width(), client.Height(), &parentDc, inParent.left, inParent.top, SRCCOPY);
}

void CTabCtrlEx::OnPaint() {
  CPaintDC dc(this);
  if (!HasSurface()) return;
  CRect client;
  CWnd::GetClientRect(&client);
  CopyBackground(client);
  {
    // The block ends the Graphics object before GDI writes the captions into the same DC.
    Gdiplus::Graphics g(m_memDC.GetSafeHdc());
    ForEachShownTab([&](int index, CPageItem& item) { DrawTabPicture(g, item.m_rect, index == m_nActive); });
  }
  ForEachShownTab([&](int index, CPageItem& item) {
    DrawCaption(m_memDC, item.m_caption, item.m_rect, index == m_nActive ? m_fontBold : m_fontCaption,
                kCaptionColour);
  });
  dc.BitBlt(0, 0, client.Width(), client.Height(), &m_memDC, 0, 0, SRCCOPY);
}

void CTabCtrlEx::OnLButtonDown(UINT flags, CPoint pt) {
  const int shown = ShownTabAt(pt);
  if (shown >= 0) {
    if (CWnd* parent = GetParent()) parent->PostMessage(UM_TAB_CLICK, static_cast<WPARAM>(shown), 0);
    // With m_nFirst 3, a press on the second shown tab posts 1 but activates page 4.
    const int index = m_nFirst + shown;
    AutoSize(index, false);
    SetActivePage(index);
    Invalidate();
  }
  TabStripBase::OnLButtonDown(flags, pt);
}
