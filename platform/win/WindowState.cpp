// Window state: shown, hidden, minimised, enabled, and activation (WM_ACTIVATE, WM_ACTIVATEAPP).
#include "platform/win/Backend.h"
#include "platform/win/WindowTreeShared.h"

namespace platform::win::detail {
namespace {

// Whether the window and every ancestor have WS_VISIBLE (and, with minimisedHides, none is
// minimised). Lock held.
bool ShownChain(const Window& w, bool minimisedHides) {
  auto& d = Desktop::Get();
  const Window* cur = &w;
  for (;;) {
    // The window itself is tested too, before its ancestors.
    if (!(cur->style & WS_VISIBLE) || (minimisedHides && cur->minimized)) return false;
    if (!cur->parent) return true;
    auto it = d.windows.find(reinterpret_cast<std::uintptr_t>(cur->parent));
    // A parent that is no longer in the table counts as not shown.
    if (it == d.windows.end()) return false;
    cur = it->second.get();
  }
}

}  // namespace

// The strict form, used for what is on screen. IsWindowVisible passes false instead, so a window
// inside a minimised parent still reports as visible there.
bool IsVisibleChain(const Window& w) { return ShownChain(w, true); }

namespace {
// WM_ACTIVATEAPP to every top-level window when activation comes to the program from elsewhere
// (or from none) and when it leaves it.
void TellActivateApp(bool active) {
  auto& d = Desktop::Get();
  std::vector<HWND> tops;
  {
    std::lock_guard guard(d.lock);
    // The list is copied because handlers may create, destroy or reorder windows while the
    // messages go out; each handle is checked again before its turn.
    tops = d.topLevels;
  }
  for (HWND h : tops)
    if (IsWindow(h)) SendMessageW(h, WM_ACTIVATEAPP, active ? TRUE : FALSE, 0);
}

// withinApp: activation passes from one of the program's windows that went away to another.
void ActivateWindow(HWND h, UINT how, bool withinApp) {
  auto& d = Desktop::Get();
  HWND old;
  {
    std::lock_guard guard(d.lock);
    old = d.active;
    // Activating the active window again does nothing, which also ends the recursion when a
    // handler activates the same window from within these messages.
    if (old == h) return;
    d.active = h;
    if (h) {
      auto w = d.windows.find(reinterpret_cast<std::uintptr_t>(h));
      // A top-level window comes to the front of the z-order together with the windows it owns; a
      // child is left where it is.
      if (w != d.windows.end() && !w->second->parent) {
        InsertTopLevelFront(d, *w->second);
        RaiseOwned(d, h);
      }
    }
  }
  // The old window hears first, then the program as a whole, then the new window. No lock is held
  // during the messages.
  if (old && IsWindow(old)) {
    SendMessageW(old, WM_NCACTIVATE, FALSE, 0);
    SendMessageW(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(h));
  }
  if (old && !h) TellActivateApp(false);
  // With no previous active window the activation came from outside, unless the caller says
  // otherwise: ActivateNext has cleared d.active by then, and withinApp keeps that from looking
  // like a return to the program.
  if (h && !old && !withinApp) TellActivateApp(true);
  if (h) {
    SendMessageW(h, WM_NCACTIVATE, TRUE, 0);
    SendMessageW(h, WM_ACTIVATE, MAKEWPARAM(static_cast<WORD>(how), 0), reinterpret_cast<LPARAM>(old));
  }
  if (d.backend && h) d.backend->TopLevelChanged(h);
}

}  // namespace

void Activate(HWND h, UINT how) { ActivateWindow(h, how, false); }

// After the active window went away: its owner, else the front-most shown, enabled top-level that
// takes the activation.
void ActivateNext(HWND gone) {
  auto& d = Desktop::Get();
  HWND next = nullptr;
  {
    std::lock_guard guard(d.lock);
    // If another window is active, the departure of this one changes nothing.
    if (d.active != gone) return;
    auto gw = d.windows.find(reinterpret_cast<std::uintptr_t>(gone));
    HWND owner = gw != d.windows.end() ? gw->second->owner : nullptr;
    // Reads the window table, so it must be called with the lock held. Windows that are being
    // destroyed are left out, because activation would have to move again at once.
    auto usable = [&](HWND h) {
      auto it = d.windows.find(reinterpret_cast<std::uintptr_t>(h));
      return h != gone && it != d.windows.end() && (it->second->style & WS_VISIBLE) &&
             !(it->second->style & WS_DISABLED) && !(it->second->exStyle & WS_EX_NOACTIVATE) &&
             !it->second->destroying;
    };
    if (owner && usable(owner)) {
      next = owner;
    } else {
      for (HWND h : d.topLevels)
        if (usable(h)) {
          next = h;
          break;
        }
    }
    // Cleared under the lock, so ActivateWindow finds no old window and doesn't send the departing
    // one its deactivation messages a second time.
    d.active = nullptr;
  }
  // The window still exists when it is being minimised, and DestroyWindow calls here before
  // removing it, so it can be told.
  if (IsWindow(gone)) {
    SendMessageW(gone, WM_NCACTIVATE, FALSE, 0);
    SendMessageW(gone, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(next));
  }
  if (next)
    ActivateWindow(next, WA_ACTIVE, true);
  else
    TellActivateApp(false);
}

}  // namespace platform::win::detail

using namespace platform::win::detail;

// Returns whether the window had WS_VISIBLE before the call, not whether the call succeeded.
BOOL ShowWindow(HWND hwnd, int cmd) {
  auto& d = Desktop::Get();
  auto w = d.Find(hwnd);
  if (!w) return FALSE;
  // On another thread the same call is passed to the owner, so that the state changes and messages
  // below run there.
  if (!OnOwnerThread(*w)) return OnOwner(w, [&] { return ShowWindow(hwnd, cmd); });
  bool wasVisible, wasMin, child;
  {
    std::lock_guard guard(d.lock);
    wasVisible = (w->style & WS_VISIBLE) != 0;
    wasMin = w->minimized;
    child = w->parent != nullptr;
  }
  const bool show = cmd != SW_HIDE;
  const bool minimize = cmd == SW_MINIMIZE || cmd == SW_SHOWMINIMIZED || cmd == SW_SHOWMINNOACTIVE;
  const bool restore = cmd == SW_RESTORE || cmd == SW_SHOWNORMAL || cmd == SW_SHOWMAXIMIZED;
  // Children, hiding, minimising and the "no activate" commands leave the activation where it is.
  const bool noActivate = child || cmd == SW_SHOWNA || cmd == SW_SHOWNOACTIVATE || cmd == SW_SHOWMINNOACTIVE ||
                          minimize || !show;
  // The flag changes when the command asks for the other state. SW_SHOW neither minimises nor
  // restores, so a minimised window stays minimised.
  if (minimize != wasMin && (minimize || restore)) {
    RECT r;
    {
      std::lock_guard guard(d.lock);
      w->minimized = minimize;
      r = ScreenRectOf(*w);
    }
    AfterGeometryChange(hwnd, r, wasVisible && !wasMin, 0);
    if (minimize) ActivateNext(hwnd);
  }
  // Visibility is already as wanted, so WM_SHOWWINDOW is skipped; a shown window may still be
  // activated.
  if (show == wasVisible) {
    if (show && !noActivate) Activate(hwnd, WA_ACTIVE);
    NotifyBackendTopLevel(hwnd);
    return wasVisible;
  }
  SendMessageW(hwnd, WM_SHOWWINDOW, show, 0);
  // The WM_SHOWWINDOW handler may have destroyed the window.
  if (!IsWindow(hwnd)) return wasVisible;
  // SetWindowPos does the actual change of visibility. The zero position and size passed to it are
  // ignored because of the two NO flags.
  UINT flags = SWP_NOMOVE | SWP_NOSIZE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
  if (noActivate || child) flags |= SWP_NOACTIVATE | SWP_NOZORDER;
  SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, flags);
  return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd) {
  auto& d = Desktop::Get();
  auto w = d.Find(hwnd);
  if (!w) return FALSE;
  std::lock_guard guard(d.lock);
  return ShownChain(*w, false) ? TRUE : FALSE;
}

// Returns whether the window was disabled before, so FALSE can mean either that it was enabled or
// that the handle is unknown.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
  auto& d = Desktop::Get();
  auto w = d.Find(hwnd);
  if (!w) return FALSE;
  if (!OnOwnerThread(*w)) return OnOwner(w, [&] { return EnableWindow(hwnd, enable); });
  bool wasDisabled;
  {
    std::lock_guard guard(d.lock);
    wasDisabled = (w->style & WS_DISABLED) != 0;
    // Already in the wanted state: a disabled window with enable FALSE compares true with true and
    // returns without WM_ENABLE.
    if (wasDisabled == !enable) return wasDisabled;
    if (enable)
      w->style &= ~WS_DISABLED;
    else
      w->style |= WS_DISABLED;
  }
  if (!enable) {
    HWND focus = GetFocus();
    // Focus is taken away from the window and from anything below it, since a disabled window must
    // not keep receiving keys. Capture is released if the window itself holds it.
    if (focus && (focus == hwnd || IsChild(hwnd, focus))) SetFocus(nullptr);
    if (GetCapture() == hwnd) ReleaseCapture();
  }
  SendMessageW(hwnd, WM_ENABLE, enable, 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  auto w = Desktop::Get().Find(hwnd);
  if (!w) return FALSE;
  std::lock_guard guard(Desktop::Get().lock);
  return (w->style & WS_DISABLED) ? FALSE : TRUE;
}

BOOL IsIconic(HWND hwnd) {
  auto w = Desktop::Get().Find(hwnd);
  if (!w) return FALSE;
  std::lock_guard guard(Desktop::Get().lock);
  return w->minimized;
}

BOOL IsZoomed(HWND hwnd) { return FALSE; }
