/*
 * Owns one Cairo image surface and gives direct access to its pixels beside Cairo's own drawing.
 * Create lets Cairo allocate the memory, while Wrap uses the caller's and ties its release to the
 * end of the Cairo surface. Direct access goes BeginAccess, Row, then EndAccess after writing, so
 * that Cairo and the code here see each other's changes; Copy follows that order.
 */
#include "platform/gdi/Surface.h"

#include <cairo.h>

#include <cstring>

namespace platform::gdi {

std::shared_ptr<Surface> Surface::Create(int width, int height, PixelLayout layout) {
  if (width < 0 || height < 0 || width > 32767 || height > 32767) return nullptr;
  const cairo_format_t format = layout == PixelLayout::Rgb ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32;
  cairo_surface_t* s = cairo_image_surface_create(format, width, height);
  // On failure Cairo returns a surface in an error state rather than null, so the status has to be
  // asked, and that surface destroyed like any other.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  return std::shared_ptr<Surface>(new Surface(s, width, height, layout));
}

std::shared_ptr<Surface> Surface::Wrap(std::uint32_t* pixels, int width, int height, PixelLayout layout,
                                       std::function<void()> release) {
  if (!pixels || width <= 0 || height <= 0 || width > 32767 || height > 32767) return nullptr;
  const cairo_format_t format = layout == PixelLayout::Rgb ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32;
  // The rows lie without gaps: a width of 3 means a stride of 12 bytes.
  cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels), format, width,
                                                           height, width * 4);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  // Cairo holds the surface as long as a drawing on it lives, which may be longer than this object.
  static cairo_user_data_key_t key;
  // Cairo stores only a plain pointer, so the function goes on the heap; the callback below runs
  // it, if it is not empty, and then deletes it.
  auto* held = new std::function<void()>(std::move(release));
  if (cairo_surface_set_user_data(s, &key, held, [](void* data) {
        auto* fn = static_cast<std::function<void()>*>(data);
        if (*fn) (*fn)();
        delete fn;
      }) != CAIRO_STATUS_SUCCESS) {
    // The callback was not attached, so the function is deleted without being run and the pixels
    // remain the caller's.
    delete held;
    cairo_surface_destroy(s);
    return nullptr;
  }
  return std::shared_ptr<Surface>(new Surface(s, width, height, layout));
}

Surface::Surface(cairo_surface_t* surface, int width, int height, PixelLayout layout)
    : surface_(surface), width_(width), height_(height), layout_(layout) {}

Surface::~Surface() { cairo_surface_destroy(surface_); }

// Uses the stride Cairo reports instead of assuming one from the width. y is not checked, so it
// must be from 0 to below the height.
std::uint32_t* Surface::Row(int y) {
  return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface_) +
                                          static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface_));
}

const std::uint32_t* Surface::Row(int y) const { return const_cast<Surface*>(this)->Row(y); }

// Finishes drawing that Cairo may still hold back, so that the memory is up to date.
void Surface::BeginAccess() const { cairo_surface_flush(surface_); }

// Tells Cairo that the pixels changed behind its back; otherwise it could go on using what it
// remembers of them.
void Surface::EndAccess() { cairo_surface_mark_dirty(surface_); }

std::uint32_t Surface::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  // Flushes on each call; loops over many pixels do better with one BeginAccess and Row.
  BeginAccess();
  return Row(y)[x];
}

std::shared_ptr<Surface> Surface::Copy(PixelLayout layout) const {
  auto copy = Create(width_, height_, layout);
  if (!copy) return nullptr;
  BeginAccess();
  // The top byte of an Rgb pixel means nothing, but as alpha it must be full: 0x00112233 becomes
  // 0xFF112233. In the other cases the pixels are copied bit for bit, so Argb colours stay
  // premultiplied in an Rgb copy.
  const bool makeOpaque = layout == PixelLayout::Argb && layout_ == PixelLayout::Rgb;
  for (int y = 0; y < height_; ++y) {
    const std::uint32_t* from = Row(y);
    std::uint32_t* to = copy->Row(y);
    if (makeOpaque) {
      for (int x = 0; x < width_; ++x) to[x] = from[x] | 0xFF000000u;
    } else {
      std::memcpy(to, from, static_cast<std::size_t>(width_) * 4);
    }
  }
  copy->EndAccess();
  return copy;
}

bool Surface::WritePng(const std::filesystem::path& file) const {
  if (width_ == 0 || height_ == 0) return false;
  BeginAccess();
  return cairo_surface_write_to_png(surface_, file.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace platform::gdi
