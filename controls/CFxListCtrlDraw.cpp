// Layout and drawing of the item list: background, items with their hover and selection pictures,
// buttons, text and separators, all into a memory surface copied to the window in one step.
#include <algorithm>

#include "controls/CFxListCtrl.h"
#include "controls/CMemDC.h"
#include "controls/SkinDraw.h"
#include "platform/win/WindowDc.h"

namespace {

constexpr int kIconInset = 6;
constexpr int kButtonGap = 7;

}  // namespace

void CFxListCtrl::LayItem(LINST_INFO& item, int index, int top) {
  CRect client;
  GetClientRect(&client);
  const int w = client.Width();
  ::SetRect(&item.itemRect, 0, top, w, top + m_nItemHeight);
  ::SetRect(&item.iconRect, 0, top, m_nLeftPad, top + m_nItemHeight);
  ::SetRect(&item.textRect, m_nLeftPad, top, w - m_nRightPad, top + m_nItemHeight);
  item.last = index == GetCount() - 1;
  if (m_type != kPictures) item.textRect.right -= DrawDeleteAndModify(nullptr, item);
  else DrawDeleteAndModify(nullptr, item);
}

void CFxListCtrl::LayoutItems() {
  if (!GetSafeHwnd() || m_nItemHeight <= 0) return;
  int top = 0;
  for (int i = m_nTopIndex; i <= LastDrawn(); ++i, top += m_nItemHeight) LayItem(*m_items[static_cast<std::size_t>(i)], i, top);
}

int CFxListCtrl::DrawDeleteAndModify(Gdiplus::Graphics* g, LINST_INFO& item) {
  const bool active = Active(item);
  const bool addButton = m_type == kPictures && item.last;
  auto face = [](const Faces& faces, BOOL over, BOOL pressed) {
    return faces[over ? (pressed ? kPressed : kHover) : kNormal];
  };
  int deleteWidth = 0;
  ::SetRectEmpty(&item.deleteRect);
  if (m_delete[kNormal] && skindraw::Width(m_delete[kNormal]) > 0 && item.showDelete) {
    const int w = skindraw::Width(m_delete[kNormal]), h = skindraw::Height(m_delete[kNormal]);
    const int left = item.itemRect.right - m_nRightPad - w;
    const int top = item.itemRect.top + (m_nItemHeight - h) / 2 + (item.selected ? 1 : 0);
    ::SetRect(&item.deleteRect, left, top, left + w, top + h);
    deleteWidth = w;
    if (g && (active || addButton)) {
      Gdiplus::Image* picture = face(addButton ? m_add : m_delete, item.overDelete, item.deletePressed);
      skindraw::Stretch(*g, picture, left, top, w, h);
    }
  }
  int width = deleteWidth;
  ::SetRectEmpty(&item.modifyRect);
  if (m_modify[kNormal] && skindraw::Width(m_modify[kNormal]) > 0) {
    const int w2 = skindraw::Width(m_modify[kNormal]), h2 = skindraw::Height(m_modify[kNormal]);
    const int offset = deleteWidth == 0 ? w2 : deleteWidth + w2 + kButtonGap;
    const int left = item.itemRect.right - m_nRightPad - offset;
    const int top = item.itemRect.top + (m_nItemHeight - h2) / 2 + 1 + (item.selected ? 1 : 0);
    ::SetRect(&item.modifyRect, left, top, left + w2, top + h2);
    width = offset;
    if (g && active) skindraw::Stretch(*g, face(m_modify, item.overModify, item.modifyPressed), left, top, w2, h2);
  }
  return active ? width : 0;
}

void CFxListCtrl::DrawBk(CDC& dc, const CRect& client) {
  CWnd* parent = GetParent();
  if (m_pParentDC && parent) {
    CRect r = client;
    ClientToScreen(&r);
    parent->ScreenToClient(&r);
    dc.BitBlt(0, 0, client.Width(), client.Height(), m_pParentDC, r.left, r.top, SRCCOPY);
  }
  if (m_pBkImg) {
    Gdiplus::Graphics g(dc.GetSafeHdc());
    skindraw::Tile(g, m_pBkImg, 0, 0, client.Width(), client.Height());
  }
}

void CFxListCtrl::DrawSeleItemData(CDC& dc, Gdiplus::Graphics& g, LINST_INFO& item) {
  if (m_pIconImg) skindraw::AtOwnSize(g, m_pIconImg, item.iconRect.left + kIconInset, item.iconRect.top + kIconInset);
  if (m_type == kPictures && !item.last && item.data) {
    const RECT& r = item.itemRect;
    skindraw::Stretch(g, static_cast<Gdiplus::Image*>(item.data), r.left, r.top + 1, r.right - r.left, r.bottom - r.top);
  }
  // The selected colour is made for titles over their pictures; the last tile of a picture list
  // (the add tile) has no picture and lies on the light hover row, so its own colour holds there.
  const bool addTile = m_type == kPictures && item.last;
  const bool selectedLook = Active(item) && !(addTile && item.useOwnColor);
  const COLORREF color = selectedLook ? m_selectedColor : item.useOwnColor ? item.ownColor : m_normalColor;
  dc.SetTextColor(color);
  CFont* old = dc.SelectObject(m_type == kPictures ? &m_fontBold : &m_fontMedium);
  RECT r = item.textRect;
  dc.DrawText(item.text, &r, DT_VCENTER | DT_SINGLELINE | DT_WORD_ELLIPSIS);
  dc.SelectObject(old);
}

void CFxListCtrl::DrawData(CDC& dc, Gdiplus::Graphics& g, const CRect& client) {
  if (m_pCornerImg)
    skindraw::AtOwnSize(g, m_pCornerImg, client.right - skindraw::Width(m_pCornerImg),
                        client.bottom - skindraw::Height(m_pCornerImg));
  if (m_nItemHeight <= 0) return;
  int top = 0;
  for (int i = m_nTopIndex; i <= LastDrawn(); ++i, top += m_nItemHeight) {
    LINST_INFO& item = *m_items[static_cast<std::size_t>(i)];
    LayItem(item, i, top);
    const CRect r(item.itemRect);
    if (item.selected && !(m_type == kPictures && item.last)) {
      skindraw::Stretch(g, m_selectStretch.GetSplitImage(&r), r.left, r.top, r.Width(), r.Height());
    } else if (!item.selected && item.hovered && m_bTracked) {
      skindraw::Stretch(g, m_hoverStretch.GetSplitImage(&r), r.left, r.top, r.Width(), r.Height());
    }
    if (m_type != kPictures) DrawDeleteAndModify(&g, item);
    if (!item.text.IsEmpty() || m_type == kPictures) DrawSeleItemData(dc, g, item);
    if (m_type == kPictures) DrawDeleteAndModify(&g, item);
    if (m_pLineImg) skindraw::Tile(g, m_pLineImg, r.left, r.bottom, r.Width(), skindraw::Height(m_pLineImg));
  }
}

BOOL CFxListCtrl::OnEraseBkgnd(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return TRUE;
  {
    CMemDC mem(dc, client.Width(), client.Height());
    mem.SetBkMode(TRANSPARENT);
    DrawBk(mem, client);
    Gdiplus::Graphics g(mem.GetSafeHdc());
    DrawData(mem, g, client);
  }
  if (m_bar.GetSafeHwnd() && m_bar.IsWindowVisible()) m_bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  return TRUE;
}

void CFxListCtrl::OnPaint() { CPaintDC dc(this); }
