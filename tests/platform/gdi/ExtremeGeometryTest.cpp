// Sizes and positions at the ends of the integer range: a part of a picture or a blit that lies
// (partly) outside a surface is refused or clipped, and no sum of a position and a size overflows
// on the way (the sanitizers of the test build stop the program at the first one).
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "GdiTestSupport.h"
#include "platform/gdi/GdiPlus.h"

using namespace gditest;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

struct Area {
  int x, y, w, h;
};

// Parts that reach past a 4 x 4 picture, many of them only when the sum is taken without overflow.
constexpr Area kOutside[] = {
    {1, 0, INT_MAX, 2},       {0, 1, 2, INT_MAX},       {INT_MAX, 0, 1, 1},       {0, INT_MAX, 1, 1},
    {INT_MAX - 1, 0, 2, 2},   {3, 3, INT_MAX - 2, 2},   {2, 2, INT_MAX, INT_MAX}, {INT_MIN, 0, 2, 2},
    {0, INT_MIN, 2, 2},       {-1, 0, 2, 2},            {4, 0, 1, 1},             {0, 0, 5, 4},
};

class ExtremeGeometry : public NoLeakTest {};

TEST_F(ExtremeGeometry, PartsOfAPictureOutsideItAreRefused) {
  Gdiplus::Bitmap picture(4, 4, PixelFormat32bppARGB);
  for (const Area& a : kOutside) {
    SCOPED_TRACE(testing::Message() << a.x << "," << a.y << " " << a.w << "x" << a.h);
    std::unique_ptr<Gdiplus::Bitmap> part(picture.Clone(a.x, a.y, a.w, a.h, PixelFormat32bppARGB));
    EXPECT_EQ(part, nullptr);
    EXPECT_EQ(picture.GetLastStatus(), Gdiplus::InvalidParameter);
    Gdiplus::TextureBrush brush(&picture, Gdiplus::WrapModeTile, a.x, a.y, a.w, a.h);
    EXPECT_EQ(brush.GetLastStatus(), Gdiplus::InvalidParameter);
  }
  // The whole picture and its last pixel are still parts of it.
  std::unique_ptr<Gdiplus::Bitmap> whole(picture.Clone(0, 0, 4, 4, PixelFormat32bppARGB));
  EXPECT_NE(whole, nullptr);
  std::unique_ptr<Gdiplus::Bitmap> last(picture.Clone(3, 3, 1, 1, PixelFormat32bppARGB));
  EXPECT_NE(last, nullptr);
}

struct BlitCase {
  const char* name;
  int x, y, w, h;      // destination
  int sx, sy, sw, sh;  // source
  bool halftone;
  COLORREF at00;       // the destination's pixel (0, 0) afterwards
};

TEST_F(ExtremeGeometry, BlitsAtTheEndsOfTheRangeAreClipped) {
  const BlitCase cases[] = {
      {"destination past the right end", INT_MAX - 2, 0, 10, 10, 0, 0, 10, 10, false, kWhite},
      {"destination before the left end", INT_MIN, 0, 10, 10, 0, 0, 10, 10, false, kWhite},
      {"mirrored from the left end", INT_MIN, 0, -10, 10, 0, 0, 10, 10, false, kWhite},
      {"source past the right end", 0, 0, 4, 4, INT_MAX - 2, 0, 4, 4, false, kWhite},
      {"source before the left end", 0, 0, 4, 4, INT_MIN + 1, INT_MIN + 1, 4, 4, false, kWhite},
      {"mirrored source from the left end", 0, 0, 4, 4, INT_MIN + 1, 0, -8, 8, false, kWhite},
      {"huge extents", 0, 0, INT_MAX, INT_MAX, 0, 0, INT_MAX, INT_MAX, false, kRed},
      {"most negative extents", 5, 5, INT_MIN, INT_MIN, 5, 5, INT_MIN, INT_MIN, false, kRed},
      {"stretched from far away", 0, 0, 8, 8, INT_MIN, INT_MAX - 1, 4, 4, false, kWhite},
      {"smoothly stretched from far away", 0, 0, 8, 8, INT_MIN, INT_MIN, 4, 4, true, kWhite},
      {"smoothly stretched huge", 0, 0, INT_MAX, INT_MAX, INT_MAX - 1, 0, 3, 3, true, kWhite},
  };
  for (const BlitCase& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryCanvas source(8, 8, kRed);
    MemoryCanvas target(8, 8);
    SetStretchBltMode(target.dc(), c.halftone ? HALFTONE : COLORONCOLOR);
    if (c.w == c.sw && c.h == c.sh) {
      EXPECT_TRUE(BitBlt(target.dc(), c.x, c.y, c.w, c.h, source.dc(), c.sx, c.sy, SRCCOPY));
    }
    EXPECT_TRUE(StretchBlt(target.dc(), c.x, c.y, c.w, c.h, source.dc(), c.sx, c.sy, c.sw, c.sh, SRCCOPY));
    EXPECT_EQ(target.At(0, 0), c.at00);
    EXPECT_TRUE(PatBlt(target.dc(), c.x, c.y, c.w, c.h, DSTINVERT));
  }
}

TEST_F(ExtremeGeometry, OriginsAtTheEndsOfTheRangeAddNoOverflow) {
  MemoryCanvas source(8, 8, kRed);
  MemoryCanvas target(8, 8);
  const POINT origins[] = {{INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}};
  for (const POINT& o : origins) {
    SCOPED_TRACE(testing::Message() << o.x << "," << o.y);
    SetViewportOrgEx(target.dc(), o.x, o.y, nullptr);
    SetViewportOrgEx(source.dc(), -o.x - 1, o.y, nullptr);
    EXPECT_TRUE(BitBlt(target.dc(), 100, -100, 50, 50, source.dc(), -100, 100, SRCCOPY));
    EXPECT_TRUE(StretchBlt(target.dc(), -100, 100, -50, 50, source.dc(), 100, -100, 25, -25, SRCCOPY));
    EXPECT_TRUE(PatBlt(target.dc(), 100, 100, -50, -50, PATCOPY));
  }
  SetViewportOrgEx(target.dc(), 0, 0, nullptr);
  EXPECT_EQ(target.At(0, 0), kWhite);
}

}  // namespace
