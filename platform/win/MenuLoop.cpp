// TrackPopupMenu: the menu windows (class "#32768") and the modal loop that runs them.
#include <algorithm>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/win/ControlProcs.h"
#include "platform/win/MenuState.h"

namespace platform::win::detail {
namespace {

// One open menu window. levels[0] is the menu given to TrackPopupMenu, and the next level is the
// sub-menu opened from the one before it. items and rects are parallel: the same index names the
// same item in both.
struct OpenMenu {
  HWND wnd = nullptr;
  HMENU menu = nullptr;
  std::vector<MenuItem> items;  // a copy taken when the level opened
  std::vector<RECT> rects;      // item rectangles, client coordinates
  // Index into items, or -1 for none. It may stand on a grayed item, so code that acts on it
  // checks Selectable or MF_POPUP first.
  int hot = -1;
};

struct Loop {
  HWND owner = nullptr;
  std::vector<OpenMenu> levels;
};
// Points at the Loop on TrackPopupMenu's stack while that call runs, and is null otherwise. Being
// per thread, it lets the window procedure and the owner's handlers on that thread reach the open
// levels.
thread_local Loop* t_loop = nullptr;

constexpr int kCheckMargin = 20;

// The pointer goes into the levels vector, so it holds only until a level is opened or closed.
OpenMenu* LevelOf(HWND wnd) {
  if (!t_loop) return nullptr;
  for (auto& l : t_loop->levels)
    if (l.wnd == wnd) return &l;
  return nullptr;
}

// Pop-up items pass too; callers that want a command must also rule out MF_POPUP.
bool Selectable(const MenuItem& it) { return !(it.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)); }

UINT ItemState(const MenuItem& it, bool hot) {
  return (hot ? ODS_SELECTED : 0u) | ((it.flags & MF_GRAYED) ? ODS_GRAYED : 0u) |
         ((it.flags & MF_DISABLED) ? ODS_DISABLED : 0u) | ((it.flags & MF_CHECKED) ? ODS_CHECKED : 0u);
}

// BeginPaint and EndPaint run even when the window has no level, because an update region left
// invalid would bring WM_PAINT back again and again.
void Paint(HWND wnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(wnd, &ps);
  OpenMenu* level = LevelOf(wnd);
  if (level) {
    RECT client;
    GetClientRect(wnd, &client);
    HBRUSH back;
    {
      // Held only for the lookup: the owner's WM_DRAWITEM handler runs further down and may itself
      // need this non-recursive mutex.
      std::lock_guard lock(g_menuMutex);
      MenuData* m = FindMenu(level->menu);
      back = m && m->background ? m->background : nullptr;
    }
    FillRect(dc, &client, back ? back : GetSysColorBrush(COLOR_MENU));
    SetBkMode(dc, TRANSPARENT);
    for (std::size_t i = 0; i < level->items.size(); ++i) {
      const MenuItem& it = level->items[i];
      RECT r = level->rects[i];
      const bool hot = static_cast<int>(i) == level->hot;
      if (it.flags & MF_OWNERDRAW) {
        // For ODT_MENU the window field carries the menu handle, hence the cast.
        DRAWITEMSTRUCT dis{ODT_MENU, 0, it.id, ODA_DRAWENTIRE, ItemState(it, hot),
                           reinterpret_cast<HWND>(level->menu), dc, r, it.data};
        SendMessageW(t_loop->owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
        continue;
      }
      if (it.flags & MF_SEPARATOR) {
        // Two one-pixel lines make the groove. For an item from y 0 to 8, the shadow covers 3 to 4
        // and the highlight 4 to 5.
        RECT line{r.left + 2, (r.top + r.bottom) / 2 - 1, r.right - 2, (r.top + r.bottom) / 2};
        FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
        OffsetRect(&line, 0, 1);
        FillRect(dc, &line, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
        continue;
      }
      if (hot && Selectable(it)) FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
      SetTextColor(dc, GetSysColor(!Selectable(it) ? COLOR_GRAYTEXT : (hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT)));
      // The left margin holds the check mark and the right one the sub-menu arrow; Open adds the
      // same two margins to the text width.
      RECT tr{r.left + kCheckMargin, r.top, r.right - kCheckMargin, r.bottom};
      DrawTextW(dc, it.text.c_str(), -1, &tr, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
      if (it.flags & MF_CHECKED) {
        RECT cr{r.left, r.top, r.left + kCheckMargin, r.bottom};
        DrawTextW(dc, L"\u2713", -1, &cr, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
      }
      if (it.flags & MF_POPUP) {
        RECT ar{r.right - kCheckMargin, r.top, r.right, r.bottom};
        DrawTextW(dc, L"\u25B8", -1, &ar, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
      }
    }
  }
  EndPaint(wnd, &ps);
}

// Where a menu of `size` pixels starts along one axis of the work area [low, high): after the
// point, or (before) ending at it; on the other side of the point where that side has no room, so
// that the menu never lies under the point that opened it; pushed inside where neither side fits.
LONG PlaceAlong(LONG point, int size, LONG low, LONG high, bool before) {
  // With point 900, size 200 and a range of 0 to 1000, starting at 900 would end at 1100, so the
  // other side is tried and gives 700.
  LONG start = before ? point - size : point;
  if (start < low || start + size > high) {
    const LONG other = before ? point : point - size;
    if (other >= low && other + size <= high) start = other;
  }
  // The inner max keeps the upper bound from falling below low, which std::clamp requires. A menu
  // larger than the area therefore starts at low.
  return std::clamp<LONG>(start, low, std::max<LONG>(low, high - size));
}

// Opens a menu level at a screen point (kept inside the work area): its top-left corner at the
// point, or its bottom-left corner with bottomAlign.
void Open(HMENU menu, POINT at, bool besideParent, const RECT& parentItem, bool bottomAlign = false) {
  OpenMenu level;
  level.menu = menu;
  {
    // The items are copied under the lock, so painting and hit testing need no lock later. If the
    // menu no longer exists nothing is listed, which TrackPopupMenu detects by its empty levels.
    std::lock_guard lock(g_menuMutex);
    MenuData* m = FindMenu(menu);
    if (!m) return;
    level.items = m->items;
  }
  SendMessageW(t_loop->owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu),
               MAKELPARAM(static_cast<WORD>(t_loop->levels.size()), FALSE));
  // The level is listed before its items are measured, so the owner can find the menu by item.
  const std::size_t index = t_loop->levels.size();
  t_loop->levels.push_back(std::move(level));
  HDC dc = GetDC(nullptr);
  int width = 0, y = 0;
  std::vector<RECT> rects;
  // A copy and an index are used instead of references into levels, since the owner's code runs
  // during the loop.
  const std::vector<MenuItem> items = t_loop->levels[index].items;
  for (const MenuItem& it : items) {
    int w = 0, h = 0;
    if (it.flags & MF_OWNERDRAW) {
      // Width and height start at 0, so an item the owner does not measure takes up no space.
      MEASUREITEMSTRUCT mis{ODT_MENU, 0, it.id, 0, 0, it.data};
      SendMessageW(t_loop->owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
      w = static_cast<int>(mis.itemWidth);
      h = static_cast<int>(mis.itemHeight);
    } else if (it.flags & MF_SEPARATOR) {
      h = 8;
    } else {
      SIZE s{};
      GetTextExtentPoint32W(dc, it.text.c_str(), static_cast<int>(it.text.size()), &s);
      // A text 50 wide and 12 high gives an item 90 wide and 19 high, the least height for a text
      // item.
      w = s.cx + 2 * kCheckMargin;
      h = std::max<int>(s.cy + 6, 19);
    }
    // The right edge stays 0 until the widest item is known. Heights of 19, 8 and 19 give tops of
    // 0, 19 and 27, and a client height of 46.
    rects.push_back(RECT{0, y, 0, y + h});
    width = std::max(width, w);
    y += h;
  }
  DeleteDC(dc);
  for (auto& r : rects) r.right = width;
  t_loop->levels[index].rects = rects;
  const DWORD style = WS_POPUP | WS_BORDER;
  const DWORD ex = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_DLGMODALFRAME | WS_EX_NOACTIVATE;
  RECT wr{0, 0, width, y};
  AdjustWindowRectEx(&wr, style, FALSE, ex);
  const int ww = wr.right - wr.left, wh = wr.bottom - wr.top;
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  GetMonitorInfoW(MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &mi);
  const RECT& area = mi.rcWork;
  if (besideParent) {
    // A sub-menu without room on the right moves to the left of its parent item: with an item from
    // 700 to 900, a width of 200 and an area ending at 1000, it starts at 500.
    if (at.x + ww > area.right) at.x = parentItem.left - ww;
    at.x = std::max<LONG>(at.x, area.left);
  } else {
    at.x = PlaceAlong(at.x, ww, area.left, area.right, false);
  }
  at.y = PlaceAlong(at.y, wh, area.top, area.bottom, bottomAlign);
  HWND wnd = CreateWindowExW(ex, L"#32768", L"", style, at.x, at.y, ww, wh, t_loop->owner, nullptr, nullptr, nullptr);
  // Stored before the window is shown, because Paint finds its level by this handle.
  t_loop->levels[index].wnd = wnd;
  SendMessageW(wnd, MN_SIZEWINDOW, 0, 0);
  SetWindowPos(wnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

// Closes the deepest level first, down to and including the given index. The menu handle is copied
// out because the reference dies with pop_back, and the owner is told once the level is gone.
void CloseFrom(std::size_t level) {
  while (t_loop->levels.size() > level) {
    OpenMenu& l = t_loop->levels.back();
    HMENU menu = l.menu;
    if (l.wnd) DestroyWindow(l.wnd);
    t_loop->levels.pop_back();
    SendMessageW(t_loop->owner, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
  }
}

// Moves the highlight, closes the levels below and opens the sub-menu of a selectable pop-up item.
// The early return keeps repeated mouse moves over one item from closing and reopening its
// sub-menu.
void SetHot(std::size_t level, int item) {
  OpenMenu& l = t_loop->levels[level];
  if (l.hot == item) return;
  l.hot = item;
  InvalidateRect(l.wnd, nullptr, TRUE);
  CloseFrom(level + 1);
  if (item < 0) return;
  const MenuItem& it = l.items[static_cast<std::size_t>(item)];
  // As usual for WM_MENUSELECT, a pop-up item is named by its position and a command by its id.
  SendMessageW(t_loop->owner, WM_MENUSELECT, MAKEWPARAM(static_cast<WORD>((it.flags & MF_POPUP) ? item : it.id),
                                                           static_cast<WORD>(it.flags)),
               reinterpret_cast<LPARAM>(l.menu));
  if ((it.flags & MF_POPUP) && Selectable(it)) {
    RECT r = l.rects[static_cast<std::size_t>(item)];
    MapWindowPoints(l.wnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    // Must stay last: Open adds to levels, which can move the elements and leave l and it
    // dangling. The rectangle is passed as a local copy for that reason.
    Open(it.sub, POINT{r.right, r.top}, true, r);
  }
}

// The level and item under a screen point; level -1 when outside every menu.
std::pair<int, int> HitTest(POINT screen) {
  // Deepest level first, since a sub-menu may overlap its parent. A point on a menu's border gives
  // that level with item -1.
  for (int i = static_cast<int>(t_loop->levels.size()) - 1; i >= 0; --i) {
    OpenMenu& l = t_loop->levels[static_cast<std::size_t>(i)];
    RECT wr;
    GetWindowRect(l.wnd, &wr);
    if (!PtInRect(&wr, screen)) continue;
    POINT p = screen;
    ScreenToClient(l.wnd, &p);
    for (std::size_t k = 0; k < l.rects.size(); ++k)
      if (PtInRect(&l.rects[k], p)) return {i, static_cast<int>(k)};
    return {i, -1};
  }
  return {-1, -1};
}

// Keyboard movement in the deepest level. It skips separators but stops on grayed items, and
// unlike SetHot it neither opens a sub-menu nor sends WM_MENUSELECT.
void MoveHot(int step) {
  const std::size_t level = t_loop->levels.size() - 1;
  OpenMenu& l = t_loop->levels[level];
  const int n = static_cast<int>(l.items.size());
  // With three items and nothing hot, a step down starts from -1 and reaches 0, and a step up
  // starts from 3 and reaches 2. Adding n before the second modulo wraps 0 - 1 to 2.
  int i = l.hot < 0 ? (step > 0 ? -1 : n) : l.hot;
  for (int k = 0; k < n; ++k) {
    i = ((i + step) % n + n) % n;
    if (!(l.items[static_cast<std::size_t>(i)].flags & MF_SEPARATOR)) break;
  }
  l.hot = i;
  InvalidateRect(l.wnd, nullptr, TRUE);
}

}  // namespace

LRESULT CALLBACK_Menu(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    // Claims the erase as done, because Paint fills the whole client area itself.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(h); return 0;
    case WM_MOUSEACTIVATE: return 3;  // MA_NOACTIVATE
    case MN_SIZEWINDOW: return 0;
    default: return DefWindowProcW(h, msg, wParam, lParam);
  }
}

// Searches the deepest level first, so if two open menus share an id, the one being measured by
// Open wins.
HMENU TrackedMenuOf(UINT itemId) {
  if (!t_loop) return nullptr;
  for (auto it = t_loop->levels.rbegin(); it != t_loop->levels.rend(); ++it)
    for (const MenuItem& item : it->items)
      if ((item.flags & MF_OWNERDRAW) && item.id == itemId) return it->menu;
  return nullptr;
}

}  // namespace platform::win::detail

using namespace platform::win::detail;

namespace platform::win {
HMENU MenuOfTrackedItem(UINT itemId) { return TrackedMenuOf(itemId); }
}  // namespace platform::win

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  // One loop per thread: a call made from an owner's handler while a menu is open fails here.
  if (!IsMenu(menu) || !IsWindow(owner) || t_loop) return FALSE;
  Loop loop;
  loop.owner = owner;
  t_loop = &loop;
  SendMessageW(owner, WM_ENTERMENULOOP, TRUE, 0);
  Open(menu, POINT{x, y}, false, RECT{}, (flags & TPM_BOTTOMALIGN) != 0);
  if (loop.levels.empty()) {
    t_loop = nullptr;
    return FALSE;
  }
  HWND top = loop.levels.front().wnd;
  // Capture brings mouse input to the top-level menu window wherever the pointer is, so the loop
  // hit-tests the screen point against each level. Losing the capture ends the loop as a cancel.
  SetCapture(top);
  UINT chosen = 0;
  bool done = false, quit = false;
  MSG msg{};
  const bool right = (flags & TPM_RIGHTBUTTON) != 0;
  while (!done && GetCapture() == top) {
    if (!GetMessageW(&msg, nullptr, 0, 0)) {
      quit = true;
      break;
    }
    const bool mouse = msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST && msg.hwnd == top;
    if (mouse) {
      const auto [level, item] = HitTest(msg.pt);
      switch (msg.message) {
        case WM_MOUSEMOVE:
          // Leaving all the menus keeps the hot item and any open sub-menu as they are.
          if (level >= 0) SetHot(static_cast<std::size_t>(level), item);
          break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
          if (level < 0) done = true;  // a press outside the menus cancels
          break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
          if (msg.message == WM_RBUTTONUP && !right) break;
          if (level >= 0 && item >= 0) {
            const MenuItem& it = loop.levels[static_cast<std::size_t>(level)].items[static_cast<std::size_t>(item)];
            // Releasing on a separator, a grayed item or a pop-up item leaves the menu open.
            if (Selectable(it) && !(it.flags & MF_POPUP)) {
              chosen = it.id;
              done = true;
            }
          }
          break;
        default: break;
      }
      continue;
    }
    if (msg.message == WM_KEYDOWN) {
      OpenMenu& deepest = loop.levels.back();
      switch (msg.wParam) {
        case VK_ESCAPE:
          if (loop.levels.size() > 1)
            CloseFrom(loop.levels.size() - 1);
          else
            done = true;
          break;
        case VK_UP: MoveHot(-1); break;
        case VK_DOWN: MoveHot(1); break;
        case VK_LEFT:
          if (loop.levels.size() > 1) CloseFrom(loop.levels.size() - 1);
          break;
        case VK_RIGHT:
        case VK_RETURN:
          if (deepest.hot >= 0) {
            const MenuItem it = deepest.items[static_cast<std::size_t>(deepest.hot)];
            if (it.flags & MF_POPUP) {
              const int hot = deepest.hot;
              // MoveHot may already have made this item hot, and SetHot would then return early;
              // clearing it first makes the sub-menu open.
              deepest.hot = -1;
              SetHot(loop.levels.size() - 1, hot);
            } else if (msg.wParam == VK_RETURN && Selectable(it)) {
              chosen = it.id;
              done = true;
            }
          }
          break;
        default: break;
      }
      continue;
    }
    // Swallowed so that the focused window does not see the rest of a keystroke meant for the
    // menu.
    if (msg.message == WM_KEYUP || msg.message == WM_CHAR) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (GetCapture() == top) ReleaseCapture();
  // Needs t_loop still set, as CloseFrom reads it. It is cleared before WM_EXITMENULOOP, so the
  // owner can open another menu from that handler.
  CloseFrom(0);
  t_loop = nullptr;
  SendMessageW(owner, WM_EXITMENULOOP, TRUE, 0);
  // The loop consumed WM_QUIT, so it is posted again for the outer message loop.
  if (quit) PostQuitMessage(static_cast<int>(msg.wParam));
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  // Posted, so the command's handler runs after this call has returned. Id 0 counts as no choice.
  if (chosen && !(flags & TPM_NONOTIFY)) PostMessageW(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
  return chosen != 0;
}
