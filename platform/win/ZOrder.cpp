// Z-order: the order of siblings and of the top-level bands (topmost first, owned windows in front
// of their owners), and SetWindowPos, which moves, sizes, shows, hides and reorders.
#include <algorithm>

#include "platform/win/WindowTreeShared.h"

namespace platform::win::detail {

// The list that w is ordered in, front window first, returned by reference so that callers reorder
// it in place. A parent handle that is not found falls back to the top-level list. The ordering
// helpers take no lock themselves; SetWindowPos holds d.lock around them.
std::vector<HWND>& SiblingList(Desktop& d, Window& w) {
  if (w.parent) {
    auto p = d.windows.find(reinterpret_cast<std::uintptr_t>(w.parent));
    if (p != d.windows.end()) return p->second->children;
  }
  return d.topLevels;
}

// w.parent selects the list, so this has to run before the parent is changed. A window that is not
// listed changes nothing.
void Unlink(Desktop& d, Window& w) {
  auto& list = SiblingList(d, w);
  list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
}

// Inserts a top-level window at the front of its band (topmost windows first), and never behind
// one of its owners: a window owned by a topmost window stands in front of it although it is not
// topmost itself.
void InsertTopLevelFront(Desktop& d, Window& w) {
  auto& list = d.topLevels;
  // Taking the window out first lets the same call insert a new window or raise a listed one
  // without a duplicate, and it must precede begin() because erasing invalidates iterators.
  list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
  auto it = list.begin();
  if (!(w.exStyle & WS_EX_TOPMOST)) {
    while (it != list.end()) {
      auto o = d.windows.find(reinterpret_cast<std::uintptr_t>(*it));
      if (o == d.windows.end() || !(o->second->exStyle & WS_EX_TOPMOST)) break;
      ++it;
    }
  }
  // Walks up the owner chain, looking only in front of the chosen place, so the place can only
  // move forward. With the list T, A and w owned by the topmost T, the band puts w before A; T is
  // then found at 0 and the result is w, T, A.
  for (HWND owner = w.owner; owner;) {
    auto o = d.windows.find(reinterpret_cast<std::uintptr_t>(owner));
    if (o == d.windows.end()) break;
    auto at = std::find(list.begin(), it, owner);
    if (at != it) it = at;
    owner = o->second->owner;
  }
  list.insert(it, w.handle);
}

namespace {

void InsertTopLevelBack(Desktop& d, Window& w) {
  auto& list = d.topLevels;
  list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
  // The back of a topmost window is the end of the topmost band, still in front of the ordinary
  // windows.
  if (w.exStyle & WS_EX_TOPMOST) {
    auto it = list.begin();
    while (it != list.end()) {
      auto o = d.windows.find(reinterpret_cast<std::uintptr_t>(*it));
      if (o == d.windows.end() || !(o->second->exStyle & WS_EX_TOPMOST)) break;
      ++it;
    }
    list.insert(it, w.handle);
  } else {
    list.push_back(w.handle);
  }
}

}  // namespace

// Owned windows stay in front of their owner.
void RaiseOwned(Desktop& d, HWND owner) {
  // Collected first, because InsertTopLevelFront changes the list being walked.
  std::vector<HWND> owned;
  for (HWND h : d.topLevels) {
    auto o = d.windows.find(reinterpret_cast<std::uintptr_t>(h));
    if (o != d.windows.end() && o->second->owner == owner) owned.push_back(h);
  }
  // From back to front, since each insertion lands in front of the last: for owned X, Y, inserting
  // Y and then X keeps X, Y. The recursion then brings the windows they own in front of them.
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
    auto o = d.windows.find(reinterpret_cast<std::uintptr_t>(*it));
    InsertTopLevelFront(d, *o->second);
    RaiseOwned(d, *it);
  }
}

namespace {

void ApplyZOrder(Desktop& d, Window& w, HWND after) {
  if (after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
    // The topmost bands exist for top-level windows only.
    if (w.parent) return;
    if (after == HWND_TOPMOST)
      w.exStyle |= WS_EX_TOPMOST;
    else
      w.exStyle &= ~WS_EX_TOPMOST;
    InsertTopLevelFront(d, w);
    RaiseOwned(d, w.handle);
    return;
  }
  auto& list = SiblingList(d, w);
  if (after == HWND_TOP) {
    if (w.parent) {
      list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
      list.insert(list.begin(), w.handle);
    } else {
      InsertTopLevelFront(d, w);
    }
    return;
  }
  if (after == HWND_BOTTOM) {
    if (w.parent) {
      list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
      list.push_back(w.handle);
    } else {
      InsertTopLevelBack(d, w);
    }
    return;
  }
  // An unknown sibling or the window itself as the reference leaves the order as it is.
  if (std::find(list.begin(), list.end(), after) == list.end() || after == w.handle) return;
  list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
  // Searched again because the erase shifted the list: A after C in A, B, C goes through B, C to
  // B, C, A.
  list.insert(std::find(list.begin(), list.end(), after) + 1, w.handle);
}

}  // namespace

}  // namespace platform::win::detail

using namespace platform::win::detail;

// Does its work on the window's own thread, passing the call there when made from another. The
// lock is taken in short blocks and let go before each message, so handlers may call back into the
// window functions.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  auto& d = Desktop::Get();
  auto w = d.Find(hwnd);
  if (!w) return FALSE;
  if (!OnOwnerThread(*w)) return OnOwner(w, [&] { return SetWindowPos(hwnd, insertAfter, x, y, cx, cy, flags); });
  WINDOWPOS pos{hwnd, insertAfter, x, y, cx, cy, flags};
  {
    std::lock_guard guard(d.lock);
    // Values the caller asked to ignore are replaced by the current ones, so the message below
    // shows the real geometry.
    if (flags & SWP_NOMOVE) {
      pos.x = w->rect.left;
      pos.y = w->rect.top;
    }
    if (flags & SWP_NOSIZE) {
      pos.cx = w->rect.right - w->rect.left;
      pos.cy = w->rect.bottom - w->rect.top;
    }
  }
  if (pos.cx < 0) pos.cx = 0;
  if (pos.cy < 0) pos.cy = 0;
  if (!(flags & SWP_NOSENDCHANGING)) SendMessageW(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  // The handler may have destroyed the window. It may also have edited pos, which is why the steps
  // below read pos and not the arguments.
  if (!IsWindow(hwnd)) return FALSE;
  RECT oldScreen;
  bool wasShown, moved, sized, top;
  {
    std::lock_guard guard(d.lock);
    // Taken before the rectangle and the style change; AfterGeometryChange needs the earlier
    // state.
    oldScreen = ScreenRectOf(*w);
    wasShown = IsVisibleChain(*w);
    moved = pos.x != w->rect.left || pos.y != w->rect.top;
    sized = pos.cx != w->rect.right - w->rect.left || pos.cy != w->rect.bottom - w->rect.top;
    w->rect = RECT{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
    if (pos.flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
    if (pos.flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
    if (!(pos.flags & SWP_NOZORDER)) ApplyZOrder(d, *w, pos.hwndInsertAfter);
    top = !w->parent;
  }
  if (sized || (pos.flags & SWP_FRAMECHANGED)) ComputeClient(w);
  // From here the flags tell what really changed: a move to the same place counts as no move.
  if (!moved) pos.flags |= SWP_NOMOVE;
  if (!sized) pos.flags |= SWP_NOSIZE;
  AfterGeometryChange(hwnd, oldScreen, wasShown, pos.flags);
  if (pos.flags & SWP_HIDEWINDOW) {
    HWND focus = GetFocus();
    // A hidden window must not keep the focus, nor may a child inside it.
    if (focus && (focus == hwnd || IsChild(hwnd, focus))) {
      HWND parent = GetAncestor(hwnd, GA_PARENT);
      SetFocus(parent);
    }
    if (top) ActivateNext(hwnd);
  }
  if (top && !(pos.flags & SWP_NOACTIVATE) && (pos.flags & (SWP_SHOWWINDOW)) && IsWindowVisible(hwnd) &&
      IsWindowEnabled(hwnd))
    Activate(hwnd, WA_ACTIVE);
  SendMessageW(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  if (top) NotifyBackendTopLevel(hwnd);
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// The zeros are ignored because of the two flags.
BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }
