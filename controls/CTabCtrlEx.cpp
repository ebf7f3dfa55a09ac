#include "controls/CTabCtrlEx.h"

#include "controls/SkinDraw.h"
#include "platform/win/WindowDc.h"

IMPLEMENT_DYNAMIC(CTabCtrlEx, TabStripBase)

namespace {

// The close pictures and the page picture are loaded with the tab pictures but never drawn.
constexpr const wchar_t* kPictureNames[] = {
    L"Image/Normal/Star/分页按钮-3.png",      L"Image/Normal/Star/分页按钮-1.png",
    L"Image/Normal/Tovani/标签页关闭-1.png",  L"Image/Normal/Tovani/标签页关闭-2.png",
    L"Image/Normal/Tovani/标签页关闭-3.png",  L"Image/Normal/ZeRurid/页面底板-5.png"};
constexpr int kStripHeight = 35;
constexpr int kTabsLeft = 5;
constexpr int kPageGap = 1;
constexpr COLORREF kCaptionColour = RGB(103, 49, 20);

}  // namespace

CTabCtrlEx::CTabCtrlEx() { SetImage(); }

void CTabCtrlEx::SetImage() { LoadPictures(kPictureNames, kStripHeight); }

void CTabCtrlEx::SetBackDc(CDC* dc) {
  m_pBackDc = dc;
  if (GetSafeHwnd()) Invalidate();
}

int CTabCtrlEx::TabsLeft() const { return kTabsLeft; }

CRect CTabCtrlEx::PageAreaUnder(const CRect& client, int stripBottom) const {
  return CRect(client.left + 1, stripBottom + kPageGap, client.right, client.bottom - 1);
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
    const int index = m_nFirst + shown;
    AutoSize(index, false);
    SetActivePage(index);
    Invalidate();
  }
  TabStripBase::OnLButtonDown(flags, pt);
}
