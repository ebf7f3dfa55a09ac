// The tree view's procedure and CTreeCtrl.
#include <algorithm>
#include <cwctype>
#include <map>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/win/ControlProcs.h"
#include "platform/win/TreeView.h"

namespace platform::win::detail {
namespace {

// One item. Parent and child links are ids into Tree::nodes and are kept in both directions, so an
// insert or removal has to update the node and its sibling list together.
struct Node {
  std::uintptr_t parent = 0;  // 0: a root item
  std::vector<std::uintptr_t> children;
  std::wstring text;
  // TVIS_ bits. Select sets and clears TVIS_SELECTED here in step with Tree::selected.
  UINT state = 0;
  LPARAM data = 0;
};
// The state of one tree window, from WM_CREATE to WM_NCDESTROY. An id in roots, in a children list
// or in selected (unless 0) must have its entry in nodes, since the drawing code looks ids up with
// at(), which throws on a missing one.
struct Tree {
  std::map<std::uintptr_t, Node> nodes;
  std::vector<std::uintptr_t> roots;
  // The last id given out, raised by 4 before each use, so the first item gets 0x1004. Emptying
  // the tree does not reset it, so a stale handle does not come to name a new item.
  std::uintptr_t next = 0x1000;
  std::uintptr_t selected = 0;
  int top = 0;  // index of the first shown row among the visible items
  int itemHeight = 18;
  // CLR_NONE_VALUE means no colour was set; the system colour is then looked up at each drawing.
  COLORREF back = CLR_NONE_VALUE, text = CLR_NONE_VALUE;
  static constexpr COLORREF CLR_NONE_VALUE = 0xFFFFFFFF;
};
// Touched by the UI thread only.
std::map<HWND, Tree>& Trees() {
  // Map references survive the insertion and removal of other entries, so a Tree& held during a
  // notification is not disturbed when the handler creates another tree window.
  static auto* map = new std::map<HWND, Tree>();
  return *map;
}
constexpr int kIndent = 19;
constexpr int kFont = 0;  // the window's one extra slot: WM_SETFONT's font

HTREEITEM H(std::uintptr_t id) { return reinterpret_cast<HTREEITEM>(id); }
std::uintptr_t Id(HTREEITEM h) { return reinterpret_cast<std::uintptr_t>(h); }

// Parent 0 selects the root list. The parent must exist: operator[] would quietly create an empty
// node for an unknown id, so callers check first.
std::vector<std::uintptr_t>& Siblings(Tree& t, std::uintptr_t parent) {
  return parent ? t.nodes[parent].children : t.roots;
}

// Visible items in order with their depth: roots, and the children of expanded items.
void Visible(const Tree& t, const std::vector<std::uintptr_t>& list, int depth, std::vector<std::pair<std::uintptr_t, int>>& out) {
  // Depth first, each parent before its children. With roots A (expanded, child B) and C the
  // result is (A,0), (B,1), (C,0). A collapsed item hides its whole branch, even where items
  // inside it are marked expanded.
  for (std::uintptr_t id : list) {
    out.emplace_back(id, depth);
    const Node& n = t.nodes.at(id);
    if ((n.state & TVIS_EXPANDED) && !n.children.empty()) Visible(t, n.children, depth + 1, out);
  }
}

std::vector<std::pair<std::uintptr_t, int>> Visible(const Tree& t) {
  std::vector<std::pair<std::uintptr_t, int>> out;
  Visible(t, t.roots, 0, out);
  return out;
}

// The x of the label's left edge; the 19 pixels before it hold the button and lines. At depth 1
// that is 38 with TVS_LINESATROOT and 19 without, where root labels start at 0 and have no button
// column.
int Indent(HWND h, int depth) {
  const bool atRoot = (GetWindowLongW(h, GWL_STYLE) & TVS_LINESATROOT) != 0;
  return (depth + (atRoot ? 1 : 0)) * kIndent;
}

// The position in the visible list gives the row, so an item under a collapsed parent has no
// rectangle and yields false. With top 2 and height 18, index 5 spans y 54 to 72; rows scrolled
// off above get a negative y. out is left untouched on false.
bool RectOf(HWND h, const Tree& t, std::uintptr_t id, bool textOnly, RECT* out) {
  const auto vis = Visible(t);
  for (std::size_t i = 0; i < vis.size(); ++i) {
    if (vis[i].first != id) continue;
    RECT c;
    GetClientRect(h, &c);
    const int y = (static_cast<int>(i) - t.top) * t.itemHeight;
    *out = RECT{0, y, c.right, y + t.itemHeight};
    if (textOnly) {
      HDC dc = GetDC(h);
      // The width depends on the control's font, so it is selected before measuring and the former
      // one put back before the DC is released.
      HGDIOBJ oldFont = SelectControlFont(h, dc, kFont);
      SIZE s{};
      const std::wstring& text = t.nodes.at(id).text;
      GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &s);
      if (oldFont) SelectObject(dc, oldFont);
      ReleaseDC(h, dc);
      out->left = Indent(h, vis[i].second);
      // Two spare pixels on either side of the text; Paint starts the text two pixels in to match.
      out->right = out->left + s.cx + 4;
    }
    return true;
  }
  return false;
}

// Fills the header and sends synchronously, so nm can live on the caller's stack. The handler runs
// before this returns and may send messages back to the tree.
LRESULT Notify(HWND h, int code, NMTREEVIEWW& nm) {
  nm.hdr = NMHDR{h, static_cast<UINT_PTR>(GetDlgCtrlID(h)), static_cast<UINT>(code)};
  HWND parent = GetAncestor(h, GA_PARENT);
  return parent ? SendMessageW(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm)) : 0;
}

// Id 0 clears the selection. Selecting the current item again does nothing and sends nothing,
// which also ends the recursion if a handler reselects the same item.
void Select(HWND h, Tree& t, std::uintptr_t id) {
  if (t.selected == id) return;
  NMTREEVIEWW nm{};
  nm.itemOld.hItem = H(t.selected);
  nm.itemNew.hItem = H(id);
  // The count checks keep operator[] from creating a node for id 0.
  if (t.nodes.count(t.selected)) t.nodes[t.selected].state &= ~TVIS_SELECTED;
  t.selected = id;
  if (t.nodes.count(id)) {
    t.nodes[id].state |= TVIS_SELECTED;
    nm.itemNew.lParam = t.nodes[id].data;
  }
  InvalidateRect(h, nullptr, TRUE);
  // Sent last, so a handler that asks for the selection already gets the new item.
  Notify(h, TVN_SELCHANGEDW, nm);
}

// Any code other than expand or collapse flips the state. Toggling an expanded item gives was =
// true, now = false, and the parent is told TVE_COLLAPSE, the action that took place. If the state
// would not change there is no repaint and no notification.
void Expand(HWND h, Tree& t, std::uintptr_t id, UINT code) {
  auto it = t.nodes.find(id);
  if (it == t.nodes.end()) return;
  const bool was = (it->second.state & TVIS_EXPANDED) != 0;
  const bool now = code == TVE_EXPAND ? true : (code == TVE_COLLAPSE ? false : !was);
  if (was == now) return;
  if (now)
    it->second.state |= TVIS_EXPANDED;
  else
    it->second.state &= ~TVIS_EXPANDED;
  InvalidateRect(h, nullptr, TRUE);
  NMTREEVIEWW nm{};
  nm.action = now ? TVE_EXPAND : TVE_COLLAPSE;
  nm.itemNew.hItem = H(id);
  nm.itemNew.state = it->second.state;
  Notify(h, TVN_ITEMEXPANDEDW, nm);
}

// Removes the branch from the bottom up, so no node is left whose parent is gone. A selection
// inside the branch becomes 0 without a notification.
void Erase(Tree& t, std::uintptr_t id) {
  auto it = t.nodes.find(id);
  if (it == t.nodes.end()) return;
  // Loops over a copy, because each nested call takes its child out of the very list being walked.
  for (std::uintptr_t c : std::vector<std::uintptr_t>(it->second.children)) Erase(t, c);
  auto& sib = Siblings(t, it->second.parent);
  sib.erase(std::remove(sib.begin(), sib.end(), id), sib.end());
  if (t.selected == id) t.selected = 0;
  t.nodes.erase(id);
}

// Read-only counterpart of Siblings, but it takes the item itself rather than the parent. The item
// must exist, since at() throws otherwise.
const std::vector<std::uintptr_t>& SiblingsOf(const Tree& t, std::uintptr_t id) {
  const std::uintptr_t parent = t.nodes.at(id).parent;
  return parent ? t.nodes.at(parent).children : t.roots;
}

// The dotted lines of one row (TVS_HASLINES): from the row's slot, the column its button sits in,
// across to the label, up to the item above it, down to its next sibling, and the columns of
// ancestors that still have siblings below, so every item is joined to its parent.
void DrawLines(HDC dc, HWND h, const Tree& t, std::uintptr_t id, int depth, int y) {
  const COLORREF colour = GetSysColor(COLOR_GRAYTEXT);
  // The middle pixel of the button box that Paint draws: with the label at 19 the box covers 5 to
  // 13 and the column is 9. For a root without TVS_LINESATROOT it is -10, and dots skips negative
  // x.
  auto column = [&](int d) { return Indent(h, d) - kIndent + 9; };
  // The dot pattern depends on x + yy in client coordinates, not on where a run starts, so runs
  // meet at corners and continue from row to row without a break.
  auto dots = [&](int x0, int y0, int x1, int y1) {  // a horizontal or vertical run, every other pixel
    for (int x = x0; x <= x1; ++x)
      for (int yy = y0; yy <= y1; ++yy)
        if (x >= 0 && ((x + yy) & 1) == 0) SetPixel(dc, x, yy, colour);
  };
  const int mid = y + t.itemHeight / 2, bottom = y + t.itemHeight - 1;
  const std::vector<std::uintptr_t>& sib = SiblingsOf(t, id);
  const int x = column(depth);
  dots(x, mid, Indent(h, depth) - 1, mid);
  // The first root has nothing above it, so its vertical line starts at mid-row. A last sibling's
  // line ends there, since nothing follows below.
  const bool joinsAbove = t.nodes.at(id).parent != 0 || sib.front() != id;
  dots(x, joinsAbove ? y : mid, x, sib.back() == id ? mid : bottom);
  // d follows p upwards: for an item at depth 2 the parent's column is 1 and the grandparent's 0.
  // An ancestor that is the last of its siblings gets no line.
  int d = depth - 1;
  for (std::uintptr_t p = t.nodes.at(id).parent; p; p = t.nodes.at(p).parent, --d)
    if (SiblingsOf(t, p).back() != p) dots(column(d), y, column(d), bottom);
}

// The background colour over the client area. It is the erase step, so that a window drawing its
// own background there (a picture) keeps it under the rows, which are drawn transparently.
void EraseBackground(HWND h, const Tree& t, HDC dc) {
  RECT c;
  GetClientRect(h, &c);
  HBRUSH back = CreateSolidBrush(t.back != Tree::CLR_NONE_VALUE ? t.back : GetSysColor(COLOR_WINDOW));
  FillRect(dc, &c, back);
  DeleteObject(back);
}

// Draws from row top down to the bottom edge, in layers: lines, then the button over them, then
// the selection bar, then the text. The order matters, as each layer covers part of the one
// before.
void Paint(HWND h) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  HGDIOBJ oldFont = SelectControlFont(h, dc, kFont);
  const Tree& t = Trees()[h];
  RECT c;
  GetClientRect(h, &c);
  if (ps.fErase) EraseBackground(h, t, dc);  // the erase was declined: the rows need a clean ground
  SetBkMode(dc, TRANSPARENT);
  const bool enabled = IsWindowEnabled(h) != FALSE;
  const DWORD style = static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE));
  const auto vis = Visible(t);
  for (int i = t.top; i < static_cast<int>(vis.size()); ++i) {
    const int y = (i - t.top) * t.itemHeight;
    // Stops at the first row that starts below the client area; a row cut off by the edge is still
    // drawn.
    if (y >= c.bottom) break;
    const Node& n = t.nodes.at(vis[static_cast<std::size_t>(i)].first);
    const int x = Indent(h, vis[static_cast<std::size_t>(i)].second);
    if (style & TVS_HASLINES) DrawLines(dc, h, t, vis[static_cast<std::size_t>(i)].first, vis[static_cast<std::size_t>(i)].second, y);
    if ((style & TVS_HASBUTTONS) && !n.children.empty()) {
      // A 9 by 9 pixel square around the middle of the row. With height 18 and y = 0 it runs from
      // 5 to 14, the end excluded.
      RECT box{x - kIndent + 5, y + t.itemHeight / 2 - 4, x - kIndent + 14, y + t.itemHeight / 2 + 5};
      // Root items without TVS_LINESATROOT have x = 0 and box.left = -14, so they show no button.
      if (box.left >= 0) {
        HBRUSH inside = CreateSolidBrush(t.back != Tree::CLR_NONE_VALUE ? t.back : GetSysColor(COLOR_WINDOW));
        FillRect(dc, &box, inside);  // the lines pass under the button
        DeleteObject(inside);
        FrameRect(dc, &box, GetSysColorBrush(COLOR_BTNSHADOW));
        // The sign in the text colour, so that it shows on whatever background colour was set.
        HBRUSH sign = CreateSolidBrush(t.text != Tree::CLR_NONE_VALUE ? t.text : GetSysColor(COLOR_WINDOWTEXT));
        RECT minus{box.left + 2, y + t.itemHeight / 2, box.right - 2, y + t.itemHeight / 2 + 1};
        FillRect(dc, &minus, sign);
        // A collapsed item gets an upright bar across the minus, which makes it a plus.
        if (!(n.state & TVIS_EXPANDED)) {
          RECT plus{(box.left + box.right) / 2, box.top + 2, (box.left + box.right) / 2 + 1, box.bottom - 2};
          FillRect(dc, &plus, sign);
        }
        DeleteObject(sign);
      }
    }
    RECT label;
    // The id comes from the visible list, so RectOf finds it and label is filled.
    RectOf(h, t, vis[static_cast<std::size_t>(i)].first, true, &label);
    // Without TVS_SHOWSELALWAYS the selection shows only while the tree has the focus, which is
    // why focus changes repaint.
    const bool selected = (n.state & TVIS_SELECTED) && (GetFocus() == h || (style & TVS_SHOWSELALWAYS));
    if (selected) FillRect(dc, &label, GetSysColorBrush(enabled ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    ::SetTextColor(dc, !enabled  ? GetSysColor(COLOR_GRAYTEXT)
                       : selected ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                  : (t.text != Tree::CLR_NONE_VALUE ? t.text : GetSysColor(COLOR_WINDOWTEXT)));
    label.left += 2;
    DrawTextW(dc, n.text.c_str(), -1, &label, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  // The font goes back before EndPaint gives up the DC.
  if (oldFont) SelectObject(dc, oldFont);
  EndPaint(h, &ps);
}

// Whole rows per page, at least 1, so that scrolling still has a step in a window lower than a
// row. A client height of 100 with rows of 18 gives 5.
int PerPage(HWND h, const Tree& t) {
  RECT c;
  GetClientRect(h, &c);
  return std::max(1, static_cast<int>(c.bottom) / std::max(1, t.itemHeight));
}

// Handles one message for one window. WM_CREATE makes the tree and WM_NCDESTROY drops it; messages
// outside that span find no entry and take the default path. The scroll position is settled
// afterwards, in CALLBACK_TreeView.
LRESULT TreeViewProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE) {
    Trees()[h] = Tree{};
    return 0;
  }
  if (msg == WM_NCDESTROY) {
    Trees().erase(h);
    return 0;
  }
  auto found = Trees().find(h);
  if (found == Trees().end()) return DefWindowProcW(h, msg, wParam, lParam);
  Tree& t = found->second;
  switch (msg) {
    case TVM_INSERTITEMW: {
      auto* ins = reinterpret_cast<const TVINSERTSTRUCTW*>(lParam);
      if (!ins) return 0;
      const std::uintptr_t parent = (ins->hParent == TVI_ROOT || !ins->hParent) ? 0 : Id(ins->hParent);
      if (parent && !t.nodes.count(parent)) return 0;
      Node n;
      n.parent = parent;
      if ((ins->item.mask & TVIF_TEXT) && ins->item.pszText) n.text = ins->item.pszText;
      if (ins->item.mask & TVIF_PARAM) n.data = ins->item.lParam;
      // The selected bit is masked out, so an insert cannot mark a second item as selected; that
      // goes through Select.
      if (ins->item.mask & TVIF_STATE) n.state = ins->item.state & ins->item.stateMask & ~TVIS_SELECTED;
      const std::uintptr_t id = t.next += 4;
      auto& sib = Siblings(t, parent);
      auto at = sib.end();
      if (ins->hInsertAfter == TVI_FIRST) {
        at = sib.begin();
      } else if (ins->hInsertAfter == TVI_SORT) {
        // Goes before the first sibling with a greater text, so equal texts keep their order of
        // insertion. The comparison is by character code, so case counts. It finds the right place
        // only if the siblings are already sorted.
        at = std::find_if(sib.begin(), sib.end(), [&](std::uintptr_t o) { return t.nodes[o].text > n.text; });
      } else if (ins->hInsertAfter != TVI_LAST && ins->hInsertAfter) {
        // If the given item is not among these siblings, at stays at the end and the new item is
        // appended.
        auto after = std::find(sib.begin(), sib.end(), Id(ins->hInsertAfter));
        if (after != sib.end()) at = after + 1;
      }
      sib.insert(at, id);
      t.nodes[id] = n;
      InvalidateRect(h, nullptr, TRUE);
      return static_cast<LRESULT>(id);
    }
    case TVM_DELETEITEM:
      if (reinterpret_cast<HTREEITEM>(lParam) == TVI_ROOT || !lParam) {
        t.nodes.clear();
        t.roots.clear();
        t.selected = 0;
        t.top = 0;
      } else {
        if (!t.nodes.count(static_cast<std::uintptr_t>(lParam))) return FALSE;
        // top is not adjusted here; CALLBACK_TreeView passes it through SyncListRows with the new
        // row count once this returns.
        Erase(t, static_cast<std::uintptr_t>(lParam));
      }
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case TVM_EXPAND: Expand(h, t, static_cast<std::uintptr_t>(lParam), static_cast<UINT>(wParam) & 3); return TRUE;
    case TVM_GETCOUNT: return static_cast<LRESULT>(t.nodes.size());
    case TVM_GETINDENT: return kIndent;
    case TVM_GETVISIBLECOUNT: {
      RECT c;
      GetClientRect(h, &c);
      // Can be 0 for a very low window, unlike PerPage.
      return c.bottom / std::max(1, t.itemHeight);
    }
    case TVM_GETITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r) return FALSE;
      // The caller passes the item in the first bytes of the rectangle. It has to be read out
      // before RectOf writes the result over it.
      const std::uintptr_t id = *reinterpret_cast<std::uintptr_t*>(r);
      return RectOf(h, t, id, wParam != 0, r);
    }
    case TVM_GETNEXTITEM: {
      const std::uintptr_t id = static_cast<std::uintptr_t>(lParam);
      // Steps within one sibling list and gives 0 past either end or for an unknown item.
      auto sibling = [&](int step) -> LRESULT {
        if (!t.nodes.count(id)) return 0;
        auto& sib = Siblings(t, t.nodes[id].parent);
        auto pos = std::find(sib.begin(), sib.end(), id) - sib.begin() + step;
        return pos >= 0 && pos < static_cast<long>(sib.size()) ? static_cast<LRESULT>(sib[static_cast<std::size_t>(pos)]) : 0;
      };
      switch (wParam) {
        case TVGN_ROOT: return t.roots.empty() ? 0 : static_cast<LRESULT>(t.roots.front());
        case TVGN_NEXT: return sibling(1);
        case TVGN_PREVIOUS: return sibling(-1);
        case TVGN_PARENT: return t.nodes.count(id) ? static_cast<LRESULT>(t.nodes[id].parent) : 0;
        case TVGN_CHILD: {
          // Id 0 asks for the first root. The conditional mixes a list with a temporary, so it
          // yields a copy, which the const reference keeps alive to the end of the block.
          const auto& kids = id ? (t.nodes.count(id) ? t.nodes[id].children : std::vector<std::uintptr_t>{}) : t.roots;
          return kids.empty() ? 0 : static_cast<LRESULT>(kids.front());
        }
        case TVGN_CARET: return static_cast<LRESULT>(t.selected);
        // The row at the top of the window after scrolling, not the first of the list.
        case TVGN_FIRSTVISIBLE: {
          const auto vis = Visible(t);
          return t.top < static_cast<int>(vis.size()) ? static_cast<LRESULT>(vis[static_cast<std::size_t>(t.top)].first) : 0;
        }
        case TVGN_NEXTVISIBLE:
        case TVGN_PREVIOUSVISIBLE: {
          // Visible here means that the ancestors are expanded; the neighbour may well be scrolled
          // out of the window.
          const auto vis = Visible(t);
          for (std::size_t i = 0; i < vis.size(); ++i)
            if (vis[i].first == id) {
              const long j = static_cast<long>(i) + (wParam == TVGN_NEXTVISIBLE ? 1 : -1);
              return j >= 0 && j < static_cast<long>(vis.size()) ? static_cast<LRESULT>(vis[static_cast<std::size_t>(j)].first) : 0;
            }
          return 0;
        }
        default: return 0;
      }
    }
    case TVM_SELECTITEM:
      if (wParam != TVGN_CARET) return FALSE;
      if (lParam && !t.nodes.count(static_cast<std::uintptr_t>(lParam))) return FALSE;
      Select(h, t, static_cast<std::uintptr_t>(lParam));
      return TRUE;
    case TVM_GETITEMW:
    case TVM_SETITEMW: {
      auto* item = reinterpret_cast<TVITEMW*>(lParam);
      if (!item || !t.nodes.count(Id(item->hItem))) return FALSE;
      Node& n = t.nodes[Id(item->hItem)];
      if (msg == TVM_SETITEMW) {
        if ((item->mask & TVIF_TEXT) && item->pszText) n.text = item->pszText;
        if (item->mask & TVIF_PARAM) n.data = item->lParam;
        // Changes just the bits named in stateMask: state 0x22 with mask 0x20 and new state 0
        // becomes 0x02.
        if (item->mask & TVIF_STATE) n.state = (n.state & ~item->stateMask) | (item->state & item->stateMask);
        InvalidateRect(h, nullptr, TRUE);
        return TRUE;
      }
      if ((item->mask & TVIF_TEXT) && item->pszText && item->cchTextMax > 0) {
        // Keeps one place for the terminator: a buffer of 1024 gets at most 1023 characters, and a
        // buffer of 1 gets an empty string.
        const int len = std::min(static_cast<int>(n.text.size()), item->cchTextMax - 1);
        std::copy_n(n.text.data(), len, item->pszText);
        item->pszText[len] = 0;
      }
      if (item->mask & TVIF_PARAM) item->lParam = n.data;
      if (item->mask & TVIF_STATE) item->state = n.state & item->stateMask;
      if (item->mask & TVIF_CHILDREN) item->cChildren = n.children.empty() ? 0 : 1;
      return TRUE;
    }
    case TVM_HITTEST: {
      auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
      if (!info) return 0;
      info->flags = TVHT_NOWHERE;
      info->hItem = nullptr;
      const auto vis = Visible(t);
      // With top 3 and height 18, y = 40 gives 3 + 2 = row 5. A negative y is ruled out first,
      // because integer division rounds towards zero and -5 would land on the top row.
      const int row = info->pt.y >= 0 ? t.top + info->pt.y / std::max(1, t.itemHeight) : -1;
      if (row < 0 || row >= static_cast<int>(vis.size())) return 0;
      const auto [id, depth] = vis[static_cast<std::size_t>(row)];
      RECT label;
      RectOf(h, t, id, true, &label);
      const int x = Indent(h, depth);
      info->hItem = H(id);
      // The label is tested first, then the whole 19-pixel column before it, which is wider than
      // the drawn button. An item without children has no button, so that column counts as indent.
      if (info->pt.x >= label.left && info->pt.x < label.right)
        info->flags = TVHT_ONITEMLABEL;
      else if (info->pt.x >= x - kIndent && info->pt.x < x && !t.nodes.at(id).children.empty())
        info->flags = TVHT_ONITEMBUTTON;
      else if (info->pt.x < x)
        info->flags = TVHT_ONITEMINDENT;
      else
        info->flags = TVHT_ONITEMRIGHT;
      return static_cast<LRESULT>(id);
    }
    case TVM_ENSUREVISIBLE: {
      const std::uintptr_t id = static_cast<std::uintptr_t>(lParam);
      if (!t.nodes.count(id)) return FALSE;
      // Opens the ancestors by setting the bit directly, so no TVN_ITEMEXPANDED is sent. It must
      // come before Visible, or the item might not be in the list.
      for (std::uintptr_t p = t.nodes[id].parent; p; p = t.nodes[p].parent) t.nodes[p].state |= TVIS_EXPANDED;
      const auto vis = Visible(t);
      RECT c;
      GetClientRect(h, &c);
      const int perPage = std::max(1, c.bottom / std::max(1, t.itemHeight));
      for (std::size_t i = 0; i < vis.size(); ++i)
        if (vis[i].first == id) {
          // Scrolls no further than needed: with 5 rows per page and top 0, item 7 gives top 3 and
          // becomes the last whole row.
          if (static_cast<int>(i) < t.top) t.top = static_cast<int>(i);
          if (static_cast<int>(i) >= t.top + perPage) t.top = static_cast<int>(i) - perPage + 1;
        }
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case TVM_SETITEMHEIGHT: {
      const int old = t.itemHeight;
      // Compared as a signed number, so a height of -1 is refused instead of being taken as a huge
      // one.
      if (static_cast<int>(static_cast<std::intptr_t>(wParam)) > 0) t.itemHeight = static_cast<int>(wParam);
      InvalidateRect(h, nullptr, TRUE);
      return old;
    }
    case TVM_GETITEMHEIGHT: return t.itemHeight;
    case TVM_SETBKCOLOR: {
      const COLORREF old = t.back;
      t.back = static_cast<COLORREF>(lParam);
      InvalidateRect(h, nullptr, TRUE);
      return static_cast<LRESULT>(old);
    }
    case TVM_SETTEXTCOLOR: {
      const COLORREF old = t.text;
      t.text = static_cast<COLORREF>(lParam);
      InvalidateRect(h, nullptr, TRUE);
      return static_cast<LRESULT>(old);
    }
    case TVM_GETBKCOLOR: return static_cast<LRESULT>(t.back);
    case TVM_GETTEXTCOLOR: return static_cast<LRESULT>(t.text);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      SetFocus(h);
      // The casts to SHORT keep the sign, so a position left of or above the client area stays
      // negative.
      TVHITTESTINFO info{{static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam))), static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lParam)))}, 0, nullptr};
      SendMessageW(h, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info));
      if (info.hItem) {
        // A click on the button toggles without selecting; a double click toggles anywhere on the
        // row.
        if (info.flags == TVHT_ONITEMBUTTON || msg == WM_LBUTTONDBLCLK)
          Expand(h, t, Id(info.hItem), TVE_TOGGLE);
        else
          Select(h, t, Id(info.hItem));
      }
      NMHDR hdr{h, static_cast<UINT_PTR>(GetDlgCtrlID(h)), static_cast<UINT>(NM_CLICK)};
      HWND parent = GetAncestor(h, GA_PARENT);
      // Follows any selection or expansion notification, and is also sent when the press hit no
      // item. The second press of a double click sends none.
      if (parent && msg == WM_LBUTTONDOWN) SendMessageW(parent, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
      return 0;
    }
    case WM_KEYDOWN: {
      const auto vis = Visible(t);
      // Without a selection, or with one hidden under a collapsed parent, pos is the end and the
      // up and down keys do nothing.
      auto pos = std::find_if(vis.begin(), vis.end(), [&](const auto& v) { return v.first == t.selected; });
      if (wParam == VK_DOWN && pos != vis.end() && pos + 1 != vis.end()) Select(h, t, (pos + 1)->first);
      if (wParam == VK_UP && pos != vis.end() && pos != vis.begin()) Select(h, t, (pos - 1)->first);
      if (wParam == VK_RIGHT && t.selected) Expand(h, t, t.selected, TVE_EXPAND);
      if (wParam == VK_LEFT && t.selected) Expand(h, t, t.selected, TVE_COLLAPSE);
      return 0;
    }
    case WM_MOUSEWHEEL:
    case WM_VSCROLL: {
      const int rows = static_cast<int>(Visible(t).size()), perPage = PerPage(h, t);
      // A wheel notch of 120 moves three rows: from top 5 a notch forward gives 2, and from top 2
      // the clamp stops at 0. The delta is signed, hence SHORT; one smaller than a notch divides
      // to 0.
      const int top = msg == WM_VSCROLL
                          ? ListTopAfterScroll(wParam, t.top, rows, perPage)
                          : std::clamp(t.top - static_cast<SHORT>(HIWORD(wParam)) / WHEEL_DELTA * 3, 0,
                                       ListTopLimit(rows, perPage));
      if (top != t.top) {
        t.top = top;
        InvalidateRect(h, nullptr, TRUE);
      }
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE: InvalidateRect(h, nullptr, TRUE); return 0;
    // Asks the dialog's keyboard handling to leave arrows and characters to the tree, so that
    // WM_KEYDOWN gets them.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT:
    case WM_GETFONT: return FontMessage(h, msg, wParam, lParam, kFont);
    case WM_ERASEBKGND:
      // Returning 1 reports the background as erased, so Paint finds fErase clear and does not
      // fill it a second time.
      if (wParam) EraseBackground(h, t, reinterpret_cast<HDC>(wParam));
      return 1;
    case WM_PAINT: Paint(h); return 0;
    default: return DefWindowProcW(h, msg, wParam, lParam);
  }
}

// Messages after which the shown rows or the room for them may have changed.
bool MayMoveRows(UINT msg) {
  // The range covers 0x1100 to 0x11FF, so plain queries pass too; for them the follow-up costs a
  // recount of the rows.
  return (msg >= TVM_FIRST && msg < TVM_FIRST + 0x100) || msg == WM_SIZE || msg == WM_VSCROLL || msg == WM_MOUSEWHEEL ||
         msg == WM_KEYDOWN || msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK;
}

}  // namespace

// The vertical bar mirrors the shown rows as the list controls' does (none with TVS_NOSCROLL).
LRESULT CALLBACK_TreeView(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = TreeViewProc(h, msg, wParam, lParam);
  if (MayMoveRows(msg)) {
    // Looked up afresh after the message, since a notification handler may have destroyed the
    // window in the meantime.
    auto it = Trees().find(h);
    if (it == Trees().end()) return result;
    Tree& t = it->second;
    // SyncListRows gets the new row count and page size, and the top it returns replaces the old
    // one.
    t.top = SyncListRows(h, static_cast<int>(Visible(t).size()), PerPage(h, t), t.top,
                         (GetWindowLongW(h, GWL_STYLE) & TVS_NOSCROLL) == 0);
  }
  return result;
}

}  // namespace platform::win::detail

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_TREEVIEWW, L"", style, rect, parent, id);
}

HTREEITEM CTreeCtrl::InsertItem(LPCWSTR text, HTREEITEM parent, HTREEITEM after) {
  // The initialisers follow the field order of TVITEMW. The const_cast is harmless because an
  // insert only reads the text, and a null text leaves the item's text empty.
  TVINSERTSTRUCTW ins{parent, after, TVITEMW{TVIF_TEXT, nullptr, 0, 0, const_cast<LPWSTR>(text), 0, 0, 0, 0, 0}};
  return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&ins)));
}

// The handle goes in through the rectangle's own first bytes, so rect must not be null and its
// former content is lost even when the result is FALSE.
BOOL CTreeCtrl::GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const {
  *reinterpret_cast<HTREEITEM*>(rect) = item;
  return static_cast<BOOL>(SendMessage(TVM_GETITEMRECT, textOnly, reinterpret_cast<LPARAM>(rect)));
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* flags) const {
  TVHITTESTINFO info{pt, 0, nullptr};
  SendMessage(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info));
  if (flags) *flags = info.flags;
  return info.hItem;
}

CStringW CTreeCtrl::GetItemText(HTREEITEM item) const {
  // Starts zeroed, so an unknown item gives an empty string. Texts beyond 1023 characters are cut.
  wchar_t buf[1024] = {0};
  TVITEMW tv{TVIF_TEXT, item, 0, 0, buf, 1024, 0, 0, 0, 0};
  SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv));
  return CStringW(buf);
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data) {
  // With TVIF_PARAM alone in the mask, text and state stay as they are.
  TVITEMW tv{TVIF_PARAM, item, 0, 0, nullptr, 0, 0, 0, 0, static_cast<LPARAM>(data)};
  return static_cast<BOOL>(SendMessage(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&tv)));
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const {
  // lParam starts at 0, so an unknown item gives the same answer as one whose data is 0.
  TVITEMW tv{TVIF_PARAM, item, 0, 0, nullptr, 0, 0, 0, 0, 0};
  SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv));
  return static_cast<DWORD_PTR>(tv.lParam);
}

UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT mask) const {
  // The mask goes into stateMask, so the result holds just the bits asked for, and 0 for an
  // unknown item.
  TVITEMW tv{TVIF_STATE, item, 0, mask, nullptr, 0, 0, 0, 0, 0};
  SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv));
  return tv.state;
}
