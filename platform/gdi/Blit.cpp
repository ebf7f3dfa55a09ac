// BitBlt, StretchBlt and PatBlt: raster operations of pattern, source and destination on pixels.
#include <cairo.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "platform/gdi/Canvas.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"

namespace platform::gdi {
namespace {

bool UsesSource(DWORD rop) { return (((rop >> 2) ^ rop) & 0x330000) != 0; }
bool UsesPattern(DWORD rop) { return (((rop >> 4) ^ rop) & 0x0F0000) != 0; }

// Applies the ternary raster operation bitwise: each set bit i of the operation index selects the
// minterm where pattern, source and destination bits equal the bits of i.
inline std::uint32_t Rop3(std::uint8_t index, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
  switch (index) {
    case 0xCC: return s;
    case 0xF0: return p;
    case 0x88: return s & d;
    case 0xEE: return s | d;
    case 0x66: return s ^ d;
    case 0x5A: return p ^ d;
    case 0x55: return ~d;
    case 0x33: return ~s;
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFFFFu;
    default: break;
  }
  std::uint32_t r = 0;
  for (int i = 0; i < 8; ++i) {
    if (!(index & (1 << i))) continue;
    r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  }
  return r;
}

struct SourceView {
  std::vector<std::uint32_t> pixels;  // a copy of the source rectangle, converted for the target
  RECT area{};                         // the copied area in source surface coordinates
  int width = 0;
  bool Has(int x, int y) const { return x >= area.left && x < area.right && y >= area.top && y < area.bottom; }
  std::uint32_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y - area.top) * width + static_cast<std::size_t>(x - area.left)];
  }
};

// Copies the source area (clamped to its surface) and converts colour depth as the original
// platform does: monochrome to colour gives the target's text colour for 0 and background colour
// for 1; colour to monochrome gives 1 where the source pixel equals the source's background colour.
SourceView ReadSource(const DcObject* src, const DcObject* dst, RECT area) {
  SourceView v;
  const Surface* s = src->Target();
  if (!s) return v;
  area.left = std::max<LONG>(area.left, 0);
  area.top = std::max<LONG>(area.top, 0);
  area.right = std::min<LONG>(area.right, s->Width());
  area.bottom = std::min<LONG>(area.bottom, s->Height());
  if (area.right <= area.left || area.bottom <= area.top) return v;
  v.area = area;
  v.width = area.right - area.left;
  v.pixels.resize(static_cast<std::size_t>(v.width) * (area.bottom - area.top));
  const bool fromMono = src->Monochrome();
  const bool toMono = dst->Monochrome();
  const std::uint32_t fg = ToPixel(dst->state.textColor), bg = ToPixel(dst->state.bkColor);
  const std::uint32_t srcBk = ToPixel(src->state.bkColor);
  s->BeginAccess();
  std::size_t k = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    const std::uint32_t* row = s->Row(y);
    for (int x = area.left; x < area.right; ++x) {
      std::uint32_t p = row[x] & 0xFFFFFFu;
      if (fromMono && !toMono) p = p ? bg : fg;
      else if (!fromMono && toMono) p = p == srcBk ? 0xFFFFFFu : 0u;
      v.pixels[k++] = p;
    }
  }
  return v;
}

// Plain copies between different surfaces of the same depth, row by row.
void FastCopy(Surface* target, const Region& area, POINT d0, const Surface* source, POINT s0) {
  source->BeginAccess();
  target->BeginAccess();
  const bool addAlpha = target->Layout() == PixelLayout::Argb && source->Layout() == PixelLayout::Rgb;
  for (const RECT& r : area.Rects()) {
    int left = r.left, right = r.right;
    left = std::max(left, d0.x - s0.x);
    right = std::min(right, d0.x - s0.x + source->Width());
    if (right <= left) continue;
    for (int ty = r.top; ty < r.bottom; ++ty) {
      const int sy = s0.y + (ty - d0.y);
      if (sy < 0 || sy >= source->Height()) continue;
      std::uint32_t* to = target->Row(ty) + left;
      const std::uint32_t* from = source->Row(sy) + (s0.x + (left - d0.x));
      std::memcpy(to, from, static_cast<std::size_t>(right - left) * 4);
      if (addAlpha)
        for (int i = 0; i < right - left; ++i) to[i] |= 0xFF000000u;
    }
  }
  target->EndAccess();
}

BOOL Blit(DcObject* dst, int x, int y, int w, int h, DcObject* src, int sx, int sy, int sw, int sh, DWORD rop) {
  Surface* target = dst->Target();
  if (!target) return FALSE;
  const bool useSource = UsesSource(rop);
  const bool usePattern = UsesPattern(rop);
  if (useSource && (!src || !src->Target())) return FALSE;
  if (w == 0 || h == 0) return TRUE;
  // Extents and surface positions beyond any surface are cut, so that no sum below overflows.
  // Surfaces are far smaller than either bound, so the cut changes no pixel that shows.
  static constexpr int kMaxExtent = 1 << 28;
  static constexpr long long kMaxPosition = 1 << 29;
  auto cut = [](int v) { return std::clamp(v, -kMaxExtent, kMaxExtent); };
  auto cutPosition = [](POINT p) {
    return POINT{static_cast<LONG>(std::clamp<long long>(p.x, -kMaxPosition, kMaxPosition)),
                 static_cast<LONG>(std::clamp<long long>(p.y, -kMaxPosition, kMaxPosition))};
  };
  // A start moved back by a negative extent, kept within the integer range.
  auto moveBack = [](int start, int extent) {
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(start) + extent + 1, INT_MIN, INT_MAX));
  };
  w = cut(w), h = cut(h), sw = cut(sw), sh = cut(sh);
  // Mirroring: a negative extent on one side only flips the image. A negative extent runs from
  // its start point (included) back towards start + extent (excluded).
  const bool flipX = useSource && ((w < 0) != (sw < 0));
  const bool flipY = useSource && ((h < 0) != (sh < 0));
  if (w < 0) x = moveBack(x, w), w = -w;
  if (h < 0) y = moveBack(y, h), h = -h;
  if (sw < 0) sx = moveBack(sx, sw), sw = -sw;
  if (sh < 0) sy = moveBack(sy, sh), sh = -sh;
  const POINT d0 = cutPosition(dst->ToSurface(x, y));
  Region area = dst->DrawableSurfaceRegion();
  area.Intersect(RECT{d0.x, d0.y, d0.x + w, d0.y + h});
  if (area.IsEmpty()) return TRUE;

  if (rop == SRCCOPY && w == sw && h == sh && !flipX && !flipY && src->Target() != target &&
      src->Monochrome() == dst->Monochrome()) {
    FastCopy(target, area, d0, src->Target(), cutPosition(src->ToSurface(sx, sy)));
    return TRUE;
  }
  SourceView source;
  POINT s0{0, 0};
  if (useSource) {
    s0 = cutPosition(src->ToSurface(sx, sy));
    source = ReadSource(src, dst, RECT{s0.x, s0.y, s0.x + sw, s0.y + sh});
  }
  std::shared_ptr<Surface> pattern;
  std::uint32_t solid = 0;
  if (usePattern) {
    const BrushObject* brush = dst->state.brush;
    if (!brush || brush->style == BS_NULL) {
      solid = 0;  // a null brush paints black, as the original platform's null pattern
    } else if (!(pattern = BrushPattern(dst, brush))) {
      solid = dst->Monochrome() ? MonoPixel(brush->color) : ToPixel(brush->color);
    }
  }
  if (pattern) pattern->BeginAccess();
  const std::uint8_t index = static_cast<std::uint8_t>((rop >> 16) & 0xFF);
  const bool mono = dst->Monochrome();
  target->BeginAccess();
  for (const RECT& r : area.Rects()) {
    for (int ty = r.top; ty < r.bottom; ++ty) {
      std::uint32_t* row = target->Row(ty);
      const int v = ty - d0.y;
      const int srcY = s0.y + (flipY ? (sh - 1 - static_cast<int>(static_cast<long long>(v) * sh / h))
                                     : static_cast<int>(static_cast<long long>(v) * sh / h));
      for (int tx = r.left; tx < r.right; ++tx) {
        std::uint32_t s = 0;
        if (useSource) {
          const int u = tx - d0.x;
          const int m = static_cast<int>(static_cast<long long>(u) * sw / w);
          const int srcX = s0.x + (flipX ? sw - 1 - m : m);
          if (!source.Has(srcX, srcY)) continue;  // outside the source surface: left unchanged
          s = source.At(srcX, srcY);
        }
        std::uint32_t p = solid;
        if (pattern) {
          const int px = ((tx - dst->origin.x - dst->state.brushOrg.x) % pattern->Width() + pattern->Width()) % pattern->Width();
          const int py = ((ty - dst->origin.y - dst->state.brushOrg.y) % pattern->Height() + pattern->Height()) % pattern->Height();
          p = pattern->Row(py)[px];
        }
        std::uint32_t out = Rop3(index, p, s, row[tx]) & 0xFFFFFFu;
        if (mono) out = out ? 0xFFFFFFu : 0u;
        row[tx] = out | 0xFF000000u;
      }
    }
  }
  target->EndAccess();
  return TRUE;
}

// SRCCOPY stretching with bilinear filtering, for the HALFTONE stretching mode.
BOOL SmoothStretch(DcObject* dst, int x, int y, int w, int h, DcObject* src, int sx, int sy, int sw, int sh) {
  Canvas canvas(dst);
  if (!canvas.Ok()) return TRUE;
  auto copy = src->Target()->Copy(PixelLayout::Rgb);
  if (!copy) return FALSE;
  const POINT s0 = src->ToSurface(sx, sy);
  cairo_t* cr = canvas.cr();
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, static_cast<double>(w) / sw, static_cast<double>(h) / sh);
  cairo_set_source_surface(cr, copy->Cairo(), -static_cast<double>(s0.x), -static_cast<double>(s0.y));
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  return TRUE;
}

}  // namespace
}  // namespace platform::gdi

using namespace platform::gdi;

BOOL PatBlt(HDC h, int x, int y, int w, int hgt, DWORD rop) {
  DcObject* dc = FindDc(h);
  if (!dc || UsesSource(rop)) return FALSE;
  return Blit(dc, x, y, w, hgt, nullptr, 0, 0, w, hgt, rop);
}

BOOL BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop) {
  DcObject* d = FindDc(dst);
  if (!d) return FALSE;
  DcObject* s = FindDc(src);
  if (src && !s) return FALSE;
  return Blit(d, x, y, w, h, s, sx, sy, w, h, rop);
}

BOOL StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, DWORD rop) {
  DcObject* d = FindDc(dst);
  if (!d) return FALSE;
  DcObject* s = FindDc(src);
  if (src && !s) return FALSE;
  if (UsesSource(rop) && (sw == 0 || sh == 0)) return FALSE;
  if (rop == SRCCOPY && s && d->state.stretchMode == HALFTONE && w > 0 && h > 0 && sw > 0 && sh > 0 &&
      !s->Monochrome() && !d->Monochrome() && (w != sw || h != sh))
    return SmoothStretch(d, x, y, w, h, s, sx, sy, sw, sh);
  return Blit(d, x, y, w, h, s, sx, sy, sw, sh, rop);
}
