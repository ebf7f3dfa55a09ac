// Lines, shapes, rectangle fills and region painting with the DC's pen and brush.
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/gdi/Canvas.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiPlatform.h"

using namespace platform::gdi;

namespace {

// ew and eh are the full width and height of the corner ellipse, so the radii are half of them,
// capped at half the rectangle: a width of 10 with ew 30 gives a radius of 5. Without a radius it
// is a plain rectangle. Each arc is a unit circle under a scale that is undone at once, so a later
// stroke keeps an even width.
void RoundedPath(cairo_t* cr, double l, double t, double r, double b, double ew, double eh) {
  const double rx = std::min(ew / 2, (r - l) / 2), ry = std::min(eh / 2, (b - t) / 2);
  if (rx <= 0 || ry <= 0) {
    cairo_rectangle(cr, l, t, r - l, b - t);
    return;
  }
  cairo_new_sub_path(cr);
  cairo_save(cr);
  cairo_translate(cr, r - rx, t + ry);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, -M_PI / 2, 0);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, r - rx, b - ry);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, M_PI / 2);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, l + rx, b - ry);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, M_PI / 2, M_PI);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, l + rx, t + ry);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, M_PI, 3 * M_PI / 2);
  cairo_restore(cr);
  cairo_close_path(cr);
}

// Fills and outlines a closed shape the way the original platform does: the outline lies inside
// the bounding rectangle; without a pen the filled area loses its right and bottom pixel.
enum class Shape { Rect, Ellipse, Round };
// Corners may come in any order. Returns TRUE when nothing is drawable, as only an unknown DC is
// an error. The fill comes first so that the outline lies on top of it.
BOOL DrawShape(HDC h, Shape shape, int l, int t, int r, int b, int ew = 0, int eh = 0) {
  DcObject* dc = FindDc(h);
  if (!dc) return FALSE;
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  Canvas c(dc);
  if (!c.Ok()) return TRUE;
  cairo_t* cr = c.cr();
  const PenObject* pen = dc->state.pen;
  const bool hasPen = pen && pen->style != PS_NULL;
  const double w = hasPen ? std::max(1, pen->width) : 0;
  auto path = [&](double inset) {
    // Example with edges 0 and 10: without a pen the fill spans 0 to 9. With a one-pixel pen the
    // stroke path runs from 0.5 to 9.5 and so covers 0 to 10.
    const double il = l + inset, it = t + inset, ir = r - inset - (hasPen ? 0 : 1), ib = b - inset - (hasPen ? 0 : 1);
    switch (shape) {
      case Shape::Rect: cairo_rectangle(cr, il, it, ir - il, ib - it); break;
      case Shape::Ellipse:
        cairo_save(cr);
        cairo_translate(cr, (il + ir) / 2, (it + ib) / 2);
        // A scale of zero would put the Cairo context into an error state, so flat ellipses keep a
        // tiny radius.
        cairo_scale(cr, std::max(0.01, (ir - il) / 2), std::max(0.01, (ib - it) / 2));
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        break;
      case Shape::Round: RoundedPath(cr, il, it, ir, ib, ew, eh); break;
    }
  };
  if (c.SetBrush(dc->state.brush)) {
    path(0);
    cairo_fill(cr);
  }
  if (hasPen && r - l > 0 && b - t > 0) {
    c.SetPen(pen);
    path(w / 2);
    cairo_stroke(cr);
  }
  return TRUE;
}

// Inverts the pixels of a surface region (surface coordinates), optionally every other pixel only.
void InvertPixels(Surface* s, const Region& area, bool dotted) {
  // The area must already be clipped to the surface, because rows are indexed without a check.
  // Inverting the same area twice restores the colours, as the dot pattern depends only on the
  // surface position.
  s->BeginAccess();
  for (const RECT& r : area.Rects())
    for (int y = r.top; y < r.bottom; ++y) {
      std::uint32_t* row = s->Row(y);
      for (int x = r.left; x < r.right; ++x)
        if (!dotted || ((x + y) & 1) == 0) row[x] = (~row[x] & 0xFFFFFFu) | 0xFF000000u;
    }
  s->EndAccess();
}

// A device-coordinate region as a region of the DC's surface, clipped to what may be drawn.
Region SurfaceArea(const DcObject* dc, Region region) {
  region.Offset(dc->origin.x, dc->origin.y);
  region.Intersect(dc->DrawableSurfaceRegion());
  return region;
}

// Takes the region in device coordinates, so the logical translation is replaced by the DC's
// origin alone. The clip and the brush pattern are already fixed to the surface and do not move
// with it. An empty clip or a null brush counts as success.
bool FillRegion(DcObject* dc, const Region& region, const BrushObject* brush) {
  Canvas c(dc);
  if (!c.Ok()) return true;
  if (!c.SetBrush(brush)) return true;
  cairo_t* cr = c.cr();
  cairo_identity_matrix(cr);
  cairo_translate(cr, dc->origin.x, dc->origin.y);
  for (const RECT& r : region.Rects()) cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_fill(cr);
  return true;
}

BrushObject* BrushFor(HBRUSH brush) {
  // Values 1..31 name a system colour (index + 1).
  const auto value = reinterpret_cast<std::uintptr_t>(brush);
  // COLOR_WINDOW + 1, for example, has the value 6 and asks for system colour 5.
  if (value >= 1 && value <= 31) return FindBrush(GetSysColorBrush(static_cast<int>(value) - 1));
  return FindBrush(brush);
}

}  // namespace

// Only stores the logical position; LineTo starts from there and moves it on.
BOOL MoveToEx(HDC h, int x, int y, POINT* old) {
  DcObject* dc = FindDc(h);
  if (!dc) return FALSE;
  if (old) *old = dc->state.position;
  dc->state.position = POINT{x, y};
  return TRUE;
}

BOOL LineTo(HDC h, int x, int y) {
  DcObject* dc = FindDc(h);
  if (!dc) return FALSE;
  const POINT from = dc->state.position;
  // The position moves even if no line appears, for instance with a null pen or an empty clip.
  dc->state.position = POINT{x, y};
  Canvas c(dc);
  if (!c.Ok() || !c.SetPen(dc->state.pen)) return TRUE;
  cairo_t* cr = c.cr();
  // The end point is not drawn: a one-pixel line covers the pixels from its start up to its end.
  cairo_move_to(cr, from.x + 0.5, from.y + 0.5);
  cairo_line_to(cr, x + 0.5, y + 0.5);
  // Has to follow SetPen, which sets butt caps.
  if (dc->state.pen->width > 1) cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  return TRUE;
}

BOOL Rectangle(HDC h, int l, int t, int r, int b) { return DrawShape(h, Shape::Rect, l, t, r, b); }
BOOL Ellipse(HDC h, int l, int t, int r, int b) { return DrawShape(h, Shape::Ellipse, l, t, r, b); }
BOOL RoundRect(HDC h, int l, int t, int r, int b, int w, int hh) { return DrawShape(h, Shape::Round, l, t, r, b, w, hh); }

BOOL Polygon(HDC h, const POINT* points, int count) {
  DcObject* dc = FindDc(h);
  if (!dc || !points || count < 2) return FALSE;
  Canvas c(dc);
  if (!c.Ok()) return TRUE;
  cairo_t* cr = c.cr();
  // Built twice, because cairo_fill consumes the path. The fill uses the bare coordinates, while
  // the outline is shifted by half a pixel to run through pixel centres.
  auto path = [&](double d) {
    cairo_move_to(cr, points[0].x + d, points[0].y + d);
    for (int i = 1; i < count; ++i) cairo_line_to(cr, points[i].x + d, points[i].y + d);
    cairo_close_path(cr);
  };
  if (c.SetBrush(dc->state.brush)) {
    cairo_set_fill_rule(cr, dc->state.polyFillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    path(0);
    cairo_fill(cr);
  }
  if (c.SetPen(dc->state.pen)) {
    path(0.5);
    cairo_stroke(cr);
  }
  return TRUE;
}

// Neither uses nor changes the DC's current position, and leaves the figure open.
BOOL Polyline(HDC h, const POINT* points, int count) {
  DcObject* dc = FindDc(h);
  if (!dc || !points || count < 2) return FALSE;
  Canvas c(dc);
  if (!c.Ok() || !c.SetPen(dc->state.pen)) return TRUE;
  cairo_t* cr = c.cr();
  cairo_move_to(cr, points[0].x + 0.5, points[0].y + 0.5);
  for (int i = 1; i < count; ++i) cairo_line_to(cr, points[i].x + 0.5, points[i].y + 0.5);
  cairo_stroke(cr);
  return TRUE;
}

// The brush is checked before anything is drawn, so a bad handle fails even when the clip is
// empty. A null brush succeeds and paints nothing.
int FillRect(HDC h, const RECT* area, HBRUSH brush) {
  DcObject* dc = FindDc(h);
  BrushObject* b = BrushFor(brush);
  if (!dc || !area || !b) return FALSE;
  const RECT r = BoundedRect(*area);
  Canvas c(dc);
  if (!c.Ok() || !c.SetBrush(b)) return TRUE;
  cairo_rectangle(c.cr(), r.left, r.top, static_cast<double>(r.right) - r.left, static_cast<double>(r.bottom) - r.top);
  cairo_fill(c.cr());
  return TRUE;
}

int FrameRect(HDC h, const RECT* area, HBRUSH brush) {
  DcObject* dc = FindDc(h);
  BrushObject* b = BrushFor(brush);
  if (!dc || !area || !b) return FALSE;
  const RECT bounded = BoundedRect(*area);
  const RECT* rect = &bounded;
  if (rect->right <= rect->left || rect->bottom <= rect->top) return TRUE;
  Canvas c(dc);
  if (!c.Ok() || !c.SetBrush(b)) return TRUE;
  cairo_t* cr = c.cr();
  const double l = rect->left, t = rect->top, w = rect->right - rect->left, hh = rect->bottom - rect->top;
  cairo_rectangle(cr, l, t, w, 1);
  cairo_rectangle(cr, l, t + hh - 1, w, 1);
  // The sides leave out the rows drawn above: at height 5, rows 0 and 4 are the edges and the
  // sides cover rows 1 to 3.
  cairo_rectangle(cr, l, t + 1, 1, hh - 2);
  cairo_rectangle(cr, l + w - 1, t + 1, 1, hh - 2);
  cairo_fill(cr);
  return TRUE;
}

BOOL InvertRect(HDC h, const RECT* rect) {
  if (!rect) return FALSE;
  const RECT r = BoundedRect(*rect);
  return PatBlt(h, r.left, r.top, r.right - r.left, r.bottom - r.top, DSTINVERT);
}

// Works on surface pixels directly, without pen, brush or Canvas. Drawing the same rectangle a
// second time erases it.
BOOL DrawFocusRect(HDC h, const RECT* rect) {
  DcObject* dc = FindDc(h);
  if (!dc || !rect || !dc->Target()) return FALSE;
  const POINT a = dc->ToSurface(rect->left, rect->top);
  const POINT b = dc->ToSurface(rect->right, rect->bottom);
  if (b.x <= a.x || b.y <= a.y) return TRUE;
  Region frame(RECT{a.x, a.y, b.x, b.y});
  // A frame two pixels wide or high has no interior to cut out, so all of it is inverted.
  if (b.x - a.x > 2 && b.y - a.y > 2) frame.Subtract(Region(RECT{a.x + 1, a.y + 1, b.x - 1, b.y - 1}));
  frame.Intersect(dc->DrawableSurfaceRegion());
  InvertPixels(dc->Target(), frame, true);
  return TRUE;
}

BOOL FillRgn(HDC h, HRGN rgn, HBRUSH brush) {
  DcObject* dc = FindDc(h);
  RegionObject* r = FindRegion(rgn);
  BrushObject* b = BrushFor(brush);
  if (!dc || !r || !b) return FALSE;
  return FillRegion(dc, r->region, b) ? TRUE : FALSE;
}

// Uses the brush selected in the DC, where FillRgn takes one from the caller.
BOOL PaintRgn(HDC h, HRGN rgn) {
  DcObject* dc = FindDc(h);
  RegionObject* r = FindRegion(rgn);
  if (!dc || !r) return FALSE;
  return FillRegion(dc, r->region, dc->state.brush) ? TRUE : FALSE;
}

BOOL FrameRgn(HDC h, HRGN rgn, HBRUSH brush, int width, int height) {
  DcObject* dc = FindDc(h);
  RegionObject* r = FindRegion(rgn);
  BrushObject* b = BrushFor(brush);
  if (!dc || !r || !b || width < 1 || height < 1) return FALSE;
  // The frame is the part of the region farther than width / height pixels from its inside.
  Region inner = r->region;
  // Each shifted copy cuts one side off the inside. For a region from 0 to 10 and width 2, the
  // copies span 2 to 12 and -2 to 8, leaving 2 to 8 inside, so the frame is 0 to 2 and 8 to 10.
  for (const POINT shift : {POINT{width, 0}, POINT{-width, 0}, POINT{0, height}, POINT{0, -height}}) {
    Region moved = r->region;
    moved.Offset(shift.x, shift.y);
    inner.Intersect(moved);
  }
  Region frame = r->region;
  frame.Subtract(inner);
  return FillRegion(dc, frame, b) ? TRUE : FALSE;
}

// Clips through SurfaceArea, which also moves the region from device to surface coordinates as
// InvertPixels expects.
BOOL InvertRgn(HDC h, HRGN rgn) {
  DcObject* dc = FindDc(h);
  RegionObject* r = FindRegion(rgn);
  if (!dc || !r || !dc->Target()) return FALSE;
  InvertPixels(dc->Target(), SurfaceArea(dc, r->region), false);
  return TRUE;
}
