/*
 * Opens a Cairo context on the surface behind a DC and turns the DC's brush, pen and colours into
 * Cairo sources and line settings. A drawing call builds a Canvas on the stack, checks Ok(), sets
 * a brush or pen, then fills or strokes through cr(). BrushPattern works out the tile that
 * SetBrush repeats over the shape. The context and the surface access last as long as the object,
 * and the setters need a context that was really created.
 */
#include "platform/gdi/Canvas.h"

#include <algorithm>

namespace platform::gdi {

// Either return leaves cr_ null, so no surface access is left open. The clip is set before the
// translation because the drawable region is already in surface coordinates.
Canvas::Canvas(DcObject* dc) : dc_(dc) {
  target_ = dc ? dc->Target() : nullptr;
  if (!target_) return;
  const Region drawable = dc->DrawableSurfaceRegion();
  if (drawable.IsEmpty()) return;
  target_->BeginAccess();
  cr_ = cairo_create(target_->Cairo());
  for (const RECT& r : drawable.Rects()) cairo_rectangle(cr_, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_clip(cr_);
  const POINT o = dc->ToSurface(0, 0);
  cairo_translate(cr_, o.x, o.y);
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
}

Canvas::~Canvas() {
  if (cr_) {
    // The context goes first, so Cairo is done with the surface before access to it ends.
    cairo_destroy(cr_);
    target_->EndAccess();
  }
}

void Canvas::SetColor(COLORREF color) {
  const std::uint32_t p = dc_->Monochrome() ? MonoPixel(color) : ToPixel(color);
  cairo_set_source_rgb(cr_, ((p >> 16) & 0xFF) / 255.0, ((p >> 8) & 0xFF) / 255.0, (p & 0xFF) / 255.0);
}

bool Canvas::SetBrush(const BrushObject* brush) {
  if (!brush || brush->style == BS_NULL) return false;
  auto pattern = BrushPattern(dc_, brush);
  if (!pattern) {
    SetColor(brush->color);
    return true;
  }
  // The pattern is anchored at the brush origin in device coordinates, whatever the logical origin.
  cairo_matrix_t user;
  cairo_get_matrix(cr_, &user);
  cairo_identity_matrix(cr_);
  cairo_pattern_t* p = cairo_pattern_create_for_surface(pattern->Cairo());
  cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
  cairo_matrix_t m;
  // A pattern matrix maps from user space to the pattern, hence the minus signs: with origin.x 100
  // and brushOrg.x 3, surface x 103 reads pattern column 0.
  cairo_matrix_init_translate(&m, -(dc_->origin.x + dc_->state.brushOrg.x), -(dc_->origin.y + dc_->state.brushOrg.y));
  cairo_pattern_set_matrix(p, &m);
  cairo_set_source(cr_, p);
  cairo_pattern_destroy(p);
  // cairo_set_source fixed the pattern to the identity matrix, so restoring the logical one does
  // not move it.
  cairo_set_matrix(cr_, &user);
  return true;
}

bool Canvas::SetPen(const PenObject* pen) {
  if (!pen || pen->style == PS_NULL) return false;
  SetColor(pen->color);
  // A width of 0 still draws one pixel.
  cairo_set_line_width(cr_, std::max(1, pen->width));
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
  static const double dash[] = {18, 6};
  static const double dot[] = {3, 3};
  static const double dashDot[] = {9, 6, 3, 6};
  static const double dashDotDot[] = {9, 3, 3, 3, 3, 3};
  // Styled lines exist only one pixel wide, as on the original platform.
  if (pen->width <= 1) {
    switch (pen->style) {
      case PS_DASH: cairo_set_dash(cr_, dash, 2, 0); break;
      case PS_DOT: cairo_set_dash(cr_, dot, 2, 0); break;
      case PS_DASHDOT: cairo_set_dash(cr_, dashDot, 4, 0); break;
      case PS_DASHDOTDOT: cairo_set_dash(cr_, dashDotDot, 6, 0); break;
      default: break;
    }
  }
  return true;
}

std::shared_ptr<Surface> BrushPattern(const DcObject* dc, const BrushObject* brush) {
  if (!brush) return nullptr;
  const bool mono = dc->Monochrome();
  auto map = [mono](COLORREF c) { return (mono ? MonoPixel(c) : ToPixel(c)) | 0xFF000000u; };
  if (brush->style == BS_PATTERN && brush->pattern) {
    // Hands out the brush's own surface, not a copy, so callers must not write to it.
    if (!brush->monoPattern && !mono) return brush->pattern;
    const Surface& src = *brush->pattern;
    auto out = Surface::Create(src.Width(), src.Height(), PixelLayout::Rgb);
    if (!out) return nullptr;
    src.BeginAccess();
    for (int y = 0; y < src.Height(); ++y) {
      const std::uint32_t* from = src.Row(y);
      std::uint32_t* to = out->Row(y);
      for (int x = 0; x < src.Width(); ++x) {
        const std::uint32_t p = from[x] & 0xFFFFFFu;
        // In a monochrome pattern, zero pixels take the text colour and the others the background
        // colour.
        if (brush->monoPattern) to[x] = p ? map(dc->state.bkColor) : map(dc->state.textColor);
        else to[x] = map(ToColorRef(p));
      }
    }
    out->EndAccess();
    return out;
  }
  if (brush->style == BS_HATCHED) {
    // 8 x 8 hatch in the brush colour over the background colour (transparent in TRANSPARENT mode).
    const bool opaque = dc->state.bkMode == OPAQUE;
    auto out = Surface::Create(8, 8, opaque ? PixelLayout::Rgb : PixelLayout::Argb);
    if (!out) return nullptr;
    for (int y = 0; y < 8; ++y) {
      std::uint32_t* row = out->Row(y);
      for (int x = 0; x < 8; ++x) {
        bool on = false;
        switch (brush->hatch) {
          case HS_HORIZONTAL: on = y == 4; break;
          case HS_VERTICAL: on = x == 4; break;
          case HS_FDIAGONAL: on = x == y; break;
          case HS_BDIAGONAL: on = x == 7 - y; break;
          case HS_CROSS: on = x == 4 || y == 4; break;
          case HS_DIAGCROSS: on = x == y || x == 7 - y; break;
          default: break;
        }
        // The 0 pixel is fully transparent in the Argb tile, so the destination shows between the
        // hatch lines.
        row[x] = on ? map(brush->color) : opaque ? map(dc->state.bkColor) : 0u;
      }
    }
    out->EndAccess();
    return out;
  }
  return nullptr;
}

}  // namespace platform::gdi
