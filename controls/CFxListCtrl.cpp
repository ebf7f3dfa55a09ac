/*
 * Keeps a list of items that scrolls by whole rows, with hover, selection and delete and modify
 * buttons on the rows. Changes to the items or the size pass through MoveRect, which recounts the
 * rows that fit, sets the scroll bar and the top index and lays the items out. Mouse input passes
 * through FollowPointer and UpdateHover, so the hovered row is current before a press or release
 * is judged. A release on the part that was pressed tells the parent, whose reply decides whether
 * an item is deleted. One tool tip serves all rows by moving to the hovered one.
 */
#include "controls/CFxListCtrl.h"

#include <algorithm>

#include "controls/ImagePack.h"
#include "controls/SkinDraw.h"

namespace {

constexpr COLORREF kTipBackground = RGB(240, 229, 201);
constexpr COLORREF kTipText = RGB(112, 49, 6);
constexpr int kTipWidth = 200;
// The single tool registered with the tip; its rectangle and text are changed instead of adding a
// tool for each row.
constexpr UINT_PTR kTool = 1;
// The tool tip opens this far below its row (above it when the screen ends below), never over it.
constexpr int kTipGap = 2;

constexpr const wchar_t* kHoverName = L"Image/Normal/PeopleList/左侧菜单栏-经过态.png";
constexpr const wchar_t* kSelectName = L"Image/Normal/ZeRurid/左侧菜单栏-选中.png";
constexpr const wchar_t* kLineName = L"Image/Normal/ZeRurid/虚线.png";
constexpr const wchar_t* kCornerName = L"Image/Normal/ZeRurid/左侧窗口底纹.png";
constexpr const wchar_t* kDeleteNames[] = {L"Image/Normal/PeopleList/删除-1.png", L"Image/Normal/PeopleList/删除-2.png",
                                           L"Image/Normal/PeopleList/删除-3.png"};
constexpr const wchar_t* kModifyNames[] = {L"Image/Normal/PeopleList/修改-1.png", L"Image/Normal/PeopleList/修改-2.png",
                                           L"Image/Normal/PeopleList/修改-3.png"};

void LoadInto(Gdiplus::Image*& slot, const CStringW& path) { skindraw::Replace(slot, LoadSkinPicture(path)); }

}  // namespace

CFxListCtrl::CFxListCtrl() {
  skindraw::MakeSongFont(m_fontMedium, 12, FW_MEDIUM);
  skindraw::MakeSongFont(m_fontBold, 12, FW_BOLD);
}

CFxListCtrl::~CFxListCtrl() {
  // The windows go before the pictures, so a message handled while they are being destroyed still
  // finds the pictures in place.
  if (m_tip.GetSafeHwnd()) m_tip.DestroyWindow();
  if (m_bar.GetSafeHwnd()) m_bar.DestroyWindow();
  if (GetSafeHwnd()) DestroyWindow();
  for (auto* p : {&m_pHoverImg, &m_pSelectImg, &m_pLineImg, &m_pCornerImg, &m_pIconImg, &m_pBkImg})
    skindraw::Replace(*p, nullptr);
  FreeFaces(m_delete);
  FreeFaces(m_modify);
  FreeFaces(m_add);
}

void CFxListCtrl::FreeFaces(Faces& faces) {
  for (auto*& f : faces) skindraw::Replace(f, nullptr);
}

// Frees the old set first; the caller's three paths land in the slots by state.
void CFxListCtrl::LoadFaces(Faces& faces, const CStringW& normal, const CStringW& hover, const CStringW& pressed) {
  FreeFaces(faces);
  faces[kNormal] = LoadSkinPicture(normal);
  faces[kHover] = LoadSkinPicture(hover);
  faces[kPressed] = LoadSkinPicture(pressed);
}

BOOL CFxListCtrl::PreCreateWindow(CREATESTRUCTW& cs) {
  // Clipping children keeps the list's painting off the scroll bar, which is its child window.
  cs.style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  return CWnd::PreCreateWindow(cs);
}

BOOL CFxListCtrl::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                         void* param) {
  if (!CWnd::Create(className, windowName, style, rect, parent, id, param)) return FALSE;
  if (!m_bar.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, m_hWnd,
                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kScrollBarId))))
    return FALSE;
  m_bar.ShowWindow(SW_HIDE);
  m_bar.m_pTargetWnd = this;
  m_bar.LoadResourceImg();
  // The bar did not exist yet when the window got its first size. This repeats the layout now that
  // it does; the zero size is harmless because MoveRect reads the client area itself.
  SendMessage(WM_SIZE, 0, 0);
  return TRUE;
}

int CFxListCtrl::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  LoadResourceImg();
  return 0;
}

// Fills only the slots that are still empty, so pictures set before the window was created are
// kept. With m_bAutoLoad off nothing is loaded.
void CFxListCtrl::LoadResourceImg() {
  if (!m_bAutoLoad) return;
  if (!m_pHoverImg) SetItemHoverImg(kHoverName, m_hoverLeft, m_hoverRight);
  if (!m_pSelectImg) SetSelectImg(kSelectName, m_selectLeft, m_selectRight);
  if (!m_pLineImg) LoadInto(m_pLineImg, kLineName);
  if (!m_pCornerImg) LoadInto(m_pCornerImg, kCornerName);
  if (!m_delete[kNormal]) LoadFaces(m_delete, kDeleteNames[0], kDeleteNames[1], kDeleteNames[2]);
  if (!m_modify[kNormal]) LoadFaces(m_modify, kModifyNames[0], kModifyNames[1], kModifyNames[2]);
}

// Null for an index out of range, -1 included. The other methods use it as their range check
// before they index m_items.
const CFxListCtrl::LINST_INFO* CFxListCtrl::Item(int index) const {
  return index >= 0 && index < GetCount() ? m_items[static_cast<std::size_t>(index)].get() : nullptr;
}

// An index shifts when items are removed, but a serial stays with its item, so this finds an item
// again after the list may have changed. Gives -1 when it is gone.
int CFxListCtrl::IndexOfSerial(std::uint64_t serial) const {
  for (std::size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i]->serial == serial) return static_cast<int>(i);
  return -1;
}

// Hides the base version and leaves out the strip under a visible scroll bar. The right edge never
// passes the left, even when the bar is wider than the list.
void CFxListCtrl::GetClientRect(LPRECT rect) const {
  CWnd::GetClientRect(rect);
  if (m_bar.GetSafeHwnd() && m_bar.IsWindowVisible()) {
    CRect bar;
    m_bar.GetWindowRect(&bar);
    rect->right = std::max(rect->left, rect->right - bar.Width());
  }
}

void CFxListCtrl::Repaint() {
  if (GetSafeHwnd()) Invalidate();
}

// Brings scrolling in line with the item count and window size; needed after either changes. For a
// height of 300 and rows of 45, 6 rows fit; with 10 items, 4 are hidden and the top index may run
// from 0 to 4.
void CFxListCtrl::MoveRect() {
  if (!GetSafeHwnd()) return;
  CRect client;
  CWnd::GetClientRect(&client);
  // A row height below 2 counts as no rows, which also avoids dividing by zero.
  m_nShowCount = m_nItemHeight < 2 ? 0 : client.Height() / m_nItemHeight;
  const int hidden = GetCount() - m_nShowCount;
  if (hidden > 0) {
    // The top index never leaves less than a page of items below it.
    m_nTopIndex = std::clamp(m_nTopIndex, 0, hidden);
    m_bar.SetScrollRange(0, hidden, FALSE);
    m_bar.SetScrollPos(0, FALSE);
    m_bar.VerticleScrollbarAutoSize(hidden, m_nShowCount);
    m_bar.SetScrollPos(m_nTopIndex, TRUE);
    m_bar.ShowWindow(SW_SHOW);
  } else {
    m_bar.ShowWindow(SW_HIDE);
    // Everything fits, so a top index left over from scrolling would only hide items.
    m_nTopIndex = 0;
  }
  InitTipCtrl();
  LayoutItems();
}

void CFxListCtrl::InitTipCtrl() {
  // MoveRect calls this each time; the tip is made once, on the first call that succeeds.
  if (m_tip.GetSafeHwnd()) return;
  if (!m_tip.Create(this, TTS_ALWAYSTIP)) return;
  m_tip.Activate(TRUE);
  m_tip.SetMaxTipWidth(kTipWidth);
  m_tip.SetTipBkColor(kTipBackground);
  m_tip.SetTipTextColor(kTipText);
  // An empty rectangle keeps the tip silent until a row is hovered.
  const CRect none;
  m_tip.AddTool(this, L"", &none, kTool);
}

void CFxListCtrl::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  MoveRect();
}

// Returns the new item's index, or -1 for a null text.
int CFxListCtrl::AddString(const wchar_t* text, BOOL scrollTo) {
  if (!text) return -1;
  auto item = std::make_unique<LINST_INFO>();
  item->text = text;
  // Serials only count up and are not taken from the index, so a later item does not get the
  // number of a deleted one.
  item->serial = m_nextSerial++;
  m_items.push_back(std::move(item));
  const int index = GetCount() - 1;
  // Must come before SetTopIndex, which scrolls only while the bar is visible; this very item may
  // be the one that makes it appear.
  MoveRect();
  if (scrollTo) SetTopIndex(index, FALSE);
  Repaint();
  return index;
}

BOOL CFxListCtrl::SetItemString(int index, const wchar_t* text, BOOL scrollTo) {
  if (!Item(index) || !text) return FALSE;
  m_items[static_cast<std::size_t>(index)]->text = text;
  MoveRect();
  if (scrollTo) SetTopIndex(index, FALSE);
  Repaint();
  return TRUE;
}

// Removes the item and shifts the selection, hover and press marks with the items they belong to.
BOOL CFxListCtrl::DeleteItem(int index) {
  if (!Item(index)) return FALSE;
  m_items.erase(m_items.begin() + index);
  if (GetCount() > 0) {
    if (m_nTopIndex >= GetCount()) --m_nTopIndex;
  } else {
    m_nTopIndex = 0;
  }
  if (m_nCurSel == index || GetCount() == 0) {
    m_nCurSel = -1;
  } else if (m_nCurSel > index) {
    // Selection 5 becomes 4 when item 2 goes; deleting item 5 itself clears it.
    --m_nCurSel;
  }
  // Marks of other items keep their items; indexes after the removed one move up.
  auto follow = [&](int& i) { i = i == index ? -1 : i > index ? i - 1 : i; };
  follow(m_nHover);
  follow(m_nPressed);
  if (m_tip.GetSafeHwnd()) {
    const CRect none;
    // The rows move up, so the tip's old rectangle would show the removed item's text over another
    // row.
    m_tip.SetToolRect(this, kTool, &none);
  }
  MoveRect();
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  return TRUE;
}

void CFxListCtrl::DeleteAllItem() {
  m_nCurSel = -1;
  m_nTopIndex = 0;
  // No mark may outlive the items, since they are used as indexes into m_items.
  m_nHover = m_nPressed = -1;
  m_items.clear();
  if (m_tip.GetSafeHwnd()) {
    const CRect none;
    m_tip.SetToolRect(this, kTool, &none);
  }
  MoveRect();
  Repaint();
}

BOOL CFxListCtrl::SetDataPtr(int index, void* data) {
  if (!Item(index)) return FALSE;
  // The same pointer is passed to the parent as LPARAM when the item is deleted, modified or
  // chosen.
  m_items[static_cast<std::size_t>(index)]->data = data;
  return TRUE;
}

// The out pointer may be null; the result then just tells whether the item exists.
BOOL CFxListCtrl::GetDataPtr(int index, void** out) const {
  const LINST_INFO* item = Item(index);
  if (!item) return FALSE;
  if (out) *out = item->data;
  return TRUE;
}

// If several items share a pointer, the first one is returned.
int CFxListCtrl::FindByDataPtr(void* data) const {
  for (std::size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i]->data == data) return static_cast<int>(i);
  return -1;
}

// Accepts -1 to clear the selection. Selecting the current item again succeeds without any
// repaint, and the parent is not told here; OnLButtonUp does that for clicks.
BOOL CFxListCtrl::SetCurSel(int index) {
  if (index < -1 || index >= GetCount()) return FALSE;
  if (index == m_nCurSel) return TRUE;
  if (index != -1) m_items[static_cast<std::size_t>(index)]->selected = TRUE;
  if (Item(m_nCurSel)) {
    LINST_INFO& old = *m_items[static_cast<std::size_t>(m_nCurSel)];
    // The item losing the selection also drops its button and press states, so a half-finished
    // press on it has no effect.
    old.selected = old.overDelete = old.overModify = FALSE;
    old.deletePressed = old.modifyPressed = old.bodyPressed = FALSE;
  }
  m_nCurSel = index;
  MoveRect();
  Repaint();
  return TRUE;
}

BOOL CFxListCtrl::SetTopIndex(int index, BOOL redraw) {
  if (!Item(index)) return FALSE;
  if (m_bar.GetSafeHwnd() && m_bar.IsWindowVisible()) {
    // Stops at the last full page: with 10 items and 6 rows, index 8 gives top index 4. Without a
    // visible bar the top stays as it is and the call still succeeds.
    m_nTopIndex = std::min(index, std::max(GetCount() - m_nShowCount, 0));
    m_bar.SetScrollPos(m_nTopIndex, TRUE);
    LayoutItems();
  }
  if (redraw) Repaint();
  return TRUE;
}

void CFxListCtrl::SetInitBar() {
  m_nTopIndex = 0;
  MoveRect();
  Repaint();
}

BOOL CFxListCtrl::SetIsShowDelBtn(int index, BOOL show) {
  if (!Item(index)) return FALSE;
  m_items[static_cast<std::size_t>(index)]->showDelete = show;
  MoveRect();
  Repaint();
  return TRUE;
}

void CFxListCtrl::SetTextClor(int index, COLORREF color) {
  if (!Item(index)) return;
  LINST_INFO& item = *m_items[static_cast<std::size_t>(index)];
  item.ownColor = color;
  // The flag makes the item's own colour count instead of the list's, whatever its value, black
  // included.
  item.useOwnColor = TRUE;
}

void CFxListCtrl::setItemHight(int height) {
  m_nItemHeight = height;
  Repaint();
}

void CFxListCtrl::SetItemPadding(int left, int right) {
  m_nLeftPad = left;
  m_nRightPad = right;
}

void CFxListCtrl::SetTitleColor(COLORREF normal, COLORREF selected) {
  m_normalColor = normal;
  m_selectedColor = selected;
}

void CFxListCtrl::SetDeleImg(CStringW normal, CStringW hover, CStringW pressed) {
  LoadFaces(m_delete, normal, hover, pressed);
  Repaint();
}

void CFxListCtrl::SetModifyImg(CStringW normal, CStringW hover, CStringW pressed) {
  LoadFaces(m_modify, normal, hover, pressed);
  Repaint();
}

void CFxListCtrl::SetAddImg(CStringW normal, CStringW hover, CStringW pressed) {
  LoadFaces(m_add, normal, hover, pressed);
  Repaint();
}

void CFxListCtrl::SetSelectImg(CStringW path, int left, int right) {
  LoadInto(m_pSelectImg, path);
  m_selectLeft = left;
  m_selectRight = right;
  // The stretcher has to be given the new picture, because the previous one has just been replaced
  // in the slot.
  m_selectStretch.SetSplitImage(m_pSelectImg, left, right);
  Repaint();
}

void CFxListCtrl::SetItemHoverImg(CStringW path, int left, int right) {
  LoadInto(m_pHoverImg, path);
  m_hoverLeft = left;
  m_hoverRight = right;
  m_hoverStretch.SetSplitImage(m_pHoverImg, left, right);
  Repaint();
}

void CFxListCtrl::SetLineImg(CStringW path) {
  LoadInto(m_pLineImg, path);
  Repaint();
}

void CFxListCtrl::SetIcosImg(CStringW path) {
  LoadInto(m_pIconImg, path);
  Repaint();
}

void CFxListCtrl::SetImageBkStr(const CStringW& path) {
  LoadInto(m_pBkImg, path);
  Repaint();
}

void CFxListCtrl::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
  if (!m_bar.IsWindowVisible()) return CWnd::OnVScroll(code, pos, bar);
  // The position travels as 16 bits, so the cast to short restores a negative one: 0xFFFF becomes
  // -1 and is clamped to 0.
  m_nTopIndex = std::clamp(static_cast<int>(static_cast<short>(pos)), 0, std::max(GetCount() - m_nShowCount, 0));
  LayoutItems();
  // Repaints at once, so the rows keep up with the thumb while it is dragged.
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Includes the row after the last whole one, which may be partly visible: top 0 with 6 whole rows
// gives index 6. An empty list gives -1, so loops up to it do not run.
int CFxListCtrl::LastDrawn() const { return std::min(m_nTopIndex + m_nShowCount, GetCount() - 1); }

void CFxListCtrl::ClearHover() {
  // The index is checked because it can be -1.
  if (Item(m_nHover)) {
    LINST_INFO& old = *m_items[static_cast<std::size_t>(m_nHover)];
    old.hovered = old.overDelete = old.overModify = FALSE;
  }
  m_nHover = -1;
}

// Finds the row under the point among the drawn rows, moves the hover mark and the tip to it, then
// updates its button states. Asks for a repaint only if something changed, as this runs on every
// mouse move.
void CFxListCtrl::UpdateHover(CPoint pt) {
  bool changed = false;
  int under = -1;
  for (int i = m_nTopIndex; i <= LastDrawn(); ++i)
    if (::PtInRect(&m_items[static_cast<std::size_t>(i)]->itemRect, pt)) {
      under = i;
      break;
    }
  if (under != m_nHover) {
    ClearHover();
    changed = true;
    if (under != -1) {
      m_nHover = under;
      LINST_INFO& item = *m_items[static_cast<std::size_t>(under)];
      item.hovered = TRUE;
      if (m_tip.GetSafeHwnd()) {
        m_tip.SetToolRect(this, kTool, &item.itemRect);
        m_tip.UpdateTipText(item.text, this, kTool);
      }
      LayoutItems();  // the hovered item shows its buttons
    }
  }
  // Comes after the layout above, so the button rectangles of a newly hovered row are already
  // valid.
  if (LINST_INFO* item = m_nHover != -1 ? m_items[static_cast<std::size_t>(m_nHover)].get() : nullptr) {
    const BOOL overDelete = ::PtInRect(&item->deleteRect, pt), overModify = ::PtInRect(&item->modifyRect, pt);
    changed |= overDelete != item->overDelete || overModify != item->overModify;
    item->overDelete = overDelete;
    item->overModify = overModify;
  }
  if (changed) Repaint();
}

void CFxListCtrl::FollowPointer(CPoint pt) {
  if (!m_bTracked) {
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, m_hWnd, 0};
    // A leave request is good for one WM_MOUSELEAVE only. OnMouseLeave clears the flag, and the
    // next move or click asks again.
    m_bTracked = TrackMouseEvent(&tme);
    LayoutItems();
  }
  UpdateHover(pt);
}

void CFxListCtrl::OnMouseMove(UINT flags, CPoint pt) {
  FollowPointer(pt);
  CWnd::OnMouseMove(flags, pt);
}

void CFxListCtrl::OnLButtonDown(UINT flags, CPoint pt) {
  // A press may come without the move that brought the pointer here (or before it): the row and
  // button under the point are found first, whatever the last move said.
  FollowPointer(pt);
  // With the capture, the release arrives even when the pointer has left the window, so a press is
  // not left open.
  SetCapture();
  if (m_bar.GetSafeHwnd()) m_bar.SetFocus();
  for (int i = m_nTopIndex; i <= LastDrawn(); ++i) {
    LINST_INFO& item = *m_items[static_cast<std::size_t>(i)];
    if (!item.hovered) continue;
    // Remembers the row, and the flags below which part of it was hit; OnLButtonUp acts only when
    // the release matches them.
    m_nPressed = i;
    if (::PtInRect(&item.deleteRect, pt)) {
      item.deletePressed = TRUE;
    } else if (::PtInRect(&item.modifyRect, pt)) {
      item.modifyPressed = TRUE;
    } else {
      item.bodyPressed = TRUE;
    }
    InvalidateRect(&item.itemRect, TRUE);
    break;
  }
  CWnd::OnLButtonDown(flags, pt);
}

void CFxListCtrl::OnLButtonUp(UINT flags, CPoint pt) {
  if (GetCapture() == this) ReleaseCapture();
  FollowPointer(pt);
  LINST_INFO* item = m_nPressed != -1 && Item(m_nPressed) ? m_items[static_cast<std::size_t>(m_nPressed)].get() : nullptr;
  const int index = m_nPressed;
  // Cleared before the parent is called, so a list changed from there does not meet an old press
  // mark.
  m_nPressed = -1;
  CWnd* parent = GetParent();
  if (item && item->deletePressed && ::PtInRect(&item->deleteRect, pt)) {
    item->deletePressed = FALSE;
    // Copied beforehand because the item pointer may dangle once SendMessage returns.
    const std::uint64_t serial = item->serial;
    const LRESULT reply = parent ? parent->SendMessage(UM_ITEM_DELETE, index, reinterpret_cast<LPARAM>(item->data)) : 0;
    // The parent may have changed the list while answering (the item itself may be gone): delete
    // the item only if it is still there, wherever it now stands.
    const int now = IndexOfSerial(serial);
    if (reply && now != -1) DeleteItem(now);
    // After a deletion another row may lie under the resting pointer.
    UpdateHover(pt);
  } else if (item && item->modifyPressed && ::PtInRect(&item->modifyRect, pt)) {
    item->modifyPressed = FALSE;
    const std::uint64_t serial = item->serial;
    const LRESULT reply = parent ? parent->SendMessage(UM_ITEM_MODIFY, index, reinterpret_cast<LPARAM>(item->data)) : 0;
    const int now = IndexOfSerial(serial);
    if (reply && now != -1) InvalidateRect(&m_items[static_cast<std::size_t>(now)]->itemRect, TRUE);
  } else if (item && item->bodyPressed && item->hovered) {
    item->bodyPressed = FALSE;
    // A click on the selected item deselects it, and the parent gets no message for that.
    if (index == m_nCurSel) {
      SetCurSel(-1);
    } else {
      SetCurSel(index);
      // Posted, not sent, so the parent reacts after this handler has finished with the item.
      if (parent) parent->PostMessage(UM_ITEM_CHOSEN, index, reinterpret_cast<LPARAM>(item->data));
    }
  } else if (item) {
    // The release missed the pressed part, such as a press on the delete button let go over the
    // text: the press is dropped and nothing is reported.
    item->bodyPressed = item->deletePressed = item->modifyPressed = FALSE;
  }
  Repaint();
  CWnd::OnLButtonUp(flags, pt);
}

void CFxListCtrl::OnMouseLeave() {
  ClearHover();
  if (Item(m_nPressed)) {
    LINST_INFO& item = *m_items[static_cast<std::size_t>(m_nPressed)];
    // Leaving the list abandons a press, so a later release elsewhere triggers nothing.
    item.bodyPressed = item.deletePressed = item.modifyPressed = FALSE;
  }
  m_nPressed = -1;
  m_bTracked = FALSE;
  LayoutItems();
  Repaint();
  CWnd::OnMouseLeave();
}

BOOL CFxListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  // The tip announces that it is about to show; a TRUE result tells it to keep the position set
  // here instead of its own.
  if (hdr && m_tip.GetSafeHwnd() && hdr->hwndFrom == m_tip.GetSafeHwnd() && static_cast<int>(hdr->code) == TTN_SHOW &&
      Item(m_nHover)) {
    PlaceTipBesideRow(m_items[static_cast<std::size_t>(m_nHover)]->itemRect);
    *result = TRUE;  // placed here
    return TRUE;
  }
  return CWnd::OnNotify(wParam, lParam, result);
}

void CFxListCtrl::PlaceTipBesideRow(const RECT& row) {
  CRect tip;
  m_tip.GetWindowRect(&tip);
  CRect onScreen(row);
  ClientToScreen(&onScreen);
  POINT cursor{};
  ::GetCursorPos(&cursor);
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  ::GetMonitorInfoW(::MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST), &mi);
  const CRect screen(mi.rcMonitor);
  // Follows the cursor but stays on its monitor. The inner max keeps the upper limit from falling
  // below the lower one for a tip wider than the screen, which std::clamp does not allow.
  const int x = std::clamp<int>(cursor.x, screen.left, std::max<int>(screen.left, screen.right - tip.Width()));
  int y = onScreen.bottom + kTipGap;
  // On a screen 1080 high, a row from 1040 to 1070 and a tip of 30 would end at 1102, so the tip
  // goes above the row, at 1008.
  if (y + tip.Height() > screen.bottom) y = std::max<int>(screen.top, onScreen.top - kTipGap - tip.Height());
  // Without SWP_NOACTIVATE the tip would take activation from the window in use.
  m_tip.SetWindowPos(&CWnd::wndTopMost, x, y, tip.Width(), tip.Height(), SWP_NOACTIVATE);
}

BOOL CFxListCtrl::PreTranslateMessage(MSG* msg) {
  if (m_tip.GetSafeHwnd() && (msg->message == WM_MOUSEMOVE || msg->message == WM_LBUTTONDOWN ||
                              msg->message == WM_LBUTTONUP || msg->message == WM_RBUTTONDOWN ||
                              msg->message == WM_RBUTTONUP))
    m_tip.RelayEvent(msg);
  // A visible bar gets first look at messages meant for other windows; its own are left out, and
  // TRUE from it ends the handling.
  if (m_bar.GetSafeHwnd() && m_bar.IsWindowVisible() && msg->hwnd != m_bar.GetSafeHwnd() &&
      m_bar.PreTranslateMessage(msg))
    return TRUE;
  return CWnd::PreTranslateMessage(msg);
}
