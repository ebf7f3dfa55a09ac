/*
 * Declares the drawing surface object that callers use in the GDI+ manner. Many overloads are thin
 * inline forwards that unpack points and rectangles or turn integers into REAL, so a change
 * belongs in the REAL version they reach. Settings are only stored here and are read when a
 * drawing call sets up its Cairo context. Errors come back as a Status, and those raised through
 * Fail are also kept until GetLastStatus reads them.
 */
#pragma once
// GDI+ Graphics: drawing on a DC (its surface, origin and clip region at the time the graphics is
// made) or on a Bitmap, with a world transform, a clip, smoothing and text rendering settings.
// Coordinates are pixels (page unit pixel or display).
#include <memory>

#include "platform/gdi/GdiPlusBrush.h"
#include "platform/gdi/GdiPlusFont.h"
#include "platform/gdi/GdiPlusImage.h"
#include "platform/gdi/GdiPlusPath.h"
#include "platform/gdi/GdiPlusTypes.h"

// Cairo's cairo_t is a typedef of this struct, so declaring it lets the private methods name the
// type without including cairo.h here.
struct _cairo;

namespace Gdiplus {

class Graphics {
 public:
  // A bad DC does not throw: the object is built without a target, and GetLastStatus gives
  // InvalidParameter.
  explicit Graphics(HDC dc);
  // Draws into the image's pixels; an error image gives a graphics whose drawing fails.
  explicit Graphics(Image* image);
  ~Graphics();
  // Not copyable: each graphics is the sole owner of its target.
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;
  // Like FromImage, returns a new object even when attaching failed. The caller deletes it and
  // should test GetLastStatus, not the pointer.
  static Graphics* FromHDC(HDC dc) { return new Graphics(dc); }
  static Graphics* FromImage(Image* image) { return new Graphics(image); }

  // Reading clears the stored error, so a second call gives Ok. Successful calls do not clear it,
  // so an error may come from any call since the last read.
  Status GetLastStatus() const {
    const Status s = lastResult_;
    lastResult_ = Ok;
    return s;
  }

  // Affects the edges of shapes; text follows SetTextRenderingHint instead.
  Status SetSmoothingMode(SmoothingMode mode) { smoothing_ = mode; return Ok; }
  SmoothingMode GetSmoothingMode() const { return smoothing_; }
  // Used only when an image is scaled or the world transform is not the identity; otherwise pixels
  // are copied with nearest sampling.
  Status SetInterpolationMode(InterpolationMode mode) { interpolation_ = mode; return Ok; }
  InterpolationMode GetInterpolationMode() const { return interpolation_; }
  // Only strokes look at this mode: half and high quality leave out the half-pixel shift that
  // other modes add.
  Status SetPixelOffsetMode(PixelOffsetMode mode) { pixelOffset_ = mode; return Ok; }
  Status SetTextRenderingHint(TextRenderingHint hint) { textHint_ = hint; return Ok; }
  TextRenderingHint GetTextRenderingHint() const { return textHint_; }
  Status SetCompositingMode(CompositingMode mode) { compositing_ = mode; return Ok; }
  Status SetCompositingQuality(CompositingQuality) { return Ok; }
  // Only pixels are supported as page unit (display is the same on this platform).
  Status SetPageUnit(Unit unit) { return unit == UnitPixel || unit == UnitDisplay || unit == UnitWorld ? Ok : NotImplemented; }
  Unit GetPageUnit() const { return UnitPixel; }

  // Prepend applies the new step before the existing transform. After a shift of 10, prepending a
  // scale of 2 takes x = 1 to 2 and then 12; appending it gives 11 and then 22.
  Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend) { return transform_.Translate(dx, dy, order); }
  Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend) { return transform_.Scale(sx, sy, order); }
  Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend) { return transform_.Rotate(angle, order); }
  // The clip stays where it is, because it is stored in surface pixels.
  Status ResetTransform() { return transform_.Reset(); }
  // Copies the matrix, so the caller may change or free it afterwards. A null pointer leaves the
  // current transform in place.
  Status SetTransform(const Matrix* m) {
    if (!m) return InvalidParameter;
    transform_ = *m;
    return Ok;
  }
  Status GetTransform(Matrix* m) const {
    if (!m) return InvalidParameter;
    *m = transform_;
    return Ok;
  }

  // Clip rectangles are in world coordinates under the current transform's translation and scale.
  Status SetClip(const Rect& rect, CombineMode mode = CombineModeReplace);
  Status SetClip(const RectF& rect, CombineMode mode = CombineModeReplace);
  // Takes pixels measured from the origin, without the world transform.
  Status SetClip(HRGN rgn, CombineMode mode = CombineModeReplace);
  Status IntersectClip(const Rect& rect) { return SetClip(rect, CombineModeIntersect); }
  Status ResetClip();

  // Replaces the pixels inside the current clip, alpha included, whatever the compositing mode.
  Status Clear(const Color& color);

  // Images: at their own size, stretched into a rectangle, or an area of the image (source
  // rectangle, in pixels) into a rectangle.
  Status DrawImage(Image* image, INT x, INT y);
  Status DrawImage(Image* image, REAL x, REAL y);
  Status DrawImage(Image* image, const Point& p) { return DrawImage(image, p.X, p.Y); }
  Status DrawImage(Image* image, const PointF& p) { return DrawImage(image, p.X, p.Y); }
  Status DrawImage(Image* image, INT x, INT y, INT width, INT height);
  Status DrawImage(Image* image, REAL x, REAL y, REAL width, REAL height);
  Status DrawImage(Image* image, const Rect& r) { return DrawImage(image, r.X, r.Y, r.Width, r.Height); }
  Status DrawImage(Image* image, const RectF& r) { return DrawImage(image, r.X, r.Y, r.Width, r.Height); }
  // Draws part of the image without scaling: the four last numbers choose the source area, and the
  // destination has the same size.
  Status DrawImage(Image* image, INT x, INT y, INT srcX, INT srcY, INT srcWidth, INT srcHeight, Unit srcUnit);
  Status DrawImage(Image* image, REAL x, REAL y, REAL srcX, REAL srcY, REAL srcWidth, REAL srcHeight, Unit srcUnit);
  // Stretches the source area to the destination. Source parts outside the image are skipped, and
  // the rest lands where it would have been.
  Status DrawImage(Image* image, const Rect& dest, INT srcX, INT srcY, INT srcWidth, INT srcHeight, Unit srcUnit,
                   const ImageAttributes* attributes = nullptr, void* abort = nullptr, void* abortData = nullptr);
  Status DrawImage(Image* image, const RectF& dest, REAL srcX, REAL srcY, REAL srcWidth, REAL srcHeight, Unit srcUnit,
                   const ImageAttributes* attributes = nullptr, void* abort = nullptr, void* abortData = nullptr);

  Status FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height);
  Status FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
  Status FillRectangle(const Brush* brush, const Rect& r) { return FillRectangle(brush, r.X, r.Y, r.Width, r.Height); }
  Status FillRectangle(const Brush* brush, const RectF& r) { return FillRectangle(brush, r.X, r.Y, r.Width, r.Height); }
  // The ellipse is the one that fits inside the given rectangle.
  Status FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
  Status FillEllipse(const Brush* brush, INT x, INT y, INT width, INT height) {
    return FillEllipse(brush, REAL(x), REAL(y), REAL(width), REAL(height));
  }
  Status FillEllipse(const Brush* brush, const Rect& r) { return FillEllipse(brush, r.X, r.Y, r.Width, r.Height); }
  Status FillEllipse(const Brush* brush, const RectF& r) { return FillEllipse(brush, r.X, r.Y, r.Width, r.Height); }
  // Needs at least three points; the outline is closed from the last point to the first.
  Status FillPolygon(const Brush* brush, const PointF* points, INT count, FillMode mode = FillModeAlternate);
  Status FillPolygon(const Brush* brush, const Point* points, INT count, FillMode mode = FillModeAlternate);
  Status FillPath(const Brush* brush, const GraphicsPath* path);

  Status DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
  Status DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2) { return DrawLine(pen, REAL(x1), REAL(y1), REAL(x2), REAL(y2)); }
  Status DrawLine(const Pen* pen, const Point& a, const Point& b) { return DrawLine(pen, a.X, a.Y, b.X, b.Y); }
  Status DrawLine(const Pen* pen, const PointF& a, const PointF& b) { return DrawLine(pen, a.X, a.Y, b.X, b.Y); }
  // Needs at least two points and leaves the line open.
  Status DrawLines(const Pen* pen, const PointF* points, INT count);
  Status DrawLines(const Pen* pen, const Point* points, INT count);
  // Angles in degrees, clockwise from the x axis.
  Status DrawArc(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
  Status DrawArc(const Pen* pen, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle) {
    return DrawArc(pen, REAL(x), REAL(y), REAL(width), REAL(height), startAngle, sweepAngle);
  }
  Status DrawArc(const Pen* pen, const Rect& r, REAL start, REAL sweep) { return DrawArc(pen, r.X, r.Y, r.Width, r.Height, start, sweep); }
  Status DrawArc(const Pen* pen, const RectF& r, REAL start, REAL sweep) { return DrawArc(pen, r.X, r.Y, r.Width, r.Height, start, sweep); }
  // An ellipse is a closed arc of 360 degrees, so DrawArc does the work.
  Status DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height) { return DrawArc(pen, x, y, width, height, 0, 360); }
  Status DrawEllipse(const Pen* pen, INT x, INT y, INT width, INT height) {
    return DrawEllipse(pen, REAL(x), REAL(y), REAL(width), REAL(height));
  }
  Status DrawEllipse(const Pen* pen, const Rect& r) { return DrawEllipse(pen, r.X, r.Y, r.Width, r.Height); }
  Status DrawEllipse(const Pen* pen, const RectF& r) { return DrawEllipse(pen, r.X, r.Y, r.Width, r.Height); }
  // The line follows the right and bottom edges at x + width and y + height, so it reaches past a
  // fill of the same rectangle.
  Status DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height);
  Status DrawRectangle(const Pen* pen, INT x, INT y, INT width, INT height) {
    return DrawRectangle(pen, REAL(x), REAL(y), REAL(width), REAL(height));
  }
  Status DrawRectangle(const Pen* pen, const Rect& r) { return DrawRectangle(pen, r.X, r.Y, r.Width, r.Height); }
  Status DrawRectangle(const Pen* pen, const RectF& r) { return DrawRectangle(pen, r.X, r.Y, r.Width, r.Height); }
  // Accepts two points or more and joins the last to the first.
  Status DrawPolygon(const Pen* pen, const PointF* points, INT count);
  Status DrawPolygon(const Pen* pen, const Point* points, INT count);
  Status DrawPath(const Pen* pen, const GraphicsPath* path);

  // Text: from an origin point, or inside a layout rectangle with alignment, wrapping and trimming.
  Status DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin, const Brush* brush);
  // The format may be null, which is what the shorter version above passes.
  Status DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin, const StringFormat* format,
                    const Brush* brush);
  Status DrawString(const WCHAR* text, INT length, const Font* font, const RectF& layout, const StringFormat* format,
                    const Brush* brush);
  // bounds must not be null; the two counts may be. Works without a drawing target.
  Status MeasureString(const WCHAR* text, INT length, const Font* font, const RectF& layout, const StringFormat* format,
                       RectF* bounds, INT* codepointsFitted = nullptr, INT* linesFilled = nullptr) const;
  Status MeasureString(const WCHAR* text, INT length, const Font* font, const PointF& origin, const StringFormat* format,
                       RectF* bounds) const;
  Status MeasureString(const WCHAR* text, INT length, const Font* font, const PointF& origin, RectF* bounds) const {
    return MeasureString(text, length, font, origin, nullptr, bounds);
  }

 private:
  // Defined only in the source file, which keeps the surface and region types out of this header.
  struct Target;
  // Begin treats only Stroke specially, adding the half-pixel shift; the other kinds get the same
  // setup.
  enum class Op { Fill, Stroke, Image, Text };
  // A Cairo context on the target, clipped, transformed and set up for the kind of operation;
  // null when nothing can be drawn.
  _cairo* Begin(Op op) const;
  // Must be called once for each non-null context from Begin, as it also ends the access to the
  // surface.
  void End(_cairo* cr) const;
  // Records the error and returns it, so a method can check and leave in one statement. It is
  // const so that measuring can report errors too.
  Status Fail(Status s) const {
    lastResult_ = s;
    return s;
  }
  Status DrawImageArea(Image* image, double x, double y, double w, double h, double sx, double sy, double sw, double sh);
  // This and StrokeCurrentPath finish the drawing and call End, so the context is gone when they
  // return.
  Status FillCurrentPath(_cairo* cr, const Brush* brush);
  Status StrokeCurrentPath(_cairo* cr, const Pen* pen);
  // hasArea tells a real layout rectangle from a bare origin; with false, only the position in
  // layout is meant.
  Status DrawText(const WCHAR* text, INT length, const Font* font, const RectF& layout, bool hasArea,
                  const StringFormat* format, const Brush* brush);

  // Null after a failed construction, so methods test it before drawing or setting a clip.
  std::unique_ptr<Target> target_;
  Matrix transform_;
  SmoothingMode smoothing_ = SmoothingModeNone;
  InterpolationMode interpolation_ = InterpolationModeBilinear;
  PixelOffsetMode pixelOffset_ = PixelOffsetModeDefault;
  TextRenderingHint textHint_ = TextRenderingHintSystemDefault;
  CompositingMode compositing_ = CompositingModeSourceOver;
  // Mutable because GetLastStatus, Fail and MeasureString are const yet must change it.
  mutable Status lastResult_ = Ok;
};

}  // namespace Gdiplus
