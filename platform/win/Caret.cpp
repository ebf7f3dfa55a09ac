// The caret's state. Its window draws it while painting (CaretShownIn); where a caret stops
// showing (destroyed, hidden, taken by another window, moved), that spot is painted again from
// below, so no copy of it is left behind, also in a transparent control that never erases its own
// background.
#include <mutex>

#include "platform/gdi/Geometry.h"
#include "platform/win/WinUser.h"

namespace {
struct CaretState {
  HWND owner = nullptr;
  POINT pos{0, 0};
  SIZE size{0, 0};
  int hidden = 1;  // a new caret starts hidden
};
std::mutex g_caretMutex;
CaretState g_caret;

// Where a shown caret stands, in its window's client coordinates.
struct ShownSpot {
  HWND owner = nullptr;
  RECT rect{};
};

ShownSpot SpotOf(const CaretState& c) {
  if (!c.owner || c.hidden > 0) return {};
  return {c.owner, RECT{c.pos.x, c.pos.y, c.pos.x + c.size.cx, c.pos.y + c.size.cy}};
}

// Paints the spot again with what lies below the caret's window: a child's parent repaints the
// area with its children, so a transparent control is drawn over a fresh background. Called
// without the lock (painting may move the caret again).
void Uncover(const ShownSpot& spot) {
  if (!spot.owner || !IsWindow(spot.owner) || IsRectEmpty(&spot.rect)) return;
  RECT r = spot.rect;
  const bool child = (GetWindowLongW(spot.owner, GWL_STYLE) & WS_CHILD) != 0;
  HWND parent = child ? GetParent(spot.owner) : nullptr;
  if (parent) {
    MapWindowPoints(spot.owner, parent, reinterpret_cast<POINT*>(&r), 2);
    RedrawWindow(parent, &r, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  } else {
    RedrawWindow(spot.owner, &r, nullptr, RDW_INVALIDATE | RDW_ERASE);
  }
}

// Changes the caret under the lock, then uncovers the spot where it showed when it shows there
// no more.
template <typename Change>
BOOL ChangeCaret(Change change) {
  ShownSpot before, after;
  BOOL done;
  {
    std::lock_guard lock(g_caretMutex);
    before = SpotOf(g_caret);
    done = change(g_caret);
    after = SpotOf(g_caret);
  }
  if (before.owner && (before.owner != after.owner || !EqualRect(&before.rect, &after.rect))) Uncover(before);
  return done;
}

}  // namespace

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height) {
  if (!IsWindow(hwnd)) return FALSE;
  return ChangeCaret([&](CaretState& c) {
    c = CaretState{hwnd, {0, 0}, {width, height}, 1};
    return TRUE;
  });
}

BOOL DestroyCaret() {
  return ChangeCaret([](CaretState& c) {
    if (!c.owner) return FALSE;
    c = CaretState{};
    return TRUE;
  });
}

BOOL ShowCaret(HWND hwnd) {
  std::lock_guard lock(g_caretMutex);
  if (!g_caret.owner || (hwnd && hwnd != g_caret.owner) || g_caret.hidden == 0) return FALSE;
  --g_caret.hidden;
  return TRUE;
}

BOOL HideCaret(HWND hwnd) {
  return ChangeCaret([&](CaretState& c) {
    if (!c.owner || (hwnd && hwnd != c.owner)) return FALSE;
    ++c.hidden;
    return TRUE;
  });
}

BOOL SetCaretPos(int x, int y) {
  return ChangeCaret([&](CaretState& c) {
    if (!c.owner) return FALSE;
    c.pos = POINT{x, y};
    return TRUE;
  });
}

BOOL GetCaretPos(LPPOINT pt) {
  std::lock_guard lock(g_caretMutex);
  if (!pt) return FALSE;
  *pt = g_caret.pos;
  return TRUE;
}

namespace platform::win::detail {
bool CaretShownIn(HWND hwnd) {
  std::lock_guard lock(g_caretMutex);
  return g_caret.owner == hwnd && g_caret.hidden <= 0;
}
}  // namespace platform::win::detail
