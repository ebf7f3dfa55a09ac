// Input routing: raw input to window messages, capture, focus, key state and mouse tracking.
#include "platform/win/Input.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/win/Backend.h"
#include "platform/win/Clock.h"
#include "platform/win/Desktop.h"

namespace platform::win::detail {
namespace {

UINT KeyFlags(const Desktop& d) {
  UINT f = 0;
  if (d.keys[VK_LBUTTON] & 0x80) f |= MK_LBUTTON;
  if (d.keys[VK_RBUTTON] & 0x80) f |= MK_RBUTTON;
  if (d.keys[VK_MBUTTON] & 0x80) f |= MK_MBUTTON;
  if (d.keys[VK_SHIFT] & 0x80) f |= MK_SHIFT;
  if (d.keys[VK_CONTROL] & 0x80) f |= MK_CONTROL;
  return f;
}

LPARAM PackPoint(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

void PostInput(HWND h, UINT msg, WPARAM wp, LPARAM lp, DWORD priv = 0) {
  auto& d = Desktop::Get();
  std::shared_ptr<ThreadQueue> q;
  POINT pt;
  {
    std::lock_guard guard(d.lock);
    auto it = d.windows.find(reinterpret_cast<std::uintptr_t>(h));
    if (it == d.windows.end()) return;
    q = it->second->queue;
    pt = d.cursor;
  }
  const MSG m{h, msg, wp, lp, static_cast<DWORD>(CurrentClock().NowMs()), pt, priv};
  PostTo(q, m);
  // Tool tips that watch this window see its mouse messages too.
  if ((msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || msg == WM_MOUSELEAVE) {
    std::function<void(const MSG&)> observer;
    {
      std::lock_guard guard(d.lock);
      observer = d.mouseObserver;
    }
    if (observer) observer(m);
  }
}

// The deepest window under a screen point: top-level windows front to back (shape respected),
// then children front to back. Hidden windows are skipped; disabled children too when asked, and
// the windows passed over (with what they hold).
HWND Deepest(Desktop& d, POINT pt, bool skipDisabled, const std::vector<HWND>& passed = {}) {
  auto isPassed = [&](HWND h) { return std::find(passed.begin(), passed.end(), h) != passed.end(); };
  auto inside = [&](const Window& w) {
    const RECT r = ScreenRectOf(w);
    return pt.x >= r.left && pt.y >= r.top && pt.x < r.right && pt.y < r.bottom;
  };
  for (HWND top : d.topLevels) {
    auto& w = *d.windows[reinterpret_cast<std::uintptr_t>(top)];
    if (!(w.style & WS_VISIBLE) || w.minimized || !inside(w) || !PointInShape(w, pt) || isPassed(top)) continue;
    HWND cur = top;
    for (;;) {
      auto& cw = *d.windows[reinterpret_cast<std::uintptr_t>(cur)];
      const POINT o = ClientOriginOf(cw);
      const LONG cx = cw.client.right - cw.client.left, cy = cw.client.bottom - cw.client.top;
      if (pt.x < o.x || pt.y < o.y || pt.x >= o.x + cx || pt.y >= o.y + cy) return cur;
      HWND next = nullptr;
      for (HWND c : cw.children) {
        auto& ch = *d.windows[reinterpret_cast<std::uintptr_t>(c)];
        if (!(ch.style & WS_VISIBLE) || !inside(ch) || !PointInShape(ch, pt)) continue;
        if ((skipDisabled && (ch.style & WS_DISABLED)) || isPassed(c)) continue;
        next = c;
        break;
      }
      if (!next) return cur;
      cur = next;
    }
  }
  return nullptr;
}

void PostLeave(Desktop& d) {
  HWND h = d.track.hwnd;
  d.track = TrackState{};
  if (h) PostInput(h, WM_MOUSELEAVE, 0, 0);
}

void RouteMouse(UINT clientMsg, POINT pt) {
  auto& d = Desktop::Get();
  HWND target;
  HWND capture;
  {
    std::lock_guard guard(d.lock);
    d.cursor = pt;
    capture = d.capture;
    target = capture ? capture : Deepest(d, pt, true);
  }
  LRESULT hit = HTCLIENT;
  if (!capture) {
    // A window that answers HTTRANSPARENT (a tool tip, a plain static) lets the point through to
    // whatever lies under it: a sibling below, its parent, or the next top-level window.
    std::vector<HWND> passed;
    while (target) {
      // A disabled window (the owner of a modal dialog) is not even asked where the point lies:
      // the question alone would start what hovering starts (a docked window's slide).
      if (!IsWindowEnabled(RootOf(target))) break;
      hit = SendMessageW(target, WM_NCHITTEST, 0, PackPoint(pt));
      if (hit != HTTRANSPARENT) break;
      passed.push_back(target);
      std::lock_guard guard(d.lock);
      target = Deepest(d, pt, true, passed);
    }
  }
  const std::uint64_t now = CurrentClock().NowMs();
  // Leave and hover tracking follow the window under the cursor, capture or not.
  {
    std::lock_guard guard(d.lock);
    if (d.track.hwnd) {
      HWND under = capture ? Deepest(d, pt, true) : target;
      const bool clientHit = capture ? true : hit == HTCLIENT;
      if ((d.track.flags & TME_LEAVE) && (under != d.track.hwnd || !clientHit)) {
        PostLeave(d);
      } else if ((d.track.flags & TME_HOVER) &&
                 (pt.x < d.track.hoverRect.left || pt.x >= d.track.hoverRect.right ||
                  pt.y < d.track.hoverRect.top || pt.y >= d.track.hoverRect.bottom)) {
        d.track.hoverRect = RECT{pt.x - 2, pt.y - 2, pt.x + 2, pt.y + 2};
        d.track.hoverDue = now + d.track.hoverTime;
      }
    }
  }
  if (!target) return;
  const bool down = clientMsg == WM_LBUTTONDOWN || clientMsg == WM_RBUTTONDOWN || clientMsg == WM_MBUTTONDOWN;
  HWND root = RootOf(target);
  if (!IsWindowEnabled(target) || !IsWindowEnabled(root)) {
    // A disabled window (the owner of a modal dialog) takes no mouse input.
    return;
  }
  if (!capture) SendMessageW(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(clientMsg)));
  if (down && !capture) {
    HWND active = GetActiveWindow();
    auto rw = d.Find(root);
    bool noActivate = false;
    if (rw) {
      std::lock_guard guard(d.lock);
      noActivate = (rw->exStyle & WS_EX_NOACTIVATE) != 0;
    }
    if (root != active && !noActivate) Activate(root, WA_CLICKACTIVE);
    if (!IsWindow(target)) return;
  }
  UINT msg = clientMsg;
  if (down) {
    std::lock_guard guard(d.lock);
    auto tw = d.windows.find(reinterpret_cast<std::uintptr_t>(target));
    const bool dbl = tw != d.windows.end() && (tw->second->cls->wc.style & CS_DBLCLKS) && hit == HTCLIENT &&
                     d.lastClick.hwnd == target && d.lastClick.message == clientMsg &&
                     now - d.lastClick.time <= kDoubleClickTimeMs &&
                     std::abs(pt.x - d.lastClick.pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                     std::abs(pt.y - d.lastClick.pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    if (dbl) {
      msg = clientMsg + 2;  // WM_xBUTTONDBLCLK follows WM_xBUTTONDOWN by two
      d.lastClick = ClickState{};
    } else {
      d.lastClick = ClickState{target, clientMsg, now, pt};
    }
  }
  UINT keys;
  {
    std::lock_guard guard(d.lock);
    keys = KeyFlags(d);
  }
  if (hit == HTCLIENT) {
    POINT c = pt;
    ScreenToClient(target, &c);
    PostInput(target, msg, keys, PackPoint(c));
  } else {
    PostInput(target, msg - WM_MOUSEMOVE + WM_NCMOUSEMOVE, static_cast<WPARAM>(hit), PackPoint(pt));
  }
}

void SetKey(Desktop& d, UINT vk, bool down) {
  if (vk >= 256) return;
  BYTE& k = d.keys[vk];
  if (down) {
    if (!(k & 0x80)) k ^= 1;  // toggle state flips on each press
    k |= 0x80;
  } else {
    k &= static_cast<BYTE>(~0x80);
  }
  auto generic = [&](UINT g, UINT l, UINT r) {
    if (vk == g) d.keys[l] = static_cast<BYTE>((d.keys[l] & ~0x80) | (k & 0x80));
    d.keys[g] = static_cast<BYTE>(((d.keys[l] | d.keys[r]) & 0x80) | (d.keys[g] & 1));
  };
  if (vk == VK_SHIFT || vk == VK_LSHIFT || vk == VK_RSHIFT) generic(VK_SHIFT, VK_LSHIFT, VK_RSHIFT);
  if (vk == VK_CONTROL || vk == VK_LCONTROL || vk == VK_RCONTROL) generic(VK_CONTROL, VK_LCONTROL, VK_RCONTROL);
  if (vk == VK_MENU || vk == VK_LMENU || vk == VK_RMENU) generic(VK_MENU, VK_LMENU, VK_RMENU);
}

void RouteKey(const RawInput& in) {
  auto& d = Desktop::Get();
  HWND target;
  bool alt, wasDown;
  {
    std::lock_guard guard(d.lock);
    wasDown = in.vk < 256 && (d.keys[in.vk] & 0x80);
    SetKey(d, in.vk, in.down);
    alt = (d.keys[VK_MENU] & 0x80) != 0;
    // Without a focused or active window (a menu of a hidden window, opened from the tray) the
    // keys go to the window that holds the capture.
    target = d.focus ? d.focus : (d.active ? d.active : d.capture);
  }
  if (!target) return;
  const bool sys = alt || in.vk == VK_F10 || in.vk == VK_MENU || !GetFocus();
  UINT msg = in.down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  LPARAM lp = 1;
  if (alt) lp |= 1 << 29;
  if (in.down && wasDown) lp |= 1 << 30;
  if (!in.down) lp |= static_cast<LPARAM>(0xC0000000u);
  PostInput(target, msg, in.vk, lp, in.textFollows ? kMsgTextFollows : 0);
}

}  // namespace

bool ProcessRawInput() {
  auto& d = Desktop::Get();
  RawInput in;
  {
    std::lock_guard guard(d.lock);
    if (d.rawInput.empty()) return false;
    in = std::move(d.rawInput.front());
    d.rawInput.pop_front();
  }
  switch (in.kind) {
    case RawInput::kMove: RouteMouse(WM_MOUSEMOVE, in.pt); break;
    case RawInput::kButton: {
      static const UINT vks[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
      static const UINT downs[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
      {
        std::lock_guard guard(d.lock);
        SetKey(d, vks[in.button], in.down);
      }
      RouteMouse(in.down ? downs[in.button] : downs[in.button] + 1, in.pt);
      break;
    }
    case RawInput::kWheel: {
      HWND target;
      UINT keys;
      {
        std::lock_guard guard(d.lock);
        d.cursor = in.pt;
        target = d.focus ? d.focus : d.active;
        keys = KeyFlags(d);
      }
      if (target)
        PostInput(target, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<WORD>(keys), static_cast<WORD>(in.wheel)),
                  PackPoint(in.pt));
      break;
    }
    case RawInput::kKey: RouteKey(in); break;
    case RawInput::kLeave: {
      std::lock_guard guard(d.lock);
      if (d.capture) break;  // the capture window follows the pointer anywhere
      if (d.track.flags & TME_LEAVE)
        PostLeave(d);
      else
        d.track = TrackState{};
      break;
    }
    case RawInput::kText: {
      HWND target = GetFocus();
      if (target)
        for (wchar_t c : in.text) PostInput(target, WM_CHAR, static_cast<WPARAM>(c), 1);
      break;
    }
  }
  return true;
}

void ForgetWindowInput(HWND h) {
  auto& d = Desktop::Get();
  if (d.focus == h) d.focus = nullptr;
  if (d.capture == h) d.capture = nullptr;
  if (d.active == h) d.active = nullptr;
  if (d.track.hwnd == h) d.track = TrackState{};
  if (d.lastClick.hwnd == h) d.lastClick = ClickState{};
}

void CheckHover(std::uint64_t now) {
  auto& d = Desktop::Get();
  HWND h = nullptr;
  POINT c;
  {
    std::lock_guard guard(d.lock);
    if (!d.track.hwnd || !(d.track.flags & TME_HOVER) || now < d.track.hoverDue) return;
    h = d.track.hwnd;
    c = d.cursor;
    d.track.flags &= ~TME_HOVER;
    if (!d.track.flags) d.track = TrackState{};
  }
  ScreenToClient(h, &c);
  UINT keys;
  {
    std::lock_guard guard(d.lock);
    keys = KeyFlags(d);
  }
  PostInput(h, WM_MOUSEHOVER, keys, PackPoint(c));
}

std::uint64_t NextHoverDue() {
  auto& d = Desktop::Get();
  std::lock_guard guard(d.lock);
  return (d.track.hwnd && (d.track.flags & TME_HOVER)) ? d.track.hoverDue : UINT64_MAX;
}

HWND DeepestWindowAt(POINT screen, bool skipDisabled) {
  auto& d = Desktop::Get();
  std::lock_guard guard(d.lock);
  return Deepest(d, screen, skipDisabled);
}

}  // namespace platform::win::detail

using namespace platform::win::detail;
using platform::win::CurrentClock;

namespace platform::win {
namespace {
void Push(RawInput in) {
  auto& d = Desktop::Get();
  std::shared_ptr<ThreadQueue> ui;
  {
    std::lock_guard guard(d.lock);
    d.rawInput.push_back(std::move(in));
    ui = d.uiQueue.lock();
  }
  if (ui) ui->Wake();
}
}  // namespace

void InjectMouseMove(POINT screen) {
  RawInput in;
  in.kind = RawInput::kMove;
  in.pt = screen;
  Push(std::move(in));
}

void InjectMouseButton(MouseButton button, bool down, POINT screen) {
  RawInput in;
  in.kind = RawInput::kButton;
  in.button = static_cast<int>(button);
  in.down = down;
  in.pt = screen;
  Push(std::move(in));
}

void InjectMouseWheel(int delta, POINT screen) {
  RawInput in;
  in.kind = RawInput::kWheel;
  in.wheel = delta;
  in.pt = screen;
  Push(std::move(in));
}

void InjectKey(UINT vk, bool down, bool textFollows) {
  RawInput in;
  in.kind = RawInput::kKey;
  in.vk = vk;
  in.down = down;
  in.textFollows = textFollows;
  Push(std::move(in));
}

void InjectText(const std::wstring& text) {
  RawInput in;
  in.kind = RawInput::kText;
  in.text = text;
  Push(std::move(in));
}

void InjectMouseLeave() {
  RawInput in;
  in.kind = RawInput::kLeave;
  Push(std::move(in));
}

void InjectClick(POINT screen, MouseButton button) {
  InjectMouseMove(screen);
  InjectMouseButton(button, true, screen);
  InjectMouseButton(button, false, screen);
}

void InjectKeyPress(UINT vk) {
  InjectKey(vk, true);
  InjectKey(vk, false);
}

}  // namespace platform::win

HWND SetCapture(HWND hwnd) {
  auto& d = Desktop::Get();
  if (!IsWindow(hwnd)) return nullptr;
  HWND old;
  {
    std::lock_guard guard(d.lock);
    old = d.capture;
    d.capture = hwnd;
  }
  if (old && old != hwnd) SendMessageW(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  if (d.backend && old != hwnd) d.backend->CaptureChanged();
  return old;
}

BOOL ReleaseCapture() {
  auto& d = Desktop::Get();
  HWND old;
  {
    std::lock_guard guard(d.lock);
    old = d.capture;
    d.capture = nullptr;
  }
  if (old) SendMessageW(old, WM_CAPTURECHANGED, 0, 0);
  if (d.backend && old) d.backend->CaptureChanged();
  return TRUE;
}

HWND GetCapture() {
  auto& d = Desktop::Get();
  std::lock_guard guard(d.lock);
  return d.capture;
}

HWND SetFocus(HWND hwnd) {
  auto& d = Desktop::Get();
  if (hwnd && !IsWindow(hwnd)) return nullptr;
  if (hwnd) {
    HWND root = RootOf(hwnd);
    if (!IsWindowEnabled(hwnd) || !IsWindowEnabled(root)) return nullptr;
    if (root != GetActiveWindow()) Activate(root, WA_ACTIVE);
  }
  HWND old;
  {
    std::lock_guard guard(d.lock);
    old = d.focus;
    if (old == hwnd) return old;
  }
  if (old && IsWindow(old)) SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  {
    std::lock_guard guard(d.lock);
    d.focus = IsWindow(hwnd) ? hwnd : nullptr;
  }
  if (hwnd && IsWindow(hwnd)) SendMessageW(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND GetFocus() {
  auto& d = Desktop::Get();
  std::lock_guard guard(d.lock);
  return d.focus;
}

HWND SetActiveWindow(HWND hwnd) {
  HWND old = GetActiveWindow();
  if (hwnd && !IsWindow(hwnd)) return nullptr;
  Activate(hwnd ? RootOf(hwnd) : nullptr, WA_ACTIVE);
  return old;
}

HWND GetActiveWindow() {
  auto& d = Desktop::Get();
  std::lock_guard guard(d.lock);
  return d.active;
}

BOOL SetForegroundWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  SetActiveWindow(hwnd);
  return TRUE;
}

HWND GetForegroundWindow() { return GetActiveWindow(); }

SHORT GetKeyState(int vk) {
  auto& d = Desktop::Get();
  if (vk < 0 || vk >= 256) return 0;
  std::lock_guard guard(d.lock);
  const BYTE k = d.keys[vk];
  return static_cast<SHORT>(((k & 0x80) ? 0x8000 : 0) | (k & 1));
}

SHORT GetAsyncKeyState(int vk) { return static_cast<SHORT>(GetKeyState(vk) & 0x8000); }

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT t) {
  auto& d = Desktop::Get();
  if (!t) return FALSE;
  if (t->dwFlags & TME_QUERY) {
    std::lock_guard guard(d.lock);
    t->hwndTrack = d.track.hwnd;
    t->dwFlags = d.track.flags;
    t->dwHoverTime = d.track.hoverTime;
    return TRUE;
  }
  if (!IsWindow(t->hwndTrack)) return FALSE;
  std::lock_guard guard(d.lock);
  if (t->dwFlags & TME_CANCEL) {
    if (d.track.hwnd == t->hwndTrack) {
      d.track.flags &= ~(t->dwFlags & (TME_HOVER | TME_LEAVE));
      if (!d.track.flags) d.track = TrackState{};
    }
    return TRUE;
  }
  HWND under = Deepest(d, d.cursor, true);
  if (under != t->hwndTrack) {
    // Asking to track a window the cursor is not over reports the leave at once.
    if (t->dwFlags & TME_LEAVE) PostInput(t->hwndTrack, WM_MOUSELEAVE, 0, 0);
    return TRUE;
  }
  const DWORD hover = t->dwHoverTime == HOVER_DEFAULT ? platform::win::kHoverTimeMs : t->dwHoverTime;
  if (d.track.hwnd != t->hwndTrack) {
    if (d.track.hwnd && (d.track.flags & TME_LEAVE)) PostLeave(d);
    d.track = TrackState{};
    d.track.hwnd = t->hwndTrack;
  }
  d.track.flags |= t->dwFlags & (TME_HOVER | TME_LEAVE);
  if (t->dwFlags & TME_HOVER) {
    d.track.hoverTime = hover;
    d.track.hoverDue = CurrentClock().NowMs() + hover;
    d.track.hoverRect = RECT{d.cursor.x - 2, d.cursor.y - 2, d.cursor.x + 2, d.cursor.y + 2};
  }
  return TRUE;
}

BOOL GetCursorPos(LPPOINT pt) {
  if (!pt) return FALSE;
  auto& d = Desktop::Get();
  std::lock_guard guard(d.lock);
  *pt = d.cursor;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  platform::win::InjectMouseMove(POINT{x, y});
  auto& d = Desktop::Get();
  std::lock_guard guard(d.lock);
  d.cursor = POINT{x, y};
  return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor) {
  auto& d = Desktop::Get();
  std::lock_guard guard(d.lock);
  HCURSOR old = d.currentCursor;
  d.currentCursor = cursor;
  return old;
}

HCURSOR GetCursor() {
  auto& d = Desktop::Get();
  std::lock_guard guard(d.lock);
  return d.currentCursor;
}

HCURSOR LoadCursorW(HINSTANCE, LPCWSTR name) {
  // Standard cursors are identified by their resource number.
  return reinterpret_cast<HCURSOR>(reinterpret_cast<std::uintptr_t>(name));
}

UINT GetDoubleClickTime() { return platform::win::kDoubleClickTimeMs; }
