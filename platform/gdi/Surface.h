#pragma once
// A pixel store that GDI bitmaps, window images and GDI+ bitmaps draw into: 32 bits per pixel,
// rows top-down. Rgb surfaces are opaque device pixels (0x00RRGGBB, the top byte unused); Argb
// surfaces carry premultiplied alpha (0xAARRGGBB). Only platform code sees this type.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

struct _cairo_surface;

namespace platform::gdi {

enum class PixelLayout { Rgb, Argb };

class Surface {
 public:
  // A surface of the given size filled with zero (black, or transparent); null when the size is
  // negative or too large to allocate. A size of 0 is allowed.
  static std::shared_ptr<Surface> Create(int width, int height, PixelLayout layout);
  // A surface over pixels kept elsewhere (rows of width * 4 bytes, top-down, zero-filled or
  // drawn); release runs, on whatever thread, once nothing draws into them any more. Null (and
  // the pixels left to the caller) when the size is not positive.
  static std::shared_ptr<Surface> Wrap(std::uint32_t* pixels, int width, int height, PixelLayout layout,
                                       std::function<void()> release);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  PixelLayout Layout() const { return layout_; }
  // Row y of width pixels; call BeginAccess before reading or writing rows and EndAccess after writing.
  std::uint32_t* Row(int y);
  const std::uint32_t* Row(int y) const;
  void BeginAccess() const;
  void EndAccess();
  // Whether the rectangle of positive width and height at (x, y) lies wholly inside the surface.
  bool Holds(int x, int y, int width, int height) const {
    return width > 0 && height > 0 && x >= 0 && y >= 0 && x <= width_ - width && y <= height_ - height;
  }
  // The raw pixel, or 0 outside the surface.
  std::uint32_t Pixel(int x, int y) const;
  // A copy of the whole surface in the given layout (Argb from Rgb makes every pixel opaque).
  std::shared_ptr<Surface> Copy(PixelLayout layout) const;
  // Writes a PNG file; false when the file cannot be written.
  bool WritePng(const std::filesystem::path& file) const;

  _cairo_surface* Cairo() const { return surface_; }

 private:
  Surface(_cairo_surface* surface, int width, int height, PixelLayout layout);
  _cairo_surface* surface_;
  int width_;
  int height_;
  PixelLayout layout_;
};

}  // namespace platform::gdi
