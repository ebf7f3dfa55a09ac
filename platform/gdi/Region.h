#pragma once
// A set of pixels as a union of rectangles (device coordinates): the value behind HRGN handles and
// clip regions. Only platform code sees this type.
#include <vector>

#include "platform/base/WinTypes.h"

struct _cairo_region;

namespace platform::gdi {

class Region {
 public:
  Region();  // empty
  explicit Region(const RECT& rect);
  Region(const Region& other);
  Region& operator=(const Region& other);
  Region(Region&& other) noexcept;
  Region& operator=(Region&& other) noexcept;
  ~Region();

  static Region FromRects(const std::vector<RECT>& rects);
  // Pixels whose centres lie inside the polygon under the fill rule (ALTERNATE or WINDING).
  static Region Polygon(const POINT* points, int count, int fillMode);
  // An ellipse inscribed in rect with outer edges at right − 1 and bottom − 1, the original
  // platform's rounding; with corner sizes, the rounded rectangle.
  static Region RoundRect(RECT rect, int cornerWidth, int cornerHeight);

  bool IsEmpty() const;
  RECT Box() const;
  // NULLREGION, SIMPLEREGION or COMPLEXREGION.
  int Complexity() const;
  std::vector<RECT> Rects() const;
  bool Contains(int x, int y) const;
  bool Overlaps(const RECT& rect) const;
  bool operator==(const Region& other) const;

  void Offset(int dx, int dy);
  void Intersect(const Region& other);
  void Intersect(const RECT& rect);
  void Unite(const Region& other);
  void Subtract(const Region& other);
  void Xor(const Region& other);

 private:
  explicit Region(_cairo_region* r) : region_(r) {}
  _cairo_region* region_;
};

}  // namespace platform::gdi
