// The menu hook: every menu window of the hooked thread loses the system's border.
#include <atomic>
#include <cwchar>

#include "controls/CMenuEx.h"

namespace {

// The menu windows' own procedure, saved when the first one is taken over (they share a class).
std::atomic<WNDPROC> g_menuProc{nullptr};

constexpr int kClassNameMax = 10;

}  // namespace

LRESULT CMenuEx::WindowsHook(int code, WPARAM wParam, LPARAM lParam) {
  auto* cwp = reinterpret_cast<CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && cwp && (cwp->message == WM_CREATE || cwp->message == MN_SIZEWINDOW)) {
    wchar_t name[kClassNameMax + 1] = {0};
    ::GetClassNameW(cwp->hwnd, name, kClassNameMax + 1);
    const auto current = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(cwp->hwnd, GWLP_WNDPROC));
    if (std::wcscmp(name, L"#32768") == 0 && current != &CMenuEx::WndProc) {
      g_menuProc = current;
      ::SetWindowLongPtrW(cwp->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CMenuEx::WndProc));
    }
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CMenuEx::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC previous = g_menuProc.load();
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = ::CallWindowProcW(previous, hwnd, message, wParam, lParam);
      const auto style = static_cast<DWORD>(::GetWindowLongW(hwnd, GWL_STYLE));
      const auto ex = static_cast<DWORD>(::GetWindowLongW(hwnd, GWL_EXSTYLE));
      ::SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(style & ~WS_BORDER));
      ::SetWindowLongW(hwnd, GWL_EXSTYLE, static_cast<LONG>(ex & ~(WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME)));
      // This system sizes a menu window once, when it is made, instead of proposing its size
      // later; the size made is proposed again so it passes the shrink below like any other.
      if (const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam))
        ::SetWindowPos(hwnd, nullptr, 0, 0, cs->cx, cs->cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
      return result;
    }
    case WM_WINDOWPOSCHANGING: {
      auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
      if (pos && !(pos->flags & SWP_NOSIZE)) {
        pos->cx -= 2 * ::GetSystemMetrics(SM_CXBORDER) + 4;
        pos->cy -= 2 * ::GetSystemMetrics(SM_CYBORDER) + 4;
      }
      ::CallWindowProcW(previous, hwnd, message, wParam, lParam);
      return 0;
    }
    case WM_GETICON: return 0;
    case WM_PRINT: return ::CallWindowProcW(previous, hwnd, WM_PRINTCLIENT, wParam, lParam);
    default: return ::CallWindowProcW(previous, hwnd, message, wParam, lParam);
  }
}
