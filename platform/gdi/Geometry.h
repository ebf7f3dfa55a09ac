/*
 * Does integer arithmetic on points, sizes and rectangles. The free functions hold the rectangle
 * logic and take pointers, while the classes derive from the plain structures and add no data, so
 * a CRect can be passed wherever a RECT pointer is expected. Many CRect methods forward to the
 * free function of the same name; the leading :: is needed there because the member name hides the
 * global one. Edges are put in order by NormalizeRect alone, so a rectangle whose right is less
 * than its left stays that way and counts as empty until it is called.
 */
#pragma once
// Rectangle functions of the Win32 API and the MFC geometry classes CPoint, CSize and CRect.
// Rectangles are half-open: right and bottom lie just outside.
#include <algorithm>

#include "platform/base/WinTypes.h"

// Win32 rectangle functions: each returns FALSE when a pointer is null; IntersectRect and
// UnionRect return FALSE (and an empty rectangle) when the result is empty.
inline BOOL SetRect(RECT* r, int left, int top, int right, int bottom) {
  if (!r) return FALSE;
  *r = RECT{left, top, right, bottom};
  return TRUE;
}
inline BOOL SetRectEmpty(RECT* r) { return SetRect(r, 0, 0, 0, 0); }
inline BOOL CopyRect(RECT* dst, const RECT* src) {
  if (!dst || !src) return FALSE;
  *dst = *src;
  return TRUE;
}
// Null counts as empty and yields TRUE. Inverted edges are empty too: {10, 0, 4, 8} qualifies
// because 4 <= 10.
inline BOOL IsRectEmpty(const RECT* r) { return !r || r->right <= r->left || r->bottom <= r->top; }
inline BOOL PtInRect(const RECT* r, POINT p) {
  return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}
inline BOOL OffsetRect(RECT* r, int dx, int dy) {
  if (!r) return FALSE;
  r->left += dx, r->right += dx, r->top += dy, r->bottom += dy;
  return TRUE;
}
// Both opposite edges move, so the width grows by 2 * dx: {10, 10, 20, 20} inflated by 2, 3
// becomes {8, 7, 22, 23}. Negative amounts shrink the rectangle.
inline BOOL InflateRect(RECT* r, int dx, int dy) {
  if (!r) return FALSE;
  r->left -= dx, r->right += dx, r->top -= dy, r->bottom += dy;
  return TRUE;
}
// Compares the edges, not the area covered, so two empty rectangles at different places are
// unequal.
inline BOOL EqualRect(const RECT* a, const RECT* b) {
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
inline BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  // The result is built in a local first, so dst may be the same rectangle as a or b. Rectangles
  // that only touch do not intersect: {0, 0, 10, 10} and {10, 0, 20, 10} give left 10 and right
  // 10, which is empty.
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right), std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(&r)) {
    SetRectEmpty(dst);
    return FALSE;
  }
  *dst = r;
  return TRUE;
}
inline BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  if (IsRectEmpty(a) && IsRectEmpty(b)) {
    SetRectEmpty(dst);
    return FALSE;
  }
  // An empty input must not stretch the bounds: {0, 0, 0, 0} with {10, 10, 20, 20} gives {10, 10,
  // 20, 20}, not {0, 0, 20, 20}. Two non-empty inputs give their bounding box, including any gap
  // between them.
  if (IsRectEmpty(a)) {
    *dst = *b;
  } else if (IsRectEmpty(b)) {
    *dst = *a;
  } else {
    *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
  }
  return TRUE;
}
// a minus b when the difference is a rectangle (b covers a whole side of a); otherwise a itself.
inline BOOL SubtractRect(RECT* dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  // The work is done on a copy and dst is written last, because dst may be a itself and the edges
  // of a are still compared below.
  RECT r = *a;
  RECT i;
  if (IntersectRect(&i, a, b)) {
    // The overlap spans the full width, so a strip can be cut from the top or the bottom. With a =
    // {0, 0, 10, 10} and b = {0, 0, 10, 4} the top moves to 4, giving {0, 4, 10, 10}. A b of {0,
    // 3, 10, 6} touches neither edge and would leave two pieces, so a stays whole.
    if (i.left == a->left && i.right == a->right) {
      if (i.top == a->top) r.top = i.bottom;
      else if (i.bottom == a->bottom) r.bottom = i.top;
    } else if (i.top == a->top && i.bottom == a->bottom) {
      if (i.left == a->left) r.left = i.right;
      else if (i.right == a->right) r.right = i.left;
    }
  }
  *dst = r;
  // When b covers a entirely, the first branch moves top down to the bottom edge. The result is
  // FALSE with an empty dst such as {0, 10, 10, 10}, not all zeros.
  return !IsRectEmpty(dst);
}

class CSize : public SIZE {
 public:
  CSize() : SIZE{0, 0} {}
  CSize(int cx_, int cy_) : SIZE{cx_, cy_} {}
  CSize(SIZE s) : SIZE(s) {}
  bool operator==(SIZE o) const { return cx == o.cx && cy == o.cy; }
  bool operator!=(SIZE o) const { return !(*this == o); }
  CSize operator+(SIZE o) const { return CSize(cx + o.cx, cy + o.cy); }
  CSize operator-(SIZE o) const { return CSize(cx - o.cx, cy - o.cy); }
};

class CPoint : public POINT {
 public:
  CPoint() : POINT{0, 0} {}
  CPoint(int x_, int y_) : POINT{x_, y_} {}
  CPoint(POINT p) : POINT(p) {}
  CPoint(SIZE s) : POINT{s.cx, s.cy} {}
  // A point packed as in an LPARAM: x in the low word, y in the high word, both signed.
  explicit CPoint(LPARAM packed) : POINT{static_cast<SHORT>(LOWORD(packed)), static_cast<SHORT>(HIWORD(packed))} {}
  void Offset(int dx, int dy) { x += dx, y += dy; }
  void Offset(POINT p) { Offset(p.x, p.y); }
  void SetPoint(int x_, int y_) { x = x_, y = y_; }
  bool operator==(POINT o) const { return x == o.x && y == o.y; }
  bool operator!=(POINT o) const { return !(*this == o); }
  CPoint& operator+=(POINT o) { return Offset(o), *this; }
  CPoint& operator-=(POINT o) { return Offset(-o.x, -o.y), *this; }
  CPoint operator+(POINT o) const { return CPoint(x + o.x, y + o.y); }
  CPoint operator-(POINT o) const { return CPoint(x - o.x, y - o.y); }
  CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
  CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
  CPoint operator-() const { return CPoint(-x, -y); }
};

class CRect : public RECT {
 public:
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  CRect(const RECT& r) : RECT(r) {}
  // A null pointer gives the zero rectangle instead of being dereferenced.
  CRect(const RECT* r) : RECT(r ? *r : RECT{0, 0, 0, 0}) {}
  CRect(POINT p, SIZE s) : RECT{p.x, p.y, p.x + s.cx, p.y + s.cy} {}
  CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

  // Negative when the edges are inverted; no absolute value is taken.
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint BottomRight() const { return CPoint(right, bottom); }
  // Integer division drops the half toward zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
  BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
  // Stricter than IsRectEmpty: {5, 5, 5, 5} is empty but not null.
  BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  BOOL PtInRect(POINT p) const { return ::PtInRect(this, p); }
  BOOL EqualRect(const RECT* o) const { return ::EqualRect(this, o); }

  void SetRect(int l, int t, int r, int b) { ::SetRect(this, l, t, r, b); }
  void SetRect(POINT tl, POINT br) { ::SetRect(this, tl.x, tl.y, br.x, br.y); }
  void SetRectEmpty() { ::SetRectEmpty(this); }
  void CopyRect(const RECT* src) { ::CopyRect(this, src); }
  void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
  void OffsetRect(POINT p) { ::OffsetRect(this, p.x, p.y); }
  void OffsetRect(SIZE s) { ::OffsetRect(this, s.cx, s.cy); }
  void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
  void InflateRect(SIZE s) { ::InflateRect(this, s.cx, s.cy); }
  void InflateRect(int l, int t, int r, int b) { left -= l, top -= t, right += r, bottom += b; }
  void InflateRect(const RECT* r) { InflateRect(r->left, r->top, r->right, r->bottom); }
  // Nothing stops the edges from crossing: a width of 10 deflated by 6 on both sides ends at -2,
  // which IsRectEmpty reports as empty.
  void DeflateRect(int dx, int dy) { ::InflateRect(this, -dx, -dy); }
  void DeflateRect(SIZE s) { ::InflateRect(this, -s.cx, -s.cy); }
  void DeflateRect(int l, int t, int r, int b) { left += l, top += t, right -= r, bottom -= b; }
  void DeflateRect(const RECT* r) { DeflateRect(r->left, r->top, r->right, r->bottom); }
  // Swaps each axis on its own: {10, 0, 2, 5} becomes {2, 0, 10, 5}.
  void NormalizeRect() {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
  }
  // Right must be set before left, since Width() still reads the old left. For edges 10 and 30,
  // moving to 50 gives right 70, then left 50.
  void MoveToX(int x) { right = x + Width(), left = x; }
  void MoveToY(int y) { bottom = y + Height(), top = y; }
  void MoveToXY(int x, int y) { MoveToX(x), MoveToY(y); }
  void MoveToXY(POINT p) { MoveToXY(p.x, p.y); }
  BOOL IntersectRect(const RECT* a, const RECT* b) { return ::IntersectRect(this, a, b); }
  BOOL UnionRect(const RECT* a, const RECT* b) { return ::UnionRect(this, a, b); }
  BOOL SubtractRect(const RECT* a, const RECT* b) { return ::SubtractRect(this, a, b); }

  // Lets a CRect be passed directly to the functions that take RECT pointers; the pointer refers
  // to this object, so writes through it change the rectangle.
  operator RECT*() { return this; }
  operator const RECT*() const { return this; }
  bool operator==(const RECT& o) const { return ::EqualRect(this, &o); }
  bool operator!=(const RECT& o) const { return !(*this == o); }
  CRect& operator=(const RECT& o) {
    RECT::operator=(o);
    return *this;
  }
  CRect& operator+=(POINT p) { return OffsetRect(p), *this; }
  CRect& operator-=(POINT p) { return OffsetRect(-p.x, -p.y), *this; }
  // Destination and first operand are the same object here, which works because the free function
  // finishes its result before storing it.
  CRect& operator&=(const RECT& o) { return IntersectRect(this, &o), *this; }
  CRect& operator|=(const RECT& o) { return UnionRect(this, &o), *this; }
  CRect operator+(POINT p) const { CRect r(*this); r.OffsetRect(p); return r; }
  CRect operator-(POINT p) const { CRect r(*this); r.OffsetRect(-p.x, -p.y); return r; }
  CRect operator&(const RECT& o) const { CRect r; r.IntersectRect(this, &o); return r; }
  CRect operator|(const RECT& o) const { CRect r; r.UnionRect(this, &o); return r; }
};
