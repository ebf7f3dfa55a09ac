/*
 * Keeps a set of pixels as one owned Cairo region and does set algebra on it through Cairo.
 * Rectangles enter through ToCairo, which bounds them and turns edges into origin and size; Box
 * and Rects turn them back into edges. Polygon and RoundRect scan their shape one pixel row at a
 * time, collect runs with AddRun and pass them to FromRects, which builds the region in one call.
 * region_ holds a Cairo region for the whole life of an object, even after a move, so the methods
 * use it without a null check.
 */
#include "platform/gdi/Region.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiTypes.h"

namespace platform::gdi {
namespace {

// Cairo wants a size where RECT has right and bottom edges: {10, 20, 30, 25} becomes x 10, y 20,
// width 20, height 5. The lower limit of 0 keeps inverted edges from giving a negative size.
cairo_rectangle_int_t ToCairo(const RECT& rect) {
  const RECT r = BoundedRect(rect);
  return cairo_rectangle_int_t{r.left, r.top, std::max(0, r.right - r.left), std::max(0, r.bottom - r.top)};
}

// Shapes are scanned row by row only within this range: nothing can be drawn farther out, and a
// shape of absurd size must not take unbounded time or memory.
constexpr int kScanLimit = 1 << 16;

// Appends the run [x0, x1) of row y; building the region merges equal runs of adjacent rows.
void AddRun(std::vector<RECT>& rects, int y, int x0, int x1) {
  // Two edges can round to the same column, and the insets of a narrow row can meet; such a run
  // covers no pixel.
  if (x1 <= x0) return;
  rects.push_back(RECT{x0, y, x1, y + 1});
}

}  // namespace

Region::Region() : region_(cairo_region_create()) {}

Region::Region(const RECT& rect) {
  if (rect.right <= rect.left || rect.bottom <= rect.top) {
    region_ = cairo_region_create();
  } else {
    const cairo_rectangle_int_t r = ToCairo(rect);
    region_ = cairo_region_create_rectangle(&r);
  }
}

Region::Region(const Region& other) : region_(cairo_region_copy(other.region_)) {}

Region& Region::operator=(const Region& other) {
  if (this != &other) {
    // The copy is taken before the old region is destroyed, so region_ never points at freed
    // memory.
    cairo_region_t* copy = cairo_region_copy(other.region_);
    cairo_region_destroy(region_);
    region_ = copy;
  }
  return *this;
}

// The source gets a new empty region in exchange, so its methods and destructor still have
// something valid to work on.
Region::Region(Region&& other) noexcept : region_(std::exchange(other.region_, cairo_region_create())) {}

Region& Region::operator=(Region&& other) noexcept {
  // The source ends up with this object's former pixels, not with an empty set; they are freed
  // when the source is destroyed or assigned to.
  std::swap(region_, other.region_);
  return *this;
}

Region::~Region() { cairo_region_destroy(region_); }

// The rectangles may overlap and come in any order, since the region is their union. Empty and
// inverted ones add nothing and are left out.
Region Region::FromRects(const std::vector<RECT>& rects) {
  std::vector<cairo_rectangle_int_t> list;
  list.reserve(rects.size());
  for (const RECT& r : rects)
    if (r.right > r.left && r.bottom > r.top) list.push_back(ToCairo(r));
  return Region(cairo_region_create_rectangles(list.data(), static_cast<int>(list.size())));
}

Region Region::Polygon(const POINT* points, int count, int fillMode) {
  if (!points || count < 3) return Region();
  int top = points[0].y, bottom = points[0].y;
  for (int i = 1; i < count; ++i) top = std::min<int>(top, points[i].y), bottom = std::max<int>(bottom, points[i].y);
  // Only the rows are cut to the scan range. The edges keep their true end points, so a polygon
  // that reaches far out keeps its slopes in the part that is scanned.
  top = std::max(top, -kScanLimit);
  bottom = std::min(bottom, kScanLimit);
  std::vector<RECT> rects;
  struct Crossing {
    double x;
    int dir;
  };
  std::vector<Crossing> crossings;
  for (int y = top; y < bottom; ++y) {
    // The points have whole coordinates, so a line through pixel centres never meets a vertex and
    // no crossing is counted twice.
    const double sy = y + 0.5;
    crossings.clear();
    for (int i = 0; i < count; ++i) {
      const POINT a = points[i];
      // The remainder joins the last point to the first, so callers need not close the figure.
      const POINT b = points[(i + 1) % count];
      // A level edge cannot cross a centre line, and it would divide by zero below.
      if (a.y == b.y) continue;
      const bool down = b.y > a.y;
      const double y0 = down ? a.y : b.y;
      const double y1 = down ? b.y : a.y;
      if (sy < y0 || sy >= y1) continue;
      // The edge from (0, 0) to (10, 4) is crossed at sy 0.5 in x = 0.5 * 10 / 4 = 1.25. The
      // differences are taken in double because they could overflow int for far-off points.
      const double x = a.x + (sy - a.y) * (static_cast<double>(b.x) - a.x) / (static_cast<double>(b.y) - a.y);
      crossings.push_back({x, down ? 1 : -1});
    }
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
    int winding = 0;
    for (std::size_t k = 0; k + 1 < crossings.size(); ++k) {
      winding += crossings[k].dir;
      // Each pass decides on the gap between crossings k and k + 1. For two nested squares drawn
      // in the same direction the winding runs 1, 2, 1 and all three gaps are filled; the
      // alternate rule takes gaps 0 and 2 and leaves a hole. A gap from 1.25 to 3.5 becomes the
      // run [1, 3). The clamp comes before the cast, as a double outside the range of int must not
      // be converted.
      const bool inside = fillMode == WINDING ? winding != 0 : (k % 2) == 0;
      // Pixels whose centre x + 0.5 lies in [xa, xb).
      if (inside)
        AddRun(rects, y, static_cast<int>(std::clamp(std::ceil(crossings[k].x - 0.5), -double(kScanLimit), double(kScanLimit))),
               static_cast<int>(std::clamp(std::ceil(crossings[k + 1].x - 0.5), -double(kScanLimit), double(kScanLimit))));
    }
  }
  return FromRects(rects);
}

Region Region::RoundRect(RECT rect, int cornerWidth, int cornerHeight) {
  if (rect.left > rect.right) std::swap(rect.left, rect.right);
  if (rect.top > rect.bottom) std::swap(rect.top, rect.bottom);
  // The outer edge lies at right − 1 and bottom − 1.
  const int left = std::max<int>(rect.left, -kScanLimit), top = std::max<int>(rect.top, -kScanLimit);
  // For a rectangle from 0 to 10 right becomes 9, and since runs exclude their end the last column
  // filled is 8. A rectangle one pixel wide or high therefore gives an empty region.
  const int right = std::min<int>(rect.right, kScanLimit) - 1, bottom = std::min<int>(rect.bottom, kScanLimit) - 1;
  const int w = right - left, h = bottom - top;
  if (w <= 0 || h <= 0) return Region();
  // The corner sizes are full widths and heights of the corner ellipse, so limiting them to the
  // shape's own size lets opposite corners meet but not cross.
  const int ew = std::min(std::abs(cornerWidth), w);
  const int eh = std::min(std::abs(cornerHeight), h);
  if (ew <= 1 || eh <= 1) return Region(RECT{left, top, right, bottom});
  std::vector<RECT> rects;
  const double a = ew / 2.0, b = eh / 2.0;
  for (int y = top; y < bottom; ++y) {
    const double sy = y + 0.5;
    double inset = 0;
    // Rows in the top and bottom bands are shortened by the ellipse; those between keep inset 0.
    // With a and b both 5, the first row has dy = 4.5 / 5 = 0.9 and inset 5 - 5 * 0.436 = 2.82, so
    // 3 pixels go at each end. The max keeps rounding errors from putting a negative number under
    // the root.
    if (sy < top + b) {
      const double dy = (top + b - sy) / b;
      inset = a - a * std::sqrt(std::max(0.0, 1 - dy * dy));
    } else if (sy > bottom - b) {
      const double dy = (sy - (bottom - b)) / b;
      inset = a - a * std::sqrt(std::max(0.0, 1 - dy * dy));
    }
    const int x0 = left + static_cast<int>(std::lround(inset));
    const int x1 = right - static_cast<int>(std::lround(inset));
    AddRun(rects, y, x0, x1);
  }
  return FromRects(rects);
}

bool Region::IsEmpty() const { return cairo_region_is_empty(region_); }

RECT Region::Box() const {
  if (IsEmpty()) return RECT{0, 0, 0, 0};
  cairo_rectangle_int_t e;
  cairo_region_get_extents(region_, &e);
  return RECT{e.x, e.y, e.x + e.width, e.y + e.height};
}

int Region::Complexity() const {
  // Cairo merges what it can, so a plain rectangle counts as 1 however many pieces it was built
  // from.
  const int n = cairo_region_num_rectangles(region_);
  return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

std::vector<RECT> Region::Rects() const {
  const int n = cairo_region_num_rectangles(region_);
  std::vector<RECT> out;
  out.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(region_, i, &r);
    out.push_back(RECT{r.x, r.y, r.x + r.width, r.y + r.height});
  }
  return out;
}

bool Region::Contains(int x, int y) const { return cairo_region_contains_point(region_, x, y); }

bool Region::Overlaps(const RECT& rect) const {
  if (rect.right <= rect.left || rect.bottom <= rect.top) return false;
  const cairo_rectangle_int_t r = ToCairo(rect);
  // Both a partial overlap and full containment count; a single shared pixel is enough.
  return cairo_region_contains_rectangle(region_, &r) != CAIRO_REGION_OVERLAP_OUT;
}

bool Region::operator==(const Region& other) const { return cairo_region_equal(region_, other.region_); }

void Region::Offset(int dx, int dy) { cairo_region_translate(region_, dx, dy); }
void Region::Intersect(const Region& other) { cairo_region_intersect(region_, other.region_); }
void Region::Intersect(const RECT& rect) {
  if (rect.right <= rect.left || rect.bottom <= rect.top) {
    // Nothing survives an empty rectangle. The swap puts the new region in place and leaves the
    // old one in the local variable to be destroyed.
    cairo_region_t* empty = cairo_region_create();
    std::swap(empty, region_);
    cairo_region_destroy(empty);
    return;
  }
  const cairo_rectangle_int_t r = ToCairo(rect);
  cairo_region_intersect_rectangle(region_, &r);
}
void Region::Unite(const Region& other) { cairo_region_union(region_, other.region_); }
void Region::Subtract(const Region& other) { cairo_region_subtract(region_, other.region_); }
void Region::Xor(const Region& other) { cairo_region_xor(region_, other.region_); }

}  // namespace platform::gdi
