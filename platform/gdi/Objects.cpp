// Creating bitmaps, brushes and pens; single pixels.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiPlatform.h"

namespace platform::gdi {

// Returns shared ownership, so the pixels outlive the bitmap object if the handle is deleted while
// the caller still holds the surface.
std::shared_ptr<Surface> SurfaceOfBitmap(HBITMAP h) {
  BitmapObject* b = FindBitmap(h);
  return b ? b->surface : nullptr;
}

// The bitmap shares the caller's surface instead of copying it, so changes made through either one
// show in the other.
HBITMAP CreateBitmapOnSurface(std::shared_ptr<Surface> surface) {
  if (!surface) return nullptr;
  auto b = std::make_unique<BitmapObject>();
  b->surface = std::move(surface);
  return reinterpret_cast<HBITMAP>(Register(std::move(b)));
}

bool WriteBitmapToPng(HBITMAP h, const std::filesystem::path& file) {
  auto s = SurfaceOfBitmap(h);
  return s && s->WritePng(file);
}

}  // namespace platform::gdi

using namespace platform::gdi;

namespace {

// Monochrome bitmaps use the same 32-bit pixel rows as colour ones; only the flag sets them apart.
// Callers replace zero sizes beforehand, while negative ones give null here.
HBITMAP NewBitmap(int width, int height, bool monochrome) {
  if (width < 0 || height < 0) return nullptr;
  auto surface = Surface::Create(width, height, PixelLayout::Rgb);
  if (!surface) return nullptr;
  auto b = std::make_unique<BitmapObject>();
  b->surface = std::move(surface);
  b->monochrome = monochrome;
  return reinterpret_cast<HBITMAP>(Register(std::move(b)));
}

}  // namespace

HBITMAP CreateCompatibleBitmap(HDC h, int width, int height) {
  DcObject* dc = FindDc(h);
  if (!dc) return nullptr;
  // A zero size gives the original platform's 1 x 1 monochrome bitmap.
  if (width == 0 || height == 0) return NewBitmap(1, 1, true);
  return NewBitmap(width, height, dc->Monochrome());
}

// Accepts one plane of 1 or 32 bits per pixel and refuses other formats with null. Without bits
// the new bitmap is returned unfilled.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32)) return nullptr;
  if (width == 0 || height == 0) return NewBitmap(1, 1, true);
  const bool mono = bitsPerPixel == 1;
  HBITMAP hb = NewBitmap(width, height, mono);
  if (!hb || !bits) return hb;
  Surface& s = *FindBitmap(hb)->surface;
  const auto* bytes = static_cast<const std::uint8_t*>(bits);
  // Source rows are padded to 16-bit words when monochrome: width 20 gives (35 / 16) * 2 = 4
  // bytes. The caller's buffer must hold height rows of this size, top row first.
  const int rowBytes = mono ? ((width + 15) / 16) * 2 : width * 4;
  for (int y = 0; y < height; ++y) {
    std::uint32_t* row = s.Row(y);
    const std::uint8_t* src = bytes + static_cast<std::ptrdiff_t>(y) * rowBytes;
    for (int x = 0; x < width; ++x) {
      if (mono) {
        // The highest bit of a byte is the leftmost pixel: x = 10 reads byte 1 with mask 0x20. A
        // set bit becomes white, a clear one black.
        row[x] = (src[x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFFFFu : 0xFF000000u;
      } else {
        std::uint32_t p;
        // Copied bytewise because the caller's buffer need not be aligned for 32-bit reads.
        std::memcpy(&p, src + x * 4, 4);
        row[x] = p | 0xFF000000u;
      }
    }
  }
  s.EndAccess();
  return hb;
}

// Writes rows in the layout CreateBitmap reads and returns the number of bytes written, which is
// less than size when the bitmap is smaller. Bad handles, a null buffer or a size of 0 or less
// give 0.
LONG GetBitmapBits(HBITMAP hb, LONG size, void* bits) {
  BitmapObject* b = FindBitmap(hb);
  if (!b || !b->surface || !bits || size <= 0) return 0;
  const Surface& s = *b->surface;
  const int width = s.Width();
  const LONG rowBytes = b->monochrome ? ((width + 15) / 16) * 2 : static_cast<LONG>(width) * 4;
  auto* out = static_cast<std::uint8_t*>(bits);
  LONG copied = 0;
  std::vector<std::uint8_t> row(static_cast<std::size_t>(rowBytes));
  s.BeginAccess();
  for (int y = 0; y < s.Height() && copied < size; ++y) {
    const std::uint32_t* pixels = s.Row(y);
    // Bits are only ever OR-ed in below, so without clearing, those of the previous row would
    // remain; it also leaves the padding zero.
    std::fill(row.begin(), row.end(), std::uint8_t{0});
    for (int x = 0; x < width; ++x) {
      if (b->monochrome) {
        // Only pure white sets a bit; any other colour reads as 0.
        if ((pixels[x] & 0xFFFFFFu) == 0xFFFFFFu) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      } else {
        // The top byte is returned as 0, although CreateBitmap stores it as 0xFF.
        const std::uint32_t p = pixels[x] & 0xFFFFFFu;
        std::memcpy(&row[static_cast<std::size_t>(x) * 4], &p, 4);
      }
    }
    // The last row may be cut short: with 8-byte rows and size 10, the second row supplies 2
    // bytes.
    const LONG n = std::min(rowBytes, size - copied);
    std::memcpy(out + copied, row.data(), static_cast<std::size_t>(n));
    copied += n;
  }
  return copied;
}

COLORREF GetPixel(HDC h, int x, int y) {
  DcObject* dc = FindDc(h);
  if (!dc || !dc->Target()) return CLR_INVALID;
  const POINT p = dc->ToSurface(x, y);
  // Points outside the drawable region read as CLR_INVALID, even if the surface has a pixel there.
  if (!dc->DrawableSurfaceRegion().Contains(p.x, p.y)) return CLR_INVALID;
  return ToColorRef(dc->Target()->Pixel(p.x, p.y) & 0xFFFFFFu);
}

COLORREF SetPixel(HDC h, int x, int y, COLORREF color) {
  DcObject* dc = FindDc(h);
  if (!dc || !dc->Target()) return CLR_INVALID;
  const POINT p = dc->ToSurface(x, y);
  // This test must come before the write, because the row is indexed below without a further
  // check.
  if (!dc->DrawableSurfaceRegion().Contains(p.x, p.y)) return CLR_INVALID;
  Surface* s = dc->Target();
  const std::uint32_t pixel = dc->Monochrome() ? MonoPixel(color) : ToPixel(color);
  s->BeginAccess();
  s->Row(p.y)[p.x] = pixel | 0xFF000000u;
  s->EndAccess();
  // Returns the colour actually stored, which on a monochrome DC can differ from the one
  // requested.
  return ToColorRef(pixel);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto b = std::make_unique<BrushObject>();
  b->style = BS_SOLID;
  // Keeps only the three colour bytes; the top byte of a COLORREF can carry flags that are no part
  // of the colour.
  b->color = color & 0x00FFFFFF;
  return reinterpret_cast<HBRUSH>(Register(std::move(b)));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
  auto b = std::make_unique<BrushObject>();
  b->style = BS_HATCHED;
  b->hatch = hatch;
  b->color = color & 0x00FFFFFF;
  return reinterpret_cast<HBRUSH>(Register(std::move(b)));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  BitmapObject* bm = FindBitmap(bitmap);
  if (!bm || !bm->surface || bm->surface->Width() == 0 || bm->surface->Height() == 0) return nullptr;
  auto b = std::make_unique<BrushObject>();
  b->style = BS_PATTERN;
  // The brush keeps its own copy rather than sharing the surface, so later drawing on the bitmap
  // or deleting it does not alter the pattern.
  b->pattern = bm->surface->Copy(PixelLayout::Rgb);
  b->monoPattern = bm->monochrome;
  if (!b->pattern) return nullptr;
  return reinterpret_cast<HBRUSH>(Register(std::move(b)));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
  if (!lb) return nullptr;
  switch (lb->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(lb->lbColor);
    // Returns the shared stock brush, not a new object; passing it to DeleteObject is harmless and
    // leaves it in place.
    case BS_NULL: return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(lb->lbHatch), lb->lbColor);
    // lbHatch has two meanings: a hatch index for BS_HATCHED, a bitmap handle for BS_PATTERN.
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(lb->lbHatch));
    default: return nullptr;
  }
}

HPEN CreatePen(int style, int width, COLORREF color) {
  if (style < PS_SOLID || style > PS_INSIDEFRAME) return nullptr;
  auto p = std::make_unique<PenObject>();
  p->style = style;
  // Width 0 or less becomes 1, so a pen made here is at least one unit wide.
  p->width = width < 1 ? 1 : width;
  p->color = color & 0x00FFFFFF;
  return reinterpret_cast<HPEN>(Register(std::move(p)));
}

HPEN CreatePenIndirect(const LOGPEN* lp) {
  // Only the x member of lopnWidth is used; GetObjectW likewise reports the width in x and sets y
  // to 0.
  return lp ? CreatePen(static_cast<int>(lp->lopnStyle), lp->lopnWidth.x, lp->lopnColor) : nullptr;
}
