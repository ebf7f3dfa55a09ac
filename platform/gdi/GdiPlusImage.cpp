/*
 * Builds images from files, memory bytes, blank sizes and GDI bitmaps, and copies, reads and
 * writes their pixels. An image keeps its picture as premultiplied ARGB in a Surface; a null
 * surface marks an error image, with the reason in lastResult_ until it is read. Images loaded by
 * file name may share one surface, so SetPixel gets its target from OwnPixels, which makes a
 * private copy first. Code that touches rows directly calls BeginAccess before it reads or changes
 * existing pixels and EndAccess after it writes.
 */
#include "platform/gdi/GdiPlusImage.h"

#include <algorithm>
#include <cmath>

#include "platform/base/ProgramFolder.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiPlatform.h"
#include "platform/gdi/ImageDecoder.h"
#include "platform/gdi/PictureCache.h"
#include "platform/gdi/Surface.h"

using platform::gdi::PixelLayout;
using platform::gdi::Surface;

namespace Gdiplus {
namespace {

// Loads the picture file into pixels shared with the other images of the same file.
void Load(const WCHAR* filename, std::shared_ptr<Surface>& pixels, bool& shared, Status& status) {
  // A null name leaves pixels null and shared false, which makes the caller an error image.
  if (!filename) {
    status = InvalidParameter;
    return;
  }
  platform::gdi::DecodedImage d = platform::gdi::DecodeFileShared(platform::PathFromWide(filename));
  pixels = std::move(d.pixels);
  // The flag is what makes OwnPixels copy before the first write; with no pixels there is nothing
  // to protect.
  shared = pixels != nullptr;
  status = d.status;
}

// Adding 127 before dividing by 255 rounds to the nearest value: at alpha 128, a channel of 100 is
// stored as 12927 / 255 = 50. No channel can come out above alpha.
std::uint32_t Premultiply(const Color& c) {
  const std::uint32_t a = c.GetA();
  return (a << 24) | (((c.GetR() * a + 127) / 255) << 16) | (((c.GetG() * a + 127) / 255) << 8) | ((c.GetB() * a + 127) / 255);
}

}  // namespace

Image::Image(const WCHAR* filename, BOOL) { Load(filename, pixels_, sharedPixels_, lastResult_); }

Image::~Image() = default;

Image* Image::FromFile(const WCHAR* filename, BOOL useIcm) { return new Image(filename, useIcm); }

// Copies at most once: after that the flag is clear and later calls return the same surface. An
// error image gives null without recording a status.
const std::shared_ptr<Surface>& Image::OwnPixels() {
  if (sharedPixels_ && pixels_) {
    auto own = pixels_->Copy(PixelLayout::Argb);
    if (!own) {
      // Without memory for a copy nothing is drawn into the shared pixels.
      static const std::shared_ptr<Surface> none;
      SetStatus(OutOfMemory);
      return none;
    }
    // Dropping the shared surface here affects only this image; other holders keep the unmodified
    // pixels.
    pixels_ = std::move(own);
    sharedPixels_ = false;
  }
  return pixels_;
}

// The copy has its own surface, so its sharedPixels_ stays false and it can be written in place.
Image* Image::Clone() {
  auto* copy = new Image();
  copy->format_ = format_;
  // An error image whose status was already read has lastResult_ back at Ok, so InvalidParameter
  // stands in and the copy still reports a failure.
  if (pixels_) copy->pixels_ = pixels_->Copy(PixelLayout::Argb);
  else copy->lastResult_ = lastResult_ == Ok ? InvalidParameter : lastResult_;
  return copy;
}

UINT Image::GetWidth() {
  if (!pixels_) return SetStatus(InvalidParameter), 0;
  return static_cast<UINT>(pixels_->Width());
}

UINT Image::GetHeight() {
  if (!pixels_) return SetStatus(InvalidParameter), 0;
  return static_cast<UINT>(pixels_->Height());
}

PixelFormat Image::GetPixelFormat() { return pixels_ ? format_ : PixelFormatDontCare; }

// Const callers can reset the status because lastResult_ is mutable. A second call in a row
// returns Ok.
Status Image::GetLastStatus() const {
  const Status s = lastResult_;
  lastResult_ = Ok;
  return s;
}

Image* DecodeImageBytes(const void* bytes, std::size_t size) {
  auto* image = new Image();
  platform::gdi::DecodedImage d = platform::gdi::DecodeBytes(bytes, size);
  image->pixels_ = std::move(d.pixels);
  image->lastResult_ = d.status;
  return image;
}

Bitmap::Bitmap(const WCHAR* filename, BOOL) { Load(filename, pixels_, sharedPixels_, lastResult_); }

Bitmap::Bitmap(INT width, INT height, PixelFormat format) {
  // Both formats are stored in the same premultiplied layout; the choice changes only the format
  // that is reported.
  format_ = format == PixelFormat32bppPARGB ? PixelFormat32bppPARGB : PixelFormat32bppARGB;
  if (width <= 0 || height <= 0) {
    lastResult_ = InvalidParameter;
    return;
  }
  pixels_ = Surface::Create(width, height, PixelLayout::Argb);
  if (!pixels_) lastResult_ = OutOfMemory;
}

Bitmap::Bitmap(INT width, INT height, Graphics*) : Bitmap(width, height, PixelFormat32bppPARGB) {}

Bitmap::Bitmap(HBITMAP bitmap, void*) {
  auto source = platform::gdi::SurfaceOfBitmap(bitmap);
  if (!source) {
    lastResult_ = InvalidParameter;
    return;
  }
  format_ = PixelFormat32bppRGB;
  pixels_ = source->Copy(PixelLayout::Argb);
  if (!pixels_) lastResult_ = OutOfMemory;
}

Bitmap* Bitmap::FromFile(const WCHAR* filename, BOOL useIcm) { return new Bitmap(filename, useIcm); }

Bitmap* Bitmap::FromHBITMAP(HBITMAP bitmap, void* palette) { return new Bitmap(bitmap, palette); }

Bitmap* Bitmap::Clone(INT x, INT y, INT width, INT height, PixelFormat format) {
  // The area is checked before allocation, because the row copy below does no clipping.
  if (!pixels_ || !pixels_->Holds(x, y, width, height)) {
    SetStatus(InvalidParameter);
    return nullptr;
  }
  auto* copy = new Bitmap(width, height, format);
  if (!copy->pixels_) {
    // This overload reports failure as null, so the half-made error bitmap must be freed here.
    delete copy;
    SetStatus(OutOfMemory);
    return nullptr;
  }
  pixels_->BeginAccess();
  // Clone(10, 5, 3, 2) copies pixels 10 to 12 of rows 5 and 6 to the top left of the copy. The
  // layouts match, so no conversion is needed.
  for (int row = 0; row < height; ++row)
    std::copy_n(pixels_->Row(y + row) + x, width, copy->pixels_->Row(row));
  copy->pixels_->EndAccess();
  return copy;
}

Bitmap* Bitmap::Clone(const Rect& r, PixelFormat format) { return Clone(r.X, r.Y, r.Width, r.Height, format); }

// Each value is rounded by itself, halves away from zero: X 1.5 becomes 2 and Width 2.5 becomes 3.
Bitmap* Bitmap::Clone(const RectF& r, PixelFormat format) {
  return Clone(static_cast<INT>(std::lround(r.X)), static_cast<INT>(std::lround(r.Y)), static_cast<INT>(std::lround(r.Width)),
               static_cast<INT>(std::lround(r.Height)), format);
}

Image* Bitmap::Clone() {
  if (!pixels_) {
    auto* copy = new Bitmap();
    copy->lastResult_ = InvalidParameter;
    return copy;
  }
  return Clone(0, 0, pixels_->Width(), pixels_->Height(), format_);
}

Status Bitmap::GetPixel(INT x, INT y, Color* color) {
  if (!pixels_ || !color || x < 0 || y < 0 || x >= pixels_->Width() || y >= pixels_->Height()) return SetStatus(InvalidParameter);
  const std::uint32_t p = pixels_->Pixel(x, y);
  const std::uint32_t a = p >> 24;
  // Undoes Premultiply with rounding: 50 at alpha 128 gives (12750 + 64) / 128 = 100. Alpha 0
  // returns 0 to avoid dividing by zero, and the cap covers a channel larger than its alpha.
  auto un = [a](std::uint32_t v) { return static_cast<BYTE>(a ? std::min<std::uint32_t>(255, (v * 255 + a / 2) / a) : 0); };
  *color = Color(static_cast<BYTE>(a), un((p >> 16) & 0xFF), un((p >> 8) & 0xFF), un(p & 0xFF));
  return Ok;
}

Status Bitmap::SetPixel(INT x, INT y, const Color& color) {
  if (!pixels_ || x < 0 || y < 0 || x >= pixels_->Width() || y >= pixels_->Height()) return SetStatus(InvalidParameter);
  // The surface must be fetched after the range check and before writing, or the change would show
  // in other images of the same file.
  const auto& pixels = OwnPixels();
  // OwnPixels has already recorded this failure.
  if (!pixels) return OutOfMemory;
  pixels->BeginAccess();
  pixels->Row(y)[x] = Premultiply(color);
  pixels->EndAccess();
  return Ok;
}

Status Bitmap::GetHBITMAP(const Color& background, HBITMAP* out) {
  if (!out) return SetStatus(InvalidParameter);
  *out = nullptr;
  // The handle was cleared first, so the failures from here on leave the caller with null and not
  // an old value.
  if (!pixels_) return SetStatus(InvalidParameter);
  auto target = Surface::Create(pixels_->Width(), pixels_->Height(), PixelLayout::Rgb);
  if (!target) return SetStatus(OutOfMemory);
  // Alpha is forced to 255, so a translucent background is treated as opaque.
  const std::uint32_t bg = Premultiply(Color(255, background.GetR(), background.GetG(), background.GetB()));
  pixels_->BeginAccess();
  for (int y = 0; y < pixels_->Height(); ++y) {
    const std::uint32_t* from = pixels_->Row(y);
    std::uint32_t* to = target->Row(y);
    for (int x = 0; x < pixels_->Width(); ++x) {
      const std::uint32_t p = from[x], a = p >> 24;
      std::uint32_t result = 0xFF000000u;
      for (int shift = 0; shift < 24; shift += 8) {
        // The source channel is already multiplied by alpha, so only the background is weighted:
        // 50 at alpha 128 over 200 gives 50 + 25527 / 255 = 150.
        const std::uint32_t c = ((p >> shift) & 0xFF) + ((((bg >> shift) & 0xFF) * (255 - a) + 127) / 255);
        // The cap keeps an overflowing sum from carrying into the next channel.
        result |= std::min<std::uint32_t>(c, 255) << shift;
      }
      to[x] = result;
    }
  }
  target->EndAccess();
  *out = platform::gdi::CreateBitmapOnSurface(std::move(target));
  return *out ? Ok : SetStatus(OutOfMemory);
}

}  // namespace Gdiplus
