// The standard list box (and the drop-down list of combo boxes, class "ComboLBox"): items with
// text and data, one selection, owner-drawn items, mouse and key selection, notifications, and
// the vertical scroll bar of a list made with WS_VSCROLL.
#include <algorithm>
#include <cwctype>
#include <map>
#include <mutex>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/win/ControlProcs.h"
#include "platform/win/ListStyles.h"

namespace platform::win::detail {
namespace {

constexpr int kFont = 0;  // the window's one extra slot: WM_SETFONT's font

struct Item {
  std::wstring text;
  ULONG_PTR data = 0;
  int height = 0;
};

struct ListModel {
  std::vector<Item> items;
  int sel = -1;
  int top = 0;
  int itemHeight = 16;
  HWND notify = nullptr;  // the window that gets notifications and owner-draw requests' parent
  bool combo = false;
  bool bar = false;  // made with WS_VSCROLL: the bar shows while the items overflow
};

std::mutex g_listMutex;
std::map<HWND, ListModel>& Lists() {
  static auto* map = new std::map<HWND, ListModel>();
  return *map;
}

// Owner-draw styles of the list (a combo box list takes its combo's).
DWORD OwnerDraw(HWND h, const ListModel& m) {
  const DWORD style = static_cast<DWORD>(GetWindowLongW(m.combo ? m.notify : h, GWL_STYLE));
  return style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE);
}

bool Sorted(HWND h, const ListModel& m) {
  const DWORD style = static_cast<DWORD>(GetWindowLongW(m.combo ? m.notify : h, GWL_STYLE));
  return m.combo ? (style & CBS_SORT) != 0 : (style & LBS_SORT) != 0;
}

// The window owner-draw requests go to, and the control they describe.
HWND DrawTarget(HWND h, const ListModel& m) { return GetAncestor(m.combo ? m.notify : h, GA_PARENT); }
HWND DrawControl(HWND h, const ListModel& m) { return m.combo ? m.notify : h; }

int ItemHeight(const ListModel& m, std::size_t i) {
  return m.items[i].height > 0 ? m.items[i].height : m.itemHeight;
}

int Lower(const std::wstring& a, const std::wstring& b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const wint_t x = std::towlower(static_cast<wint_t>(i < a.size() ? a[i] : 0));
    const wint_t y = std::towlower(static_cast<wint_t>(i < b.size() ? b[i] : 0));
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

LRESULT Find(const ListModel& m, WPARAM start, LPCWSTR text, bool exact) {
  if (!text || m.items.empty()) return LB_ERR;
  const std::wstring t = text;
  const int n = static_cast<int>(m.items.size());
  const int from = static_cast<int>(static_cast<std::intptr_t>(start));
  for (int k = 1; k <= n; ++k) {
    const int i = ((from < 0 ? -1 : from) + k) % n;
    const std::wstring& s = m.items[static_cast<std::size_t>(i)].text;
    if (exact ? (s.size() == t.size() && Lower(s, t, s.size()) == 0) : Lower(s, t, t.size()) == 0) return i;
  }
  return LB_ERR;
}

void Notify(HWND h, const ListModel& m, WORD code) {
  if (m.combo) {
    SendMessageW(m.notify, WM_COMMAND, MAKEWPARAM(0, code), reinterpret_cast<LPARAM>(h));
    return;
  }
  if (GetWindowLongW(h, GWL_STYLE) & LBS_NOTIFY) NotifyParent(h, code);
}

RECT ItemRect(HWND h, const ListModel& m, int index) {
  RECT client;
  GetClientRect(h, &client);
  int y = 0;
  for (int i = m.top; i < index && i < static_cast<int>(m.items.size()); ++i) y += ItemHeight(m, static_cast<std::size_t>(i));
  if (index < m.top)
    for (int i = index; i < m.top; ++i) y -= ItemHeight(m, static_cast<std::size_t>(i));
  const int hgt = index >= 0 && index < static_cast<int>(m.items.size()) ? ItemHeight(m, static_cast<std::size_t>(index)) : m.itemHeight;
  return RECT{0, y, client.right, y + hgt};
}

// Whole items that fit from the first shown one (at least one).
int PerPage(HWND h, const ListModel& m) {
  RECT client;
  GetClientRect(h, &client);
  int used = 0, n = 0;
  for (int i = m.top; i < static_cast<int>(m.items.size()); ++i) {
    used += ItemHeight(m, static_cast<std::size_t>(i));
    if (used > client.bottom) break;
    ++n;
  }
  if (n == 0 || m.top + n >= static_cast<int>(m.items.size())) n = std::max(n, static_cast<int>(client.bottom / std::max(1, m.itemHeight)));
  return std::max(1, n);
}

// Moves the first shown item so that index is in view.
void ShowIndex(HWND h, ListModel& m, int index) {
  if (index < 0) return;
  if (index < m.top) m.top = index;
  while (index >= m.top + PerPage(h, m) && m.top < index) ++m.top;
}

int IndexAt(HWND h, const ListModel& m, POINT p) {
  for (int i = m.top; i < static_cast<int>(m.items.size()); ++i) {
    const RECT r = ItemRect(h, m, i);
    if (p.y >= r.top && p.y < r.bottom) return i;
    if (r.top > p.y) break;
  }
  return -1;
}

// WM_DRAWITEM for one shown item with the given action; the state tells selection and focus.
void DrawOwnerItem(HWND h, const ListModel& m, HDC dc, int i, UINT action, bool focused) {
  if (i < 0 || i >= static_cast<int>(m.items.size())) return;
  RECT client;
  GetClientRect(h, &client);
  const RECT r = ItemRect(h, m, i);
  if (r.bottom <= 0 || r.top >= client.bottom) return;
  UINT state = i == m.sel ? ODS_SELECTED : 0u;
  if (i == m.sel && !m.combo && focused) state |= ODS_FOCUS;
  DRAWITEMSTRUCT dis{m.combo ? ODT_COMBOBOX : ODT_LISTBOX,
                     static_cast<UINT>(GetDlgCtrlID(DrawControl(h, m))),
                     static_cast<UINT>(i),
                     action,
                     state,
                     DrawControl(h, m),
                     dc,
                     r,
                     m.items[static_cast<std::size_t>(i)].data};
  SendMessageW(DrawTarget(h, m), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

void Paint(HWND h) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  ListModel m;
  {
    std::lock_guard lock(g_listMutex);
    m = Lists()[h];
  }
  RECT client;
  GetClientRect(h, &client);
  HBRUSH brush = ControlBrush(h, dc, WM_CTLCOLORLISTBOX);
  if (brush) FillRect(dc, &client, brush);
  const DWORD od = OwnerDraw(h, m);
  HGDIOBJ oldFont = SelectControlFont(h, dc, kFont);
  SetBkMode(dc, TRANSPARENT);
  for (int i = m.top; i < static_cast<int>(m.items.size()); ++i) {
    const RECT r = ItemRect(h, m, i);
    if (r.top >= client.bottom) break;
    const bool selected = i == m.sel;
    if (od) {
      DrawOwnerItem(h, m, dc, i, ODA_DRAWENTIRE, GetFocus() == h);
      continue;
    }
    if (selected) FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT tr{r.left + 2, r.top, r.right, r.bottom};
    DrawTextW(dc, m.items[static_cast<std::size_t>(i)].text.c_str(), -1, &tr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  if (oldFont) SelectObject(dc, oldFont);
  EndPaint(h, &ps);
}

// After the selection moved from old to sel without scrolling: a shown owner-drawn list redraws
// just the two items (ODA_SELECT), others repaint.
void RedrawSelection(HWND h, int old) {
  ListModel m;
  {
    std::lock_guard lock(g_listMutex);
    m = Lists()[h];
  }
  if (!OwnerDraw(h, m) || !IsWindowVisible(h)) {
    InvalidateRect(h, nullptr, TRUE);
    return;
  }
  HDC dc = GetDC(h);
  HGDIOBJ oldFont = SelectControlFont(h, dc, kFont);
  const bool focused = GetFocus() == h;
  if (old != m.sel) DrawOwnerItem(h, m, dc, old, ODA_SELECT, focused);
  DrawOwnerItem(h, m, dc, m.sel, ODA_SELECT, focused);
  if (oldFont) SelectObject(dc, oldFont);
  ReleaseDC(h, dc);
}

// The selected item's focus changes (ODA_FOCUS) when the list gains or loses the focus.
void RedrawFocus(HWND h, bool focused) {
  ListModel m;
  {
    std::lock_guard lock(g_listMutex);
    auto it = Lists().find(h);
    if (it == Lists().end()) return;
    m = it->second;
  }
  if (m.combo || !OwnerDraw(h, m) || !IsWindowVisible(h)) {
    InvalidateRect(h, nullptr, TRUE);
    return;
  }
  HDC dc = GetDC(h);
  DrawOwnerItem(h, m, dc, m.sel, ODA_FOCUS, focused);
  ReleaseDC(h, dc);
}

// Selects index (or none for -1), keeping it in view: only the changed items are redrawn unless
// the list had to scroll. Returns whether the selection changed.
bool Select(HWND h, int index) {
  ListModel copy;
  int old;
  {
    std::lock_guard lock(g_listMutex);
    ListModel& m = Lists()[h];
    old = m.sel;
    m.sel = index;
    copy = m;
  }
  const int top = copy.top;
  ShowIndex(h, copy, copy.sel);
  {
    std::lock_guard lock(g_listMutex);
    Lists()[h].top = copy.top;
  }
  if (copy.top != top)
    InvalidateRect(h, nullptr, TRUE);
  else
    RedrawSelection(h, old);
  return old != index;
}

// Measures one owner-drawn variable item (or the fixed height once).
int Measure(HWND h, const ListModel& m, int index, ULONG_PTR data) {
  MEASUREITEMSTRUCT mis{m.combo ? ODT_COMBOBOX : ODT_LISTBOX, static_cast<UINT>(GetDlgCtrlID(DrawControl(h, m))),
                        static_cast<UINT>(index), 0, static_cast<UINT>(m.itemHeight), data};
  SendMessageW(DrawTarget(h, m), WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
  return static_cast<int>(mis.itemHeight);
}

LRESULT Insert(HWND h, int at, LPCWSTR text, bool sortable) {
  ListModel snapshot;
  int index;
  {
    std::lock_guard lock(g_listMutex);
    ListModel& m = Lists()[h];
    Item item;
    const bool strings = !OwnerDraw(h, m) || (GetWindowLongW(m.combo ? m.notify : h, GWL_STYLE) &
                                             (m.combo ? CBS_HASSTRINGS : LBS_HASSTRINGS));
    if (strings)
      item.text = text ? text : L"";
    else
      item.data = reinterpret_cast<ULONG_PTR>(text);
    index = at < 0 || at > static_cast<int>(m.items.size()) ? static_cast<int>(m.items.size()) : at;
    if (sortable && Sorted(h, m) && strings) {
      index = 0;
      while (index < static_cast<int>(m.items.size()) &&
             Lower(m.items[static_cast<std::size_t>(index)].text, item.text, std::max(item.text.size(), m.items[static_cast<std::size_t>(index)].text.size())) <= 0)
        ++index;
    }
    m.items.insert(m.items.begin() + index, item);
    if (m.sel >= index) ++m.sel;
    snapshot = m;
  }
  const DWORD od = OwnerDraw(h, snapshot);
  if (od & LBS_OWNERDRAWVARIABLE) {
    const int height = Measure(h, snapshot, index, snapshot.items[static_cast<std::size_t>(index)].data);
    std::lock_guard lock(g_listMutex);
    auto& items = Lists()[h].items;
    if (index < static_cast<int>(items.size())) items[static_cast<std::size_t>(index)].height = height;
  }
  InvalidateRect(h, nullptr, TRUE);
  return index;
}

}  // namespace

void AttachListToCombo(HWND list, HWND combo) {
  std::lock_guard lock(g_listMutex);
  ListModel& m = Lists()[list];
  m.notify = combo;
  m.combo = true;
}

namespace {

LRESULT ListBoxProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: {
      {
        std::lock_guard lock(g_listMutex);
        Lists()[h].bar = (reinterpret_cast<CREATESTRUCTW*>(lParam)->style & WS_VSCROLL) != 0;
      }
      ListModel m;
      {
        std::lock_guard lock(g_listMutex);
        m = Lists()[h];
      }
      if (OwnerDraw(h, m) & LBS_OWNERDRAWFIXED) {
        const int height = Measure(h, m, 0, 0);
        std::lock_guard lock(g_listMutex);
        Lists()[h].itemHeight = height;
      }
      return 0;
    }
    case WM_NCDESTROY: {
      std::lock_guard lock(g_listMutex);
      Lists().erase(h);
      return 0;
    }
    case LB_ADDSTRING: return Insert(h, -1, reinterpret_cast<LPCWSTR>(lParam), true);
    case LB_INSERTSTRING: return Insert(h, static_cast<int>(static_cast<std::intptr_t>(wParam)), reinterpret_cast<LPCWSTR>(lParam), false);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_KEYDOWN:
    case WM_VSCROLL:
    case WM_MOUSEWHEEL: break;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(h); return 0;
    case WM_SETFONT:
    case WM_GETFONT: return FontMessage(h, msg, wParam, lParam, kFont);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      RedrawFocus(h, msg == WM_SETFOCUS);
      return DefWindowProcW(h, msg, wParam, lParam);
    default:
      if (msg < LB_ADDSTRING || msg > LB_ITEMFROMPOINT) return DefWindowProcW(h, msg, wParam, lParam);
  }
  std::unique_lock lock(g_listMutex);
  auto found = Lists().find(h);
  if (found == Lists().end()) {
    lock.unlock();
    return DefWindowProcW(h, msg, wParam, lParam);
  }
  ListModel& m = found->second;
  const int count = static_cast<int>(m.items.size());
  const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
  auto valid = [&](int i) { return i >= 0 && i < count; };
  switch (msg) {
    case LB_DELETESTRING: {
      if (!valid(index)) return LB_ERR;
      m.items.erase(m.items.begin() + index);
      if (m.sel == index) m.sel = -1;
      else if (m.sel > index) --m.sel;
      lock.unlock();
      InvalidateRect(h, nullptr, TRUE);
      return count - 1;
    }
    case LB_RESETCONTENT:
      m.items.clear();
      m.sel = -1;
      m.top = 0;
      lock.unlock();
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case LB_SETCURSEL:
      lock.unlock();
      Select(h, valid(index) ? index : -1);
      return valid(index) ? index : LB_ERR;
    case LB_GETCURSEL: return m.sel;
    case LB_GETCOUNT: return count;
    case LB_GETTEXT: {
      if (!valid(index) || !lParam) return LB_ERR;
      const std::wstring& t = m.items[static_cast<std::size_t>(index)].text;
      std::copy(t.begin(), t.end(), reinterpret_cast<LPWSTR>(lParam));
      reinterpret_cast<LPWSTR>(lParam)[t.size()] = 0;
      return static_cast<LRESULT>(t.size());
    }
    case LB_GETTEXTLEN: return valid(index) ? static_cast<LRESULT>(m.items[static_cast<std::size_t>(index)].text.size()) : LB_ERR;
    case LB_FINDSTRING: return Find(m, wParam, reinterpret_cast<LPCWSTR>(lParam), false);
    case LB_FINDSTRINGEXACT: return Find(m, wParam, reinterpret_cast<LPCWSTR>(lParam), true);
    case LB_SELECTSTRING: {
      const LRESULT i = Find(m, wParam, reinterpret_cast<LPCWSTR>(lParam), false);
      lock.unlock();
      if (i != LB_ERR) Select(h, static_cast<int>(i));
      return i;
    }
    case LB_GETTOPINDEX: return m.top;
    case LB_SETTOPINDEX:
      if (!valid(index)) return LB_ERR;
      m.top = index;
      lock.unlock();
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case LB_GETITEMRECT: {
      if (!valid(index) || !lParam) return LB_ERR;
      const ListModel copy = m;
      lock.unlock();
      *reinterpret_cast<RECT*>(lParam) = ItemRect(h, copy, index);
      return 0;
    }
    case LB_GETITEMDATA: return valid(index) ? static_cast<LRESULT>(m.items[static_cast<std::size_t>(index)].data) : LB_ERR;
    case LB_SETITEMDATA:
      if (!valid(index)) return LB_ERR;
      m.items[static_cast<std::size_t>(index)].data = static_cast<ULONG_PTR>(lParam);
      return 0;
    case LB_SETITEMHEIGHT:
      if (valid(index) && (OwnerDraw(h, m) & LBS_OWNERDRAWVARIABLE))
        m.items[static_cast<std::size_t>(index)].height = static_cast<int>(LOWORD(static_cast<std::uintptr_t>(lParam)));
      else
        m.itemHeight = static_cast<int>(LOWORD(static_cast<std::uintptr_t>(lParam)));
      lock.unlock();
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case LB_GETITEMHEIGHT:
      return valid(index) ? ItemHeight(m, static_cast<std::size_t>(index)) : m.itemHeight;
    case LB_ITEMFROMPOINT: {
      const ListModel copy = m;
      lock.unlock();
      const POINT p{static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                    static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lParam)))};
      const int i = IndexAt(h, copy, p);
      return i < 0 ? MAKELONG(static_cast<WORD>(copy.items.size()), 1) : MAKELONG(static_cast<WORD>(i), 0);
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      const ListModel copy = m;
      lock.unlock();
      if (!copy.combo) SetFocus(h);
      const POINT p{static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                    static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lParam)))};
      const int i = IndexAt(h, copy, p);
      if (i < 0) return 0;
      if (Select(h, i)) Notify(h, copy, LBN_SELCHANGE);
      if (msg == WM_LBUTTONDBLCLK) Notify(h, copy, LBN_DBLCLK);
      return 0;
    }
    case WM_KEYDOWN: {
      int next = m.sel;
      if (wParam == VK_DOWN) next = std::min(count - 1, m.sel + 1);
      if (wParam == VK_UP) next = std::max(0, m.sel - 1);
      if (wParam == VK_HOME) next = 0;
      if (wParam == VK_END) next = count - 1;
      if (next == m.sel || count == 0) return 0;
      const ListModel copy = m;
      lock.unlock();
      Select(h, next);
      Notify(h, copy, LBN_SELCHANGE);
      return 0;
    }
    case WM_MOUSEWHEEL:
    case WM_VSCROLL: {
      ListModel copy = m;
      lock.unlock();
      const int perPage = PerPage(h, copy);
      const int top = msg == WM_VSCROLL
                          ? ListTopAfterScroll(wParam, copy.top, count, perPage)
                          : std::clamp(copy.top - static_cast<SHORT>(HIWORD(wParam)) / WHEEL_DELTA * 3, 0,
                                       ListTopLimit(count, perPage));
      if (top == copy.top) return 0;
      {
        std::lock_guard again(g_listMutex);
        Lists()[h].top = top;
      }
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    default: lock.unlock(); return DefWindowProcW(h, msg, wParam, lParam);
  }
}

// Messages after which the rows, their heights or the room may have changed.
bool MayMoveRows(UINT msg) {
  return (msg >= LB_ADDSTRING && msg <= LB_ITEMFROMPOINT) || msg == WM_SIZE || msg == WM_KEYDOWN ||
         msg == WM_MOUSEWHEEL || msg == WM_VSCROLL || msg == WM_SETFONT;
}

}  // namespace

LRESULT CALLBACK_ListBox(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = ListBoxProc(h, msg, wParam, lParam);
  if (MayMoveRows(msg)) {
    ListModel m;
    {
      std::lock_guard lock(g_listMutex);
      auto it = Lists().find(h);
      if (it == Lists().end()) return result;
      m = it->second;
    }
    // A list that grew (a drop-down list opened to its full height) shows its last page whole.
    const int kept = SyncListRows(h, static_cast<int>(m.items.size()), PerPage(h, m), m.top, m.bar);
    if (kept != m.top) {
      std::lock_guard lock(g_listMutex);
      auto it = Lists().find(h);
      if (it != Lists().end()) it->second.top = kept;
    }
  }
  return result;
}

}  // namespace platform::win::detail
