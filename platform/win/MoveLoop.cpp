// The caption drag: a modal loop that follows the mouse until the button is released, offering
// each proposed rectangle to the window with WM_MOVING first.
#include "platform/win/Desktop.h"

namespace platform::win::detail {

LRESULT RunMoveLoop(HWND h, POINT) {
  if (GetKeyState(VK_LBUTTON) >= 0) return 0;  // the press is already over
  POINT start;
  GetCursorPos(&start);
  RECT original;
  GetWindowRect(h, &original);
  HWND parent = GetAncestor(h, GA_PARENT);
  SendMessageW(h, WM_ENTERSIZEMOVE, 0, 0);
  SetCapture(h);
  MSG msg;
  bool quit = false;
  while (IsWindow(h) && GetCapture() == h) {
    if (!GetMessageW(&msg, nullptr, 0, 0)) {
      quit = true;
      break;
    }
    if (msg.message == WM_MOUSEMOVE && msg.hwnd == h) {
      RECT r = original;
      const LONG dx = msg.pt.x - start.x, dy = msg.pt.y - start.y;
      r.left += dx;
      r.right += dx;
      r.top += dy;
      r.bottom += dy;
      SendMessageW(h, WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
      POINT tl{r.left, r.top};
      if (parent) ScreenToClient(parent, &tl);
      SetWindowPos(h, nullptr, tl.x, tl.y, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
      continue;
    }
    if (msg.message == WM_LBUTTONUP && msg.hwnd == h) break;
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
      POINT tl{original.left, original.top};
      if (parent) ScreenToClient(parent, &tl);
      SetWindowPos(h, nullptr, tl.x, tl.y, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (GetCapture() == h) ReleaseCapture();
  if (IsWindow(h)) SendMessageW(h, WM_EXITSIZEMOVE, 0, 0);
  if (quit) PostQuitMessage(static_cast<int>(msg.wParam));
  return 0;
}

}  // namespace platform::win::detail
