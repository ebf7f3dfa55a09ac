/*
 * Gives the skinned controls their picture drawing, memory surfaces and repaint helpers. The
 * drawing functions test sizes through Width and Height, which give 0 for a null picture, so
 * callers need no checks of their own. NinePieces cuts a frame with CopyArea and draws it with
 * AtOwnSize, Tile and Stretch, using the margins stored by the last successful Cut. Functions that
 * return a new bitmap or region hand its ownership to the caller.
 */
#include "controls/SkinDraw.h"

#include <algorithm>
#include <cwchar>

namespace skindraw {

void MakeSongFont(CFont& font, int height, int weight) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = GB2312_CHARSET;
  lf.lfPitchAndFamily = FF_SWISS;
  wcscpy(lf.lfFaceName, L"宋体");
  font.CreateFontIndirect(&lf);
}

int Width(Gdiplus::Image* picture) { return picture ? static_cast<int>(picture->GetWidth()) : 0; }
int Height(Gdiplus::Image* picture) { return picture ? static_cast<int>(picture->GetHeight()) : 0; }

void Replace(Gdiplus::Image*& slot, Gdiplus::Image* fresh) {
  // Without this test, putting a picture into the slot that already holds it would delete it and
  // leave the slot dangling.
  if (slot == fresh) return;
  delete slot;
  slot = fresh;
}

void Stretch(Gdiplus::Graphics& g, Gdiplus::Image* picture, int x, int y, int width, int height) {
  if (Width(picture) == 0 || width <= 0 || height <= 0) return;
  g.DrawImage(picture, x, y, width, height);
}

void AtOwnSize(Gdiplus::Graphics& g, Gdiplus::Image* picture, int x, int y) {
  Stretch(g, picture, x, y, Width(picture), Height(picture));
}

void Tile(Gdiplus::Graphics& g, Gdiplus::Image* picture, int x, int y, int width, int height, Gdiplus::WrapMode wrap) {
  if (Width(picture) == 0 || Height(picture) == 0 || width <= 0 || height <= 0) return;
  Gdiplus::TextureBrush brush(picture, wrap);
  // A texture brush starts its pattern at the origin of the drawing surface, not of the filled
  // rectangle, so it is moved to (x, y).
  brush.TranslateTransform(static_cast<Gdiplus::REAL>(x), static_cast<Gdiplus::REAL>(y));
  g.FillRectangle(&brush, x, y, width, height);
}

Gdiplus::Bitmap* ThreePartStretch(Gdiplus::Image* picture, int width, int height, int left, int right) {
  if (!picture || width <= 0 || height <= 0) return nullptr;
  left = std::max(left, 0);
  right = std::max(right, 0);
  const int sw = Width(picture), sh = Height(picture);
  auto* out = new (std::nothrow) Gdiplus::Bitmap(width, height, PixelFormat32bppARGB);
  if (!out) return nullptr;
  Gdiplus::Graphics g(out);
  g.SetPageUnit(Gdiplus::UnitPixel);
  // A picture without a size still gives a bitmap of the requested size, with nothing drawn on it.
  if (sw == 0 || sh == 0) return out;
  if (left > 0) g.DrawImage(picture, Gdiplus::Rect(0, 0, left, height), 0, 0, left, sh, Gdiplus::UnitPixel);
  // With a picture 30 wide and caps of 10, the middle 10 columns are stretched to 80 for a target
  // width of 100. If the target is narrower than both caps, the middle is skipped and the right
  // cap, drawn last, covers part of the left one.
  const int middle = sw - left - right;
  if (middle > 0 && width - left - right > 0)
    g.DrawImage(picture, Gdiplus::Rect(left, 0, width - left - right, height), left, 0, middle, sh, Gdiplus::UnitPixel);
  if (right > 0)
    g.DrawImage(picture, Gdiplus::Rect(width - right, 0, right, height), sw - right, 0, right, sh, Gdiplus::UnitPixel);
  return out;
}

Gdiplus::Bitmap* CopyArea(Gdiplus::Image* picture, int x, int y, int w, int h, PixelFormat format) {
  if (w <= 0 || h <= 0 || Width(picture) == 0) return nullptr;
  auto* piece = new (std::nothrow) Gdiplus::Bitmap(w, h, format);
  if (!piece) return nullptr;
  Gdiplus::Graphics g(piece);
  g.DrawImage(picture, Gdiplus::Rect(0, 0, w, h), x, y, w, h, Gdiplus::UnitPixel);
  return piece;
}

void NinePieces::Cut(Gdiplus::Image* picture, int left, int right, int top, int bottom) {
  Clear();
  const int w = Width(picture), h = Height(picture);
  // Clear has already run, so a refused picture leaves no old pieces and all margins at 0.
  if (w < left + right || h < top + bottom || w == 0) return;
  left_ = left, right_ = right, top_ = top, bottom_ = bottom;
  // A 50 x 40 picture with margins 10, 10, 8 and 12 (left, right, top, bottom) leaves a centre of
  // 30 x 20. A margin of 0 makes its pieces null, and these draw nothing.
  const int mw = w - left - right, mh = h - top - bottom;
  pieces_[kTopLeft] = CopyArea(picture, 0, 0, left, top);
  pieces_[kTopRight] = CopyArea(picture, w - right, 0, right, top);
  pieces_[kTop] = CopyArea(picture, left, 0, mw, top);
  pieces_[kBottomLeft] = CopyArea(picture, 0, h - bottom, left, bottom);
  pieces_[kBottomRight] = CopyArea(picture, w - right, h - bottom, right, bottom);
  pieces_[kBottom] = CopyArea(picture, left, h - bottom, mw, bottom);
  pieces_[kLeft] = CopyArea(picture, 0, top, left, mh);
  pieces_[kRight] = CopyArea(picture, w - right, top, right, mh);
  pieces_[kCentre] = CopyArea(picture, left, top, mw, mh);
}

void NinePieces::Clear() {
  for (auto*& p : pieces_) {
    delete p;
    p = nullptr;
  }
  left_ = right_ = top_ = bottom_ = 0;
}

void NinePieces::DrawTopRow(Gdiplus::Graphics& g, int left, int y, int width) const {
  AtOwnSize(g, pieces_[kTopLeft], left, y);
  AtOwnSize(g, pieces_[kTopRight], left + width - right_, y);
  Tile(g, pieces_[kTop], left + left_, y, width - left_ - right_, top_);
}

// Here y is the lower edge of the row, so each piece starts bottom_ above it.
void NinePieces::DrawBottomRow(Gdiplus::Graphics& g, int left, int y, int width) const {
  AtOwnSize(g, pieces_[kBottomLeft], left, y - bottom_);
  AtOwnSize(g, pieces_[kBottomRight], left + width - right_, y - bottom_);
  Tile(g, pieces_[kBottom], left + left_, y - bottom_, width - left_ - right_, bottom_);
}

// The slice holds only the rows between the top and bottom margins; the caller takes those off, as
// DrawFrame does.
void NinePieces::DrawSides(Gdiplus::Graphics& g, const RECT& s, bool stretchEdges) const {
  const int h = s.bottom - s.top, w = s.right - s.left;
  if (stretchEdges) {
    Stretch(g, pieces_[kLeft], s.left, s.top, left_, h);
    Stretch(g, pieces_[kRight], s.right - right_, s.top, right_, h);
  } else {
    Tile(g, pieces_[kLeft], s.left, s.top, left_, h);
    Tile(g, pieces_[kRight], s.right - right_, s.top, right_, h);
  }
  Tile(g, pieces_[kCentre], s.left + left_, s.top, w - left_ - right_, h);
}

void NinePieces::DrawFrame(Gdiplus::Graphics& g, const RECT& r) const {
  DrawSides(g, RECT{r.left, r.top + top_, r.right, r.bottom - bottom_}, false);
  DrawTopRow(g, r.left, r.top, r.right - r.left);
  DrawBottomRow(g, r.left, r.bottom, r.right - r.left);
}

HRGN CutCornerRegion(int w, int h, int top, int bottom) {
  // The points run clockwise from the left edge. For w 100, h 50 and a top cut of 5 they begin (0,
  // 5), (5, 0), (95, 0), (100, 5); a cut of 0 makes neighbouring points coincide and leaves square
  // corners.
  const POINT points[8] = {{0, top}, {top, 0}, {w - top, 0}, {w, top}, {w, h - bottom}, {w - bottom, h}, {bottom, h}, {0, h - bottom}};
  return ::CreatePolygonRgn(points, 8, ALTERNATE);
}

void MakeMemorySurface(CDC& memory, CBitmap& bitmap, HGDIOBJ& previous, int cx, int cy, CDC* like) {
  if (cx == 0 || cy == 0 || !like || !like->GetSafeHdc()) return;
  // The old surface goes before the new one is made, because the same DC and bitmap objects are
  // filled again.
  DropMemorySurface(memory, bitmap, previous);
  memory.CreateCompatibleDC(like);
  bitmap.CreateCompatibleBitmap(like, cx, cy);
  previous = memory.SelectObject(static_cast<HGDIOBJ>(bitmap.GetSafeHandle()));
}

void DropMemorySurface(CDC& memory, CBitmap& bitmap, HGDIOBJ& previous) {
  // The bitmap has to be out of the DC before it can be deleted; clearing previous afterwards
  // makes a second call harmless.
  if (memory.GetSafeHdc() && previous) memory.SelectObject(previous);
  previous = nullptr;
  bitmap.DeleteObject();
  memory.DeleteDC();
}

void InvalidateOver(CWnd& control, CWnd* target) {
  if (!control.GetSafeHwnd()) return;
  control.Invalidate(TRUE);
  if (!target || !target->GetSafeHwnd()) return;
  RECT r;
  control.GetWindowRect(&r);
  // The window rectangle comes in screen coordinates, while InvalidateRect expects the target's
  // client coordinates.
  target->ScreenToClient(&r);
  target->InvalidateRect(&r, TRUE);
}

}  // namespace skindraw
