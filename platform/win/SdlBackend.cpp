// The SDL2 back end: one borderless desktop window per shown top-level window, showing the
// window's surface; desktop input comes back as raw input. All SDL calls stay on the UI thread.
#include <SDL2/SDL.h>

#include <cstring>
#include <thread>
#include <unordered_map>

#include "platform/base/CodePage.h"
#include "platform/gdi/Surface.h"
#include "platform/win/Backend.h"
#include "platform/win/Desktop.h"
#include "platform/win/Input.h"
#include "platform/win/Monitors.h"
#include "platform/win/SdlKeyMap.h"

namespace platform::win {
namespace {

using detail::Desktop;

struct Shown {
  SDL_Window* window = nullptr;
  bool dirty = true;
};

class SdlBackend : public Backend {
 public:
  SdlBackend() : thread_(std::this_thread::get_id()) { LoadMonitors(); }
  ~SdlBackend() override {
    for (auto& [h, s] : windows_)
      if (s.window) SDL_DestroyWindow(s.window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  const char* Name() const override { return "sdl"; }
  bool NeedsPolling() const override { return true; }

  void TopLevelChanged(HWND h) override {
    if (!OnThread()) return;
    struct State {
      bool show;
      RECT rect;
      DWORD ex;
      BYTE alpha;
      std::wstring title;
    } st{};
    {
      auto& d = Desktop::Get();
      std::lock_guard guard(d.lock);
      auto it = d.windows.find(reinterpret_cast<std::uintptr_t>(h));
      if (it == d.windows.end() || it->second->parent) return;
      const auto& w = *it->second;
      st.rect = w.rect;
      st.show = (w.style & WS_VISIBLE) && !w.minimized && w.rect.right > w.rect.left && w.rect.bottom > w.rect.top;
      st.ex = w.exStyle;
      st.alpha = (w.exStyle & WS_EX_LAYERED) && w.layeredSet ? w.alpha : 255;
      st.title = w.text;
    }
    Shown& s = windows_[h];
    if (!st.show) {
      if (s.window) SDL_HideWindow(s.window);
      return;
    }
    const int width = st.rect.right - st.rect.left, height = st.rect.bottom - st.rect.top;
    if (!s.window) {
      Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
      if (st.ex & WS_EX_TOOLWINDOW) flags |= SDL_WINDOW_SKIP_TASKBAR;
      if (st.ex & WS_EX_TOPMOST) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
      s.window = SDL_CreateWindow("", st.rect.left, st.rect.top, width, height, flags);
      if (!s.window) return;
      byId_[SDL_GetWindowID(s.window)] = h;
    }
    SDL_SetWindowTitle(s.window, platform::WideToUtf8(st.title).c_str());
    int x, y, cw, ch;
    SDL_GetWindowPosition(s.window, &x, &y);
    SDL_GetWindowSize(s.window, &cw, &ch);
    if (x != st.rect.left || y != st.rect.top) SDL_SetWindowPosition(s.window, st.rect.left, st.rect.top);
    if (cw != width || ch != height) SDL_SetWindowSize(s.window, width, height);
    SDL_SetWindowOpacity(s.window, st.alpha / 255.0f);
    if (!(SDL_GetWindowFlags(s.window) & SDL_WINDOW_SHOWN)) SDL_ShowWindow(s.window);
    s.dirty = true;
  }

  void TopLevelDestroyed(HWND h) override {
    if (!OnThread()) return;
    auto it = windows_.find(h);
    if (it == windows_.end()) return;
    if (it->second.window) {
      byId_.erase(SDL_GetWindowID(it->second.window));
      SDL_DestroyWindow(it->second.window);
    }
    windows_.erase(it);
  }

  void Present(HWND h) override {
    auto it = windows_.find(h);
    if (it != windows_.end()) it->second.dirty = true;
  }

  bool QueueDesktopClick(HWND top, POINT client) override {
    auto it = windows_.find(top);
    if (!OnThread() || it == windows_.end() || !it->second.window) return false;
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
    if (!OnThread() || it == windows_.end() || !it->second.window) return false;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = SDL_GetWindowID(it->second.window);
    return SDL_PushEvent(&e) == 1;
  }

  void PumpEvents() override {
    if (!OnThread()) return;
    Flush();
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
  }

 private:
  bool OnThread() const { return std::this_thread::get_id() == thread_; }

  void LoadMonitors() {
    std::vector<MonitorSpec> list;
    const int n = SDL_GetNumVideoDisplays();
    for (int i = 0; i < n; ++i) {
      SDL_Rect b, u;
      if (SDL_GetDisplayBounds(i, &b) != 0) continue;
      if (SDL_GetDisplayUsableBounds(i, &u) != 0) u = b;
      list.push_back({RECT{b.x, b.y, b.x + b.w, b.y + b.h}, RECT{u.x, u.y, u.x + u.w, u.y + u.h}, i == 0});
    }
    SetMonitors(list);
  }

  // Copies each changed window's pixels to its desktop window.
  void Flush() {
    for (auto& [h, s] : windows_) {
      if (!s.dirty || !s.window) continue;
      s.dirty = false;
      std::shared_ptr<gdi::Surface> src;
      {
        auto& d = Desktop::Get();
        std::lock_guard guard(d.lock);
        auto it = d.windows.find(reinterpret_cast<std::uintptr_t>(h));
        if (it == d.windows.end()) continue;
        src = it->second->surface;
      }
      SDL_Surface* dst = SDL_GetWindowSurface(s.window);
      if (!src || !dst) continue;
      SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
          nullptr, src->Width(), src->Height(), 32, src->Width() * 4, SDL_PIXELFORMAT_RGB888);
      if (!view) continue;
      src->BeginAccess();
      view->pixels = const_cast<std::uint32_t*>(src->Row(0));
      view->pitch = src->Height() > 1 ? static_cast<int>(reinterpret_cast<const char*>(src->Row(1)) -
                                                         reinterpret_cast<const char*>(src->Row(0)))
                                      : src->Width() * 4;
      SDL_BlitSurface(view, nullptr, dst, nullptr);
      view->pixels = nullptr;
      SDL_FreeSurface(view);
      SDL_UpdateWindowSurface(s.window);
    }
  }

  HWND Owner(Uint32 id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
  }

  POINT ToScreen(Uint32 id, int x, int y) const {
    HWND h = Owner(id);
    RECT r{0, 0, 0, 0};
    if (h) GetWindowRect(h, &r);
    return POINT{r.left + x, r.top + y};
  }

  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_MOUSEMOTION: InjectMouseMove(ToScreen(e.motion.windowID, e.motion.x, e.motion.y)); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        MouseButton b = e.button.button == SDL_BUTTON_RIGHT    ? MouseButton::kRight
                        : e.button.button == SDL_BUTTON_MIDDLE ? MouseButton::kMiddle
                                                               : MouseButton::kLeft;
        InjectMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, ToScreen(e.button.windowID, e.button.x, e.button.y));
        break;
      }
      case SDL_MOUSEWHEEL: {
        POINT c;
        GetCursorPos(&c);
        InjectMouseWheel(e.wheel.y * WHEEL_DELTA, c);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const UINT vk = VirtualKeyOfSdlKey(e.key.keysym.sym);
        // Printable keys bring their character as text input.
        const bool text = e.key.keysym.sym >= 32 && e.key.keysym.sym < 127;
        if (vk) InjectKey(vk, e.type == SDL_KEYDOWN, text);
        break;
      }
      case SDL_TEXTINPUT: InjectText(platform::Utf8ToWide(e.text.text)); break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          if (HWND h = Owner(e.window.windowID)) PostMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0);
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
          if (HWND h = Owner(e.window.windowID)) {
            Present(h);
            Flush();
          }
        }
        break;
      default: break;
    }
  }

  std::thread::id thread_;
  std::unordered_map<HWND, Shown> windows_;
  std::unordered_map<Uint32, HWND> byId_;
};

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  SDL_StartTextInput();
  return std::make_unique<SdlBackend>();
}

}  // namespace platform::win
