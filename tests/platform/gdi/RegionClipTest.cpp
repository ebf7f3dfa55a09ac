// Regions (rectangle, polygon, round rectangle, combinations) and clipping of drawing.
#include <gtest/gtest.h>

#include <vector>

#include "GdiTestSupport.h"

using namespace gditest;

namespace {

// Checks region shapes by their bounding box and by probing single points, then checks clipping by
// filling more than the clip allows and reading pixels back. Right and bottom bounds are exclusive
// throughout, so probes sit on the last pixel inside and the first one outside. In the clipping
// tests the clip or origin is set first, then the drawing is done, and where pixels outside the
// clip are read from a canvas, the clip is removed before that.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

class Regions : public NoLeakTest {};

TEST_F(Regions, CombineModesAndComplexity) {
  struct Case {
    int mode;
    int want;
    POINT in, out;
  } cases[] = {
      {RGN_AND, SIMPLEREGION, {6, 6}, {2, 2}},
      {RGN_OR, COMPLEXREGION, {2, 2}, {12, 2}},
      {RGN_XOR, COMPLEXREGION, {2, 2}, {6, 6}},
      {RGN_DIFF, COMPLEXREGION, {2, 2}, {6, 6}},
      {RGN_COPY, SIMPLEREGION, {6, 6}, {11, 11}},
  };
  // The squares cover 0..10 and 5..15 and overlap in 5..10. AND leaves that one rectangle, hence
  // SIMPLEREGION; OR, XOR and DIFF leave shapes that no single rectangle describes. COPY ignores
  // b, so (11, 11) is outside although b covers it.
  for (const Case& k : cases) {
    Owned<HRGN> a(CreateRectRgn(0, 0, 10, 10));
    Owned<HRGN> b(CreateRectRgn(5, 5, 15, 15));
    Owned<HRGN> dst(CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(CombineRgn(dst, a, b, k.mode), k.want) << k.mode;
    EXPECT_TRUE(PtInRegion(dst, k.in.x, k.in.y)) << k.mode;
    EXPECT_FALSE(PtInRegion(dst, k.out.x, k.out.y)) << k.mode;
  }
  Owned<HRGN> a(CreateRectRgn(0, 0, 4, 4));
  Owned<HRGN> b(CreateRectRgn(10, 10, 14, 14));
  // The destination is also a source here, and the squares do not touch, so a becomes empty.
  EXPECT_EQ(CombineRgn(a, a, b, RGN_AND), NULLREGION);
  EXPECT_EQ(CombineRgn(a, a, b, 99), ERROR);
}

TEST_F(Regions, BoxOffsetEqualityAndRectTests) {
  Owned<HRGN> r(CreateRectRgn(10, 20, 30, 40));
  RECT box;
  EXPECT_EQ(GetRgnBox(r, &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 10);
  EXPECT_EQ(box.bottom, 40);
  OffsetRgn(r, -10, -20);
  Owned<HRGN> same(CreateRectRgn(0, 0, 20, 20));
  EXPECT_TRUE(EqualRgn(r, same));
  // After the move the region covers 0..20 both ways. The first rectangle shares only pixel (19,
  // 19) with it, which is enough; the second starts at x = 20, just past the last column.
  RECT inside{19, 19, 25, 25}, outside{20, 0, 30, 10};
  EXPECT_TRUE(RectInRegion(r, &inside));
  EXPECT_FALSE(RectInRegion(r, &outside));
}

// The cut-corner octagon of a 100 x 50 window with cuts of 3 on every corner.
TEST_F(Regions, PolygonRegionCutsCornersAndKeepsEdges) {
  const POINT pts[] = {{0, 3}, {3, 0}, {97, 0}, {100, 3}, {100, 47}, {97, 50}, {3, 50}, {0, 47}};
  Owned<HRGN> rgn(CreatePolygonRgn(pts, 8, ALTERNATE));
  RECT box;
  GetRgnBox(rgn, &box);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.top, 0);
  EXPECT_EQ(box.right, 100);
  EXPECT_EQ(box.bottom, 50);
  struct Probe {
    int x, y;
    bool in;
  } probes[] = {{0, 0, false}, {1, 0, false}, {0, 1, false}, {99, 0, false}, {99, 49, false}, {0, 49, false}, {50, 0, true}, {0, 25, true}, {99, 25, true},
                {50, 49, true}, {3, 0, true}, {96, 0, true}, {2, 2, true}};
  // The top left cut runs along x + y = 3: (1, 0) lies before it and is out, (2, 2) lies past it
  // and is in. On the top row the last pixel inside is 96, because the edge at 97 is exclusive.
  for (const Probe& p : probes) EXPECT_EQ(PtInRegion(rgn, p.x, p.y) != 0, p.in) << p.x << "," << p.y;
  // With no cut the polygon is the plain rectangle.
  const POINT plain[] = {{0, 0}, {0, 0}, {100, 0}, {100, 0}, {100, 50}, {100, 50}, {0, 50}, {0, 50}};
  // Each corner is given twice, so four of the edges have zero length and must not change the
  // result.
  Owned<HRGN> rect(CreatePolygonRgn(plain, 8, ALTERNATE));
  Owned<HRGN> expected(CreateRectRgn(0, 0, 100, 50));
  EXPECT_TRUE(EqualRgn(rect, expected));
}

TEST_F(Regions, PolygonFillModes) {
  // A pentagram: its centre is outside with ALTERNATE and inside with WINDING.
  const POINT star[] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
  Owned<HRGN> alt(CreatePolygonRgn(star, 5, ALTERNATE));
  Owned<HRGN> win(CreatePolygonRgn(star, 5, WINDING));
  // A ray from the centre to the right crosses two edges, both running downwards. Two is even, so
  // ALTERNATE leaves the centre out, while the winding number of 2 is not zero and WINDING takes
  // it in. The tip at (50, 10) has one crossing and is inside.
  EXPECT_FALSE(PtInRegion(alt, 50, 50));
  EXPECT_TRUE(PtInRegion(win, 50, 50));
  EXPECT_TRUE(PtInRegion(alt, 50, 10));
  EXPECT_EQ(CreatePolygonRgn(star, 5, 7), nullptr);
}

TEST_F(Regions, ShapesOfAbsurdSizeAreBuiltWithinTheDrawableRange) {
  // The corners fit in 32 bits but their distances do not: 4000000000 is more than 2147483647, so
  // edge arithmetic in plain int would overflow.
  const POINT huge[] = {{-2000000000, -2000000000}, {2000000000, -2000000000}, {0, 2000000000}};
  Owned<HRGN> tri(CreatePolygonRgn(huge, 3, ALTERNATE));
  EXPECT_TRUE(PtInRegion(tri, 0, 0));
  Owned<HRGN> round(CreateRoundRectRgn(-2000000000, -2000000000, 2000000000, 2000000000, 100, 100));
  EXPECT_TRUE(PtInRegion(round, 100, 100));
}

TEST_F(Regions, RoundRectRegionStopsOnePixelShortAndRoundsItsCorners) {
  // The pop-up shape: (0, 0, cx + 1, cy + 1) with 4-pixel corners covers exactly cx x cy.
  Owned<HRGN> rgn(CreateRoundRectRgn(0, 0, 41, 21, 4, 4));
  RECT box;
  GetRgnBox(rgn, &box);
  EXPECT_EQ(box.right, 40);
  EXPECT_EQ(box.bottom, 20);
  EXPECT_FALSE(PtInRegion(rgn, 0, 0));
  EXPECT_FALSE(PtInRegion(rgn, 39, 19));
  EXPECT_TRUE(PtInRegion(rgn, 2, 0));
  EXPECT_TRUE(PtInRegion(rgn, 0, 2));
  EXPECT_TRUE(PtInRegion(rgn, 20, 10));
  EXPECT_TRUE(PtInRegion(rgn, 39, 10));
}

class Clipping : public NoLeakTest {};

TEST_F(Clipping, ClipRegionLimitsFillsAndBlitsAndIsCopied) {
  MemoryCanvas c(20, 20);
  {
    Owned<HRGN> clip(CreateRectRgn(5, 5, 10, 10));
    EXPECT_EQ(SelectClipRgn(c.dc(), clip), SIMPLEREGION);
  }  // the DC keeps its own copy
  Owned<HBRUSH> red(CreateSolidBrush(kRed));
  RECT all{0, 0, 20, 20};
  FillRect(c.dc(), &all, red);
  EXPECT_EQ(c.At(5, 5), kRed);
  EXPECT_EQ(c.At(9, 9), kRed);
  RECT box;
  EXPECT_EQ(GetClipBox(c.dc(), &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 5);
  EXPECT_EQ(box.right, 10);
  // The clip is removed before the pixels outside it are read, so these reads do not depend on it.
  SelectClipRgn(c.dc(), nullptr);
  EXPECT_EQ(c.At(4, 4), kWhite);
  EXPECT_EQ(c.At(10, 10), kWhite);
}

TEST_F(Clipping, IntersectAndExcludeUseLogicalCoordinates) {
  MemoryCanvas c(20, 20);
  SetViewportOrgEx(c.dc(), 2, 2, nullptr);
  IntersectClipRect(c.dc(), 0, 0, 10, 10);   // device 2..12
  ExcludeClipRect(c.dc(), 3, 3, 5, 5);       // device 5..7 removed
  Owned<HBRUSH> red(CreateSolidBrush(kRed));
  // With the origin at (2, 2) this is device -3..32, more than the whole canvas, so any pixel left
  // white was kept so by the clip.
  RECT all{-5, -5, 30, 30};
  FillRect(c.dc(), &all, red);
  // The origin goes back to zero so that the probes below are plain device coordinates.
  SetViewportOrgEx(c.dc(), 0, 0, nullptr);
  SelectClipRgn(c.dc(), nullptr);
  struct Probe {
    int x, y;
    COLORREF want;
  } probes[] = {{1, 1, kWhite}, {2, 2, kRed}, {11, 11, kRed}, {12, 12, kWhite}, {5, 5, kWhite}, {6, 6, kWhite}, {7, 7, kRed}};
  for (const Probe& p : probes) EXPECT_EQ(c.At(p.x, p.y), p.want) << p.x << "," << p.y;
}

TEST_F(Clipping, SaveDcKeepsTheClipRegion) {
  MemoryCanvas c(10, 10);
  const int saved = SaveDC(c.dc());
  IntersectClipRect(c.dc(), 0, 0, 2, 2);
  RestoreDC(c.dc(), saved);
  RECT box;
  GetClipBox(c.dc(), &box);
  // A width of 10 is the whole canvas; 2 would mean the narrowed clip outlived RestoreDC.
  EXPECT_EQ(box.right, 10);
}

TEST_F(Clipping, FillAndFrameRegion) {
  MemoryCanvas c(30, 30);
  Owned<HRGN> rgn(CreateRectRgn(5, 5, 25, 25));
  Owned<HBRUSH> red(CreateSolidBrush(kRed));
  Owned<HBRUSH> blue(CreateSolidBrush(RGB(0, 0, 255)));
  FillRgn(c.dc(), rgn, red);
  // The frame is 2 wide on the vertical sides and 1 high on the horizontal ones, so columns 5 and
  // 6 turn blue but only row 5 does. It is drawn after the fill, which would otherwise cover it.
  FrameRgn(c.dc(), rgn, blue, 2, 1);
  c.Snapshot("frame-region");
  EXPECT_EQ(c.At(5, 10), RGB(0, 0, 255));
  EXPECT_EQ(c.At(6, 10), RGB(0, 0, 255));
  EXPECT_EQ(c.At(7, 10), kRed);
  EXPECT_EQ(c.At(10, 5), RGB(0, 0, 255));
  EXPECT_EQ(c.At(10, 6), kRed);
  EXPECT_EQ(c.At(4, 10), kWhite);
}

// The window layer's DCs: a shared surface, an origin and a visible region.
TEST_F(Clipping, SurfaceDcDrawsAtItsOriginInsideItsVisibleRegion) {
  auto surface = platform::gdi::Surface::Create(40, 40, platform::gdi::PixelLayout::Rgb);
  const platform::gdi::Region visible(RECT{0, 0, 10, 10});
  // The visible region is relative to the DC's origin: 0..10 there is 20..30 on the surface. The
  // fill below reaches surface 15..35 and is cut to that range.
  HDC dc = platform::gdi::CreateSurfaceDC(surface, POINT{20, 20}, &visible);
  Owned<HBRUSH> red(CreateSolidBrush(kRed));
  RECT r{-5, -5, 15, 15};
  FillRect(dc, &r, red);
  RECT box;
  GetClipBox(dc, &box);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.right, 10);
  // Surface pixels hold red in the high colour byte, 0xFF0000, unlike a COLORREF, where red is the
  // low byte. The mask drops the top byte, which is not a colour.
  EXPECT_EQ(surface->Pixel(20, 20) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(surface->Pixel(29, 29) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(surface->Pixel(30, 30) & 0xFFFFFF, 0u);
  EXPECT_EQ(surface->Pixel(19, 19) & 0xFFFFFF, 0u);
  EXPECT_TRUE(platform::gdi::WriteDCToPng(dc, ArtifactPath("surface-dc")));
  DeleteDC(dc);
}

}  // namespace
