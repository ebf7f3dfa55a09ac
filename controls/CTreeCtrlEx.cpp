/*
 * Draws a tree control's rows itself and runs an in-place edit for adding entries. Erasing paints
 * the whole client into a memory surface and records the hover row's button rectangles, which the
 * mouse handlers then test, so hits depend on the last painting. Rows carry a TreeItemData pointer
 * as item data, whose kind selects arrow, icon, buttons or edit. Entries, changes and deletions
 * are reported to the window three levels up, whose answer decides whether a group is deleted or
 * an entry accepted. The edit's own messages arrive through WindowProc.
 */
#include "controls/CTreeCtrlEx.h"

#include <algorithm>
#include <cwchar>

#include "controls/ImagePack.h"
#include "controls/SkinDraw.h"
#include "platform/win/WindowDc.h"

IMPLEMENT_DYNAMIC(CTreeCtrlEx, CTreeCtrl)

namespace {

// Loaded by position, so the order has to match the picture indices. StatePicture also relies on
// the normal, hover and pressed pictures of a button standing next to each other.
constexpr const wchar_t* kPictureNames[] = {
    L"Image/Normal/ZeRurid/左侧窗口-5.png",
    L"Image/Normal/PeopleList/左侧菜单栏-常态.png",
    L"Image/Normal/PeopleList/左侧菜单栏-经过态.png",
    L"Image/Normal/PeopleList/左侧菜单栏-选中.png",
    L"Image/Normal/PeopleList/箭头右-1.png",
    L"Image/Normal/PeopleList/箭头右-2.png",
    L"Image/Normal/PeopleList/箭头右-3.png",
    L"Image/Normal/PeopleList/箭头下-1.png",
    L"Image/Normal/PeopleList/箭头下-2.png",
    L"Image/Normal/PeopleList/箭头下-3.png",
    L"Image/Normal/PeopleList/新建-1.png",
    L"Image/Normal/PeopleList/新建-2.png",
    L"Image/Normal/PeopleList/icon.png",
    L"Image/Normal/PeopleList/删除-1.png",
    L"Image/Normal/PeopleList/删除-2.png",
    L"Image/Normal/PeopleList/删除-3.png",
    L"Image/Normal/PeopleList/修改-1.png",
    L"Image/Normal/PeopleList/修改-2.png",
    L"Image/Normal/PeopleList/修改-3.png",
};

constexpr const wchar_t* kNewRowText = L"新建";

// Row layout: the arrow column is 16 wide, the member icon 19; the new-row mark sits 5 left of the
// text rectangle and its text 23 further on. The modify and delete pictures stand 48 and 25 from
// the right edge. Pictures are centred on the row by these nominal heights.
constexpr int kArrowWidth = 16;
constexpr int kArrowHeight = 16;
constexpr int kIconWidth = 19;
constexpr int kIconHeight = 19;
constexpr int kNewRowBack = 5;
constexpr int kNewRowTextGap = 23;
constexpr int kNewRowMarkHeight = 21;
constexpr int kModifyFromRight = 48;
constexpr int kDeleteFromRight = 25;
constexpr int kButtonHeight = 16;
constexpr int kEditLeft = 16;
constexpr int kEditRightGap = 20;
constexpr int kEditTopGap = 2;
constexpr UINT kTextFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_WORD_ELLIPSIS;

constexpr COLORREF kRowText = RGB(0, 0, 0);
constexpr COLORREF kEditText = RGB(0, 0, 0);
constexpr COLORREF kEditBack = RGB(194, 137, 75);
constexpr COLORREF kEditBorder = RGB(161, 105, 43);

}  // namespace

// Only the edit object is made here. Its window comes with the first press on a new-row line,
// which is why other methods test its handle first.
CTreeCtrlEx::CTreeCtrlEx() : m_pEdit(new CEditEx) {
  LOGFONTW lf{};
  lf.lfHeight = 15;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  std::wcscpy(lf.lfFaceName, L"Arial");
  m_font.CreateFontIndirect(&lf);
}

CTreeCtrlEx::~CTreeCtrlEx() {
  // The window goes first, while the edit and the records that its last messages may use still
  // exist.
  if (GetSafeHwnd()) DestroyWindow();
  delete m_pEdit;
  for (auto*& picture : m_pictures) skindraw::Replace(picture, nullptr);
  // Only the records that AddBtnGroup made are freed; those attached by other code are not
  // touched.
  for (TreeItemData* record : m_ownRecords) delete record;
  skindraw::DropMemorySurface(m_memDC, m_memBitmap, m_oldBitmap);
}

void CTreeCtrlEx::ImageFromIDResource() {
  for (int i = 0; i < kPictures; ++i) skindraw::Replace(m_pictures[i], LoadSkinPicture(kPictureNames[i]));
}

void CTreeCtrlEx::LoadItems() {
  ModifyStyle(0, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
  ImageFromIDResource();
  // Makes the memory surface even if the size does not change. The zero size does no harm, because
  // OnSize reads the client rectangle itself.
  SendMessage(WM_SIZE, SIZE_RESTORED, 0);
}

HTREEITEM CTreeCtrlEx::AddBtnGroup(HTREEITEM parent) {
  HTREEITEM row = InsertItem(kNewRowText, parent, TVI_LAST);
  if (!row) return nullptr;
  auto* record = new TreeItemData{kNewRowKind, kNewRowData};
  m_ownRecords.push_back(record);
  SetItemData(row, reinterpret_cast<DWORD_PTR>(record));
  // A row at the root has no parent to register, so the row itself is stored; otherwise the group
  // is, and HasArrow looks up a row's parent in that list.
  if (parent == TVI_ROOT) {
    m_bRootNewRowAdded = true;
    m_rootNewRow = row;
    m_groupsWithNewRow.push_back(row);
  } else {
    m_groupsWithNewRow.push_back(parent);
  }
  return row;
}

TreeItemData* CTreeCtrlEx::Record(HTREEITEM item) const {
  // The item data is read as a pointer, so code that inserts rows has to store a TreeItemData or
  // leave 0. KindOf and DataOf return 0 for a row without a record.
  return item ? reinterpret_cast<TreeItemData*>(GetItemData(item)) : nullptr;
}

int CTreeCtrlEx::KindOf(HTREEITEM item) const {
  const TreeItemData* record = Record(item);
  return record ? record->kind : 0;
}

int CTreeCtrlEx::DataOf(HTREEITEM item) const {
  const TreeItemData* record = Record(item);
  return record ? record->data : 0;
}

bool CTreeCtrlEx::IsMemberRow(HTREEITEM item) const { return !GetChildItem(item) && GetParentItem(item); }

bool CTreeCtrlEx::HasArrow(HTREEITEM item) const {
  // A new row at the root passes this test too, so DrawRow has to check for the new-row kind
  // before it asks for an arrow.
  if (GetChildItem(item) || !GetParentItem(item) || KindOf(item) == kArrowKind) return true;
  if (KindOf(item) == kNewRowKind || DataOf(item) == kNewRowData) return false;
  const HTREEITEM parent = GetParentItem(item);
  // What is left is a childless row inside a group; it gets an arrow only if that group has a new
  // row of its own, and the member icon otherwise.
  return std::find(m_groupsWithNewRow.begin(), m_groupsWithNewRow.end(), parent) != m_groupsWithNewRow.end();
}

bool CTreeCtrlEx::Exists(HTREEITEM item) const {
  TVITEMW probe{TVIF_STATE, item, 0, 0, nullptr, 0, 0, 0, 0, 0};
  return item && SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&probe)) != 0;
}

// Deleting a group removes its children as well, so more stored handles than the deleted one can
// become stale. They are cleared before a later call passes them to the control.
void CTreeCtrlEx::ForgetDeletedRows() {
  for (HTREEITEM* stored : {&m_hover, &m_clicked, &m_edited, &m_operated, &m_rootNewRow})
    if (*stored && !Exists(*stored)) *stored = nullptr;
}

CWnd* CTreeCtrlEx::NotifiedWindow() const {
  CWnd* window = GetParent();
  // The parent is the first step and the loop adds two more; a shorter chain of parents gives
  // null.
  for (int level = 0; level < 2 && window; ++level) window = window->GetParent();
  return window;
}

LRESULT CTreeCtrlEx::NotifyUp(UINT msg, WPARAM wParam, LPARAM lParam) const {
  CWnd* target = NotifiedWindow();
  // Without a target the answer is 0, which OnLButtonDown takes as a refusal to delete. OnEditEnd
  // has to tell the two cases apart and checks for the window itself.
  return target ? target->SendMessage(msg, wParam, lParam) : 0;
}

// Searches depth first through the start row, its later siblings and their children. A nonzero
// topLevel accepts only rows without a parent; zero accepts only rows with one whose kind is not
// kPlainKind. The value -1 is never found.
HTREEITEM CTreeCtrlEx::FindItem(HTREEITEM start, int data, int topLevel) {
  if (data == -1) return nullptr;
  for (HTREEITEM item = start; item; item = GetNextSiblingItem(item)) {
    const TreeItemData* record = Record(item);
    if (!record) return nullptr;
    const bool hasParent = GetParentItem(item) != nullptr;
    if (record->data == data && (topLevel ? !hasParent : hasParent && record->kind != kPlainKind)) return item;
    if (HTREEITEM child = GetChildItem(item))
      if (HTREEITEM found = FindItem(child, data, topLevel)) return found;
  }
  return nullptr;
}

HTREEITEM CTreeCtrlEx::FindItem(HTREEITEM start, const CStringW& text) {
  for (HTREEITEM item = start; item; item = GetNextSiblingItem(item)) {
    // Top-level rows are passed over even when their text matches, but their children are
    // searched.
    if (GetParentItem(item) && GetItemText(item) == text) return item;
    if (HTREEITEM child = GetChildItem(item))
      if (HTREEITEM found = FindItem(child, text)) return found;
  }
  return nullptr;
}

// A start row that has a parent is returned as it is. From a top-level row, the result is the
// first child of the first sibling that has children.
HTREEITEM CTreeCtrlEx::FindFirstSunItem(HTREEITEM start) {
  if (start && GetParentItem(start)) return start;
  for (HTREEITEM item = start; item; item = GetNextSiblingItem(item))
    if (HTREEITEM child = GetChildItem(item)) return child;
  return nullptr;
}

HTREEITEM CTreeCtrlEx::GetCurEditItem(CStringW& text) const {
  text = m_entered;
  return m_edited;
}

HTREEITEM CTreeCtrlEx::GetCuOptItem(CStringW& text) const {
  // The caller's text is left unchanged when no row has been operated on.
  if (!m_operated) return nullptr;
  text = GetItemText(m_operated);
  return m_operated;
}

// Painting: everything is drawn on erasing, into the memory surface, then copied in one blit.

void CTreeCtrlEx::OnPaint() { CPaintDC dc(this); }

BOOL CTreeCtrlEx::OnEraseBkgnd(CDC* dc) {
  // TRUE also without a surface, so that the default erasing does not paint underneath.
  if (!m_memDC.GetSafeHdc()) return TRUE;
  CRect client;
  CWnd::GetClientRect(&client);
  // DrawItems only collects the texts; GDI writes them after the block has ended the Graphics
  // object on the same DC.
  std::vector<RowText> texts;
  {
    Gdiplus::Graphics g(m_memDC.GetSafeHdc());
    DrawBk(g, client);
    DrawItems(g, client, texts);
  }
  CFont* old = m_memDC.SelectObject(&m_font);
  m_memDC.SetBkMode(TRANSPARENT);
  m_memDC.SetTextColor(kRowText);
  for (RowText& t : texts) m_memDC.DrawText(t.text, &t.rect, kTextFormat);
  m_memDC.SelectObject(old);
  dc->BitBlt(0, 0, client.Width(), client.Height(), &m_memDC, 0, 0, SRCCOPY);
  return TRUE;
}

void CTreeCtrlEx::DrawBk(Gdiplus::Graphics& g, const CRect& client) {
  skindraw::Tile(g, m_pictures[kBack], 0, 0, client.Width(), client.Height());
}

Gdiplus::Image* CTreeCtrlEx::StatePicture(Picture first, bool hoverRow, bool pressed, bool over) const {
  const bool live = hoverRow && m_bMouseInside;
  // Pressed wins over hover: offset 2 for pressed, 1 for hover, 0 for normal. A row that is not
  // under the pointer stays at 0, although the flags are shared by all rows.
  const int offset = live && pressed ? 2 : (live && over ? 1 : 0);
  return m_pictures[first + offset];
}

void CTreeCtrlEx::DrawItems(Gdiplus::Graphics& g, const CRect& client, std::vector<RowText>& texts) {
  // The rectangles describe the hover row as drawn now; a row without them leaves them empty.
  m_rcDelete.SetRectEmpty();
  m_rcModify.SetRectEmpty();
  m_rcArrow.SetRectEmpty();
  if (skindraw::Width(m_pictures[kCollapsed1]) == 0) return;
  const int rowHeight = GetItemHeight();
  for (HTREEITEM item = GetFirstVisibleItem(); item; item = GetNextVisibleItem(item)) {
    CRect text;
    if (!GetItemRect(item, &text, TRUE)) break;
    // Visible rows come from top to bottom, so the first one below the client area ends the loop.
    if (text.top >= client.bottom) break;
    DrawRow(g, item, text, client, rowHeight, texts);
  }
}

// r starts as the control's text rectangle. Its left edge moves right past each mark drawn, and
// what remains is where the text goes.
void CTreeCtrlEx::DrawRow(Gdiplus::Graphics& g, HTREEITEM item, CRect r, const CRect& client, int rowHeight,
                          std::vector<RowText>& texts) {
  const int width = client.Width();
  const bool hoverRow = item == m_hover;
  const bool selected = (GetItemState(item, TVIS_SELECTED) & TVIS_SELECTED) != 0;
  const int kind = KindOf(item);
  // The selected picture begins a pixel early to cover the seam to the row above: a row from 40 to
  // 60 is painted from 39 to 60. The hover picture does the same and goes on top.
  if (selected)
    skindraw::Stretch(g, m_pictures[kRowSelected], 0, r.top - 1, width, r.Height() + 1);
  else
    skindraw::Stretch(g, m_pictures[kRowNormal], 0, r.top, width, r.Height());
  if (hoverRow && m_bMouseInside) skindraw::Stretch(g, m_pictures[kRowHover], 0, r.top - 1, width, r.Height() + 1);

  bool drawText = true;
  if (kind == kNewRowKind) {
    r.right = client.right;
    // The edit is moved along with its row at each painting, so it keeps its place when rows
    // shift. No redraw is asked for, as this already runs inside the painting.
    if (item == m_clicked && m_pEdit->GetSafeHwnd()) {
      m_rcEdit = CRect(r.left + kEditLeft, r.top, client.right - kEditRightGap, r.bottom);
      m_pEdit->SetWindowPos(nullptr, m_rcEdit.left, m_rcEdit.top, m_rcEdit.Width(), m_rcEdit.Height(),
                            SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
    // While the edit is open the row's caption is left out, and the mark keeps its normal picture.
    if (m_pEdit->GetSafeHwnd() && m_pEdit->IsWindowVisible() && item == m_clicked) {
      m_bOverNewRow = false;
      drawText = false;
    }
    // With a text rectangle starting at 40, the mark stands at 35 and the caption at 58.
    r.left -= kNewRowBack;
    Gdiplus::Image* mark = m_pictures[m_bOverNewRow && hoverRow ? kNewRowHover : kNewRow];
    skindraw::AtOwnSize(g, mark, r.left, r.top + (rowHeight - kNewRowMarkHeight) / 2);
    r.left += kNewRowTextGap;
  } else if (HasArrow(item)) {
    const bool expanded = (GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
    Gdiplus::Image* arrow = StatePicture(expanded ? kExpanded1 : kCollapsed1, hoverRow, m_bArrowPressed, m_bOverArrow);
    const int y = r.top + (rowHeight - kArrowHeight) / 2;
    skindraw::AtOwnSize(g, arrow, r.left, y);
    // Recorded for the hover row only, as a press can only hit the row under the pointer.
    if (hoverRow) m_rcArrow = CRect(r.left, y, r.left + skindraw::Width(arrow), y + skindraw::Height(arrow));
    r.left += kArrowWidth;
  } else {
    skindraw::AtOwnSize(g, m_pictures[kMemberIcon], r.left, r.top + (rowHeight - kIconHeight) / 2);
    r.left += kIconWidth;
  }

  // A selected row shows its two buttons without the pointer as well, but they get hit rectangles
  // only once it is the hover row. In a client 200 wide they start at 152 and 175.
  if (kind != kArrowKind && kind != kPlainKind && kind != kNewRowKind && (selected || (hoverRow && m_bMouseInside))) {
    Gdiplus::Image* modify = StatePicture(kModify1, hoverRow, m_bModifyPressed, m_bOverModify);
    Gdiplus::Image* remove = StatePicture(kDelete1, hoverRow, m_bDeletePressed, m_bOverDelete);
    const int y = r.top + (rowHeight - kButtonHeight) / 2;
    skindraw::AtOwnSize(g, modify, width - kModifyFromRight, y);
    skindraw::AtOwnSize(g, remove, width - kDeleteFromRight, y);
    if (hoverRow) {
      m_rcModify = CRect(width - kModifyFromRight, y, width - kModifyFromRight + skindraw::Width(modify),
                         y + skindraw::Height(modify));
      m_rcDelete = CRect(width - kDeleteFromRight, y, width - kDeleteFromRight + skindraw::Width(remove),
                         y + skindraw::Height(remove));
    }
  }

  if (drawText) texts.push_back({CRect(r.left, r.top, client.right, r.bottom), GetItemText(item)});
}

void CTreeCtrlEx::OnSize(UINT type, int cx, int cy) {
  CTreeCtrl::OnSize(type, cx, cy);
  CRect client;
  CWnd::GetClientRect(&client);
  CClientDC dc(this);
  skindraw::MakeMemorySurface(m_memDC, m_memBitmap, m_oldBitmap, client.Width(), client.Height(), &dc);
}

void CTreeCtrlEx::OnDestroy() {
  // Set before the base handles the message, so that an edit losing the focus during the teardown
  // does not report an entry.
  m_bClosing = true;
  CTreeCtrl::OnDestroy();
}

// Pointer and keys.

void CTreeCtrlEx::OnMouseMove(UINT flags, CPoint pt) {
  if (!m_bMouseInside) {
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, m_hWnd, 0};
    // The leave request is made once per visit; if it fails, the flag stays false and the next
    // move tries again.
    m_bMouseInside = ::TrackMouseEvent(&tme) != FALSE;
  }
  m_hover = HitTest(pt);
  // These rectangles come from the last painting. On a row just entered the flags stay false until
  // it has been painted as the hover row and the pointer moves again.
  m_bOverDelete = m_rcDelete.PtInRect(pt) != FALSE;
  m_bOverModify = m_rcModify.PtInRect(pt) != FALSE;
  m_bOverArrow = m_rcArrow.PtInRect(pt) != FALSE;
  m_bOverNewRow = m_hover && (m_hover == m_rootNewRow || KindOf(m_hover) == kNewRowKind);
  if (m_pEdit->GetSafeHwnd() && m_pEdit->IsWindowVisible()) {
    CRect client;
    CWnd::GetClientRect(&client);
    // While the edit is open, only the part above it is repainted, so that it does not flicker: an
    // edit top of 100 gives a bottom of 98. The maximum keeps the rectangle from turning over when
    // the edit is at the very top.
    client.bottom = std::max(client.top, m_rcEdit.top - kEditTopGap);
    InvalidateRect(&client, TRUE);
  } else {
    Invalidate(TRUE);
  }
  CTreeCtrl::OnMouseMove(flags, pt);
}

void CTreeCtrlEx::OnMouseLeave() {
  m_bMouseInside = false;
  Invalidate(TRUE);
  CTreeCtrl::OnMouseLeave();
}

void CTreeCtrlEx::MakeEdit() {
  // The window is made once and then only hidden and shown, so colours and font are set a single
  // time.
  if (m_pEdit->GetSafeHwnd()) return;
  m_pEdit->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, m_rcEdit, this, kEditId);
  m_pEdit->SetTextColor(kEditText);
  m_pEdit->SetBKColor(kEditBack);
  m_pEdit->SetBorderColor(kEditBorder);
  LOGFONTW lf{};
  lf.lfHeight = 19;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = GB2312_CHARSET;
  lf.lfPitchAndFamily = FF_SWISS;
  std::wcscpy(lf.lfFaceName, L"宋体");
  m_pEdit->SetTextFont(lf);
}

// The base handler is not called; selecting and expanding are done here.
void CTreeCtrlEx::OnLButtonDown(UINT, CPoint pt) {
  SetCapture();
  // Comes before m_clicked changes: losing the focus ends an open entry, and OnEditEnd takes
  // m_clicked as that entry's row.
  SetFocus();
  HTREEITEM item = HitTest(pt);
  if (!item) return;
  m_clicked = item;
  if (KindOf(item) == kNewRowKind) {
    CRect text;
    GetItemRect(item, &text, TRUE);
    CRect client;
    CWnd::GetClientRect(&client);
    m_rcEdit = CRect(text.left + kEditLeft, text.top, client.right - kEditRightGap, text.bottom);
    MakeEdit();
    m_pEdit->ShowWindow(SW_SHOW);
    // A reused edit still has the place of its last row, so it is moved to this one.
    m_pEdit->MoveWindow(&m_rcEdit, TRUE);
    m_pEdit->SetFocus();
  }
  if (m_rcDelete.PtInRect(pt)) {
    m_bDeletePressed = true;
    // Set before the message goes out, so that the receiver can ask GetCuOptItem which row is
    // meant.
    m_operated = item;
    if (IsMemberRow(item)) {
      // For a member the answer is ignored and the row stays; removing it is left to the receiver.
      NotifyUp(UM_EDIT_END, 1, DataOf(item));
    } else if (NotifyUp(UM_EDIT_END, 0, DataOf(item)) != 0 && Exists(item)) {
      DeleteItem(item);
      ForgetDeletedRows();
    }
    return;
  }
  if (m_rcModify.PtInRect(pt)) {
    m_operated = item;
    NotifyUp(UM_TREE_ITEM_MODIFY, IsMemberRow(item) ? 1 : 0, DataOf(item));
    m_bModifyPressed = true;
  } else if (m_rcArrow.PtInRect(pt)) {
    m_bArrowPressed = true;
    // The arrow only opens or closes the row; a press elsewhere on it selects it as well.
    Expand(item, TVE_TOGGLE);
  } else {
    Expand(item, TVE_TOGGLE);
    SelectItem(item);
  }
  Invalidate(TRUE);
}

void CTreeCtrlEx::OnLButtonUp(UINT flags, CPoint pt) {
  if (GetCapture() == this) ReleaseCapture();
  m_bDeletePressed = m_bModifyPressed = m_bArrowPressed = m_bOverArrow = false;
  Invalidate(TRUE);
  CTreeCtrl::OnLButtonUp(flags, pt);
}

void CTreeCtrlEx::OnLButtonDblClk(UINT, CPoint pt) {
  SetFocus();
  HTREEITEM item = HitTest(pt);
  // The second press of a double click arrives here instead of in OnLButtonDown, so the row is
  // toggled here too.
  if (item && GetChildItem(item)) Expand(item, TVE_TOGGLE);
  Invalidate(TRUE);
}

void CTreeCtrlEx::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
  // Takes the focus from the in-place edit, so an open entry ends before the rows move under it.
  // The wheel does the same.
  SetFocus();
  CTreeCtrl::OnVScroll(code, pos, bar);
}

BOOL CTreeCtrlEx::OnMouseWheel(UINT flags, short delta, CPoint screen) {
  SetFocus();
  return CTreeCtrl::OnMouseWheel(flags, delta, screen);
}

BOOL CTreeCtrlEx::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
    SetFocus();  // the in-place edit loses the focus, which ends the entry
    return TRUE;
  }
  return CTreeCtrl::PreTranslateMessage(msg);
}

// The in-place edit.

void CTreeCtrlEx::HideEdit() {
  m_pEdit->SetWindowText(L"");
  m_pEdit->ShowWindow(SW_HIDE);
}

LRESULT CTreeCtrlEx::OnEditBegin() {
  // Received from below, this message only empties the edit; sent upwards by OnEditEnd, the same
  // number offers a finished entry.
  if (m_pEdit->GetSafeHwnd()) m_pEdit->SetWindowText(L"");
  return 0;
}

LRESULT CTreeCtrlEx::OnEditEnd() {
  // Hiding the edit can take its focus away and end the entry a second time; m_bEnding stops that
  // nested call.
  if (m_bEnding || m_bClosing || !m_pEdit->GetSafeHwnd()) return 0;
  m_bEnding = true;
  // Row and text are stored before the target is told, so that it can read both with
  // GetCurEditItem.
  m_edited = m_clicked;
  CStringW text;
  m_pEdit->GetWindowText(text);
  // Stays 1 for an empty entry, an accepted one or a missing target; only a target that answers 0
  // makes it 0. The edit is emptied and hidden in each case, but the tree is repainted only for 1.
  LRESULT result = 1;
  if (!text.IsEmpty()) {
    m_entered = text;
    // Nobody three levels up to take the entry: it ends as an empty one does.
    if (NotifiedWindow() && NotifyUp(UM_EDIT_BEGIN, 0, 0) == 0) result = 0;
  }
  // The target may have destroyed the tree or the edit while handling the message, so both handles
  // are tested again.
  if (GetSafeHwnd() && m_pEdit->GetSafeHwnd()) {
    HideEdit();
    if (result) Invalidate(TRUE);
  }
  m_bEnding = false;
  return result;
}

LRESULT CTreeCtrlEx::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == UM_EDIT_BEGIN) return OnEditBegin();
  // Here the message means that the edit has finished; sent upwards from OnLButtonDown, the same
  // number asks for a deletion.
  if (msg == UM_EDIT_END) return OnEditEnd();
  return CTreeCtrl::WindowProc(msg, wParam, lParam);
}
