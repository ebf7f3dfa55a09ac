/*
 * Sets up and clears away the desktop each window test runs on. Messages reach the window
 * procedure, which logs them in the shared state and then offers them to the window's handler, if
 * On set one. Tests read the log through Messages and Kinds, which return copies. SetUp and
 * TearDown both empty log and handlers, so no test sees another's.
 */
#include "support/WinFixture.h"

namespace wintest {

LogState& State() {
  static LogState state;
  return state;
}

namespace {
LRESULT CALLBACK_LogProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  // The handler is copied out and called without the lock: it may send messages that come back
  // into this procedure, or read the log, and the mutex is not recursive.
  Handler handler;
  {
    std::lock_guard lock(State().m);
    State().log.push_back(Logged{h, m, w, l});
    auto it = State().handlers.find(h);
    if (it != State().handlers.end()) handler = it->second;
  }
  if (handler) {
    bool handled = false;
    const LRESULT r = handler(h, m, w, l, &handled);
    if (handled) return r;
  }
  return DefWindowProcW(h, m, w, l);
}

void RegisterOnce() {
  // Window classes outlast a single test, so they are registered for the first one only.
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSW wc{};
  wc.lpfnWndProc = CALLBACK_LogProc;
  wc.lpszClassName = kLogClass;
  RegisterClassW(&wc);
  wc.style = CS_DBLCLKS;
  wc.lpszClassName = kLogDblClass;
  RegisterClassW(&wc);
}
}  // namespace

void WinTest::SetUp() {
  platform::win::UseBackend("offscreen");
  platform::win::MarkUiThread();
  clock_ = platform::win::UseVirtualClock();
  platform::win::SetMonitors({});
  RegisterOnce();
  std::lock_guard lock(State().m);
  State().log.clear();
  State().handlers.clear();
}

void WinTest::TearDown() {
  std::vector<HWND> tops;
  EnumWindows(
      [](HWND h, LPARAM p) {
        reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&tops));
  // The handles were collected first, so no window goes away during the enumeration. Handlers are
  // still set and can run here, after the test body has returned; what they capture must live that
  // long.
  for (HWND h : tops) DestroyWindow(h);
  ReleaseCapture();
  // Drain what is left (leave notices, key state from an unfinished press).
  platform::win::PumpPending();
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
  }
  for (UINT vk : {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON, VK_SHIFT, VK_CONTROL, VK_MENU})
    if (GetKeyState(static_cast<int>(vk)) < 0) {
      // The mouse buttons have the codes 1, 2 and 4, and Shift, Ctrl and Alt start at 16, so this
      // comparison tells buttons from keys.
      if (vk <= VK_MBUTTON)
        platform::win::InjectMouseButton(
            vk == VK_LBUTTON ? platform::win::MouseButton::kLeft
                             : (vk == VK_RBUTTON ? platform::win::MouseButton::kRight : platform::win::MouseButton::kMiddle),
            false, Pt(-5000, -5000));
      else
        platform::win::InjectKey(vk, false);
    }
  platform::win::InjectMouseMove(Pt(-5000, -5000));
  platform::win::PumpPending();
  {
    std::lock_guard lock(State().m);
    // Cleared only now, because destroying windows and pumping log messages of their own.
    State().handlers.clear();
    State().log.clear();
  }
  platform::win::SetClock(nullptr);
}

HWND WinTest::Make(RECT r, HWND parent, DWORD style, int id, const wchar_t* cls, DWORD exStyle) {
  // A parent without WS_POPUP gives a child, and a parent with it an owned pop-up. WS_CHILD
  // without a parent is passed on as it is, with no WS_POPUP added.
  const DWORD kind = parent && !(style & WS_POPUP) ? WS_CHILD : (style & WS_CHILD ? 0 : WS_POPUP);
  return CreateWindowExW(exStyle, cls, L"", style | kind, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                         reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
}

std::vector<Logged> WinTest::Messages(HWND h, std::initializer_list<UINT> kinds) const {
  std::lock_guard lock(State().m);
  std::vector<Logged> out;
  for (auto& l : State().log) {
    // A null window matches all windows, and an empty list of kinds all messages.
    if (h && l.hwnd != h) continue;
    if (kinds.size() && std::find(kinds.begin(), kinds.end(), l.msg) == kinds.end()) continue;
    out.push_back(l);
  }
  return out;
}

std::vector<UINT> WinTest::Kinds(HWND h, std::initializer_list<UINT> kinds) const {
  std::vector<UINT> out;
  // Messages takes the lock itself, so it must not be held here.
  for (auto& l : Messages(h, kinds)) out.push_back(l.msg);
  return out;
}

}  // namespace wintest
