// The SDL2 back end: one borderless desktop window per shown top-level window, showing the
// window's surface. On X11 it behaves as a desktop program: window shapes, stacking and the
// window manager's states follow the layer, activation comes from and goes to the window
// manager, pop-up menus and drop lists grab the pointer so a click anywhere reaches them, and the
// notification-area icons live in the system tray. Pointer input is read from the X events
// themselves (screen coordinates, also outside the program's windows); keys and text, the input
// method's included, come through SDL. All SDL and X calls stay on the UI thread.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/Surface.h"
#include "platform/win/Backend.h"
#include "platform/win/ComposeCache.h"
#include "platform/win/Desktop.h"
#include "platform/win/DesktopActivation.h"
#include "platform/win/Input.h"
#include "platform/win/Monitors.h"
#include "platform/win/SessionEnd.h"
#include "platform/win/SdlCursorMap.h"
#include "platform/win/SdlInputMethod.h"
#include "platform/win/SdlKeyMap.h"
#include "platform/win/Screen.h"
#include "platform/win/TrayIcon.h"
#include "platform/win/X11Clipboard.h"
#include "platform/win/X11Desktop.h"
#include "platform/win/X11Picture.h"
#include "platform/win/X11SharedImages.h"
#include "platform/win/XEmbedTray.h"

namespace platform::win {
namespace {

using detail::Desktop;
namespace gdi = platform::gdi;

// How long an activation the program asked of the window manager may take before the desktop's
// own view of the focus counts again.
constexpr std::uint64_t kActivationGraceMs = 400;
// While a window holds the capture the pointer's place is asked of the server this often.
constexpr int kFollowPointerMs = 4;
// SDL2 holds a window's loss of the keyboard focus back for 200 ms (a focus that comes straight
// back is no loss) and passes it on only when its events are read after that: they are read once
// this long after the desktop's focus-out.
constexpr std::uint64_t kSdlFocusOutHeldMs = 210;

std::uint64_t NowMs() { return SDL_GetTicks64(); }

// X errors (a window that went away between two requests) are expected; none may end the program.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// Set when the X connection is gone; from then on the back end makes no SDL or X call.
std::atomic<bool> g_displayLost{false};

// The X connection is gone (the server ended): nothing can be shown any more, and Xlib lets no
// call that met the loss return (it calls exit() after this handler, whose clean-up talks to the
// dead connection again and never ends). The program is ended from here, through its ordered
// shutdown, with the back end silent.
int EndOnLostDisplay(Display*) {
  g_displayLost = true;
  EndProgramOnLostDisplay();
}

// What the layer says about a top-level window, copied out under the desktop lock.
struct TopState {
  bool show = false;
  RECT rect{};
  DWORD ex = 0;
  BYTE alpha = 255;
  std::wstring title;
  std::wstring className;
  std::optional<gdi::Region> shape;
  HWND owner = nullptr;
  bool ownerTopmost = false;   // the owner or one of its owners is topmost
  bool ownerDisabled = false;  // the owner takes no input: a modal loop runs for this window
};

struct Shown {
  SDL_Window* window = nullptr;
  ::Window xid = 0;
  bool popup = false;  // menus, drop lists and tips: override-redirect, never activated
  bool mapped = false;
  bool dirty = true;          // all of the window is shown again at the next flush
  gdi::Region damage;         // else only this part of it (window coordinates)
  SDL_Surface* shownOn = nullptr;  // the desktop window's pixel buffer of the last whole upload
  bool sharesPictures = false;     // the X window can show pictures shared with the server
  bool sharedShown = false;        // the last whole upload went through a shared picture
  std::shared_ptr<gdi::Surface> picture;  // a shared copy of what the layer's surface cannot show itself
  bool topmost = false;
  bool skipTaskbar = false;
  bool modal = false;
  ::Window transientFor = 0;
  BYTE alpha = 255;  // constant opacity of a layered window
  std::optional<gdi::Region> shape;
};

class SdlBackend : public Backend {
 public:
  SdlBackend() : thread_(std::this_thread::get_id()) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // SDL2 keeps its X connection to itself until a window exists; a hidden probe window hands
    // it over.
    probe_ = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
    if (probe_ && SDL_GetWindowWMInfo(probe_, &info) && info.subsystem == SDL_SYSWM_X11) {
      XSetErrorHandler(IgnoreXError);
      XSetIOErrorHandler(EndOnLostDisplay);
      x_ = std::make_unique<x11::X11Desktop>(info.info.x11.display);
      x_->WatchRoot();
      tray_ = std::make_unique<x11::XEmbedTray>(*x_);
      clipboard_ = std::make_unique<x11::X11Clipboard>(*x_, "CLIPBOARD");
      primary_ = std::make_unique<x11::X11Clipboard>(*x_, "PRIMARY");
      images_ = std::make_unique<x11::SharedImages>(info.info.x11.display);
      SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    }
    LoadMonitors();
  }
  ~SdlBackend() override {
    if (g_displayLost) {  // the windows and the connection went with the display
      if (images_) images_->Abandon();
      return;
    }
    images_.reset();
    tray_.reset();
    clipboard_.reset();
    primary_.reset();
    if (grabbed_ && x_) x_->UngrabPointer();
    for (auto& [h, s] : windows_)
      if (s.window) SDL_DestroyWindow(s.window);
    for (auto& [id, c] : cursors_) SDL_FreeCursor(c);
    if (probe_) SDL_DestroyWindow(probe_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  const char* Name() const override { return "sdl"; }
  bool ReadsDesktopEvents() const override { return !g_displayLost; }

  std::shared_ptr<gdi::Surface> MakeWindowSurface(HWND, int width, int height) override {
    if (!Usable() || !images_) return nullptr;
    return images_->Make(width, height);
  }

  int DesktopEventFd() override { return Usable() && x_ ? ConnectionNumber(x_->display()) : -1; }

  bool DesktopEventsQueued() override {
    if (!Usable()) return false;
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
    // Sends what is buffered, so that the answers it brings can wake the wait.
    return x_ && XEventsQueued(x_->display(), QueuedAfterFlush) > 0;
  }

  int PumpDueInMs() override {
    if (!Usable()) return -1;
    // A drag outside the windows brings no events here: the pointer is asked of the server.
    if (x_ && GetCapture()) return kFollowPointerMs;
    int due = tray_ ? tray_->TipDueInMs() : -1;
    if (const int ime = ime_.DueInMs(); ime >= 0 && (due < 0 || ime < due)) due = ime;
    if (focusOutDueAt_) {
      const std::uint64_t now = NowMs();
      const int left = focusOutDueAt_ > now ? static_cast<int>(focusOutDueAt_ - now) : 0;
      if (due < 0 || left < due) due = left;
    }
    if (ActivationGraceRunning()) {
      const std::uint64_t elapsed = NowMs() - requestedAt_;
      const int left = elapsed < kActivationGraceMs ? static_cast<int>(kActivationGraceMs - elapsed) : 0;
      if (due < 0 || left < due) due = left;
    }
    return due;
  }

  void TopLevelChanged(HWND h) override {
    if (!Usable()) return;
    TopState st;
    if (!ReadState(h, &st)) return;
    Shown& s = windows_[h];
    if (!st.show) {
      if (s.window && s.mapped) {
        // Without a compositor the desktop shows what lay under a half-transparent window only
        // once the program repaints it: until then the screen keeps the window's last, dimmed
        // picture. Its last picture is what lies below it, so nothing of it stays.
        if (PreBlended(s)) Upload(s, ComposeWindowsBelow(h));
        SDL_HideWindow(s.window);
      }
      s.mapped = false;
      s.picture.reset();
      return;
    }
    const int width = st.rect.right - st.rect.left, height = st.rect.bottom - st.rect.top;
    if (!s.window && !Create(h, s, st)) return;
    SDL_SetWindowTitle(s.window, platform::WideToUtf8(st.title).c_str());
    int x, y, cw, ch;
    SDL_GetWindowPosition(s.window, &x, &y);
    SDL_GetWindowSize(s.window, &cw, &ch);
    if (x != st.rect.left || y != st.rect.top) SDL_SetWindowPosition(s.window, st.rect.left, st.rect.top);
    if (cw != width || ch != height) SDL_SetWindowSize(s.window, width, height);
    s.alpha = st.alpha;
    SDL_SetWindowOpacity(s.window, PreBlended(s) ? 1.0f : st.alpha / 255.0f);
    ApplyDesktopStates(s, st);
    if (!s.mapped) {
      SDL_ShowWindow(s.window);
      s.mapped = true;
    }
    s.dirty = true;
    MarkTranslucentDirty();
    ApplyOwnerStates(h);
    SyncStacking();
    SyncActivation();
  }

  void TopLevelDestroyed(HWND h) override {
    if (!Usable()) return;
    auto it = windows_.find(h);
    if (it == windows_.end()) return;
    if (it->second.window) {
      byId_.erase(SDL_GetWindowID(it->second.window));
      byXid_.erase(it->second.xid);
      SDL_DestroyWindow(it->second.window);
    }
    windows_.erase(it);
    if (requested_ == h) requested_ = nullptr;
    if (xFocus_ == h) xFocus_ = nullptr;
    stack_.clear();
    SyncGrab();
  }

  void Present(HWND h, const RECT* area) override {
    auto it = windows_.find(h);
    if (it == windows_.end()) return;
    if (area)
      it->second.damage.Unite(gdi::Region(*area));
    else
      it->second.dirty = true;
    if (it->second.alpha == 255) MarkTranslucentDirty();
  }

  bool QueueDesktopClick(HWND top, POINT client) override {
    auto it = windows_.find(top);
    if (!Usable() || it == windows_.end() || !it->second.window) return false;
    if (x_ && it->second.xid) {
      // Through the X server, as a press of the pointer arrives.
      RECT r{};
      GetWindowRect(top, &r);
      for (int type : {ButtonPress, ButtonRelease}) {
        XEvent e{};
        e.xbutton.type = type;
        e.xbutton.window = it->second.xid;
        e.xbutton.root = x_->Root();
        e.xbutton.x = client.x;
        e.xbutton.y = client.y;
        e.xbutton.x_root = r.left + client.x;
        e.xbutton.y_root = r.top + client.y;
        e.xbutton.button = Button1;
        e.xbutton.same_screen = True;
        XSendEvent(x_->display(), it->second.xid, False, NoEventMask, &e);
      }
      XFlush(x_->display());
      return true;
    }
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(it->second.window);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = client.x;
    e.button.y = client.y;
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    return SDL_PushEvent(&e) == 1;
  }

  bool QueueDesktopClose(HWND top) override {
    auto it = windows_.find(top);
    if (!Usable() || it == windows_.end() || !it->second.window) return false;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = SDL_GetWindowID(it->second.window);
    return SDL_PushEvent(&e) == 1;
  }

  bool QueueDesktopText(HWND top, const std::wstring& text) override {
    if (!Usable()) return false;
    // As an input method commits: one text event per piece that fits the event.
    std::string utf8 = platform::WideToUtf8(text);
    while (!utf8.empty()) {
      std::size_t n = std::min<std::size_t>(utf8.size(), SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
      while (n > 0 && n < utf8.size() && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
      SDL_Event e{};
      e.type = SDL_TEXTINPUT;
      auto it = windows_.find(top);
      e.text.windowID = it != windows_.end() && it->second.window ? SDL_GetWindowID(it->second.window) : 0;
      std::memcpy(e.text.text, utf8.data(), n);
      if (SDL_PushEvent(&e) != 1) return false;
      utf8.erase(0, n);
    }
    return true;
  }

  bool SetClipboardText(const std::wstring& text) override {
    if (!Usable()) return false;
    if (clipboard_) return clipboard_->Own(platform::WideToUtf8(text));
    return SDL_SetClipboardText(platform::WideToUtf8(text).c_str()) == 0;
  }

  std::optional<std::wstring> ClipboardText() override {
    if (!Usable()) return std::nullopt;
    if (clipboard_)
      if (auto own = clipboard_->OwnText()) return platform::Utf8ToWide(*own);
    // Another program's text: SDL2 asks its owner and waits for the answer.
    return TakeSdlText(SDL_GetClipboardText());
  }

  bool SetPrimaryText(const std::wstring& text) override {
    if (!Usable()) return false;
    if (primary_) return primary_->Own(platform::WideToUtf8(text));
    return SDL_SetPrimarySelectionText(platform::WideToUtf8(text).c_str()) == 0;
  }

  std::optional<std::wstring> PrimaryText() override {
    if (!Usable()) return std::nullopt;
    if (primary_)
      if (auto own = primary_->OwnText()) return platform::Utf8ToWide(*own);
    return TakeSdlText(SDL_GetPrimarySelectionText());
  }

  void CancelComposition() override {
    if (Usable()) ime_.Cancel();
  }

  std::shared_ptr<gdi::Surface> CaptureScreen(const RECT& area) override {
    if (!Usable() || !x_) return nullptr;
    Flush();
    XSync(x_->display(), False);
    // Only the part of the area on the screen can be read; the rest stays black.
    const int sw = DisplayWidth(x_->display(), DefaultScreen(x_->display()));
    const int sh = DisplayHeight(x_->display(), DefaultScreen(x_->display()));
    const RECT on{std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0), std::min<LONG>(area.right, sw),
                  std::min<LONG>(area.bottom, sh)};
    auto out = gdi::Surface::Create(area.right - area.left, area.bottom - area.top, gdi::PixelLayout::Rgb);
    auto part = x11::GetSurface(x_->display(), x_->Root(), on.left, on.top, on.right - on.left, on.bottom - on.top);
    if (!out || !part) return out;
    out->BeginAccess();
    part->BeginAccess();
    for (int y = 0; y < part->Height(); ++y)
      std::copy_n(part->Row(y), part->Width(), out->Row(on.top - area.top + y) + (on.left - area.left));
    out->EndAccess();
    return out;
  }

  void CaptureChanged() override {
    if (Usable()) SyncGrab();
  }

  void PumpEvents() override {
    if (!Usable()) return;
    SyncGrab();
    Flush();
    // A focus-out SDL2 held back is passed on by this read once its time has come.
    if (focusOutDueAt_ && NowMs() >= focusOutDueAt_) focusOutDueAt_ = 0;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    ime_.ApplyCancel();
    TakeDesktopPositions();
    FollowPointer();
    FinishFocusChange();
    SyncActivation();
    SyncCursor();
    ime_.SyncSpot();
    SyncGrab();
    if (tray_) {
      const std::uint64_t version = TrayIconsVersion();
      if (version != trayVersion_) {
        trayVersion_ = version;
        tray_->Sync(TrayIcons());
      }
      tray_->Tick();
    }
  }

 private:
  // SDL and X are called on the UI thread only, and never once the display is lost.
  bool Usable() const { return !g_displayLost && std::this_thread::get_id() == thread_; }

  static bool ReadState(HWND h, TopState* st) {
    auto& d = Desktop::Get();
    std::lock_guard guard(d.lock);
    auto it = d.windows.find(reinterpret_cast<std::uintptr_t>(h));
    if (it == d.windows.end() || it->second->parent) return false;
    const auto& w = *it->second;
    st->rect = w.rect;
    st->show = (w.style & WS_VISIBLE) && !w.minimized && w.rect.right > w.rect.left && w.rect.bottom > w.rect.top;
    st->ex = w.exStyle;
    st->alpha = (w.exStyle & WS_EX_LAYERED) && w.layeredSet ? w.alpha : 255;
    st->title = w.text;
    st->className = w.cls ? w.cls->name : L"";
    st->shape = w.shape;
    st->owner = w.owner;
    for (HWND o = w.owner; o;) {
      auto ow = d.windows.find(reinterpret_cast<std::uintptr_t>(o));
      if (ow == d.windows.end()) break;
      if (o == w.owner) st->ownerDisabled = (ow->second->style & WS_DISABLED) != 0;
      if (ow->second->exStyle & WS_EX_TOPMOST) st->ownerTopmost = true;
      o = ow->second->owner;
    }
    return true;
  }

  static bool IsPopup(const TopState& st) { return (st.ex & WS_EX_NOACTIVATE) && (st.ex & WS_EX_TOPMOST); }

  bool Create(HWND h, Shown& s, const TopState& st) {
    const int width = st.rect.right - st.rect.left, height = st.rect.bottom - st.rect.top;
    Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
    s.popup = IsPopup(st);
    if (s.popup) {
      // Never managed, never focused: the window manager leaves menus, lists and tips alone.
      flags |= st.className == L"tooltips_class32" ? SDL_WINDOW_TOOLTIP : SDL_WINDOW_POPUP_MENU;
    } else {
      if (st.ex & WS_EX_TOOLWINDOW) flags |= SDL_WINDOW_SKIP_TASKBAR;
      if ((st.ex & WS_EX_TOPMOST) || st.ownerTopmost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    }
    s.window = SDL_CreateWindow("", st.rect.left, st.rect.top, width, height, flags);
    if (!s.window) return false;
    s.topmost = !s.popup && ((st.ex & WS_EX_TOPMOST) || st.ownerTopmost);
    s.skipTaskbar = !s.popup && (st.ex & WS_EX_TOOLWINDOW);
    byId_[SDL_GetWindowID(s.window)] = h;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (x_ && SDL_GetWindowWMInfo(s.window, &info) && info.subsystem == SDL_SYSWM_X11) {
      s.xid = info.info.x11.window;
      byXid_[s.xid] = h;
      if (st.className == L"tooltips_class32") x_->SetInputTransparent(s.xid);
      s.sharesPictures = images_ && images_->Suits(s.xid);
      // An owned window is a dialog of its owner for the window manager, which keeps it above.
      if (!s.popup && st.owner) x_->SetDialogType(s.xid);
      // A window that never takes the activation (the cover laid over a window while its modal
      // dialog runs) is never given the keyboard by the window manager either.
      if (!s.popup && (st.ex & WS_EX_NOACTIVATE)) x_->SetTakesNoFocus(s.xid);
    }
    return true;
  }

  // Shape, topmost and task-bar state of a window, changed only when the layer's differ.
  void ApplyDesktopStates(Shown& s, const TopState& st) {
    if (s.popup) {
      if (x_ && s.xid && s.shape != st.shape) ApplyShape(s, st);
      return;
    }
    // A window owned by a topmost window stands above it, so it is in the topmost layer too.
    const bool topmost = (st.ex & WS_EX_TOPMOST) || st.ownerTopmost;
    if (topmost != s.topmost) {
      SDL_SetWindowAlwaysOnTop(s.window, topmost ? SDL_TRUE : SDL_FALSE);
      s.topmost = topmost;
    }
    if (!x_ || !s.xid) return;
    const bool skip = (st.ex & WS_EX_TOOLWINDOW) != 0;
    if (skip != s.skipTaskbar) {
      x_->SetSkipTaskbar(s.xid, skip);
      s.skipTaskbar = skip;
    }
    if (s.shape != st.shape) ApplyShape(s, st);
    ::Window owner = 0;
    if (st.owner) {
      auto o = windows_.find(st.owner);
      if (o != windows_.end() && o->second.mapped) owner = o->second.xid;
    }
    if (owner != s.transientFor) {
      x_->SetTransientFor(s.xid, owner);
      s.transientFor = owner;
    }
    // Modal: the dialog that keeps its owner from input, never a window beside it that takes no
    // activation (the cover over the owner), which the window manager would give the focus to.
    const bool modal = owner && st.ownerDisabled && !(st.ex & WS_EX_NOACTIVATE);
    if (modal != s.modal) {
      x_->SetModal(s.xid, modal);
      s.modal = modal;
    }
  }

  // The states that follow an owner (topmost, transient, modal) of every other shown window.
  void ApplyOwnerStates(HWND changed) {
    for (auto& [h, s] : windows_) {
      if (h == changed || !s.mapped || !s.window || s.popup) continue;
      TopState st;
      if (ReadState(h, &st) && st.show && st.owner) ApplyDesktopStates(s, st);
    }
  }

  void ApplyShape(Shown& s, const TopState& st) {
    s.shape = st.shape;
    if (st.shape)
      x_->SetShape(s.xid, st.shape->Rects());
    else
      x_->SetShape(s.xid, std::nullopt);
  }

  void LoadMonitors() {
    std::vector<MonitorSpec> list;
    const int n = SDL_GetNumVideoDisplays();
    for (int i = 0; i < n; ++i) {
      SDL_Rect b, u;
      if (SDL_GetDisplayBounds(i, &b) != 0) continue;
      // The usable bounds are the display less the panels (the window manager's work area).
      if (SDL_GetDisplayUsableBounds(i, &u) != 0) u = b;
      list.push_back({RECT{b.x, b.y, b.x + b.w, b.y + b.h}, RECT{u.x, u.y, u.x + u.w, u.y + u.h}, i == 0});
    }
    SetMonitors(list);
  }

  // The program's managed windows keep the layer's order among themselves; pop-ups stay above.
  void SyncStacking() {
    if (!x_) return;
    std::vector<HWND> order;
    {
      auto& d = Desktop::Get();
      std::lock_guard guard(d.lock);
      order = d.topLevels;
    }
    std::vector<::Window> xs;
    for (HWND h : order) {
      auto it = windows_.find(h);
      if (it != windows_.end() && it->second.mapped && !it->second.popup && it->second.xid) xs.push_back(it->second.xid);
    }
    if (xs == stack_) return;
    x_->Restack(xs, stack_.empty() || xs.empty() || stack_[0] != xs[0]);
    stack_ = xs;
    XFlush(x_->display());
  }

  // Asks the window manager to activate the layer's active window when the desktop's focus is
  // elsewhere.
  void SyncActivation() {
    if (!x_) return;
    HWND want = GetActiveWindow();
    if (!want) {
      requested_ = nullptr;
      return;
    }
    auto it = windows_.find(want);
    if (it == windows_.end() || it->second.popup || !it->second.mapped || !it->second.xid) return;
    if (want == xFocus_) {
      requested_ = want;
      return;
    }
    if (want == requested_) return;
    x_->RequestActivate(it->second.xid, userTime_);
    XFlush(x_->display());
    requested_ = want;
    requestedAt_ = NowMs();
  }

  void FocusGained(HWND h) {
    xFocus_ = h;
    focusLost_ = false;
    // A focus change that the window manager made before it saw the program's own request.
    if (requested_ && requested_ != h && NowMs() - requestedAt_ < kActivationGraceMs) return;
    requested_ = h;
    if (GetActiveWindow() != h) detail::DesktopActivated(h);
  }

  // The desktop's focus left the program while the activation it asked for may still come.
  bool ActivationGraceRunning() const {
    return focusLost_ && !xFocus_ && requested_ && requested_ == GetActiveWindow();
  }

  void FinishFocusChange() {
    if (!focusLost_ || xFocus_) return;
    if (ActivationGraceRunning() && NowMs() - requestedAt_ < kActivationGraceMs) return;
    focusLost_ = false;
    requested_ = nullptr;
    detail::DesktopDeactivated();
  }

  // While a menu or drop list is open and holds the capture, the pointer is grabbed so that a
  // press outside the program's windows reaches it (and closes it) instead of the desktop.
  void SyncGrab() {
    if (!x_) return;
    bool want = false;
    if (GetCapture()) {
      std::vector<HWND> order;
      {
        auto& d = Desktop::Get();
        std::lock_guard guard(d.lock);
        order = d.topLevels;
      }
      for (HWND h : order) {
        auto it = windows_.find(h);
        if (it != windows_.end() && it->second.popup && it->second.mapped) {
          want = true;
          break;
        }
      }
    }
    if (want) {
      // Asked again each time: SDL2 lets go of any grab when the pointer enters one of its
      // windows.
      // The keyboard too while no window of the program has the desktop's focus (a menu of the
      // tray): its keys would go to another program.
      const bool before = grabbed_;
      grabbed_ = x_->GrabPointer(xFocus_ == nullptr);
      // A menu opened: a press on a tray icon after it is a new click, not a double click.
      if (grabbed_ && !before && tray_) tray_->ForgetPresses();
    } else if (grabbed_) {
      x_->UngrabPointer();
      grabbed_ = false;
    }
  }

  void SyncCursor() {
    HCURSOR c = GetCursor();
    if (c == cursor_ && cursorSet_) return;
    cursor_ = c;
    cursorSet_ = true;
    const SDL_SystemCursor id = SdlCursorOf(c);
    auto it = cursors_.find(id);
    if (it == cursors_.end()) it = cursors_.emplace(id, SDL_CreateSystemCursor(id)).first;
    if (it->second) SDL_SetCursor(it->second);
  }

  void MoveTo(POINT pt) {
    if (pt.x == pointer_.x && pt.y == pointer_.y) return;
    pointer_ = pt;
    InjectMouseMove(pt);
  }

  // The window manager may keep a window elsewhere than the program put it (openbox keeps a part
  // of a window moved off the screen on it): the pointer then enters the window where the layer
  // does not place it, and the layer would give the pointer's moves to whatever lies there in its
  // view. Such a window takes its real position, read from the server, before the moves go on.
  void NoteEntered(::Window xid, POINT at) {
    const auto known = byXid_.find(xid);
    const HWND h = known == byXid_.end() ? nullptr : known->second;
    RECT r{};
    if (!h || !GetWindowRect(h, &r)) return;
    if (at.x >= r.left && at.x < r.right && at.y >= r.top && at.y < r.bottom) return;
    ::Window child;
    int x = 0, y = 0;
    if (!XTranslateCoordinates(x_->display(), xid, x_->Root(), 0, 0, &x, &y, &child)) return;
    if (x != r.left || y != r.top) movedByDesktop_.emplace_back(h, POINT{x, y});
  }
  void TakeDesktopPositions() {
    std::vector<std::pair<HWND, POINT>> moved;
    moved.swap(movedByDesktop_);
    for (const auto& [h, at] : moved)
      if (IsWindow(h)) SetWindowPos(h, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  // After motion over the program's windows, and all the time while a window holds the capture
  // (a drag goes on outside the window), the pointer's screen position comes from the server.
  void FollowPointer() {
    if (!x_ || (!pointerMoved_ && !GetCapture())) return;
    pointerMoved_ = false;
    ::Window root, child;
    int rx, ry, wx, wy;
    unsigned mask;
    if (!XQueryPointer(x_->display(), x_->Root(), &root, &child, &rx, &ry, &wx, &wy, &mask)) return;
    // A button the program holds down is already up on the server: its release is still queued,
    // and the pointer's place now lies after it (a drag would carry the window past its drop).
    // The place is read again once the release is through: no motion may come after it (a hand
    // that moved off a dropped window and rests), and the pointer would stay where it was let go.
    const bool held = GetKeyState(VK_LBUTTON) < 0 || GetKeyState(VK_RBUTTON) < 0;
    if (held && !(mask & (Button1Mask | Button3Mask))) {
      pointerMoved_ = true;
      return;
    }
    MoveTo(POINT{rx, ry});
  }

  // SDL2's text, taken over (null: none).
  static std::optional<std::wstring> TakeSdlText(char* text) {
    if (!text) return std::nullopt;
    std::wstring out = platform::Utf8ToWide(text);
    SDL_free(text);
    return out;
  }

  // A half-transparent window on a desktop that cannot blend it (no compositor) is shown from a
  // picture blended here, over the program's windows below it, so that they stay visible through it.
  bool PreBlended(const Shown& s) const { return s.alpha < 255 && x_ && !x_->HasCompositor(); }

  // What shows through a half-transparent window changed: it is blended and shown again.
  void MarkTranslucentDirty() {
    for (auto& [h, s] : windows_)
      if (s.alpha < 255) s.dirty = true;
  }

  // Copies each changed window's pixels to its desktop window: only the changed part when that is
  // all that changed and the desktop window still holds the rest.
  void Flush() {
    if (images_) images_->ReleaseFreed();
    for (auto& [h, s] : windows_) {
      if ((!s.dirty && s.damage.IsEmpty()) || !s.window || !s.mapped) continue;
      std::optional<gdi::Region> area;
      if (!s.dirty && s.alpha == 255 && HoldsLastUpload(s)) area = s.damage;
      s.dirty = false;
      s.damage = gdi::Region();
      std::shared_ptr<gdi::Surface> src;
      if (s.alpha < 255) {
        const bool blended = PreBlended(s);
        SDL_SetWindowOpacity(s.window, blended ? 1.0f : s.alpha / 255.0f);
        if (blended) src = ComposeOverWindowsBelow(h);
      }
      if (!src) {
        auto& d = Desktop::Get();
        std::lock_guard guard(d.lock);
        auto it = d.windows.find(reinterpret_cast<std::uintptr_t>(h));
        if (it == d.windows.end()) continue;
        src = it->second->surface;
      }
      Upload(s, src, area ? &*area : nullptr);
    }
  }

  // Whether the desktop window shows the last whole upload, so that a part can follow it.
  static bool HoldsLastUpload(Shown& s) {
    return s.sharedShown || (s.shownOn && s.shownOn == SDL_GetWindowSurface(s.window));
  }

  // Copies pixels to a desktop window: those of area (window coordinates), or all of them.
  void Upload(Shown& s, const std::shared_ptr<gdi::Surface>& src, const gdi::Region* area = nullptr) {
    if (src && PutShared(s, *src, area)) return;
    s.sharedShown = false;
    s.picture.reset();
    SDL_Surface* dst = SDL_GetWindowSurface(s.window);
    if (!src || !dst) return;
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(nullptr, src->Width(), src->Height(), 32, src->Width() * 4,
                                                           SDL_PIXELFORMAT_RGB888);
    if (!view) return;
    src->BeginAccess();
    view->pixels = const_cast<std::uint32_t*>(src->Row(0));
    view->pitch = src->Height() > 1 ? static_cast<int>(reinterpret_cast<const char*>(src->Row(1)) -
                                                       reinterpret_cast<const char*>(src->Row(0)))
                                    : src->Width() * 4;
    std::vector<SDL_Rect> rects;
    if (area) {
      gdi::Region inside = *area;
      inside.Intersect(RECT{0, 0, std::min(src->Width(), dst->w), std::min(src->Height(), dst->h)});
      for (const RECT& r : inside.Rects()) rects.push_back(SDL_Rect{r.left, r.top, r.right - r.left, r.bottom - r.top});
    }
    for (SDL_Rect& r : rects) {
      SDL_Rect to = r;
      SDL_BlitSurface(view, &r, dst, &to);
    }
    if (!area) SDL_BlitSurface(view, nullptr, dst, nullptr);
    view->pixels = nullptr;
    SDL_FreeSurface(view);
    if (!area) {
      s.shownOn = dst;
      SDL_UpdateWindowSurface(s.window);
    } else if (!rects.empty()) {
      SDL_UpdateWindowSurfaceRects(s.window, rects.data(), static_cast<int>(rects.size()));
    }
  }

  // Shows pixels through a picture shared with the X server: the layer's surface itself when it is
  // one, else a copy in the window's own shared picture (a half-transparent window blended here).
  // The server is not waited for. False when the window cannot show shared pictures.
  bool PutShared(Shown& s, const gdi::Surface& src, const gdi::Region* area) {
    if (!images_ || !s.sharesPictures || !s.xid || src.Width() <= 0 || src.Height() <= 0) return false;
    std::vector<RECT> rects;
    if (area) {
      gdi::Region inside = *area;
      inside.Intersect(RECT{0, 0, src.Width(), src.Height()});
      rects = inside.Rects();
    } else {
      rects.push_back(RECT{0, 0, src.Width(), src.Height()});
    }
    const gdi::Surface* from = &src;
    if (!images_->Holds(src)) {
      if (!s.picture || s.picture->Width() != src.Width() || s.picture->Height() != src.Height()) {
        s.picture.reset();
        s.picture = images_->Make(src.Width(), src.Height());
        if (!s.picture) return false;
      }
      CopyRects(src, *s.picture, rects);
      from = s.picture.get();
    } else {
      s.picture.reset();
    }
    if (!images_->Put(*from, s.xid, rects)) return false;
    if (!area) s.sharedShown = true;
    return true;
  }

  static void CopyRects(const gdi::Surface& from, gdi::Surface& to, const std::vector<RECT>& rects) {
    from.BeginAccess();
    to.BeginAccess();
    for (const RECT& r : rects)
      for (LONG y = r.top; y < r.bottom; ++y)
        std::copy(from.Row(y) + r.left, from.Row(y) + r.right, to.Row(y) + r.left);
    to.EndAccess();
  }

  HWND Owner(Uint32 id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
  }

  // Pointer events of the program's windows, in screen coordinates.
  void HandleX(const XEvent& e) {
    if (tray_ && tray_->HandleEvent(e)) return;
    if (clipboard_ && clipboard_->HandleEvent(e)) return;
    if (primary_ && primary_->HandleEvent(e)) return;
    if (x_->IsWorkAreaChange(e)) {
      LoadMonitors();
      return;
    }
    const bool grab = e.xany.window == x_->GrabWindow() && x_->GrabWindow();
    if (!grab && !byXid_.count(e.xany.window)) return;
    bool keyDown = false;
    if (const UINT vk = x_->GrabbedKey(e, &keyDown)) {
      // While a menu holds the grab its keys come here instead of through SDL2.
      InjectKey(vk, keyDown);
      return;
    }
    switch (e.type) {
      case MotionNotify:
        if (grab) MoveTo(POINT{e.xmotion.x_root, e.xmotion.y_root});
        break;
      case ButtonPress:
      case ButtonRelease: {
        const POINT pt{e.xbutton.x_root, e.xbutton.y_root};
        const bool down = e.type == ButtonPress;
        if (down) userTime_ = e.xbutton.time;
        if (down && !grab) {
          // The window manager raises the window it passes a press to, before passing it on: the
          // layer's order comes back (a cover clicked while its window's dialog runs stays below
          // the dialog).
          stack_.clear();
          SyncStacking();
        }
        switch (e.xbutton.button) {
          case Button1: InjectMouseButton(MouseButton::kLeft, down, pt); break;
          case Button2: InjectMouseButton(MouseButton::kMiddle, down, pt); break;
          case Button3: InjectMouseButton(MouseButton::kRight, down, pt); break;
          case Button4:
          case Button5:
            if (down) InjectMouseWheel(e.xbutton.button == Button4 ? WHEEL_DELTA : -WHEEL_DELTA, pt);
            break;
          default: break;
        }
        break;
      }
      case EnterNotify:
        if (!grab) NoteEntered(e.xany.window, POINT{e.xcrossing.x_root, e.xcrossing.y_root});
        break;
      case LeaveNotify:
        // Crossings made by grabs, and moves into a child, are not the pointer leaving.
        if (e.xcrossing.mode == NotifyNormal && e.xcrossing.detail != NotifyInferior) {
          InjectMouseLeave();
          pointer_ = POINT{INT32_MIN, INT32_MIN};  // a return to the same spot is a move again
        }
        break;
      case KeyPress:
        userTime_ = e.xkey.time;
        ime_.KeySeen();
        break;
      // SDL2 takes a release followed within 2 ms by a press of the same key for the keyboard's
      // auto-repeat and drops the release: keys pressed in quick succession would reach the
      // program as one held key. Whether SDL2 passed the release on shows in its next key event.
      case KeyRelease:
        releaseUnanswered_ = true;
        ime_.KeySeen();
        break;
      default: break;
    }
  }

  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_SYSWMEVENT:
        if (x_ && e.syswm.msg && e.syswm.msg->subsystem == SDL_SYSWM_X11) {
          if (e.syswm.msg->msg.x11.event.type == FocusOut) focusOutDueAt_ = NowMs() + kSdlFocusOutHeldMs;
          HandleX(e.syswm.msg->msg.x11.event);
        }
        break;
      case SDL_MOUSEMOTION:
        // SDL2 reads motion through the X input extension, which keeps the plain motion events
        // from the program (presses and crossings still come as those) and drops motion outside
        // the window: the pointer's place is asked of the server instead (FollowPointer).
        if (x_)
          pointerMoved_ = true;
        else
          HandleSdlPointer(e);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEWHEEL:
        if (!x_) HandleSdlPointer(e);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const UINT vk = VirtualKeyOfSdlKey(e.key.keysym.sym);
        // Printable keys bring their character as text input.
        const bool text = e.key.keysym.sym >= 32 && e.key.keysym.sym < 127;
        // A press that SDL2 calls a repeat right after a release it dropped: the key went up
        // between the two (the desktop sends no release for a held key's own repeats).
        if (vk && e.type == SDL_KEYDOWN && e.key.repeat && releaseUnanswered_) InjectKey(vk, false);
        releaseUnanswered_ = false;
        if (vk) InjectKey(vk, e.type == SDL_KEYDOWN, text);
        break;
      }
      case SDL_TEXTINPUT: InjectText(platform::Utf8ToWide(e.text.text)); break;
      case SDL_TEXTEDITING:
      case SDL_TEXTEDITING_EXT: ime_.Handle(e); break;
      case SDL_DISPLAYEVENT: LoadMonitors(); break;
      case SDL_WINDOWEVENT: HandleWindowEvent(e.window); break;
      default: break;
    }
  }

  // Without X11 (another SDL video driver), the pointer comes through SDL's own events.
  void HandleSdlPointer(const SDL_Event& e) {
    auto toScreen = [&](Uint32 id, int x, int y) {
      RECT r{0, 0, 0, 0};
      if (HWND h = Owner(id)) GetWindowRect(h, &r);
      return POINT{r.left + x, r.top + y};
    };
    switch (e.type) {
      case SDL_MOUSEMOTION: InjectMouseMove(toScreen(e.motion.windowID, e.motion.x, e.motion.y)); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        MouseButton b = e.button.button == SDL_BUTTON_RIGHT    ? MouseButton::kRight
                        : e.button.button == SDL_BUTTON_MIDDLE ? MouseButton::kMiddle
                                                               : MouseButton::kLeft;
        InjectMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, toScreen(e.button.windowID, e.button.x, e.button.y));
        break;
      }
      case SDL_MOUSEWHEEL: {
        POINT c;
        GetCursorPos(&c);
        InjectMouseWheel(e.wheel.y * WHEEL_DELTA, c);
        break;
      }
      default: break;
    }
  }

  void HandleWindowEvent(const SDL_WindowEvent& w) {
    HWND h = Owner(w.windowID);
    if (!h) return;
    switch (w.event) {
      case SDL_WINDOWEVENT_CLOSE: PostMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0); break;
      case SDL_WINDOWEVENT_EXPOSED:
        Present(h, nullptr);
        Flush();
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED: FocusGained(h); break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        if (xFocus_ == h) xFocus_ = nullptr;
        focusLost_ = true;
        break;
      case SDL_WINDOWEVENT_LEAVE:
        if (!x_) InjectMouseLeave();
        break;
      default: break;
    }
  }

  std::thread::id thread_;
  SDL_Window* probe_ = nullptr;
  std::unique_ptr<x11::X11Desktop> x_;
  std::unique_ptr<x11::XEmbedTray> tray_;
  std::unique_ptr<x11::X11Clipboard> clipboard_;
  std::unique_ptr<x11::X11Clipboard> primary_;
  SdlInputMethod ime_;
  std::unique_ptr<x11::SharedImages> images_;  // null without X; offers nothing without shared memory
  std::uint64_t trayVersion_ = 0;
  std::unordered_map<HWND, Shown> windows_;
  std::unordered_map<Uint32, HWND> byId_;
  std::unordered_map<::Window, HWND> byXid_;
  std::vector<::Window> stack_;  // the managed windows' order last given to the desktop
  std::vector<std::pair<HWND, POINT>> movedByDesktop_;  // windows the desktop keeps elsewhere
  HWND xFocus_ = nullptr;        // the window the desktop's focus is on, when one of ours
  HWND requested_ = nullptr;     // the window whose activation was asked or seen last
  std::uint64_t requestedAt_ = 0;
  bool focusLost_ = false;
  bool releaseUnanswered_ = false;  // the desktop sent a key release that SDL2 has not passed on
  Time userTime_ = CurrentTime;  // of the last press or key, for activation requests
  bool grabbed_ = false;
  HCURSOR cursor_ = nullptr;
  bool cursorSet_ = false;
  std::unordered_map<int, SDL_Cursor*> cursors_;
  bool pointerMoved_ = false;
  POINT pointer_{INT32_MIN, INT32_MIN};
  std::uint64_t focusOutDueAt_ = 0;  // when SDL2 passes on a focus-out it holds back (0: none held)
};

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend() {
  // The pointer grab belongs to the layer (pop-up menus), and a press that activates a window
  // is also a press in it, as on the original platform.
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Window surfaces go straight to the X window: an accelerated framebuffer would make a new X
  // window for its visual and lose the shape and states given to the first.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A calendar left on the desktop must not keep the display awake: SDL would otherwise suspend
  // the screen saver for as long as the program runs.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SdlInputMethod::PrepareHints();
  {
    // The video set-up opens Xlib's input method, which compiles the Compose table unless a cache
    // holds it.
    const ComposeCacheScope composeCache;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  }
  SDL_StartTextInput();
  return std::make_unique<SdlBackend>();
}

}  // namespace platform::win
