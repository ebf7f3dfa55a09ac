#pragma once
// The one drawing base of the controls library: picture slots that own their picture, drawing a
// picture stretched, at its own size or tiled, the three-part stretch, nine-piece frames and cut
// corner window shapes. Every control draws its skin pictures through these; a null picture or one
// in an error state (a missing file) draws nothing.
#include "platform/gdi/GdiPlus.h"
#include "platform/win/CWnd.h"

namespace skindraw {

// The library's 宋体 text font (GB2312, swiss family) of a height and weight.
void MakeSongFont(CFont& font, int height, int weight);

// Width and height of a picture; 0 for none or an error picture.
int Width(Gdiplus::Image* picture);
int Height(Gdiplus::Image* picture);
// Puts fresh into slot, deleting the picture it held.
void Replace(Gdiplus::Image*& slot, Gdiplus::Image* fresh);

// A picture stretched over a rectangle, or at its own size with its top-left at (x, y).
void Stretch(Gdiplus::Graphics& g, Gdiplus::Image* picture, int x, int y, int width, int height);
void AtOwnSize(Gdiplus::Graphics& g, Gdiplus::Image* picture, int x, int y);
// A picture repeated over a rectangle, the first copy at the rectangle's top-left; the wrap mode
// may mirror every other copy.
void Tile(Gdiplus::Graphics& g, Gdiplus::Image* picture, int x, int y, int width, int height,
          Gdiplus::WrapMode wrap = Gdiplus::WrapModeTile);

// A copy of an area of the picture in the given pixel format, or null for an empty area or no
// picture; the caller owns the result.
Gdiplus::Bitmap* CopyArea(Gdiplus::Image* picture, int x, int y, int w, int h,
                          PixelFormat format = PixelFormat32bppARGB);

// A new width x height bitmap with the picture stretched in three parts: the left and right caps
// keep their widths (a negative cap counts as 0), the middle is stretched, all parts take the full
// height. Null for no picture, an empty size or exhausted memory; the caller owns the result.
Gdiplus::Bitmap* ThreePartStretch(Gdiplus::Image* picture, int width, int height, int left, int right);

// A frame picture cut into nine pieces by four margins: corners drawn at their own size, edges and
// centre repeated. Copies of the pieces are kept; the picture itself may be deleted after Cut.
class NinePieces {
 public:
  enum Piece { kTopLeft, kTopRight, kTop, kBottomLeft, kBottomRight, kBottom, kLeft, kRight, kCentre, kCount };

  NinePieces() = default;
  ~NinePieces() { Clear(); }
  NinePieces(const NinePieces&) = delete;
  NinePieces& operator=(const NinePieces&) = delete;

  // Cuts the picture; a picture smaller than its margins (a missing file included) gives no pieces.
  void Cut(Gdiplus::Image* picture, int left, int right, int top, int bottom);
  void Clear();
  Gdiplus::Bitmap* Get(Piece piece) const { return pieces_[piece]; }
  int Left() const { return left_; }
  int Right() const { return right_; }
  int Top() const { return top_; }
  int Bottom() const { return bottom_; }

  // The whole frame over a rectangle.
  void DrawFrame(Gdiplus::Graphics& g, const RECT& rect) const;
  // The top row (corners and the top edge between them) with its top at y, the bottom row with
  // its bottom at y; for surfaces drawn in slices.
  void DrawTopRow(Gdiplus::Graphics& g, int left, int y, int width) const;
  void DrawBottomRow(Gdiplus::Graphics& g, int left, int y, int width) const;
  // The side edges of a slice at their own width, stretched (or repeated) to its height, and the
  // centre repeated between them.
  void DrawSides(Gdiplus::Graphics& g, const RECT& slice, bool stretchEdges) const;

 private:
  Gdiplus::Bitmap* pieces_[kCount] = {};
  int left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
};

// The window shape with cut corners: the polygon (0, top), (top, 0), (w - top, 0), (w, top),
// (w, h - bottom), (w - bottom, h), (bottom, h), (0, h - bottom); the caller owns the region.
HRGN CutCornerRegion(int width, int height, int top, int bottom);

// A memory surface: a DC compatible with `like` holding a cx x cy bitmap, the bitmap it held before
// kept in previous. Make does nothing for a zero size or a missing DC, else drops the old surface.
void MakeMemorySurface(CDC& memory, CBitmap& bitmap, HGDIOBJ& previous, int cx, int cy, CDC* like);
void DropMemorySurface(CDC& memory, CBitmap& bitmap, HGDIOBJ& previous);

// Invalidates the control with erasing and, when target is given, the control's rectangle in the
// target's client area, so that the target repaints the background under a transparent control.
void InvalidateOver(CWnd& control, CWnd* target);

}  // namespace skindraw
