/*
 * Supplies the drawing and mouse behaviour that IndexListBase leaves to a derived list, for a
 * column of picture bars. DrawFrame lays out the entry rectangles from the size of the normal bar
 * picture, and the icon, text, badge and raised bar positions are all derived from those
 * rectangles. EntryState decides by position alone which entry is disabled or badged, and both
 * DrawEntry and Selectable go by it. m_bTracked links the mouse handlers to ShowsHover, so it has
 * to be up to date before a repaint or a base handler runs.
 */
#include "controls/CExButtonIndexCtrl.h"

#include "controls/ImagePack.h"
#include "controls/SkinDraw.h"

IMPLEMENT_DYNAMIC(CExButtonIndexCtrl, IndexListBase)

namespace {

constexpr const wchar_t* kBadgePicture = L"Image/Normal/ZeRurid/new.png";
constexpr const wchar_t* kRulePicture = L"Image/Normal/ZeRurid/左侧窗口-分隔条.png";

constexpr COLORREF kFill = RGB(212, 165, 107);
constexpr COLORREF kText = RGB(97, 39, 1);
constexpr COLORREF kDisabledText = RGB(183, 139, 95);
constexpr COLORREF kSelectedText = RGB(150, 0, 20);
constexpr COLORREF kUnusedTitleColour = RGB(228, 174, 112);
constexpr int kIconColumn = 40;
constexpr POINT kIconAt{15, 10};
constexpr POINT kBadgeAt{120, 8};
constexpr UINT kTextFormat = DT_VCENTER | DT_SINGLELINE;

}  // namespace

CExButtonIndexCtrl::CExButtonIndexCtrl() : IndexListBase(-1, kUnusedTitleColour) {
  skindraw::Replace(m_pBadge, LoadSkinPicture(kBadgePicture));
  skindraw::Replace(m_pRule, LoadSkinPicture(kRulePicture));
}

// The window is destroyed here, while this class's overrides and pictures still exist; once the
// base destructor runs, virtual calls no longer reach this class.
CExButtonIndexCtrl::~CExButtonIndexCtrl() {
  if (GetSafeHwnd()) DestroyWindow();
  skindraw::Replace(m_pBadge, nullptr);
  skindraw::Replace(m_pRule, nullptr);
}

int CExButtonIndexCtrl::EntryState(int index) {
  if (index == 7) return kDisabled;
  return index >= 3 && index <= 6 ? kNew : 1;
}

CRect CExButtonIndexCtrl::IconRect(int index) const {
  const CRect& r = m_entries[index].rect;
  return CRect(r.left, r.top, r.left + kIconColumn, r.bottom);
}

CRect CExButtonIndexCtrl::TextRect(int index) const {
  const CRect& r = m_entries[index].rect;
  return CRect(r.left + kIconColumn, r.top, r.right, r.bottom);
}

// Shifts the bar one pixel left and, except for the first entry, starts it one pixel higher, so it
// overlaps the entry above. With bars of 200 by 40, entry 2 goes from (0, 80)-(200, 120) to (-1,
// 79)-(199, 120).
CRect CExButtonIndexCtrl::RaisedRect(int index) const {
  CRect r = m_entries[index].rect;
  r.OffsetRect(-1, 0);
  if (index > 0) r.top -= 1;
  return r;
}

void CExButtonIndexCtrl::DrawFrame(const CRect& client) {
  m_memDC.FillSolidRect(&client, kFill);
  const int w = skindraw::Width(m_pItemNormal), h = skindraw::Height(m_pItemNormal);
  // Entries are stacked without gaps at the picture's own size; without a usable picture every
  // rectangle is empty.
  for (int i = 0; i < m_count; ++i)
    m_entries[i].rect = (w > 0 && h > 0) ? CRect(0, i * h, w, (i + 1) * h) : CRect();
}

void CExButtonIndexCtrl::DrawOverEntries(const CRect& client) {
  DrawPicture(m_pRule, CRect(0, 0, client.Width(), skindraw::Height(m_pRule)));
}

void CExButtonIndexCtrl::DrawEntry(int index, Role role) {
  const Entry& e = m_entries[index];
  const int state = EntryState(index);
  const CPoint icon = IconRect(index).TopLeft() + CSize(kIconAt.x, kIconAt.y);
  const CPoint badge = e.rect.TopLeft() + CSize(kBadgeAt.x, kBadgeAt.y);
  switch (role) {
    case Role::kNormal:
      DrawPicture(m_pItemNormal, e.rect);
      if (state == kNew) DrawPicture(m_pBadge, badge.x, badge.y);
      DrawLabel(e.text, TextRect(index), state == kDisabled ? kDisabledText : kText, m_itemFont, kTextFormat);
      DrawPicture(e.icon, icon.x, icon.y);
      break;
    case Role::kOver:
      // The hover bar goes under the entry's badge, text and icon, which stay as clear as in the
      // normal look.
      if (state == kDisabled) return;
      DrawPicture(Picture(m_current), RaisedRect(index));
      if (state == kNew) DrawPicture(m_pBadge, badge.x, badge.y);
      DrawLabel(e.text, TextRect(index), kText, m_itemFont, kTextFormat);
      DrawPicture(e.icon, icon.x, icon.y);
      break;
    case Role::kSelected:
      DrawPicture(m_pItemPressed, RaisedRect(index));
      if (state == kNew && index > 0) DrawPicture(m_pBadge, badge.x, badge.y);
      DrawLabel(e.text, TextRect(index), kSelectedText, m_itemFont, kTextFormat);
      DrawPicture(e.icon, icon.x, icon.y);
      break;
  }
}

void CExButtonIndexCtrl::NotifyClick(int index) {
  if (CWnd* parent = GetParent())
    parent->SendMessage(UM_INDEX_CLICK, static_cast<WPARAM>(index), static_cast<LPARAM>(GetDlgCtrlID()));
}

void CExButtonIndexCtrl::OnMouseMove(UINT flags, CPoint pt) {
  TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE | TME_HOVER, m_hWnd, HOVER_DEFAULT};
  // Windows cancels tracking once it has reported the leave, so it is requested again on each
  // move. The result is stored before the base call because ShowsHover reads it.
  m_bTracked = ::TrackMouseEvent(&tme) != FALSE;
  IndexListBase::OnMouseMove(flags, pt);
}

void CExButtonIndexCtrl::OnMouseLeave() {
  // Cleared before Repaint, so that this repaint already sees ShowsHover as false.
  m_bTracked = false;
  Repaint();
  IndexListBase::OnMouseLeave();
}

void CExButtonIndexCtrl::OnLButtonDown(UINT flags, CPoint pt) {
  const int under = CheckPosition(pt);
  // The capture brings the button release here even when the pointer has left the control by then;
  // a disabled entry takes none.
  if (under >= 0 && Selectable(under)) SetCapture();
  IndexListBase::OnLButtonDown(flags, pt);
}

void CExButtonIndexCtrl::OnLButtonUp(UINT flags, CPoint pt) {
  if (GetCapture() == this) ReleaseCapture();
  IndexListBase::OnLButtonUp(flags, pt);
}
