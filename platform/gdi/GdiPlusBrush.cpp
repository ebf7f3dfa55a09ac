/*
 * Turns brushes and pens into Cairo sources and stroke settings. A texture brush copies its part
 * of the image into a tile at construction, and painting wraps that tile in a repeating or clamped
 * pattern. A pen lets its brush set the source and falls back to its own colour when the brush is
 * absent or has nothing to paint with. A false result from ApplyTo means the context still has its
 * earlier source.
 */
#include "platform/gdi/GdiPlusBrush.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/gdi/CairoMatrix.h"
#include "platform/gdi/GdiPlusImage.h"
#include "platform/gdi/Surface.h"

using platform::gdi::PixelLayout;
using platform::gdi::ToCairo;
using platform::gdi::Surface;

namespace Gdiplus {
namespace {

// Cairo takes straight, not premultiplied, components from 0 to 1, so alpha 128 goes in as about
// 0.5 and the colour channels are not scaled by it.
void SetColorSource(cairo_t* cr, const Color& c) {
  cairo_set_source_rgba(cr, c.GetR() / 255.0, c.GetG() / 255.0, c.GetB() / 255.0, c.GetA() / 255.0);
}

// A tile and its mirror images side by side, so that plain repetition gives the flipping wraps.
std::shared_ptr<Surface> FlippedTile(const Surface& tile, bool flipX, bool flipY) {
  const int w = tile.Width(), h = tile.Height();
  auto out = Surface::Create(flipX ? 2 * w : w, flipY ? 2 * h : h, PixelLayout::Argb);
  if (!out) return nullptr;
  tile.BeginAccess();
  for (int y = 0; y < out->Height(); ++y) {
    // Rows past the original are read backwards: with h = 3, output rows 0 to 5 come from rows 0 1
    // 2 2 1 0. Columns follow the same rule, and an axis that is not flipped never reaches the
    // mirrored half.
    const int sy = y < h ? y : 2 * h - 1 - y;
    const std::uint32_t* from = tile.Row(sy);
    std::uint32_t* to = out->Row(y);
    for (int x = 0; x < out->Width(); ++x) to[x] = from[x < w ? x : 2 * w - 1 - x];
  }
  out->EndAccess();
  return out;
}

}  // namespace

bool SolidBrush::ApplyTo(cairo_t* cr) const {
  SetColorSource(cr, color_);
  return true;
}

TextureBrush::TextureBrush(Image* image, WrapMode wrap) : wrap_(wrap) {
  // The conditional yields a temporary, which the const reference keeps alive to the end of the
  // constructor.
  const auto& p = image ? image->Pixels() : nullptr;
  Take(image, 0, 0, p ? p->Width() : 0, p ? p->Height() : 0);
}

TextureBrush::TextureBrush(Image* image, WrapMode wrap, const Rect& a) : wrap_(wrap) { Take(image, a.X, a.Y, a.Width, a.Height); }

TextureBrush::TextureBrush(Image* image, WrapMode wrap, const RectF& a) : wrap_(wrap) {
  // Position and size are rounded separately, halves away from zero: X 0.5 with Width 1.5 becomes
  // 1 and 2. Take checks the rounded area against the image.
  Take(image, static_cast<INT>(std::lround(a.X)), static_cast<INT>(std::lround(a.Y)), static_cast<INT>(std::lround(a.Width)),
       static_cast<INT>(std::lround(a.Height)));
}

TextureBrush::TextureBrush(Image* image, WrapMode wrap, INT x, INT y, INT w, INT h) : wrap_(wrap) { Take(image, x, y, w, h); }

TextureBrush::TextureBrush(Image* image, const Rect& a, ImageAttributes*) { Take(image, a.X, a.Y, a.Width, a.Height); }

// Fills tile_ or records why it could not. After a failure tile_ stays null, which ApplyTo reports
// as false. The bounds check has to precede the copy, which computes row pointers without checking
// them.
void TextureBrush::Take(Image* image, INT x, INT y, INT w, INT h) {
  const auto& p = image ? image->Pixels() : nullptr;
  if (!p || !p->Holds(x, y, w, h)) {
    lastResult_ = InvalidParameter;
    return;
  }
  tile_ = Surface::Create(w, h, PixelLayout::Argb);
  if (!tile_) {
    lastResult_ = OutOfMemory;
    return;
  }
  p->BeginAccess();
  for (int row = 0; row < h; ++row) std::copy_n(p->Row(y + row) + x, w, tile_->Row(row));
  tile_->EndAccess();
}

Status TextureBrush::SetTransform(const Matrix* m) {
  if (!m) return InvalidParameter;
  transform_ = *m;
  return Ok;
}

Status TextureBrush::GetTransform(Matrix* m) const {
  if (!m) return InvalidParameter;
  *m = transform_;
  return Ok;
}

Brush* TextureBrush::Clone() const {
  auto* copy = new TextureBrush();
  // The tile is shared, not copied: its pixels are written only during construction, and ApplyTo
  // builds flipped versions on separate surfaces.
  copy->tile_ = tile_;
  copy->wrap_ = wrap_;
  copy->transform_ = transform_;
  copy->lastResult_ = lastResult_;
  return copy;
}

bool TextureBrush::ApplyTo(cairo_t* cr) const {
  if (!tile_) return false;
  std::shared_ptr<Surface> tile = tile_;
  cairo_extend_t extend = CAIRO_EXTEND_REPEAT;
  switch (wrap_) {
    case WrapModeTileFlipX: tile = FlippedTile(*tile_, true, false); break;
    case WrapModeTileFlipY: tile = FlippedTile(*tile_, false, true); break;
    case WrapModeTileFlipXY: tile = FlippedTile(*tile_, true, true); break;
    case WrapModeClamp: extend = CAIRO_EXTEND_NONE; break;
    default: break;
  }
  if (!tile) return false;
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile->Cairo());
  cairo_pattern_set_extend(pattern, extend);
  // Without a brush transform, nearest sampling avoids blending neighbouring texels; otherwise the
  // texture is smoothed.
  cairo_pattern_set_filter(pattern, transform_.IsIdentity() ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
  // The pattern matrix maps user space to texture space: the inverse of the brush's transform.
  cairo_matrix_t m = ToCairo(transform_);
  // With a translation of (10, 0), user x = 10 reads texture x = 0. A transform with no inverse,
  // such as a zero scale, leaves the pattern at its default identity matrix.
  if (cairo_matrix_invert(&m) == CAIRO_STATUS_SUCCESS) cairo_pattern_set_matrix(pattern, &m);
  cairo_set_source(cr, pattern);
  // The context holds its own reference to the pattern, so this releases only the local one.
  cairo_pattern_destroy(pattern);
  return true;
}

Pen* Pen::Clone() const {
  auto* copy = brush_ ? new Pen(brush_.get(), width_) : new Pen(color_, width_);
  // The constructor taking a brush does not set the colour, yet ApplyTo needs it as the fallback,
  // so it is copied separately.
  copy->color_ = color_;
  copy->dash_ = dash_;
  copy->startCap_ = startCap_;
  copy->endCap_ = endCap_;
  copy->join_ = join_;
  copy->alignment_ = alignment_;
  return copy;
}

void Pen::ApplyTo(cairo_t* cr) const {
  if (!brush_ || !brush_->ApplyTo(cr)) SetColorSource(cr, color_);
  // Widths below 1 are raised to 1 user unit, and the dashes below use the raised value.
  const double w = std::max<double>(width_, 1.0);
  cairo_set_line_width(cr, w);
  // Cairo has one cap style for both ends, so the cap with the higher enum value is used for both.
  const LineCap cap = std::max(startCap_, endCap_);
  cairo_set_line_cap(cr, cap == LineCapRound ? CAIRO_LINE_CAP_ROUND : cap == LineCapSquare ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr, join_ == LineJoinRound ? CAIRO_LINE_JOIN_ROUND : join_ == LineJoinBevel ? CAIRO_LINE_JOIN_BEVEL : CAIRO_LINE_JOIN_MITER);
  // Dash lengths are multiples of the pen width.
  const double dash[] = {3 * w, w}, dot[] = {w, w}, dashDot[] = {3 * w, w, w, w}, dashDotDot[] = {3 * w, w, w, w, w, w};
  // For a width of 4, DashStyleDash draws 12 units and skips 4. The default case clears any dashes
  // an earlier pen left on the context.
  switch (dash_) {
    case DashStyleDash: cairo_set_dash(cr, dash, 2, 0); break;
    case DashStyleDot: cairo_set_dash(cr, dot, 2, 0); break;
    case DashStyleDashDot: cairo_set_dash(cr, dashDot, 4, 0); break;
    case DashStyleDashDotDot: cairo_set_dash(cr, dashDotDot, 6, 0); break;
    default: cairo_set_dash(cr, nullptr, 0, 0); break;
  }
}

}  // namespace Gdiplus
