/*
 * Draws GDI+ shapes, images and text through Cairo onto the surface of a DC or an image. Each
 * drawing call checks its arguments, asks Begin for a fresh Cairo context, builds a path or source
 * in world coordinates and finishes with End, which must follow every non-null Begin. Begin reads
 * the transform, clips and modes anew, so a setting affects the next call and none already made.
 * Bad arguments are recorded through Fail, while an empty clip or an empty shape counts as success
 * with nothing drawn. Measuring shares the text layout with drawing but needs no target.
 */
#include "platform/gdi/GdiPlusGraphics.h"

#include <cairo.h>

#include <cmath>
#include <cwchar>
#include <optional>

#include "platform/gdi/CairoMatrix.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiPlatform.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/StringLayout.h"
#include "platform/gdi/Surface.h"

using platform::gdi::Region;
using platform::gdi::ToCairo;
using platform::gdi::Surface;

namespace Gdiplus {

// What the graphics draws on. Both clips are kept in surface pixels, so later changes to the world
// transform do not move them. The shared pointer keeps the surface alive as long as the graphics.
struct Graphics::Target {
  std::shared_ptr<Surface> surface;
  // The limit taken from the DC at construction. It is unset for an image, and SetClip and
  // ResetClip leave it alone.
  std::optional<Region> baseClip;  // surface coordinates
  double originX = 0, originY = 0;  // the world origin on the surface
  // The clip set by the caller; unset means no further limit, which differs from a set but empty
  // region, where nothing is drawn.
  std::optional<Region> userClip;  // surface coordinates
};

namespace {

// A negative length means the text ends at its null character; otherwise exactly that many
// characters are taken and no terminator is needed.
std::wstring_view TextOf(const WCHAR* text, INT length) {
  return std::wstring_view(text, length < 0 ? std::wcslen(text) : static_cast<std::size_t>(length));
}

}  // namespace

Graphics::Graphics(HDC dc) {
  platform::gdi::DcObject* d = platform::gdi::FindDc(dc);
  auto surface = platform::gdi::SurfaceOfDC(dc);
  if (!d || !surface) {
    // target_ stays null here, and that is what makes later drawing calls fail with
    // InvalidParameter.
    lastResult_ = InvalidParameter;
    return;
  }
  target_ = std::make_unique<Target>();
  target_->surface = std::move(surface);
  // The region and origin are read once, so changes made to the DC afterwards do not reach this
  // graphics.
  target_->baseClip = d->DrawableSurfaceRegion();
  const POINT o = d->ToSurface(0, 0);
  target_->originX = o.x;
  target_->originY = o.y;
}

// An image target has no base clip and its origin stays at (0, 0), so under an identity transform
// world coordinates are the image's own pixels.
Graphics::Graphics(Image* image) {
  if (!image || !image->Pixels()) {
    lastResult_ = InvalidParameter;
    return;
  }
  // Drawing goes to the surface OwnPixels returns, not the one Pixels returned for the check
  // above; a null here is reported as lack of memory.
  const auto& pixels = image->OwnPixels();
  if (!pixels) {
    lastResult_ = OutOfMemory;
    return;
  }
  target_ = std::make_unique<Target>();
  target_->surface = pixels;
}

// Defined here because unique_ptr needs the complete Target type to delete it, and the header only
// declares that type.
Graphics::~Graphics() = default;

// Sets up the context in a fixed order: clip in surface pixels, then origin, then the stroke
// offset, then the world transform. Cairo applies the last one added first, so a stroked point (1,
// 5) under a world shift of (5, 0) and an origin of (10, 20) goes to (6, 5), then (6.5, 5.5), then
// (16.5, 25.5).
cairo_t* Graphics::Begin(Op op) const {
  if (!target_ || !target_->surface) return nullptr;
  Surface& s = *target_->surface;
  // Works on a copy, so intersecting with the user's clip does not narrow the stored base clip.
  std::optional<Region> clip = target_->baseClip;
  if (target_->userClip) {
    if (clip) clip->Intersect(*target_->userClip);
    else clip = target_->userClip;
  }
  // Leaves before BeginAccess, so a null result needs no End.
  if (clip && clip->IsEmpty()) return nullptr;
  s.BeginAccess();
  cairo_t* cr = cairo_create(s.Cairo());
  // No clip at all must skip this block: clipping to an empty path would shut out all drawing. The
  // rectangles are added before any translation because they are already in surface coordinates.
  if (clip) {
    for (const RECT& r : clip->Rects()) cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_clip(cr);
  }
  cairo_translate(cr, target_->originX, target_->originY);
  // With the default pixel offset, pixel centres lie on whole coordinates: a one-pixel line drawn
  // along y = 5 covers row 5 exactly.
  if (op == Op::Stroke && pixelOffset_ != PixelOffsetModeHalf && pixelOffset_ != PixelOffsetModeHighQuality)
    cairo_translate(cr, 0.5, 0.5);
  // Added after the half-pixel shift, so the shift stays half a surface pixel at any world scale.
  const cairo_matrix_t world = ToCairo(transform_);
  cairo_transform(cr, &world);
  // Governs shapes only; text smoothing is chosen from the text hint in DrawText.
  const bool smooth = smoothing_ == SmoothingModeAntiAlias || smoothing_ == SmoothingModeHighQuality ||
                      smoothing_ == SmoothingModeAntiAlias8x8;
  cairo_set_antialias(cr, smooth ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  // Source copy replaces the pixels below, alpha included, instead of blending with them.
  if (compositing_ == CompositingModeSourceCopy) cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  return cr;
}

// Call it once for each non-null context from Begin. The context is destroyed before access to the
// surface is given up, and target_ is used without a check because Begin has already made sure of
// it.
void Graphics::End(cairo_t* cr) const {
  cairo_destroy(cr);
  target_->surface->EndAccess();
}

// Turns the world rectangle into whole surface pixels and combines it with the current clip. With
// a scale of 2 and an origin of (10, 20), the rectangle at (1, 1) of size 4 by 4 has corners (2,
// 2) and (10, 10), giving left 12, top 22, right 20, bottom 30.
Status Graphics::SetClip(const RectF& rect, CombineMode mode) {
  if (!target_) return Fail(InvalidParameter);
  PointF corners[2] = {PointF(rect.X, rect.Y), PointF(rect.X + rect.Width, rect.Y + rect.Height)};
  transform_.TransformPoints(corners, 2);
  // Taking the minimum and maximum keeps the rectangle the right way round when a negative scale
  // swaps the corners.
  const RECT r{static_cast<LONG>(std::lround(std::min(corners[0].X, corners[1].X) + target_->originX)),
               static_cast<LONG>(std::lround(std::min(corners[0].Y, corners[1].Y) + target_->originY)),
               static_cast<LONG>(std::lround(std::max(corners[0].X, corners[1].X) + target_->originX)),
               static_cast<LONG>(std::lround(std::max(corners[0].Y, corners[1].Y) + target_->originY))};
  const Region area(r);
  const Region whole(RECT{0, 0, target_->surface->Width(), target_->surface->Height()});
  // With no user clip the starting point is the whole surface, so excluding a rectangle leaves the
  // rest of the surface drawable.
  Region current = target_->userClip ? *target_->userClip : whole;
  switch (mode) {
    case CombineModeReplace: current = area; break;
    case CombineModeIntersect: current.Intersect(area); break;
    case CombineModeUnion: current.Unite(area); break;
    case CombineModeXor: current.Xor(area); break;
    case CombineModeExclude: current.Subtract(area); break;
    // Complement keeps the part of the new area outside the current clip, the reverse of exclude,
    // so the subtraction starts from a copy of the area.
    case CombineModeComplement: {
      Region c = area;
      c.Subtract(current);
      current = c;
      break;
    }
    // The stored clip is written only after the switch, so an unknown mode leaves it unchanged.
    default: return Fail(InvalidParameter);
  }
  target_->userClip = std::move(current);
  return Ok;
}

Status Graphics::SetClip(const Rect& r, CombineMode mode) {
  return SetClip(RectF(REAL(r.X), REAL(r.Y), REAL(r.Width), REAL(r.Height)), mode);
}

// The region is taken in pixels from the origin: it is shifted to the surface but the world
// transform is not applied, unlike the rectangle versions.
Status Graphics::SetClip(HRGN rgn, CombineMode mode) {
  if (!target_) return Fail(InvalidParameter);
  auto region = platform::gdi::RegionOf(rgn);
  if (!region) return Fail(InvalidParameter);
  region->Offset(static_cast<int>(target_->originX), static_cast<int>(target_->originY));
  if (mode == CombineModeReplace || !target_->userClip) {
    target_->userClip = *region;
  } else if (mode == CombineModeIntersect) {
    target_->userClip->Intersect(*region);
  } else if (mode == CombineModeUnion) {
    target_->userClip->Unite(*region);
  } else if (mode == CombineModeExclude) {
    target_->userClip->Subtract(*region);
  } else if (mode == CombineModeXor) {
    target_->userClip->Xor(*region);
  } else {
    return Fail(InvalidParameter);
  }
  return Ok;
}

// Removes only the caller's clip; the base clip from the DC still holds. Succeeds even without a
// target.
Status Graphics::ResetClip() {
  if (target_) target_->userClip.reset();
  return Ok;
}

Status Graphics::Clear(const Color& color) {
  if (!target_) return Fail(InvalidParameter);
  cairo_t* cr = Begin(Op::Fill);
  // The target exists, so null here means an empty clip: there is nothing to clear and that is no
  // error.
  if (!cr) return Ok;
  // Overrides the blending mode set by Begin, so a transparent colour really erases instead of
  // leaving the old pixels. The paint is still held inside the clip.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, color.GetR() / 255.0, color.GetG() / 255.0, color.GetB() / 255.0, color.GetA() / 255.0);
  cairo_paint(cr);
  End(cr);
  return Ok;
}

// The image drawing overloads end here. The source area (sx, sy, sw, sh) is in image pixels and
// the destination in world coordinates. A negative w or h gives a negative scale, which mirrors
// the picture to the other side of x or y.
Status Graphics::DrawImageArea(Image* image, double x, double y, double w, double h, double sx, double sy, double sw,
                               double sh) {
  if (!image || !image->Pixels()) return Fail(InvalidParameter);
  if (!target_) return Fail(InvalidParameter);
  // Also keeps the divisions below away from zero.
  if (w == 0 || h == 0 || sw <= 0 || sh <= 0) return Ok;
  const Surface& pixels = *image->Pixels();
  // Only the part of the source inside the image is drawn, where it would have landed.
  const double x0 = std::max(sx, 0.0), y0 = std::max(sy, 0.0);
  const double x1 = std::min(sx + sw, static_cast<double>(pixels.Width()));
  const double y1 = std::min(sy + sh, static_cast<double>(pixels.Height()));
  if (x1 <= x0 || y1 <= y0) return Ok;
  // The scale comes from the full requested source, not the trimmed one. For sx = -10, sw = 20, x
  // = 0, w = 40 and a wide enough image, x0 is 0 and x1 is 10, the scale is 2, and dx is 0 + 10 *
  // 2 = 20: the visible half fills 20 to 40.
  const double scaleX = w / sw, scaleY = h / sh;
  const double dx = x + (x0 - sx) * scaleX, dy = y + (y0 - sy) * scaleY;
  cairo_t* cr = Begin(Op::Image);
  if (!cr) return Ok;
  pixels.BeginAccess();
  cairo_rectangle(cr, dx, dy, (x1 - x0) * scaleX, (y1 - y0) * scaleY);
  // The clip is needed because padding extends the source without end and cairo_paint fills
  // everything the clip allows.
  cairo_clip(cr);
  cairo_translate(cr, dx, dy);
  cairo_scale(cr, scaleX, scaleY);
  // A sub-surface limits sampling to the chosen area, so a smoothing filter cannot pull in
  // neighbouring pixels of the image, such as the next picture in a strip.
  cairo_surface_t* area = cairo_surface_create_for_rectangle(pixels.Cairo(), x0, y0, x1 - x0, y1 - y0);
  cairo_set_source_surface(cr, area, 0, 0);
  // The pattern belongs to the context and must not be destroyed here. Setting a new source would
  // replace it, so filter and extend are set after the source.
  cairo_pattern_t* p = cairo_get_source(cr);
  // Without scaling or a world transform, source and surface pixels line up one to one, so nearest
  // sampling copies them unchanged.
  const bool exact = scaleX == 1 && scaleY == 1 && transform_.IsIdentity();
  cairo_filter_t filter = CAIRO_FILTER_GOOD;
  if (exact || interpolation_ == InterpolationModeNearestNeighbor) filter = CAIRO_FILTER_NEAREST;
  else if (interpolation_ == InterpolationModeHighQualityBicubic || interpolation_ == InterpolationModeHighQuality ||
           interpolation_ == InterpolationModeBicubic)
    filter = CAIRO_FILTER_BEST;
  else if (interpolation_ == InterpolationModeLowQuality)
    filter = CAIRO_FILTER_FAST;
  cairo_pattern_set_filter(p, filter);
  // Repeats the edge pixels outward, so the borders of a stretched picture do not fade into
  // transparency.
  cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
  cairo_paint(cr);
  cairo_surface_destroy(area);
  End(cr);
  return Ok;
}

// The casts select the REAL overload; without them the call would come back to this one.
Status Graphics::DrawImage(Image* image, INT x, INT y) { return DrawImage(image, REAL(x), REAL(y)); }

Status Graphics::DrawImage(Image* image, REAL x, REAL y) {
  // Pictures are drawn at their size in pixels, whatever resolution the file records.
  if (!image || !image->Pixels()) return Fail(InvalidParameter);
  const double w = image->Pixels()->Width(), h = image->Pixels()->Height();
  return DrawImageArea(image, x, y, w, h, 0, 0, w, h);
}

Status Graphics::DrawImage(Image* image, INT x, INT y, INT width, INT height) {
  return DrawImage(image, REAL(x), REAL(y), REAL(width), REAL(height));
}

Status Graphics::DrawImage(Image* image, REAL x, REAL y, REAL width, REAL height) {
  if (!image || !image->Pixels()) return Fail(InvalidParameter);
  return DrawImageArea(image, x, y, width, height, 0, 0, image->Pixels()->Width(), image->Pixels()->Height());
}

Status Graphics::DrawImage(Image* image, INT x, INT y, INT sx, INT sy, INT sw, INT sh, Unit unit) {
  return DrawImage(image, REAL(x), REAL(y), REAL(sx), REAL(sy), REAL(sw), REAL(sh), unit);
}

// The destination takes the size of the source area, so the picture is not scaled before the world
// transform. The unit is not read, and the area is in pixels.
Status Graphics::DrawImage(Image* image, REAL x, REAL y, REAL sx, REAL sy, REAL sw, REAL sh, Unit) {
  return DrawImageArea(image, x, y, sw, sh, sx, sy, sw, sh);
}

Status Graphics::DrawImage(Image* image, const Rect& d, INT sx, INT sy, INT sw, INT sh, Unit, const ImageAttributes*,
                           void*, void*) {
  return DrawImageArea(image, d.X, d.Y, d.Width, d.Height, sx, sy, sw, sh);
}

Status Graphics::DrawImage(Image* image, const RectF& d, REAL sx, REAL sy, REAL sw, REAL sh, Unit, const ImageAttributes*,
                           void*, void*) {
  return DrawImageArea(image, d.X, d.Y, d.Width, d.Height, sx, sy, sw, sh);
}

// Ends the context it is given, so callers must not touch cr afterwards. When the brush cannot be
// applied the path is dropped and nothing is painted.
Status Graphics::FillCurrentPath(cairo_t* cr, const Brush* brush) {
  if (brush->ApplyTo(cr)) cairo_fill(cr);
  else cairo_new_path(cr);
  End(cr);
  return Ok;
}

// The pen is applied after the path is built, just before the stroke, and this too ends the
// context.
Status Graphics::StrokeCurrentPath(cairo_t* cr, const Pen* pen) {
  pen->ApplyTo(cr);
  cairo_stroke(cr);
  End(cr);
  return Ok;
}

Status Graphics::FillRectangle(const Brush* brush, INT x, INT y, INT w, INT h) {
  return FillRectangle(brush, REAL(x), REAL(y), REAL(w), REAL(h));
}

Status Graphics::FillRectangle(const Brush* brush, REAL x, REAL y, REAL w, REAL h) {
  if (!brush || !target_) return Fail(InvalidParameter);
  cairo_t* cr = Begin(Op::Fill);
  if (!cr) return Ok;
  cairo_rectangle(cr, x, y, w, h);
  return FillCurrentPath(cr, brush);
}

Status Graphics::FillEllipse(const Brush* brush, REAL x, REAL y, REAL w, REAL h) {
  if (!brush || !target_) return Fail(InvalidParameter);
  GraphicsPath path;
  // An ellipse the path will not take is treated as nothing to draw rather than as an error.
  if (path.AddEllipse(x, y, w, h) != Ok) return Ok;
  return FillPath(brush, &path);
}

Status Graphics::FillPolygon(const Brush* brush, const PointF* points, INT count, FillMode mode) {
  if (!brush || !points || count < 3 || !target_) return Fail(InvalidParameter);
  cairo_t* cr = Begin(Op::Fill);
  if (!cr) return Ok;
  // Decides overlapping parts: alternate leaves areas crossed an even number of times empty, while
  // winding also counts the direction of the edges.
  cairo_set_fill_rule(cr, mode == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  cairo_move_to(cr, points[0].X, points[0].Y);
  for (INT i = 1; i < count; ++i) cairo_line_to(cr, points[i].X, points[i].Y);
  cairo_close_path(cr);
  return FillCurrentPath(cr, brush);
}

Status Graphics::FillPolygon(const Brush* brush, const Point* points, INT count, FillMode mode) {
  // Checks only what the conversion loop needs; the REAL version checks the brush, the target and
  // the minimum of three points.
  if (!points || count < 0) return Fail(InvalidParameter);
  std::vector<PointF> f;
  for (INT i = 0; i < count; ++i) f.emplace_back(REAL(points[i].X), REAL(points[i].Y));
  return FillPolygon(brush, f.data(), count, mode);
}

Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path) {
  if (!brush || !path || !target_) return Fail(InvalidParameter);
  cairo_t* cr = Begin(Op::Fill);
  if (!cr) return Ok;
  cairo_set_fill_rule(cr, path->GetFillMode() == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  path->AppendTo(cr);
  return FillCurrentPath(cr, brush);
}

Status Graphics::DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2) {
  if (!pen || !target_) return Fail(InvalidParameter);
  cairo_t* cr = Begin(Op::Stroke);
  if (!cr) return Ok;
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  return StrokeCurrentPath(cr, pen);
}

// An open line through the points, with no segment from the last back to the first; DrawPolygon
// adds that one.
Status Graphics::DrawLines(const Pen* pen, const PointF* points, INT count) {
  if (!pen || !points || count < 2 || !target_) return Fail(InvalidParameter);
  cairo_t* cr = Begin(Op::Stroke);
  if (!cr) return Ok;
  cairo_move_to(cr, points[0].X, points[0].Y);
  for (INT i = 1; i < count; ++i) cairo_line_to(cr, points[i].X, points[i].Y);
  return StrokeCurrentPath(cr, pen);
}

Status Graphics::DrawLines(const Pen* pen, const Point* points, INT count) {
  if (!points || count < 0) return Fail(InvalidParameter);
  std::vector<PointF> f;
  for (INT i = 0; i < count; ++i) f.emplace_back(REAL(points[i].X), REAL(points[i].Y));
  return DrawLines(pen, f.data(), count);
}

Status Graphics::DrawArc(const Pen* pen, REAL x, REAL y, REAL w, REAL h, REAL start, REAL sweep) {
  if (!pen || !target_) return Fail(InvalidParameter);
  GraphicsPath path;
  if (path.AddArc(x, y, w, h, start, sweep) != Ok) return Ok;
  // A full turn is closed so that its start and end meet in a join instead of two line caps.
  // DrawEllipse relies on this with its sweep of 360.
  if (std::fabs(sweep) >= 360) path.CloseFigure();
  return DrawPath(pen, &path);
}

Status Graphics::DrawRectangle(const Pen* pen, REAL x, REAL y, REAL w, REAL h) {
  if (!pen || !target_) return Fail(InvalidParameter);
  cairo_t* cr = Begin(Op::Stroke);
  if (!cr) return Ok;
  // The outline runs along x + w and y + h. With the default offset and a one-pixel pen, x = 2 and
  // w = 10 touch columns 2 to 12, one more than a fill of the same size covers.
  cairo_rectangle(cr, x, y, w, h);
  return StrokeCurrentPath(cr, pen);
}

Status Graphics::DrawPolygon(const Pen* pen, const PointF* points, INT count) {
  if (!pen || !points || count < 2 || !target_) return Fail(InvalidParameter);
  cairo_t* cr = Begin(Op::Stroke);
  if (!cr) return Ok;
  cairo_move_to(cr, points[0].X, points[0].Y);
  for (INT i = 1; i < count; ++i) cairo_line_to(cr, points[i].X, points[i].Y);
  cairo_close_path(cr);
  return StrokeCurrentPath(cr, pen);
}

Status Graphics::DrawPolygon(const Pen* pen, const Point* points, INT count) {
  if (!points || count < 0) return Fail(InvalidParameter);
  std::vector<PointF> f;
  for (INT i = 0; i < count; ++i) f.emplace_back(REAL(points[i].X), REAL(points[i].Y));
  return DrawPolygon(pen, f.data(), count);
}

Status Graphics::DrawPath(const Pen* pen, const GraphicsPath* path) {
  if (!pen || !path || !target_) return Fail(InvalidParameter);
  cairo_t* cr = Begin(Op::Stroke);
  if (!cr) return Ok;
  path->AppendTo(cr);
  return StrokeCurrentPath(cr, pen);
}

// Lays the text out first, then draws it line by line. Without an area the layout rectangle
// carries only the origin and has no size.
Status Graphics::DrawText(const WCHAR* text, INT length, const Font* font, const RectF& layout, bool hasArea,
                          const StringFormat* format, const Brush* brush) {
  if (!text || !font || !font->Face() || !brush || !target_) return Fail(InvalidParameter);
  const platform::gdi::FontFace& face = *font->Face();
  const platform::gdi::StringBlock block = platform::gdi::LayoutString(TextOf(text, length), face, layout, hasArea, format);
  cairo_t* cr = Begin(Op::Text);
  if (!cr) return Ok;
  // The layout decides whether to clip. The rectangle is added under the world transform, so it
  // moves and scales with the text.
  if (block.clip) {
    cairo_rectangle(cr, layout.X, layout.Y, layout.Width, layout.Height);
    cairo_clip(cr);
  }
  if (brush->ApplyTo(cr)) {
    // Only the two single-bit hints turn smoothing off; the system default counts as smooth.
    const bool smooth = textHint_ != TextRenderingHintSingleBitPerPixel && textHint_ != TextRenderingHintSingleBitPerPixelGridFit;
    // Each line carries its top edge, while the face is given top plus ascent, which is the
    // baseline.
    for (const auto& line : block.lines)
      face.Draw(cr, line.line.text, line.x, line.top + block.ascent, -1, smooth);
  }
  End(cr);
  return Ok;
}

Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin, const Brush* brush) {
  return DrawText(text, length, font, RectF(origin.X, origin.Y, 0, 0), false, nullptr, brush);
}

Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                            const StringFormat* format, const Brush* brush) {
  return DrawText(text, length, font, RectF(origin.X, origin.Y, 0, 0), false, format, brush);
}

Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                            const StringFormat* format, const Brush* brush) {
  return DrawText(text, length, font, layout, true, format, brush);
}

// Uses the same layout call as DrawText, so measured and drawn text break alike for the same
// input. The target is not checked, so measuring works even on a graphics that failed to attach.
Status Graphics::MeasureString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                               const StringFormat* format, RectF* bounds, INT* fitted, INT* lines) const {
  if (!text || !font || !font->Face() || !bounds) return Fail(InvalidParameter);
  const auto block = platform::gdi::LayoutString(TextOf(text, length), *font->Face(), layout, true, format);
  *bounds = block.bounds;
  // Both counts are optional, but bounds is required.
  if (fitted) *fitted = block.charactersFitted;
  if (lines) *lines = static_cast<INT>(block.lines.size());
  return Ok;
}

// Measures without an area, matching the DrawString versions that take a point.
Status Graphics::MeasureString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                               const StringFormat* format, RectF* bounds) const {
  if (!text || !font || !font->Face() || !bounds) return Fail(InvalidParameter);
  const auto block =
      platform::gdi::LayoutString(TextOf(text, length), *font->Face(), RectF(origin.X, origin.Y, 0, 0), false, format);
  *bounds = block.bounds;
  return Ok;
}

}  // namespace Gdiplus
