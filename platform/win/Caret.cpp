// The caret's state.
#include <mutex>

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
}  // namespace

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height) {
  if (!IsWindow(hwnd)) return FALSE;
  std::lock_guard lock(g_caretMutex);
  g_caret = CaretState{hwnd, {0, 0}, {width, height}, 1};
  return TRUE;
}

BOOL DestroyCaret() {
  std::lock_guard lock(g_caretMutex);
  if (!g_caret.owner) return FALSE;
  g_caret = CaretState{};
  return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
  std::lock_guard lock(g_caretMutex);
  if (!g_caret.owner || (hwnd && hwnd != g_caret.owner) || g_caret.hidden == 0) return FALSE;
  --g_caret.hidden;
  return TRUE;
}

BOOL HideCaret(HWND hwnd) {
  std::lock_guard lock(g_caretMutex);
  if (!g_caret.owner || (hwnd && hwnd != g_caret.owner)) return FALSE;
  ++g_caret.hidden;
  return TRUE;
}

BOOL SetCaretPos(int x, int y) {
  std::lock_guard lock(g_caretMutex);
  if (!g_caret.owner) return FALSE;
  g_caret.pos = POINT{x, y};
  return TRUE;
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
