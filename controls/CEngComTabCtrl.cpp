/*
 * Paints a tab strip into a memory surface and copies it to the window in one step, then turns
 * clicks on its tabs into page changes. Painting also records the rectangles of the leading tab
 * and the close box, which hit testing uses later, so a click is judged by the last paint. Tab
 * layout, page list and the remaining click handling come from the base class.
 */
#include "controls/CEngComTabCtrl.h"

#include "controls/SkinDraw.h"
#include "platform/win/WindowDc.h"

IMPLEMENT_DYNAMIC(CEngComTabCtrl, TabStripBase)

namespace {

// A strip 30 high, tabs from x 90, the page 5 below the strip, scroll buttons shown.
constexpr TabStripBase::Layout kLayout{L"Image/Normal/Tovani/标签页-4.png", L"Image/Normal/Tovani/标签页-3.png",
                                       L"Image/Normal/Tovani/取名底版title2.png", 30, 90, 5, true};
constexpr int kBandHeight = 6;

// The leading tab "结果列表": 82 pixels wide from x 5, its picture 2 pixels down.
constexpr const wchar_t* kLeadingCaption = L"结果列表";
constexpr int kLeadingLeft = 5;
constexpr int kLeadingWidth = 82;
constexpr int kLeadingTop = 2;
constexpr int kUnselectedLeadingShorter = 3;
constexpr COLORREF kLeadingColour = RGB(94, 48, 6);

// The close box sits 20 pixels in from the active tab's right edge and 8 down; the caption's
// rectangle is the tab narrowed on the right by 13 and moved 3 down.
constexpr int kCloseFromRight = 20;
constexpr int kCloseTop = 8;
constexpr int kCaptionRightInset = 13;
constexpr int kCaptionDown = 3;

}  // namespace

CEngComTabCtrl::CEngComTabCtrl() : TabStripBase(kLayout) {}

void CEngComTabCtrl::SetResBtnBeSel() {
  if (!GetSafeHwnd()) return;
  m_bLeadingSelected = true;
  InvalidateRect(&m_rcStrip, TRUE);
}

void CEngComTabCtrl::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  CWnd::GetClientRect(&client);
  // The band goes straight to the window below the strip, at y 30 to 36 with this layout, so it
  // appears even when there is no memory surface.
  dc.FillSolidRect(CRect(client.left, m_nStripHeight, client.right, m_nStripHeight + kBandHeight), m_bandColour);
  if (!HasSurface()) return;

  const int top = client.top;
  m_rcLeading = CRect(kLeadingLeft, kLeadingTop, kLeadingLeft + kLeadingWidth, m_nStripHeight - top + kLeadingTop);
  // Emptied first, because the box is set only if the active tab is among those shown; otherwise a
  // click could hit its former place.
  m_rcClose.SetRectEmpty();
  {
    // The inner scope ends the GDI+ object before the captions are drawn with GDI on the same DC.
    Gdiplus::Graphics g(m_memDC.GetSafeHdc());
    skindraw::Stretch(g, m_pictures[kStripBack], client.left - 5, top, client.Width() + 6, m_nStripHeight);
    if (m_bLeadingSelected)
      skindraw::Stretch(g, m_pictures[kSelectedTab], kLeadingLeft, kLeadingTop, kLeadingWidth, m_nStripHeight - top);
    else
      skindraw::Stretch(g, m_pictures[kUnselectedTab], kLeadingLeft, kLeadingTop, kLeadingWidth,
                        m_nStripHeight - top - kUnselectedLeadingShorter);
    ForEachShownTab([&](int index, CPageItem& item) {
      const CRect tab = item.m_rect;
      DrawTabPicture(g, tab, index == m_nActive);
      if (index != m_nActive) return;
      Gdiplus::Image* close = m_pictures[kCloseNormal];
      const int x = tab.right - kCloseFromRight, y = tab.top + kCloseTop;
      // The clickable area is as large as the picture: for a tab from x 90 to 210 at y 0 it starts
      // at 190, 8.
      m_rcClose = CRect(x, y, x + skindraw::Width(close), y + skindraw::Height(close));
      skindraw::AtOwnSize(g, close, x, y);
    });
  }
  DrawCaption(m_memDC, kLeadingCaption, m_rcLeading, m_fontBold, kLeadingColour);
  ForEachShownTab([&](int, CPageItem& item) {
    CRect text = item.m_rect;
    text.right -= kCaptionRightInset;
    text.OffsetRect(0, kCaptionDown);
    DrawCaption(m_memDC, item.m_caption, text, m_fontCaption, kCaptionColour);
  });
  dc.BitBlt(m_rcStrip.left, m_rcStrip.top, m_rcStrip.Width(), m_rcStrip.Height(), &m_memDC, m_rcStrip.left,
            m_rcStrip.top, SRCCOPY);
}

void CEngComTabCtrl::OnLButtonDown(UINT flags, CPoint pt) {
  const int shown = ShownTabAt(pt);
  if (shown >= 0) {
    // ShownTabAt counts from the first shown tab: with m_nFirst at 3, position 1 is page 4.
    const int index = m_nFirst + shown;
    AutoSize(index, false);
    SetActivePage(index);
    if (m_rcClose.PtInRect(pt)) DrawCloseBox(kClosePressed);
  }
  // Runs for every click, including those that hit no tab.
  TabStripBase::OnLButtonDown(flags, pt);
}
