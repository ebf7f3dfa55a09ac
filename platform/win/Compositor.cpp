// Composing the desktop from the top-level windows' surfaces, with shapes and constant alpha.
#include <algorithm>

#include "platform/gdi/Surface.h"
#include "platform/win/Desktop.h"
#include "platform/win/Screen.h"

namespace gdi = platform::gdi;
using namespace platform::win::detail;

namespace platform::win {
namespace {

// Blends src pixel over dst with constant alpha a (0..255), both 0x00RRGGBB.
inline std::uint32_t Blend(std::uint32_t src, std::uint32_t dst, unsigned a) {
  const unsigned na = 255 - a;
  const unsigned r = (((src >> 16) & 0xFF) * a + ((dst >> 16) & 0xFF) * na + 127) / 255;
  const unsigned g = (((src >> 8) & 0xFF) * a + ((dst >> 8) & 0xFF) * na + 127) / 255;
  const unsigned b = ((src & 0xFF) * a + (dst & 0xFF) * na + 127) / 255;
  return (r << 16) | (g << 8) | b;
}

unsigned AlphaOf(const Window& w) { return (w.exStyle & WS_EX_LAYERED) && w.layeredSet ? w.alpha : 255u; }

// The parts of a top-level window that show, in screen coordinates.
gdi::Region ShownArea(const Window& w) {
  gdi::Region area(w.rect);
  if (w.shape) {
    gdi::Region s = *w.shape;
    s.Offset(w.rect.left, w.rect.top);
    area.Intersect(s);
  }
  return area;
}

// Lays the shown top-level windows, back to front, over out (which covers the screen area a), up
// to the window `last` (every window when null), itself included or not. Takes the desktop lock.
void ComposeLayers(gdi::Surface& out, const RECT& a, HWND last, bool withLast = true) {
  auto& d = Desktop::Get();
  std::lock_guard guard(d.lock);
  out.BeginAccess();
  for (auto it = d.topLevels.rbegin(); it != d.topLevels.rend(); ++it) {
    auto wit = d.windows.find(reinterpret_cast<std::uintptr_t>(*it));
    if (wit == d.windows.end()) continue;
    const Window& w = *wit->second;
    if (*it == last && !withLast) break;
    const unsigned alpha = AlphaOf(w);
    if ((w.style & WS_VISIBLE) && !w.minimized && w.surface && alpha > 0) {
      gdi::Region shown = ShownArea(w);
      shown.Intersect(a);
      w.surface->BeginAccess();
      for (const RECT& r : shown.Rects()) {
        for (LONG y = r.top; y < r.bottom; ++y) {
          const std::uint32_t* src = w.surface->Row(y - w.rect.top);
          std::uint32_t* dst = out.Row(y - a.top);
          if (!src || !dst) continue;
          src += r.left - w.rect.left;
          dst += r.left - a.left;
          const LONG n = r.right - r.left;
          if (alpha == 255) {
            std::copy_n(src, n, dst);
          } else {
            for (LONG x = 0; x < n; ++x) dst[x] = Blend(src[x] & 0xFFFFFF, dst[x] & 0xFFFFFF, alpha);
          }
        }
      }
    }
    if (*it == last) break;
  }
  out.EndAccess();
}

std::shared_ptr<gdi::Surface> MakeScreenSurface(const RECT& a) {
  return gdi::Surface::Create(std::max(0L, static_cast<long>(a.right - a.left)),
                              std::max(0L, static_cast<long>(a.bottom - a.top)), gdi::PixelLayout::Rgb);
}

}  // namespace

std::shared_ptr<gdi::Surface> ComposeScreen(const RECT* area) {
  RECT a;
  if (area) {
    a = *area;
  } else {
    a = RECT{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN), 0, 0};
    a.right = a.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    a.bottom = a.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
  }
  auto screen = MakeScreenSurface(a);
  if (screen) ComposeLayers(*screen, a, nullptr);
  return screen;
}

namespace {

std::shared_ptr<gdi::Surface> ComposeUpTo(HWND top, bool withTop) {
  RECT a;
  {
    auto& d = Desktop::Get();
    std::lock_guard guard(d.lock);
    auto wit = d.windows.find(reinterpret_cast<std::uintptr_t>(top));
    if (wit == d.windows.end() || wit->second->parent) return nullptr;
    a = wit->second->rect;
  }
  auto out = MakeScreenSurface(a);
  if (out) ComposeLayers(*out, a, top, withTop);
  return out;
}

}  // namespace

std::shared_ptr<gdi::Surface> ComposeOverWindowsBelow(HWND top) { return ComposeUpTo(top, true); }

std::shared_ptr<gdi::Surface> ComposeWindowsBelow(HWND top) { return ComposeUpTo(top, false); }

std::shared_ptr<gdi::Surface> ComposeWindow(HWND top) {
  auto& d = Desktop::Get();
  std::lock_guard guard(d.lock);
  auto wit = d.windows.find(reinterpret_cast<std::uintptr_t>(top));
  if (wit == d.windows.end() || wit->second->parent || !wit->second->surface) return nullptr;
  const Window& w = *wit->second;
  const int width = w.surface->Width(), height = w.surface->Height();
  auto out = gdi::Surface::Create(width, height, gdi::PixelLayout::Argb);
  if (!out) return nullptr;
  gdi::Region shown = ShownArea(w);
  shown.Offset(-w.rect.left, -w.rect.top);
  shown.Intersect(RECT{0, 0, width, height});
  const unsigned alpha = AlphaOf(w);
  w.surface->BeginAccess();
  out->BeginAccess();
  for (const RECT& r : shown.Rects()) {
    for (LONG y = r.top; y < r.bottom; ++y) {
      const std::uint32_t* src = w.surface->Row(y) + r.left;
      std::uint32_t* dst = out->Row(y) + r.left;
      for (LONG x = 0; x < r.right - r.left; ++x) {
        const std::uint32_t p = src[x];
        if (alpha == 255) {
          dst[x] = 0xFF000000u | (p & 0xFFFFFF);
        } else {  // premultiplied
          const unsigned rr = (((p >> 16) & 0xFF) * alpha + 127) / 255;
          const unsigned gg = (((p >> 8) & 0xFF) * alpha + 127) / 255;
          const unsigned bb = ((p & 0xFF) * alpha + 127) / 255;
          dst[x] = (alpha << 24) | (rr << 16) | (gg << 8) | bb;
        }
      }
    }
  }
  out->EndAccess();
  return out;
}

COLORREF ScreenPixel(POINT pt) {
  RECT one{pt.x, pt.y, pt.x + 1, pt.y + 1};
  auto s = ComposeScreen(&one);
  if (!s) return 0;
  const std::uint32_t p = s->Pixel(0, 0);
  return RGB(static_cast<BYTE>((p >> 16) & 0xFF), static_cast<BYTE>((p >> 8) & 0xFF), static_cast<BYTE>(p & 0xFF));
}

void PaintPending() {
  auto q = CurrentQueue();
  for (int guard = 0; guard < 100000; ++guard) {
    HWND h = nullptr;
    if (!FindPaintWindow(*q, nullptr, &h)) return;
    MSG m{h, WM_PAINT, 0, 0, 0, {0, 0}, 0};
    DispatchMessageW(&m);
  }
}

bool SaveScreenPng(const std::filesystem::path& file, const RECT* area) {
  auto s = ComposeScreen(area);
  if (!s) return false;
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  return s->WritePng(file);
}

bool SaveWindowPng(HWND top, const std::filesystem::path& file) {
  auto s = ComposeWindow(top);
  if (!s) return false;
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  return s->WritePng(file);
}

}  // namespace platform::win
