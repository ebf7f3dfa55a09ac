#pragma once
// GDI+ brushes and pens: solid colours, textures (tiled, flipped or clamped, with their own
// transform) and pens of a colour or brush with a width.
#include <memory>

#include "platform/gdi/GdiPlusTypes.h"

struct _cairo;
namespace platform::gdi {
class Surface;
}

namespace Gdiplus {

class Image;

class Brush {
 public:
  virtual ~Brush() = default;
  virtual Brush* Clone() const = 0;
  Status GetLastStatus() const {
    const Status s = lastResult_;
    lastResult_ = Ok;
    return s;
  }
  // Platform use: makes this brush the source of a Cairo context in its current user space.
  // False when there is nothing to paint with.
  virtual bool ApplyTo(_cairo* cr) const = 0;

 protected:
  mutable Status lastResult_ = Ok;
};

class SolidBrush : public Brush {
 public:
  explicit SolidBrush(const Color& color) : color_(color) {}
  Status GetColor(Color* color) const {
    if (!color) return InvalidParameter;
    *color = color_;
    return Ok;
  }
  Status SetColor(const Color& color) {
    color_ = color;
    return Ok;
  }
  Brush* Clone() const override { return new SolidBrush(color_); }
  bool ApplyTo(_cairo* cr) const override;

 private:
  Color color_;
};

class TextureBrush : public Brush {
 public:
  // The texture is a copy of the image (or of an area of it) taken now; the image may be deleted.
  explicit TextureBrush(Image* image, WrapMode wrap = WrapModeTile);
  TextureBrush(Image* image, WrapMode wrap, const Rect& area);
  TextureBrush(Image* image, WrapMode wrap, const RectF& area);
  TextureBrush(Image* image, WrapMode wrap, INT x, INT y, INT width, INT height);
  TextureBrush(Image* image, const Rect& area, ImageAttributes* attributes = nullptr);

  Status SetWrapMode(WrapMode wrap) {
    wrap_ = wrap;
    return Ok;
  }
  WrapMode GetWrapMode() const { return wrap_; }
  // The texture's placement in world space; the tile starts at the world origin.
  Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend) { return transform_.Translate(dx, dy, order); }
  Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend) { return transform_.Scale(sx, sy, order); }
  Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend) { return transform_.Rotate(angle, order); }
  Status ResetTransform() { return transform_.Reset(); }
  Status SetTransform(const Matrix* m);
  Status GetTransform(Matrix* m) const;
  Brush* Clone() const override;
  bool ApplyTo(_cairo* cr) const override;

 private:
  TextureBrush() = default;
  void Take(Image* image, INT x, INT y, INT width, INT height);
  std::shared_ptr<platform::gdi::Surface> tile_;
  WrapMode wrap_ = WrapModeTile;
  Matrix transform_;
};

class Pen {
 public:
  explicit Pen(const Color& color, REAL width = 1.0f) : color_(color), width_(width) {}
  explicit Pen(const Brush* brush, REAL width = 1.0f) : brush_(brush ? brush->Clone() : nullptr), width_(width) {}
  Pen(const Pen&) = delete;
  Pen& operator=(const Pen&) = delete;
  Pen* Clone() const;

  Status SetColor(const Color& color) {
    color_ = color;
    brush_.reset();
    return Ok;
  }
  Status GetColor(Color* color) const {
    if (!color) return InvalidParameter;
    *color = color_;
    return Ok;
  }
  Status SetWidth(REAL width) {
    width_ = width;
    return Ok;
  }
  REAL GetWidth() const { return width_; }
  Status SetDashStyle(DashStyle style) {
    dash_ = style;
    return Ok;
  }
  Status SetLineCap(LineCap start, LineCap end, INT) {
    startCap_ = start, endCap_ = end;
    return Ok;
  }
  Status SetStartCap(LineCap cap) {
    startCap_ = cap;
    return Ok;
  }
  Status SetEndCap(LineCap cap) {
    endCap_ = cap;
    return Ok;
  }
  Status SetLineJoin(LineJoin join) {
    join_ = join;
    return Ok;
  }
  Status SetAlignment(PenAlignment alignment) {
    alignment_ = alignment;
    return Ok;
  }
  Status GetLastStatus() const { return Ok; }
  // Platform use: sets colour or brush, width, dashes, caps and join on a Cairo context.
  void ApplyTo(_cairo* cr) const;

 private:
  Color color_;
  std::unique_ptr<Brush> brush_;
  REAL width_;
  DashStyle dash_ = DashStyleSolid;
  LineCap startCap_ = LineCapFlat;
  LineCap endCap_ = LineCapFlat;
  LineJoin join_ = LineJoinMiter;
  PenAlignment alignment_ = PenAlignmentCenter;
};

}  // namespace Gdiplus
