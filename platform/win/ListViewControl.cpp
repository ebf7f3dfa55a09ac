// The list view in report mode and CListCtrl.
// The vertical scroll bar mirrors the rows: range 0 .. count - 1, page = whole rows shown, position
// = first shown row, as the picture scroll bars that stand beside a list read it.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/win/ControlProcs.h"
#include "platform/win/ListView.h"

namespace platform::win::detail {
namespace {

// One row. texts is indexed by column but may be shorter than the column count; the missing cells
// read as empty. state holds the selection, focus and check image bits together.
struct Row {
  std::vector<std::wstring> texts;
  UINT state = 0;
  LPARAM data = 0;
};
// Everything kept for one list window. The columns are not here: the header owns their widths and
// formats. top and left may go out of range inside a handler, and CALLBACK_ListView brings them
// back after each message that can move the content.
struct ListViewState {
  HWND header = nullptr;
  std::vector<Row> rows;
  int top = 0;
  COLORREF back = 0;
  // Tells a chosen colour from none, since 0 is itself a valid colour, black.
  bool backSet = false;
  DWORD exStyle = 0;
  int rowHeight = 17;  // owner-drawn lists take theirs from WM_MEASUREITEM
  int left = 0;        // horizontal scroll: the content pixel at the client's left edge
};
// Touched by the UI thread only.
std::map<HWND, ListViewState>& Views() {
  // Never freed, so no destructor order matters at exit. A std::map also keeps references to its
  // entries valid while other lists are added or removed, which the handlers rely on when they
  // send messages while holding one.
  static auto* map = new std::map<HWND, ListViewState>();
  return *map;
}
constexpr int kFont = 0;  // the window's one extra slot: WM_SETFONT's font (the header asks for it)
constexpr int kDefaultRowHeight = 17, kCheckWidth = 16, kColumnLineStep = 15;

// A hidden header leaves the rectangle empty and yields 0, so the rows begin at the top of the
// client area.
int HeaderHeight(const ListViewState& s) {
  RECT r{};
  if (s.header && IsWindowVisible(s.header)) GetWindowRect(s.header, &r);
  return r.bottom - r.top;
}

int ColumnCount(const ListViewState& s) { return static_cast<int>(SendMessageW(s.header, HDM_GETITEMCOUNT, 0, 0)); }

int ColumnFormat(const ListViewState& s, int col) {
  HDITEMW hdi{HDI_FORMAT, 0, nullptr, nullptr, 0, 0, 0, 0, 0};
  SendMessageW(s.header, HDM_GETITEMW, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(&hdi));
  return hdi.fmt;
}

// Counts whole rows: a client 100 high with a 20 pixel header and 17 pixel rows gives 80 / 17 = 4.
// A client lower than its header gives 0, so callers that need a step or a page raise it to 1. The
// division relies on rowHeight staying above 0, which MeasureRows ensures.
int PerPage(HWND h, const ListViewState& s) {
  RECT c;
  GetClientRect(h, &c);
  return std::max(0, static_cast<int>(c.bottom - HeaderHeight(s)) / s.rowHeight);
}

// The first shown row moved by rows, kept where a page of rows still fills the view.
void ScrollRows(HWND h, ListViewState& s, int rows) {
  s.top = std::clamp(s.top + rows, 0, ListTopLimit(static_cast<int>(s.rows.size()), PerPage(h, s)));
  InvalidateRect(h, nullptr, TRUE);
}

// A column's span in client coordinates, moved by the horizontal scroll.
RECT ColumnRect(const ListViewState& s, int col) {
  RECT r{};
  SendMessageW(s.header, HDM_GETITEMRECT, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(&r));
  // The header reports spans in its own coordinates, and Layout places its window at -left, so the
  // same shift keeps cells under their captions: a span of 100 to 150 with left 30 becomes 70 to
  // 120.
  OffsetRect(&r, -s.left, 0);
  return r;
}

// The width of all columns together.
int ContentWidth(const ListViewState& s) {
  int width = 0;
  // Adding left undoes ColumnRect's shift, so the width doesn't depend on how far the content is
  // scrolled.
  for (int c = 0; c < ColumnCount(s); ++c) width = std::max<int>(width, ColumnRect(s, c).right + s.left);
  return width;
}

int ClientWidth(HWND h) {
  RECT c;
  GetClientRect(h, &c);
  return c.right;
}

// Works for rows outside the view too, without clipping. With a 20 pixel header, top 3 and 17
// pixel rows, item 5 starts at 20 + 2 * 17 = 54; items before top lie above that first row.
RECT RowRect(HWND h, const ListViewState& s, int item) {
  const int y = HeaderHeight(s) + (item - s.top) * s.rowHeight;
  return RECT{-s.left, y, ContentWidth(s) - s.left, y + s.rowHeight};
}

// The code matters only for column 0, where the check box area splits the cell into icon and
// label. Other columns give their whole cell for each code.
RECT SubRect(HWND h, const ListViewState& s, int item, int sub, int code) {
  RECT row = RowRect(h, s, item);
  // The bounds of column 0 mean the whole row across all columns, so they can't come from the
  // column's own span.
  if (sub == 0 && code == LVIR_BOUNDS) return row;
  const RECT col = ColumnRect(s, sub);
  RECT r{col.left, row.top, col.right, row.bottom};
  const bool checks = (s.exStyle & LVS_EX_CHECKBOXES) != 0;
  // Without check boxes the icon area is empty, so no point can fall in it and Hit reports the
  // label.
  if (sub == 0 && code == LVIR_ICON) r.right = r.left + (checks ? kCheckWidth : 0);
  if (sub == 0 && code == LVIR_LABEL && checks) r.left += kCheckWidth;
  return r;
}

// The parent handles this before the call returns and may change the list meanwhile, so callers
// must not rely on a row reference or an old index afterwards. hdr must be the first member of the
// structure sent, since the receiver casts its address back.
LRESULT Notify(HWND h, NMHDR& hdr) {
  HWND parent = GetAncestor(h, GA_PARENT);
  return parent ? SendMessageW(parent, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr)) : 0;
}

// Changes only the bits in mask: state 0x1003 with a new state of 0x2000 under mask 0xF000 becomes
// 0x2003. A negative item means every row, and an index past the end changes none. The parent
// hears only about rows whose state really changes.
void SetState(HWND h, ListViewState& s, int item, UINT state, UINT mask) {
  auto apply = [&](int i) {
    Row& r = s.rows[static_cast<std::size_t>(i)];
    const UINT old = r.state;
    const UINT next = (old & ~mask) | (state & mask);
    if (next == old) return;
    // Stored before notifying, so a parent that asks for the state gets the new one. The row
    // reference is not used after Notify, because the parent's handler may reallocate the rows.
    r.state = next;
    NMLISTVIEW nm{{h, static_cast<UINT_PTR>(GetDlgCtrlID(h)), static_cast<UINT>(LVN_ITEMCHANGED)}, i, 0, next, old, LVIF_STATE, {0, 0}, r.data};
    Notify(h, nm.hdr);
  };
  if (item < 0) {
    // The size is read again on each turn because a notification may remove rows.
    for (int i = 0; i < static_cast<int>(s.rows.size()); ++i) apply(i);
  } else if (item < static_cast<int>(s.rows.size())) {
    // A single-selection list lets go of the row selected before.
    if ((mask & state & LVIS_SELECTED) && (GetWindowLongW(h, GWL_STYLE) & LVS_SINGLESEL))
      for (int i = 0; i < static_cast<int>(s.rows.size()); ++i)
        if (i != item && (s.rows[static_cast<std::size_t>(i)].state & LVIS_SELECTED)) SetState(h, s, i, 0, LVIS_SELECTED);
    // Checked again because letting go of the former selection notified the parent, which may have
    // deleted rows.
    if (item < static_cast<int>(s.rows.size())) apply(item);
  }
  InvalidateRect(h, nullptr, TRUE);
}

// Fills info as a miss first, so each early return leaves a consistent answer. The header strip,
// the space below the last row and the space right of the last column all count as misses. The
// column is looked up only when sub is set.
int Hit(HWND h, const ListViewState& s, LVHITTESTINFO* info, bool sub) {
  info->flags = LVHT_NOWHERE;
  info->iItem = -1;
  info->iSubItem = 0;
  // Must come before the division: 5 pixels above the rows, -5 / 17 truncates to 0 and would count
  // as the first shown row.
  if (info->pt.y < HeaderHeight(s)) return -1;
  // With a 20 pixel header, top 3 and 17 pixel rows, y = 60 gives 3 + 40 / 17 = 5.
  const int item = s.top + (info->pt.y - HeaderHeight(s)) / s.rowHeight;
  if (item < 0 || item >= static_cast<int>(s.rows.size())) return -1;
  const RECT row = RowRect(h, s, item);
  if (info->pt.x < row.left || info->pt.x >= row.right) return -1;
  info->iItem = item;
  const RECT icon = SubRect(h, s, item, 0, LVIR_ICON);
  info->flags = PtInRect(&icon, info->pt) ? LVHT_ONITEMSTATEICON : LVHT_ONITEMLABEL;
  if (sub)
    for (int c = 0; c < ColumnCount(s); ++c) {
      const RECT col = ColumnRect(s, c);
      // The right edge is excluded, so a border shared by two columns belongs to the right one.
      if (info->pt.x >= col.left && info->pt.x < col.right) info->iSubItem = c;
    }
  return item;
}

// Draws from top downwards until a row starts below the client area, so a partly visible last row
// is painted too. Owner-drawn rows are handed to the parent; the others get highlight, check box,
// texts and grid line in that order, each over the one before.
void Paint(HWND h) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  const ListViewState& s = Views()[h];
  RECT client;
  GetClientRect(h, &client);
  HBRUSH back = CreateSolidBrush(s.backSet ? s.back : GetSysColor(COLOR_WINDOW));
  // Covers the whole client area because WM_ERASEBKGND paints nothing; without it, old rows would
  // stay visible below the last one.
  FillRect(dc, &client, back);
  DeleteObject(back);
  const DWORD style = static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE));
  const bool focused = GetFocus() == h;
  HGDIOBJ oldFont = SelectControlFont(h, dc, kFont);
  SetBkMode(dc, TRANSPARENT);
  for (int i = s.top; i < static_cast<int>(s.rows.size()); ++i) {
    const RECT row = RowRect(h, s, i);
    if (row.top >= client.bottom) break;
    const Row& r = s.rows[static_cast<std::size_t>(i)];
    // Only the look depends on the focus; the row stays selected in its state.
    const bool selected = (r.state & LVIS_SELECTED) && (focused || (style & LVS_SHOWSELALWAYS));
    if (style & LVS_OWNERDRAWFIXED) {
      // ODS_SELECTED follows the row's state alone, not the focus rule above, so the drawing code
      // decides how an unfocused selection looks.
      DRAWITEMSTRUCT dis{ODT_LISTVIEW, static_cast<UINT>(GetDlgCtrlID(h)), static_cast<UINT>(i), ODA_DRAWENTIRE,
                         ((r.state & LVIS_SELECTED) ? ODS_SELECTED : 0u) | ((r.state & LVIS_FOCUSED) ? ODS_FOCUS : 0u),
                         h, dc, row, static_cast<ULONG_PTR>(r.data)};
      SendMessageW(GetAncestor(h, GA_PARENT), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
      // The parent's drawing replaces everything below, including the check box and grid line.
      continue;
    }
    if (selected) {
      RECT hl = (s.exStyle & LVS_EX_FULLROWSELECT) ? row : SubRect(h, s, i, 0, LVIR_LABEL);
      FillRect(dc, &hl, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    if (s.exStyle & LVS_EX_CHECKBOXES) {
      RECT box = SubRect(h, s, i, 0, LVIR_ICON);
      // The 16 pixel wide area shrinks to a 12 pixel frame, and the mark below to 6 pixels.
      InflateRect(&box, -2, -2);
      FrameRect(dc, &box, GetSysColorBrush(COLOR_WINDOWTEXT));
      if (((r.state & LVIS_STATEIMAGEMASK) >> 12) == 2) {
        InflateRect(&box, -3, -3);
        FillRect(dc, &box, GetSysColorBrush(COLOR_WINDOWTEXT));
      }
    }
    // Stops at the shorter of the two counts, since a row may hold fewer or more texts than the
    // header has columns.
    for (int c = 0; c < ColumnCount(s) && c < static_cast<int>(r.texts.size()); ++c) {
      RECT tr = SubRect(h, s, i, c, LVIR_LABEL);
      tr.left += 2;
      tr.right -= 2;
      // The highlight text colour is used only where the highlight was filled: in column 0, or in
      // all columns with full row selection.
      SetTextColor(dc, GetSysColor(selected && (c == 0 || (s.exStyle & LVS_EX_FULLROWSELECT)) ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
      const int align = ColumnFormat(s, c) & LVCFMT_JUSTIFYMASK;
      const UINT alignFlag = align == LVCFMT_RIGHT ? DT_RIGHT : (align == LVCFMT_CENTER ? DT_CENTER : DT_LEFT);
      DrawTextW(dc, r.texts[static_cast<std::size_t>(c)].c_str(), -1, &tr,
                DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX | alignFlag);
    }
    if (s.exStyle & LVS_EX_GRIDLINES) {
      // Uses the last pixel line of the row's own rectangle, so grid lines don't change the row
      // height or hit tests.
      RECT line{row.left, row.bottom - 1, row.right, row.bottom};
      FillRect(dc, &line, GetSysColorBrush(COLOR_BTNFACE));
    }
  }
  // The device context must not keep the control's font selected when painting ends.
  if (oldFont) SelectObject(dc, oldFont);
  EndPaint(h, &ps);
}

// Moves top by the smallest amount that shows the item: with top 0 and 4 rows a page, item 6 gives
// top 3 and shows rows 3 to 6. The page counts as at least 1, so a very low view still lands on
// the item. The scroll bar follows in CALLBACK_ListView.
void EnsureVisible(HWND h, ListViewState& s, int item) {
  const int perPage = std::max(1, PerPage(h, s));
  if (item < s.top) s.top = item;
  if (item >= s.top + perPage) s.top = item - perPage + 1;
  InvalidateRect(h, nullptr, TRUE);
}

// The arrow, page, Home and End keys move the focused row, which becomes the only selected one.
void MoveByKey(HWND h, ListViewState& s, UINT key) {
  const int count = static_cast<int>(s.rows.size());
  if (count == 0) return;
  // Starts from the focused row, else from the first selected one, else from -1, which makes Down
  // go to row 0.
  int current = -1;
  for (int i = 0; i < count && current < 0; ++i)
    if (s.rows[static_cast<std::size_t>(i)].state & LVIS_FOCUSED) current = i;
  for (int i = 0; i < count && current < 0; ++i)
    if (s.rows[static_cast<std::size_t>(i)].state & LVIS_SELECTED) current = i;
  const int page = std::max(1, PerPage(h, s));
  int next;
  switch (key) {
    case VK_DOWN: next = current + 1; break;
    case VK_UP: next = current < 0 ? 0 : current - 1; break;
    case VK_NEXT: next = current + page; break;
    case VK_PRIOR: next = current - page; break;
    case VK_HOME: next = 0; break;
    case VK_END: next = count - 1; break;
    // Other keys must leave here, before the selection is touched.
    default: return;
  }
  // At either end this gives the current row again; if it is already the only selected and focused
  // row, SetState then sends no notification.
  next = std::clamp(next, 0, count - 1);
  for (int i = 0; i < count; ++i)
    if (i != next) SetState(h, s, i, 0, LVIS_SELECTED | LVIS_FOCUSED);
  // Comes after the others are cleared, so the last notification names the new row. SetState
  // ignores the index if a handler has removed that row meanwhile.
  SetState(h, s, next, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  EnsureVisible(h, s, next);
}

// An owner-drawn list asks its parent for the row height (WM_MEASUREITEM, reflected to the control
// object); a height below 1 keeps the current one.
void MeasureRows(HWND h, ListViewState& s) {
  if (!(GetWindowLongW(h, GWL_STYLE) & LVS_OWNERDRAWFIXED)) return;
  HWND parent = GetAncestor(h, GA_PARENT);
  if (!parent) return;
  const UINT id = static_cast<UINT>(GetDlgCtrlID(h));
  // The current height goes in as the answer, so a parent that doesn't set itemHeight changes
  // nothing.
  MEASUREITEMSTRUCT mis{ODT_LISTVIEW, id, 0, 0, static_cast<UINT>(s.rowHeight), 0};
  SendMessageW(parent, WM_MEASUREITEM, id, reinterpret_cast<LPARAM>(&mis));
  const int height = static_cast<int>(mis.itemHeight);
  // Keeps rowHeight above 0, which PerPage, Hit and LVM_SCROLL need as a divisor.
  if (height > 0 && height != s.rowHeight) {
    s.rowHeight = height;
    InvalidateRect(h, nullptr, TRUE);
  }
}

// The header works out its place within the client area, then its window is moved left by the
// scroll and widened by the same amount so that it still reaches the right edge. An answer of x 0
// and width 300 with left 40 becomes x -40 and width 340.
void Layout(HWND h, ListViewState& s) {
  RECT client;
  GetClientRect(h, &client);
  WINDOWPOS pos{};
  HDLAYOUT layout{&client, &pos};
  SendMessageW(s.header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
  // The header scrolls sideways with the rows.
  SetWindowPos(s.header, nullptr, pos.x - s.left, pos.y, pos.cx + s.left, pos.cy, pos.flags);
}

// The content moved sideways by dx pixels, kept where the columns still fill the view.
void ScrollColumns(HWND h, ListViewState& s, int dx) {
  // The row limit serves for pixels here: 500 pixels of columns in a 300 pixel view allow left to
  // be at most 200.
  const int left = std::clamp(s.left + dx, 0, ListTopLimit(ContentWidth(s), ClientWidth(h)));
  if (left == s.left) return;
  // Must be set before Layout, which places the header from it.
  s.left = left;
  Layout(h, s);
  InvalidateRect(h, nullptr, TRUE);
}

}  // namespace

namespace {

// The handler behind CALLBACK_ListView. A window has state from WM_CREATE to WM_NCDESTROY, and
// messages outside that span go to the default procedure. Handlers change the state and ask for a
// repaint, leaving range corrections and scroll bars to the caller.
LRESULT ListViewProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE) {
    ListViewState s;
    const DWORD style = static_cast<DWORD>(reinterpret_cast<CREATESTRUCTW*>(lParam)->style);
    // Created without a size; Layout gives it one when WM_SIZE arrives.
    s.header = CreateWindowExW(0, WC_HEADERW, L"", WS_CHILD | ((style & LVS_NOCOLUMNHEADER) ? 0 : WS_VISIBLE), 0, 0, 0,
                               0, h, nullptr, nullptr, nullptr);
    s.rowHeight = kDefaultRowHeight;
    // The state is stored before the parent is asked for the height, so messages sent to the list
    // during WM_MEASUREITEM already find it, and the answer goes into the stored copy.
    MeasureRows(h, Views()[h] = s);
    return 0;
  }
  if (msg == WM_NCDESTROY) {
    Views().erase(h);
    return 0;
  }
  auto it = Views().find(h);
  if (it == Views().end()) return DefWindowProcW(h, msg, wParam, lParam);
  ListViewState& s = it->second;
  // Read as signed so that -1 survives: LVM_SETITEMSTATE takes it as all rows and LVM_GETNEXTITEM
  // as the start. For messages whose wParam isn't a row index, item and valid carry no meaning.
  const int item = static_cast<int>(static_cast<std::intptr_t>(wParam));
  const bool valid = item >= 0 && item < static_cast<int>(s.rows.size());
  switch (msg) {
    case WM_SIZE: Layout(h, s); return 0;
    case WM_WINDOWPOSCHANGED:
      // As the common control does: a list whose place or size is set measures its rows again.
      MeasureRows(h, s);
      // Must be passed on: the default handling of this message is what sends WM_SIZE, and with it
      // the header's layout.
      return DefWindowProcW(h, msg, wParam, lParam);
    case LVM_GETHEADER: return reinterpret_cast<LRESULT>(s.header);
    case LVM_INSERTCOLUMNW: {
      auto* col = reinterpret_cast<const LVCOLUMNW*>(lParam);
      if (!col) return -1;
      HDITEMW hdi{HDI_WIDTH | HDI_TEXT | HDI_FORMAT, (col->mask & LVCF_WIDTH) ? col->cx : 50,
                  (col->mask & LVCF_TEXT) ? col->pszText : const_cast<LPWSTR>(L""), nullptr, 0, col->fmt, 0, 0, 0};
      // The header decides the final index, and that index, not the requested one, places the new
      // cell in the rows.
      const LRESULT at = SendMessageW(s.header, HDM_INSERTITEMW, wParam, reinterpret_cast<LPARAM>(&hdi));
      // Existing texts shift right to stay under their columns. A row too short to reach the new
      // column stays as it is.
      for (Row& r : s.rows)
        if (at >= 0 && static_cast<std::size_t>(at) <= r.texts.size()) r.texts.insert(r.texts.begin() + at, L"");
      InvalidateRect(h, nullptr, TRUE);
      return at;
    }
    case LVM_DELETECOLUMN: {
      // The header goes first: if it refuses, the rows keep their cells and still match the
      // columns.
      if (!SendMessageW(s.header, HDM_DELETEITEM, wParam, 0)) return FALSE;
      for (Row& r : s.rows)
        if (static_cast<std::size_t>(item) < r.texts.size()) r.texts.erase(r.texts.begin() + item);
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case LVM_SETCOLUMNW:
    case LVM_GETCOLUMNW: {
      auto* col = reinterpret_cast<LVCOLUMNW*>(lParam);
      if (!col) return FALSE;
      // Translates the list's mask bits to the header's. The caller's text buffer is passed along
      // as it is, so after a get only width and format have to be copied back.
      HDITEMW hdi{((col->mask & LVCF_WIDTH) ? HDI_WIDTH : 0u) | ((col->mask & LVCF_TEXT) ? HDI_TEXT : 0u) |
                      ((col->mask & LVCF_FMT) ? HDI_FORMAT : 0u),
                  col->cx, col->pszText, nullptr, col->cchTextMax, col->fmt, 0, 0, 0};
      const bool set = msg == LVM_SETCOLUMNW;
      if (!SendMessageW(s.header, set ? HDM_SETITEMW : HDM_GETITEMW, wParam, reinterpret_cast<LPARAM>(&hdi))) return FALSE;
      if (set) {
        InvalidateRect(h, nullptr, TRUE);
      } else {
        if (col->mask & LVCF_WIDTH) col->cx = hdi.cxy;
        if (col->mask & LVCF_FMT) col->fmt = hdi.fmt;
      }
      return TRUE;
    }
    case LVM_GETCOLUMNWIDTH: {
      HDITEMW hdi{HDI_WIDTH, 0, nullptr, nullptr, 0, 0, 0, 0, 0};
      SendMessageW(s.header, HDM_GETITEMW, wParam, reinterpret_cast<LPARAM>(&hdi));
      return hdi.cxy;
    }
    case LVM_SETCOLUMNWIDTH: {
      HDITEMW hdi{HDI_WIDTH, static_cast<int>(lParam), nullptr, nullptr, 0, 0, 0, 0, 0};
      InvalidateRect(h, nullptr, TRUE);
      return SendMessageW(s.header, HDM_SETITEMW, wParam, reinterpret_cast<LPARAM>(&hdi));
    }
    case LVM_INSERTITEMW: {
      auto* lv = reinterpret_cast<const LVITEMW*>(lParam);
      if (!lv) return -1;
      Row r;
      // At least one text, so that texts[0] exists even before the first column is added.
      r.texts.assign(static_cast<std::size_t>(std::max(1, ColumnCount(s))), L"");
      if ((lv->mask & LVIF_TEXT) && lv->pszText) r.texts[0] = lv->pszText;
      if (lv->mask & LVIF_PARAM) r.data = lv->lParam;
      // Set directly, so inserting a selected row sends no LVN_ITEMCHANGED and doesn't clear
      // another selection.
      if (lv->mask & LVIF_STATE) r.state = lv->state & lv->stateMask;
      // Gives the row an unchecked box unless the caller has supplied a state image.
      if ((s.exStyle & LVS_EX_CHECKBOXES) && !(r.state & LVIS_STATEIMAGEMASK)) r.state |= INDEXTOSTATEIMAGEMASK(1);
      // An index past the end appends and a negative one inserts in front: 99 in a list of 5 rows
      // becomes 5.
      const int at = std::clamp(lv->iItem, 0, static_cast<int>(s.rows.size()));
      s.rows.insert(s.rows.begin() + at, r);
      InvalidateRect(h, nullptr, TRUE);
      return at;
    }
    case LVM_DELETEITEM:
      if (!valid) return FALSE;
      // top may now lie too far down; CALLBACK_ListView corrects it after this message.
      s.rows.erase(s.rows.begin() + item);
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case LVM_DELETEALLITEMS:
      s.rows.clear();
      s.top = 0;
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case LVM_GETITEMCOUNT: return static_cast<LRESULT>(s.rows.size());
    case LVM_SETITEMW:
    case LVM_GETITEMW: {
      auto* lv = reinterpret_cast<LVITEMW*>(lParam);
      // These two messages take the row index from the structure, not from wParam, so valid
      // doesn't apply.
      if (!lv || lv->iItem < 0 || lv->iItem >= static_cast<int>(s.rows.size())) return FALSE;
      Row& r = s.rows[static_cast<std::size_t>(lv->iItem)];
      const std::size_t sub = static_cast<std::size_t>(std::max(0, lv->iSubItem));
      // Grows the row even for a read, so that texts[sub] below exists; the added cells are empty.
      if (sub >= r.texts.size()) r.texts.resize(sub + 1);
      if (msg == LVM_SETITEMW) {
        // A null text leaves the cell unchanged here, while LVM_SETITEMTEXTW clears it.
        if ((lv->mask & LVIF_TEXT) && lv->pszText) r.texts[sub] = lv->pszText;
        if (lv->mask & LVIF_PARAM) r.data = lv->lParam;
        // Comes last because it notifies the parent, after which r may no longer refer to a live
        // row.
        if (lv->mask & LVIF_STATE) SetState(h, s, lv->iItem, lv->state, lv->stateMask);
        InvalidateRect(h, nullptr, TRUE);
        return TRUE;
      }
      if ((lv->mask & LVIF_TEXT) && lv->pszText && lv->cchTextMax > 0) {
        // Leaves room for the terminator: a buffer of 4 receives 3 characters and the zero.
        const int n = std::min(static_cast<int>(r.texts[sub].size()), lv->cchTextMax - 1);
        std::copy_n(r.texts[sub].data(), n, lv->pszText);
        lv->pszText[n] = 0;
      }
      if (lv->mask & LVIF_PARAM) lv->lParam = r.data;
      if (lv->mask & LVIF_STATE) lv->state = r.state & lv->stateMask;
      return TRUE;
    }
    case LVM_SETITEMTEXTW: {
      auto* lv = reinterpret_cast<const LVITEMW*>(lParam);
      if (!valid || !lv) return FALSE;
      Row& r = s.rows[static_cast<std::size_t>(item)];
      const std::size_t sub = static_cast<std::size_t>(std::max(0, lv->iSubItem));
      if (sub >= r.texts.size()) r.texts.resize(sub + 1);
      r.texts[sub] = lv->pszText ? lv->pszText : L"";
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case LVM_GETITEMTEXTW: {
      auto* lv = reinterpret_cast<LVITEMW*>(lParam);
      if (!valid || !lv || !lv->pszText || lv->cchTextMax <= 0) return 0;
      const Row& r = s.rows[static_cast<std::size_t>(item)];
      const std::size_t sub = static_cast<std::size_t>(std::max(0, lv->iSubItem));
      // A cell the row doesn't hold reads as empty, and unlike LVM_GETITEMW this read doesn't grow
      // the row.
      const std::wstring t = sub < r.texts.size() ? r.texts[sub] : L"";
      const int n = std::min(static_cast<int>(t.size()), lv->cchTextMax - 1);
      std::copy_n(t.data(), n, lv->pszText);
      lv->pszText[n] = 0;
      // The number of characters copied, without the terminator; a short buffer therefore gives
      // less than the full length.
      return n;
    }
    case LVM_SETITEMSTATE: {
      auto* lv = reinterpret_cast<const LVITEMW*>(lParam);
      // Only the upper end is checked, so that a negative item reaches SetState and means every
      // row.
      if (!lv || (item >= static_cast<int>(s.rows.size()))) return FALSE;
      SetState(h, s, item, lv->state, lv->stateMask);
      return TRUE;
    }
    case LVM_GETITEMSTATE: return valid ? static_cast<LRESULT>(s.rows[static_cast<std::size_t>(item)].state & static_cast<UINT>(lParam)) : 0;
    case LVM_GETNEXTITEM: {
      const UINT flags = static_cast<UINT>(lParam);
      // An item of -1 starts at row 0, and a row never finds itself.
      for (int i = item + 1; i < static_cast<int>(s.rows.size()); ++i) {
        const UINT st = s.rows[static_cast<std::size_t>(i)].state;
        // With both flags given, a row must be selected and focused; LVNI_ALL sets neither test
        // and accepts the next row.
        if ((flags & LVNI_SELECTED) && !(st & LVIS_SELECTED)) continue;
        if ((flags & LVNI_FOCUSED) && !(st & LVIS_FOCUSED)) continue;
        return i;
      }
      return -1;
    }
    case LVM_SORTITEMS: {
      auto compare = reinterpret_cast<PFNLVCOMPARE>(lParam);
      if (!compare) return FALSE;
      // Whole rows move, so texts, state and data stay together, and rows that compare equal keep
      // their order. The compare function must be consistent, as std::stable_sort requires a
      // strict weak ordering.
      std::stable_sort(s.rows.begin(), s.rows.end(),
                       [&](const Row& a, const Row& b) { return compare(a.data, b.data, static_cast<LPARAM>(wParam)) < 0; });
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case LVM_SCROLL: {
      ScrollColumns(h, s, static_cast<int>(static_cast<std::intptr_t>(wParam)));
      const int dy = static_cast<int>(lParam);
      const int rh = s.rowHeight;
      // Rounds away from zero so a small scroll still moves a row: with 17 pixel rows, 18 gives 34
      // / 17 = 2 and -1 gives -1.
      ScrollRows(h, s, dy >= 0 ? (dy + rh - 1) / rh : -((-dy + rh - 1) / rh));
      return TRUE;
    }
    case WM_HSCROLL: {
      const int width = ClientWidth(h);
      // The row arithmetic is reused in pixels, with the content width as the count and the view
      // width as the page.
      const int left = ListTopAfterScroll(wParam, s.left, ContentWidth(s), width, kColumnLineStep);
      // Passed as a difference because ScrollColumns also moves the header and skips the work when
      // nothing changed.
      ScrollColumns(h, s, left - s.left);
      return 0;
    }
    case WM_VSCROLL: {
      const int top = ListTopAfterScroll(wParam, s.top, static_cast<int>(s.rows.size()), PerPage(h, s));
      if (top != s.top) ScrollRows(h, s, top - s.top);
      return 0;
    }
    case LVM_ENSUREVISIBLE:
      if (!valid) return FALSE;
      EnsureVisible(h, s, item);
      return TRUE;
    case LVM_GETTOPINDEX: return s.top;
    case LVM_GETCOUNTPERPAGE: return PerPage(h, s);
    case LVM_GETITEMRECT: {
      // On entry left holds the LVIR_ code; it is read before the result overwrites the rectangle.
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!valid || !r) return FALSE;
      *r = SubRect(h, s, item, 0, r->left);
      return TRUE;
    }
    case LVM_GETSUBITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      // On entry top holds the column and left the LVIR_ code. Column 0 is accepted even when the
      // header has no columns.
      if (!valid || !r || r->top < 0 || r->top >= std::max(1, ColumnCount(s))) return FALSE;
      *r = SubRect(h, s, item, r->top, r->left);
      return TRUE;
    }
    case LVM_HITTEST: return Hit(h, s, reinterpret_cast<LVHITTESTINFO*>(lParam), false);
    case LVM_SUBITEMHITTEST: return Hit(h, s, reinterpret_cast<LVHITTESTINFO*>(lParam), true);
    case LVM_GETBKCOLOR: return s.backSet ? s.back : GetSysColor(COLOR_WINDOW);
    case LVM_SETBKCOLOR:
      s.back = static_cast<COLORREF>(lParam);
      s.backSet = true;
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      const DWORD old = s.exStyle;
      // A mask of 0 means all bits, so the whole style is replaced.
      const DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
      s.exStyle = (old & ~mask) | (static_cast<DWORD>(lParam) & mask);
      // Turning check boxes on gives rows without an image an unchecked box. Turning them off
      // keeps the images, so the checks return when they are turned on again.
      if ((s.exStyle & LVS_EX_CHECKBOXES) && !(old & LVS_EX_CHECKBOXES))
        for (Row& r : s.rows)
          if (!(r.state & LVIS_STATEIMAGEMASK)) r.state |= INDEXTOSTATEIMAGEMASK(1);
      InvalidateRect(h, nullptr, TRUE);
      return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return s.exStyle;
    case WM_LBUTTONDOWN: {
      SetFocus(h);
      // The cast to SHORT keeps negative coordinates negative.
      LVHITTESTINFO info{{static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam))), static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lParam)))}, 0, -1, 0};
      Hit(h, s, &info, true);
      if (info.iItem >= 0) {
        // A click on the box toggles it and then also selects the row, as the code below runs
        // either way. Image 2 becomes 1, anything else becomes 2.
        if ((s.exStyle & LVS_EX_CHECKBOXES) && info.flags == LVHT_ONITEMSTATEICON) {
          const UINT check = (s.rows[static_cast<std::size_t>(info.iItem)].state & LVIS_STATEIMAGEMASK) >> 12;
          SetState(h, s, info.iItem, INDEXTOSTATEIMAGEMASK(check == 2 ? 1 : 2), LVIS_STATEIMAGEMASK);
        }
        // Other rows let go first, so the parent is told of the losses before the gain. A click
        // beside the rows skips this block and keeps the selection.
        for (int i = 0; i < static_cast<int>(s.rows.size()); ++i)
          if (i != info.iItem) SetState(h, s, i, 0, LVIS_SELECTED | LVIS_FOCUSED);
        SetState(h, s, info.iItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      }
      // Sent after the state changes, so the parent's handler sees the new selection and check.
      NMITEMACTIVATE nm{{h, static_cast<UINT_PTR>(GetDlgCtrlID(h)), static_cast<UINT>(NM_CLICK)}, info.iItem, info.iSubItem, 0, 0, 0, info.pt, 0, 0};
      Notify(h, nm.hdr);
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      NMHDR hdr{h, static_cast<UINT_PTR>(GetDlgCtrlID(h)), static_cast<UINT>(msg == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS)};
      Notify(h, hdr);
      // The highlight depends on the focus unless LVS_SHOWSELALWAYS is set.
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case WM_NOTIFY: {
      // The header's column changes repaint the rows; the notifications go on to our parent.
      auto* hdr = reinterpret_cast<NMHDR*>(lParam);
      if (hdr && hdr->hwndFrom == s.header) {
        if (static_cast<int>(hdr->code) == HDN_TRACKW || static_cast<int>(hdr->code) == HDN_ENDTRACKW ||
            static_cast<int>(hdr->code) == HDN_ITEMCHANGEDW)
          InvalidateRect(h, nullptr, TRUE);
        HWND parent = GetAncestor(h, GA_PARENT);
        // Returns the parent's answer to the header, so the parent can refuse a column drag at
        // HDN_BEGINTRACK.
        return parent ? SendMessageW(parent, WM_NOTIFY, wParam, lParam) : 0;
      }
      return 0;
    }
    case WM_KEYDOWN: MoveByKey(h, s, static_cast<UINT>(wParam)); return 0;
    case WM_STYLECHANGED: {
      auto* styles = reinterpret_cast<const STYLESTRUCT*>(lParam);
      // The exclusive or is non-zero only when the header bit has flipped; other style changes
      // need no new layout here.
      if (static_cast<int>(wParam) == GWL_STYLE && styles &&
          ((styles->styleOld ^ styles->styleNew) & LVS_NOCOLUMNHEADER)) {
        ShowWindow(s.header, (styles->styleNew & LVS_NOCOLUMNHEADER) ? SW_HIDE : SW_SHOWNA);
        Layout(h, s);
        InvalidateRect(h, nullptr, TRUE);
      }
      return 0;
    }
    // Turning the wheel up gives a positive delta and moves towards the first row: 120 becomes
    // -120 / 120 * 3 = -3 rows.
    case WM_MOUSEWHEEL: ScrollRows(h, s, -static_cast<SHORT>(HIWORD(wParam)) / WHEEL_DELTA * 3); return 0;
    case WM_SETFONT:
      // The header draws with the list's font, so it has to repaint when that changes.
      if (s.header) InvalidateRect(s.header, nullptr, TRUE);
      return FontMessage(h, msg, wParam, lParam, kFont);
    case WM_GETFONT: return FontMessage(h, msg, wParam, lParam, kFont);
    // Inside a dialog, the arrow keys would otherwise move the focus between controls and not
    // reach MoveByKey.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    // Reports the background as done because Paint fills it, which avoids a flash between erasing
    // and drawing.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(h); return 0;
    default: return DefWindowProcW(h, msg, wParam, lParam);
  }
}

// Messages after which the rows or the room for them may have changed.
bool MayMoveRows(UINT msg) {
  // Takes the list view's whole message range, queries included; for those the sync that follows
  // finds nothing to change. A new message that alters rows, columns or the client size has to
  // fall under this test.
  return (msg >= LVM_FIRST && msg < LVM_FIRST + 0x100) || msg == WM_SIZE || msg == WM_VSCROLL || msg == WM_HSCROLL ||
         msg == WM_MOUSEWHEEL || msg == WM_NOTIFY || msg == WM_WINDOWPOSCHANGED || msg == WM_KEYDOWN ||
         msg == WM_STYLECHANGED;
}

}  // namespace

// The window procedure: runs the handler, then brings top, left and both scroll bars in line with
// the result. Handlers can therefore change rows or columns without touching the bars.
LRESULT CALLBACK_ListView(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = ListViewProc(h, msg, wParam, lParam);
  if (MayMoveRows(msg)) {
    // Looked up afresh because handling the message may have destroyed the window and erased its
    // state.
    auto it = Views().find(h);
    if (it == Views().end()) return result;
    ListViewState& s = it->second;
    const bool allowed = (GetWindowLongW(h, GWL_STYLE) & LVS_NOSCROLL) == 0;
    // The vertical bar comes first, because showing or hiding it changes the client width measured
    // next for the columns.
    s.top = SyncListRows(h, static_cast<int>(s.rows.size()), PerPage(h, s), s.top, allowed);
    // Narrower columns or a wider view can leave the content scrolled past its right edge.
    const int width = ClientWidth(h), content = ContentWidth(s);
    // With 400 pixels of columns, a 300 pixel view and left at 150, the limit is 100 and the
    // content moves by -50.
    if (s.left > ListTopLimit(content, width)) ScrollColumns(h, s, ListTopLimit(content, width) - s.left);
    SyncListScrollBar(h, content, width, s.left, allowed, SB_HORZ);
  }
  return result;
}

}  // namespace platform::win::detail

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_LISTVIEWW, L"", style, rect, parent, id);
}

int CListCtrl::InsertColumn(int index, LPCWSTR heading, int format, int width, int subItem) {
  // The const_cast is needed only because the structure serves reads as well; inserting doesn't
  // write to the heading.
  LVCOLUMNW col{LVCF_TEXT | LVCF_FMT | (width >= 0 ? LVCF_WIDTH : 0u) | (subItem >= 0 ? LVCF_SUBITEM : 0u), format,
                width, const_cast<LPWSTR>(heading), 0, subItem};
  return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&col)));
}

// Returns the index the row really got, which differs from the requested one when that was out of
// range; use it for the SetItemText calls that fill the other columns.
int CListCtrl::InsertItem(int index, LPCWSTR text) {
  LVITEMW lv{LVIF_TEXT, index, 0, 0, 0, const_cast<LPWSTR>(text), 0, 0, 0, 0};
  return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&lv)));
}

BOOL CListCtrl::SetItemText(int item, int subItem, LPCWSTR text) {
  LVITEMW lv{LVIF_TEXT, item, subItem, 0, 0, const_cast<LPWSTR>(text), 0, 0, 0, 0};
  return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&lv)));
}

CStringW CListCtrl::GetItemText(int item, int subItem) const {
  // Zeroed so that a failed request yields an empty string. Longer texts are cut to 1023
  // characters.
  wchar_t buf[1024] = {0};
  LVITEMW lv{LVIF_TEXT, item, subItem, 0, 0, buf, 1024, 0, 0, 0};
  SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&lv));
  return CStringW(buf);
}

BOOL CListCtrl::SetItemData(int item, DWORD_PTR data) {
  // Only LVIF_PARAM is set, so the row's texts and state stay untouched.
  LVITEMW lv{LVIF_PARAM, item, 0, 0, 0, nullptr, 0, 0, static_cast<LPARAM>(data), 0};
  return static_cast<BOOL>(SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&lv)));
}

DWORD_PTR CListCtrl::GetItemData(int item) const {
  // lParam starts at 0 and stays so for an invalid row, which therefore can't be told from a row
  // whose data is 0.
  LVITEMW lv{LVIF_PARAM, item, 0, 0, 0, nullptr, 0, 0, 0, 0};
  SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&lv));
  return static_cast<DWORD_PTR>(lv.lParam);
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
  LVITEMW lv{LVIF_STATE, item, 0, state, mask, nullptr, 0, 0, 0, 0};
  return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&lv)));
}

BOOL CListCtrl::GetItemRect(int item, LPRECT rect, UINT code) const {
  // The rectangle carries the LVIR_ code in and the result out; if the call fails, left still
  // holds the code.
  rect->left = static_cast<LONG>(code);
  return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(rect)));
}

BOOL CListCtrl::GetSubItemRect(int item, int subItem, int code, CRect& rect) const {
  rect.left = code;
  rect.top = subItem;
  return static_cast<BOOL>(SendMessage(LVM_GETSUBITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(static_cast<RECT*>(&rect))));
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
  HWND h = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
  // Attaches only when the handle has changed, letting go of the old one first. The returned
  // object belongs to the list and must not be deleted; it is null when there is no header window.
  if (m_header.m_hWnd != h) {
    if (m_header.m_hWnd) m_header.Detach();
    if (h) m_header.Attach(h);
  }
  return h ? &m_header : nullptr;
}

// The parent reflects its owner-draw messages here. Returning TRUE with a result marks them as
// handled, and everything else goes to CWnd.
BOOL CListCtrl::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == WM_DRAWITEM) {
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    *result = TRUE;
    return TRUE;
  }
  if (msg == WM_MEASUREITEM) {
    MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
    *result = TRUE;
    return TRUE;
  }
  return CWnd::OnChildNotify(msg, wParam, lParam, result);
}
