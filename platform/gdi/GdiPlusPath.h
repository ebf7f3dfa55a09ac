#pragma once
// GDI+ paths: lines, rectangles, ellipses, arcs and text outlines, filled or stroked by Graphics.
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/GdiPlusFont.h"
#include "platform/gdi/GdiPlusTypes.h"

struct _cairo;

namespace Gdiplus {

class GraphicsPath {
 public:
  explicit GraphicsPath(FillMode fillMode = FillModeAlternate) : fillMode_(fillMode) {}
  GraphicsPath* Clone() const { return new GraphicsPath(*this); }

  Status AddLine(REAL x1, REAL y1, REAL x2, REAL y2);
  Status AddLine(INT x1, INT y1, INT x2, INT y2) { return AddLine(REAL(x1), REAL(y1), REAL(x2), REAL(y2)); }
  Status AddRectangle(const RectF& rect);
  Status AddRectangle(const Rect& r) { return AddRectangle(RectF(REAL(r.X), REAL(r.Y), REAL(r.Width), REAL(r.Height))); }
  Status AddEllipse(REAL x, REAL y, REAL width, REAL height);
  Status AddArc(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
  // The outline of a text laid out as DrawString lays it out, at an em size in world units.
  Status AddString(const WCHAR* text, INT length, const FontFamily* family, INT style, REAL emSize, const RectF& layout,
                   const StringFormat* format);
  Status AddString(const WCHAR* text, INT length, const FontFamily* family, INT style, REAL emSize, const PointF& origin,
                   const StringFormat* format);
  Status AddString(const WCHAR* text, INT length, const FontFamily* family, INT style, REAL emSize, const Rect& layout,
                   const StringFormat* format) {
    return AddString(text, length, family, style, emSize, RectF(REAL(layout.X), REAL(layout.Y), REAL(layout.Width), REAL(layout.Height)), format);
  }
  Status CloseFigure();
  Status StartFigure();
  Status Reset();
  Status SetFillMode(FillMode mode) {
    fillMode_ = mode;
    return Ok;
  }
  FillMode GetFillMode() const { return fillMode_; }
  Status GetLastStatus() const { return Ok; }

  // Platform use: adds the path to a Cairo context's current path.
  void AppendTo(_cairo* cr) const;

 private:
  struct Element;
  std::vector<std::shared_ptr<const Element>> elements_;
  FillMode fillMode_;
};

}  // namespace Gdiplus
