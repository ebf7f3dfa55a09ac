#include "platform/win/X11Picture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <cstring>

namespace platform::win::x11 {

void PutSurface(_XDisplay* display, unsigned long window, const platform::gdi::Surface& surface) {
  const int screen = DefaultScreen(display);
  Visual* visual = DefaultVisual(display, screen);
  const int depth = DefaultDepth(display, screen);
  const int w = surface.Width(), h = surface.Height();
  if (w <= 0 || h <= 0 || (depth != 24 && depth != 32) || visual->red_mask != 0xFF0000 || visual->blue_mask != 0xFF)
    return;
  // XDestroyImage frees the pixel buffer with free().
  auto* pixels = static_cast<char*>(std::malloc(static_cast<std::size_t>(w) * h * 4));
  if (!pixels) return;
  surface.BeginAccess();
  for (int y = 0; y < h; ++y) std::memcpy(pixels + static_cast<std::size_t>(y) * w * 4, surface.Row(y), w * 4u);
  XImage* image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, pixels,
                               static_cast<unsigned>(w), static_cast<unsigned>(h), 32, w * 4);
  if (!image) {
    std::free(pixels);
    return;
  }
  GC gc = XCreateGC(display, window, 0, nullptr);
  XPutImage(display, window, gc, image, 0, 0, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h));
  XFreeGC(display, gc);
  XDestroyImage(image);
}

std::shared_ptr<platform::gdi::Surface> GetSurface(_XDisplay* display, unsigned long window, int x, int y, int width,
                                                   int height) {
  if (width <= 0 || height <= 0) return nullptr;
  XImage* image = XGetImage(display, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes,
                            ZPixmap);
  if (!image) return nullptr;
  auto s = platform::gdi::Surface::Create(width, height, platform::gdi::PixelLayout::Rgb);
  if (s) {
    s->BeginAccess();
    for (int row = 0; row < height; ++row) {
      std::uint32_t* out = s->Row(row);
      for (int col = 0; col < width; ++col) out[col] = static_cast<std::uint32_t>(XGetPixel(image, col, row)) & 0xFFFFFF;
    }
    s->EndAccess();
  }
  XDestroyImage(image);
  return s;
}

}  // namespace platform::win::x11
