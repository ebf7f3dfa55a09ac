/*
 * Records a path as a list of elements and replays it into a Cairo context on request. The adding
 * methods check their input where needed and append; AppendTo walks the list in order and tracks
 * whether the next element joins the current figure or starts a new one. Text is laid out when it
 * is added, so a replay only emits its outlines. Elements are held as const and shared between
 * clones, so changing one after it is added would alter the clones too.
 */
#include "platform/gdi/GdiPlusPath.h"

#include <cairo.h>

#include <cmath>
#include <cwchar>

#include "platform/gdi/Font.h"
#include "platform/gdi/StringLayout.h"

namespace Gdiplus {

// The meaning of the numbers depends on kind. A line uses a to d as two end points; a rectangle or
// arc uses them as x, y, width and height, and an arc adds start e and sweep f in degrees. Only
// Text uses face and block.
struct GraphicsPath::Element {
  enum Kind { Line, Rectangle, Arc, Text, Close, Start } kind;
  REAL a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
  std::shared_ptr<platform::gdi::FontFace> face;
  platform::gdi::StringBlock block;
};

namespace {

void ArcPath(cairo_t* cr, double x, double y, double w, double h, double start, double sweep, bool fresh) {
  if (w <= 0 || h <= 0) return;
  // Cairo places points with the transform in force when they are added, so the restore below
  // undoes the scaling without moving the arc. Left in place, it would distort later elements.
  cairo_save(cr);
  cairo_translate(cr, x + w / 2, y + h / 2);
  cairo_scale(cr, w / 2, h / 2);
  const double a0 = start * M_PI / 180, a1 = (start + sweep) * M_PI / 180;
  // Without a new sub-path Cairo would draw a line from the current point to the start of the arc.
  if (fresh) cairo_new_sub_path(cr);
  // cairo_arc raises an end angle below the start by full turns, so a sweep of -90 would be drawn
  // as 270 without the negative variant.
  if (sweep >= 0) cairo_arc(cr, 0, 0, 1, a0, a1);
  else cairo_arc_negative(cr, 0, 0, 1, a0, a1);
  cairo_restore(cr);
}

}  // namespace

Status GraphicsPath::AddLine(REAL x1, REAL y1, REAL x2, REAL y2) {
  auto e = std::make_shared<Element>();
  e->kind = Element::Line;
  e->a = x1, e->b = y1, e->c = x2, e->d = y2;
  elements_.push_back(e);
  return Ok;
}

Status GraphicsPath::AddRectangle(const RectF& r) {
  auto e = std::make_shared<Element>();
  e->kind = Element::Rectangle;
  e->a = r.X, e->b = r.Y, e->c = r.Width, e->d = r.Height;
  elements_.push_back(e);
  return Ok;
}

Status GraphicsPath::AddEllipse(REAL x, REAL y, REAL w, REAL h) {
  Status s = AddArc(x, y, w, h, 0, 360);
  // Closing only after success keeps a rejected ellipse from closing the figure before it.
  if (s == Ok) CloseFigure();
  return s;
}

Status GraphicsPath::AddArc(REAL x, REAL y, REAL w, REAL h, REAL start, REAL sweep) {
  if (w <= 0 || h <= 0) return InvalidParameter;
  auto e = std::make_shared<Element>();
  e->kind = Element::Arc;
  e->a = x, e->b = y, e->c = w, e->d = h, e->e = start, e->f = sweep;
  elements_.push_back(e);
  return Ok;
}

Status GraphicsPath::AddString(const WCHAR* text, INT length, const FontFamily* family, INT style, REAL emSize,
                               const RectF& layout, const StringFormat* format) {
  if (!text || emSize <= 0) return InvalidParameter;
  // A negative length means the text ends at its terminating zero.
  const std::wstring_view s(text, length < 0 ? std::wcslen(text) : static_cast<std::size_t>(length));
  auto e = std::make_shared<Element>();
  e->kind = Element::Text;
  e->face = platform::gdi::FontFace::ForEmSize(family ? family->Name() : std::wstring(), emSize,
                                               (style & FontStyleBold) ? FW_BOLD : FW_NORMAL, (style & FontStyleItalic) != 0,
                                               false, false);
  e->block = platform::gdi::LayoutString(s, *e->face, layout, true, format);
  elements_.push_back(e);
  return Ok;
}

Status GraphicsPath::AddString(const WCHAR* text, INT length, const FontFamily* family, INT style, REAL emSize,
                               const PointF& origin, const StringFormat* format) {
  // The origin becomes a layout rectangle of zero width and height.
  return AddString(text, length, family, style, emSize, RectF(origin.X, origin.Y, 0, 0), format);
}

Status GraphicsPath::CloseFigure() {
  auto e = std::make_shared<Element>();
  e->kind = Element::Close;
  elements_.push_back(e);
  return Ok;
}

Status GraphicsPath::StartFigure() {
  auto e = std::make_shared<Element>();
  e->kind = Element::Start;
  elements_.push_back(e);
  return Ok;
}

Status GraphicsPath::Reset() {
  elements_.clear();
  return Ok;
}

void GraphicsPath::AppendTo(cairo_t* cr) const {
  bool fresh = true;  // the next element starts a new figure
  for (const auto& e : elements_) {
    switch (e->kind) {
      case Element::Line:
        // A line in an open figure is joined to the previous end: (0,0)-(10,0) followed by
        // (10,5)-(0,5) also gains the side (10,0)-(10,5).
        if (fresh || !cairo_has_current_point(cr)) cairo_move_to(cr, e->a, e->b);
        else cairo_line_to(cr, e->a, e->b);
        cairo_line_to(cr, e->c, e->d);
        fresh = false;
        break;
      case Element::Rectangle:
        cairo_rectangle(cr, e->a, e->b, e->c, e->d);
        // cairo_rectangle closes its own figure, so a following line must not connect to it.
        fresh = true;
        break;
      case Element::Arc:
        ArcPath(cr, e->a, e->b, e->c, e->d, e->e, e->f, fresh);
        fresh = false;
        break;
      case Element::Text:
        // Outlines are placed by baseline, which is the top of the line plus the ascent of the
        // block.
        for (const auto& line : e->block.lines) e->face->AddPath(cr, line.line.text, line.x, line.top + e->block.ascent);
        fresh = true;
        break;
      case Element::Close:
        cairo_close_path(cr);
        fresh = true;
        break;
      case Element::Start: fresh = true; break;
    }
  }
}

}  // namespace Gdiplus
