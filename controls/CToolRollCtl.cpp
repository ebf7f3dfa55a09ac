/*
 * Draws a strip of items and an arrow menu, and keeps one selected text for both. SetBkPic paints
 * the title and the band and fixes the layout; DrawBk then adds the items and the arrow according
 * to the flags that the mouse handlers set before they invalidate. Presses on items and menu
 * commands both end in SetCString, which stores the text and tells the parent. Items and menu
 * entries are only ever appended, so their indices stay valid.
 */
#include "controls/CToolRollCtl.h"

#include <algorithm>

#include "controls/ImagePack.h"
#include "controls/SkinDraw.h"

namespace {

// Layout of the background painting: the title's top, the item band's origin (right of the title
// picture, and never left of kItemBaseX), the room kept right of the band for the arrow.
constexpr int kTitleTop = 3;
constexpr int kItemBaseX = 30;
constexpr int kItemBaseY = 5;
constexpr int kArrowRoom = 20;
// Items: one every 30 px, 10 px in, 20 px wide, from 5 to 20 px below the band's top.
constexpr int kItemPitch = 30;
constexpr int kItemInset = 10;
constexpr int kItemWidth = 20;
// The hover background's offset from an item, the arrow's from the arrow base.
constexpr int kHoverDx = -6, kHoverDy = -9;
constexpr int kArrowDx = -10, kArrowDy = 9;
constexpr int kTipGap = 22;
constexpr int kMenuBelowArrow = 7;
const CRect kTipRect(0, 0, 64, 31);

}  // namespace

CToolRollCtl::CToolRollCtl() {
  m_bTransparent = true;
  // The qualified name states that this class's own version runs, as virtual dispatch in a
  // constructor reaches no further.
  CToolRollCtl::ImageFromIDResource();
}

CToolRollCtl::~CToolRollCtl() {
  DeletePictures();
  for (Item& item : m_items) skindraw::Replace(item.icon, nullptr);
  if (m_pMenu) {
    m_pMenu->DestroyMenu();
    delete m_pMenu;
  }
}

void CToolRollCtl::DeletePictures() {
  for (auto* p : {&m_pLeft, &m_pMiddle, &m_pRight, &m_pHoverBk, &m_pTitle, &m_pArrow, &m_pArrowSecond,
                  &m_pArrowPressed})
    skindraw::Replace(*p, nullptr);
}

void CToolRollCtl::ImageFromIDResource() {
  skindraw::Replace(m_pLeft, LoadSkinPicture(L"Image/Normal/MainFrm/热门_背景_left.png"));
  skindraw::Replace(m_pMiddle, LoadSkinPicture(L"Image/Normal/MainFrm/热门_背景_middle.png"));
  skindraw::Replace(m_pRight, LoadSkinPicture(L"Image/Normal/MainFrm/热门_背景_right.png"));
  skindraw::Replace(m_pTitle, LoadSkinPicture(L"Image/Normal/MainFrm/热门.png"));
  skindraw::Replace(m_pBkImage, LoadSkinPicture(L"Image/Normal/ZeRurid/主窗底版-2.png"));
  skindraw::Replace(m_pHoverBk, LoadSkinPicture(L"Image/Normal/MainFrm/热门_鼠标悬浮_背景.png"));
  skindraw::Replace(m_pArrow, LoadSkinPicture(L"Image/Normal/MainFrm/热门下拉箭头01.png"));
  skindraw::Replace(m_pArrowSecond, LoadSkinPicture(L"Image/Normal/MainFrm/热门下拉箭头02.png"));
  skindraw::Replace(m_pArrowPressed, LoadSkinPicture(L"Image/Normal/MainFrm/热门下拉箭头03.png"));
  // Has to follow the loading of the title picture, whose width sets where the band starts.
  LayItems();
}

// A title 64 wide puts the band at 64, one 20 wide leaves it at 30. The hit rectangles are
// recomputed with it, so that drawing and hit testing agree.
void CToolRollCtl::LayItems() {
  // The band starts where the title picture ends, so that the title shows whole.
  m_nItemX = std::max(kItemBaseX, skindraw::Width(m_pTitle));
  m_nItemY = kItemBaseY;
  for (std::size_t i = 0; i < m_items.size(); ++i) m_items[i].rect = ItemRect(static_cast<int>(i));
}

RECT CToolRollCtl::ItemRect(int index) const {
  // With the band at (30, 5), item 2 spans x 100 to 120 and y 10 to 25.
  const int left = m_nItemX + kItemPitch * index + kItemInset;
  return RECT{left, m_nItemY + 5, left + kItemWidth, m_nItemY + 20};
}

BOOL CToolRollCtl::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                          UINT id, void* context) {
  ImageFromIDResource();
  if (!CBaseDrawWnd::Create(className, windowName, style, rect, parent, id, context)) return 0;
  if (!m_tip.Create(nullptr, L"", WS_POPUP, kTipRect, this, kTipId)) return 0;
  // A repeated Create keeps the menu with its entries. Before the first one there is no menu, and
  // AddMenuItem does nothing.
  if (!m_pMenu) {
    m_pMenu = new CMenuEx;
    m_pMenu->CreatePopupMenu();
  }
  return TRUE;
}

void CToolRollCtl::AddItem(CStringW text, int push) {
  Item item;
  item.text = text;
  item.icon = LoadSkinPicture(L"Image/Normal/MainFrm/" + text + L".png");
  item.rect = ItemRect(static_cast<int>(m_items.size()));
  item.push = push;
  // The vector's copy takes over the icon pointer, which the destructor frees; the local record
  // must not free it.
  m_items.push_back(item);
  if (GetSafeHwnd()) Invalidate();
}

void CToolRollCtl::AddMenuItem(CStringW text) {
  if (!m_pMenu) return;
  if (text.IsEmpty()) {
    m_pMenu->AppendMenuW(MF_SEPARATOR, 0, nullptr);
    return;
  }
  // Counted before use, so the first entry gets 3101. Separators take neither an id nor a place in
  // m_menuTexts, which keeps id - 3101 equal to the text's index.
  ++m_nMenuCount;
  m_pMenu->AppendMenuW(MF_STRING, kFirstMenuId + static_cast<UINT>(m_nMenuCount), text.GetString());
  m_menuTexts.push_back(text);
}

void CToolRollCtl::ClearSelectItem() {
  if (m_nSelected >= 0) m_items[static_cast<std::size_t>(m_nSelected)].selected = 0;
  m_nSelected = -1;
  if (m_nChosen != -1 && m_pMenu) {
    for (int i = 1; i <= m_nMenuCount; ++i) m_pMenu->EnableMenuItem(kFirstMenuId + static_cast<UINT>(i), MF_BYCOMMAND | MF_ENABLED);
    m_nChosen = -1;
  }
  if (GetSafeHwnd()) Invalidate();
}

void CToolRollCtl::SetCString(const CStringW& text) {
  // Stored before the message is sent, so the parent can fetch the new text with GetSelectCString
  // while handling it.
  m_selected = text;
  if (CWnd* parent = GetParent()) parent->SendMessage(UM_ROLL_TEXT_CHANGED, 0, 0);
}

void CToolRollCtl::SetBkPic() {
  CBaseDrawWnd::SetBkPic();
  if (!HasSurface() || !m_pLeft) return;
  CRect client;
  GetClientRect(&client);
  Gdiplus::Graphics g(m_memDC.GetSafeHdc());
  skindraw::AtOwnSize(g, m_pTitle, 0, kTitleTop);
  // Sets m_nItemX, which the band pictures below are placed by.
  LayItems();
  m_nArrowX = client.Width() - kArrowRoom;
  skindraw::AtOwnSize(g, m_pLeft, m_nItemX, m_nItemY);
  const int middle = m_nItemX + skindraw::Width(m_pLeft);
  // The middle fills what the ends leave: in a client 400 wide the right end starts at 380, and
  // with the band at 64 and a left end 10 wide the middle runs from 74 for 306 pixels.
  skindraw::Tile(g, m_pMiddle, middle, m_nItemY, m_nArrowX - middle, skindraw::Height(m_pMiddle));
  skindraw::AtOwnSize(g, m_pRight, m_nArrowX, m_nItemY);
}

void CToolRollCtl::DrawBk() {
  if (!HasSurface()) return;
  Gdiplus::Graphics g(m_memDC.GetSafeHdc());
  for (const Item& item : m_items) {
    // One pixel right and down gives the pushed-in look; background and icon have to move
    // together.
    const int shift = item.selected || item.pressed ? 1 : 0;
    // OnMouseLeave does not reset the items' hover flags; m_bTracking going false is what takes
    // the highlight away.
    if (item.selected || (item.hover && m_bTracking))
      skindraw::AtOwnSize(g, m_pHoverBk, item.rect.left + kHoverDx + shift, item.rect.top + kHoverDy + shift);
    skindraw::AtOwnSize(g, item.icon, item.rect.left + shift, item.rect.top + shift);
  }
  const int x = m_nArrowX + kArrowDx, y = m_nItemY + kArrowDy;
  // The mouse handlers test against this rectangle, so it has to match what is drawn here.
  m_arrowRect = CRect(x, y, x + skindraw::Width(m_pArrow), y + skindraw::Height(m_pArrow));
  // Dragging off the arrow with the button held shows the normal picture again.
  if (m_bArrowHover && m_bArrowPressed)
    skindraw::AtOwnSize(g, m_pArrowPressed, x + 1, y + 1);
  else
    skindraw::AtOwnSize(g, m_pArrow, x, y);
}

int CToolRollCtl::ItemAt(CPoint pt) const {
  for (std::size_t i = 0; i < m_items.size(); ++i)
    if (::PtInRect(&m_items[i].rect, pt)) return static_cast<int>(i);
  return -1;
}

void CToolRollCtl::MoveTipWnd(const CRect& item) {
  CRect tip;
  m_tip.GetWindowRect(&tip);
  // For an item top of 10 and a tip 31 high this gives -22, which is above the strip; hence the
  // tip is a popup placed in screen coordinates.
  CPoint at(item.left - kTipGap, item.top - tip.Height() - 1);
  ClientToScreen(&at);
  m_tip.SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CToolRollCtl::HideTip() {
  if (!m_tip.GetSafeHwnd()) return;
  m_tip.ShowWindow(SW_HIDE);
  m_tip.ResetCtlDC();
}

void CToolRollCtl::OnMouseMove(UINT flags, CPoint pt) {
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_HOVER, m_hWnd, HOVER_DEFAULT};
  // A leave request is used up once it has fired, so it is renewed on each move.
  m_bTracking = ::TrackMouseEvent(&track) != FALSE;
  const int hit = ItemAt(pt);
  for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
    Item& item = m_items[static_cast<std::size_t>(i)];
    if (i != hit) {
      item.hover = 0;
      continue;
    }
    // The tip for this item is already up; showing it again on each move would only redraw it.
    if (m_nTipItem == i) continue;
    item.hover = 1;
    m_nTipItem = i;
    MoveTipWnd(CRect(item.rect));
    m_tip.SetTipText(item.text);
    m_tip.m_pParentDC = m_pParentDC;
    m_tip.Invalidate();
    m_tip.ShowWindow(SW_SHOWNOACTIVATE);
    SetFocus();
  }
  if (hit < 0) {
    HideTip();
    SetFocus();
    m_nTipItem = -1;
  }
  m_bArrowHover = m_arrowRect.PtInRect(pt) != FALSE;
  Invalidate();
  CBaseDrawWnd::OnMouseMove(flags, pt);
}

void CToolRollCtl::OnLButtonDown(UINT flags, CPoint pt) {
  SetCapture();
  const int hit = ItemAt(pt);
  if (hit >= 0) {
    Item& item = m_items[static_cast<std::size_t>(hit)];
    if (item.push) {
      item.pressed = 1;
    } else {
      // Also frees a chosen menu entry, so an item and an entry are not marked as chosen together.
      // A push item skips this and changes only the text.
      ClearSelectItem();
      item.selected = 1;
      m_nSelected = hit;
    }
    SetCString(item.text);
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
      if (i == hit) continue;
      Item& other = m_items[static_cast<std::size_t>(i)];
      other.pressed = 0;
      // A push item leaves the selected item selected.
      if (!item.push) other.selected = 0;
    }
  }
  m_bArrowPressed = m_arrowRect.PtInRect(pt) != FALSE;
  Invalidate();
  CBaseDrawWnd::OnLButtonDown(flags, pt);
}

void CToolRollCtl::OnLButtonUp(UINT flags, CPoint pt) {
  ::ReleaseCapture();
  const bool onArrow = m_arrowRect.PtInRect(pt) != FALSE;
  m_bArrowPressed = false;
  for (Item& item : m_items) item.pressed = 0;
  Invalidate();
  // Only the place of the release counts here, not where the press began.
  if (onArrow && m_pMenu) {
    // Without the foreground, a popup menu does not close when the user clicks outside it.
    SetForegroundWindow();
    CPoint at(m_arrowRect.left, m_arrowRect.bottom + kMenuBelowArrow);
    ClientToScreen(&at);
    m_pMenu->TrackPopupMenu(TPM_RIGHTBUTTON, at.x, at.y, this);
  }
  CBaseDrawWnd::OnLButtonUp(flags, pt);
}

void CToolRollCtl::OnMouseLeave() {
  m_bTracking = false;
  HideTip();
  SetFocus();
  // Forgetting the item lets its tip appear again when the pointer comes back to it.
  m_nTipItem = -1;
  Invalidate();
  CBaseDrawWnd::OnMouseLeave();
}

BOOL CToolRollCtl::OnCommand(WPARAM wParam, LPARAM) {
  const UINT id = LOWORD(wParam);
  // With three entries, ids 3101 to 3103 pass. The upper bound protects the index into m_menuTexts
  // below.
  if (id <= kFirstMenuId || id >= kFirstMenuId + 1 + static_cast<UINT>(m_nMenuCount) || !m_pMenu) return TRUE;
  ClearSelectItem();
  const int index = static_cast<int>(id - kFirstMenuId - 1);
  for (int i = 1; i <= m_nMenuCount; ++i)
    m_pMenu->EnableMenuItem(kFirstMenuId + static_cast<UINT>(i), MF_BYCOMMAND | MF_ENABLED);
  // The chosen entry stays grey, and so cannot be chosen twice running, until ClearSelectItem or
  // another choice enables it.
  m_pMenu->EnableMenuItem(id, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
  m_nChosen = index;
  SetCString(m_menuTexts[static_cast<std::size_t>(index)]);
  return TRUE;
}
