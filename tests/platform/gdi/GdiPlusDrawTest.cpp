// GDI+ drawing on DCs and bitmaps: images at their size, stretched and from a source area, alpha,
// texture tiling, anti-aliased lines and arcs, rotation, clipping and strings with trimming.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GdiTestSupport.h"
#include "platform/base/ProgramFolder.h"
#include "platform/gdi/GdiPlus.h"

using namespace Gdiplus;
using namespace gditest;

namespace {

// Draws with Gdiplus objects into small memory DCs or bitmaps and compares chosen pixels with
// colours worked out by hand. The usual path is a picture, brush or pen handed to a Graphics on a
// MemoryCanvas, after which the canvas is read back through At, which is plain GDI GetPixel.
// Several tests write a PNG snapshot before probing, so the picture can be looked at when a probe
// fails. Where a Graphics is a temporary or sits in an inner block, it is destroyed before the
// canvas is read.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kLime = RGB(0, 255, 0);

// The path starts at the source tree, so the tests do not depend on the working directory.
std::wstring Fixture(const std::string& name) {
  return platform::PathToWide(std::filesystem::path(ALMANAC_SOURCE_DIR) / "tests/platform/gdi/fixtures" / name);
}

// The base class compares the live GDI object counts after the test body's locals are destroyed,
// so a canvas cleans up in time but a raw HFONT must be deleted by hand.
class GdiPlusDraw : public NoLeakTest {};

TEST_F(GdiPlusDraw, DrawImageAtItsSizeStretchedAndFromASourceArea) {
  Bitmap quad(Fixture("quad.png").c_str());
  MemoryCanvas c(40, 20);
  {
    Graphics g(c.dc());
    EXPECT_EQ(g.DrawImage(&quad, 1, 1), Ok);                                   // natural size at (1,1)
    // Doubling with a smoothing mode would mix neighbouring colours and the exact comparisons
    // below would fail.
    g.SetInterpolationMode(InterpolationModeNearestNeighbor);
    EXPECT_EQ(g.DrawImage(&quad, Rect(10, 0, 8, 4)), Ok);                      // doubled
    EXPECT_EQ(g.DrawImage(&quad, Rect(20, 0, 2, 2), 2, 0, 2, 2, UnitPixel), Ok);  // right half
  }
  c.Snapshot("gdiplus-drawimage");
  // The expected colours follow from the 4 x 2 source. At natural size (4,1) shows source (3,0),
  // blue, and (5,1) is the first column past the image. Doubled, (16,0) comes from source column
  // (16 - 10) / 2 = 3. The last group starts at source column 2, which is red, so (20,0) is red
  // and (21,0) blue.
  struct Probe {
    int x, y;
    COLORREF want;
  } probes[] = {
      {1, 1, kRed},   {4, 1, kBlue},  {1, 2, kLime},  {5, 1, kWhite}, {0, 0, kWhite},  // natural
      {10, 0, kRed},  {16, 0, kBlue}, {17, 1, kBlue}, {10, 2, kLime}, {11, 3, kLime}, {18, 0, kWhite},
      {20, 0, kRed},  {21, 0, kBlue}, {21, 1, kWhite}, {22, 0, kWhite},
  };
  for (const Probe& p : probes) EXPECT_EQ(c.At(p.x, p.y), p.want) << p.x << "," << p.y;
}

TEST_F(GdiPlusDraw, AlphaBlendsOverTheDc) {
  Bitmap half(Fixture("half-white.png").c_str());
  MemoryCanvas c(4, 4, RGB(0, 0, 0));
  Graphics(c.dc()).DrawImage(&half, 0, 0);
  const COLORREF p = c.At(0, 0);
  // White at about half alpha over black gives 255 * 128 / 255 = 128; the tolerance allows for
  // rounding.
  EXPECT_NEAR(GetRValue(p), 128, 2);
  EXPECT_EQ(c.At(3, 3), RGB(0, 0, 0));
}

TEST_F(GdiPlusDraw, GraphicsFollowsTheDcOriginAndClip) {
  Bitmap quad(Fixture("quad.png").c_str());
  MemoryCanvas c(20, 20);
  SetViewportOrgEx(c.dc(), 5, 5, nullptr);
  // The clip is given in logical units, so with the origin at (5,5) it covers device pixels 5 and
  // 6 on both axes.
  IntersectClipRect(c.dc(), 0, 0, 2, 2);
  Graphics(c.dc()).DrawImage(&quad, 0, 0);
  // GetPixel takes logical coordinates and fails outside the clip region, so both are reset before
  // the canvas is probed in device positions.
  SetViewportOrgEx(c.dc(), 0, 0, nullptr);
  SelectClipRgn(c.dc(), nullptr);
  EXPECT_EQ(c.At(5, 5), kRed);
  EXPECT_EQ(c.At(5, 6), kLime);
  EXPECT_EQ(c.At(8, 5), kWhite);  // blue pixel clipped away
}

TEST_F(GdiPlusDraw, TextureBrushTilesFromTheOriginAndFlips) {
  Bitmap quad(Fixture("quad.png").c_str());
  // With 4 x 2 tiles a plain tile maps (7,2) to source (3,0), blue. A shift of one makes (0,0) the
  // last column of the tile to the left, also blue. Under FlipY row 2 begins a mirrored tile and
  // shows source row 1, and under FlipXY (4,2) lands on the opposite corner, (3,1), white.
  struct Case {
    WrapMode wrap;
    int dx;
    POINT at;
    COLORREF want;
  } cases[] = {
      {WrapModeTile, 0, {4, 0}, kRed},     {WrapModeTile, 0, {7, 2}, kBlue},  {WrapModeTile, 0, {4, 3}, kLime},
      {WrapModeTile, 1, {0, 0}, kBlue},    {WrapModeTile, 1, {1, 0}, kRed},   // origin moved one pixel right
      {WrapModeTileFlipY, 0, {4, 2}, kLime}, {WrapModeTileFlipY, 0, {4, 3}, kRed},  // second row of tiles upside down
      {WrapModeTileFlipX, 0, {4, 0}, kBlue}, {WrapModeTileFlipXY, 0, {4, 2}, kWhite},
  };
  for (const Case& k : cases) {
    MemoryCanvas c(12, 6);
    TextureBrush brush(&quad, k.wrap);
    brush.TranslateTransform(static_cast<REAL>(k.dx), 0);
    Graphics(c.dc()).FillRectangle(&brush, 0, 0, 12, 6);
    EXPECT_EQ(c.At(k.at.x, k.at.y), k.want) << k.wrap << " dx " << k.dx << " at " << k.at.x << "," << k.at.y;
  }
  // A texture from an area: the image less its last row.
  TextureBrush top(&quad, WrapModeTile, Rect(0, 0, 4, 1));
  MemoryCanvas c(8, 4);
  Graphics(c.dc()).FillRectangle(&top, 0, 0, 8, 4);
  c.Snapshot("gdiplus-texture-rows");
  // The tile is one row high, so row 1 repeats the red of row 0; the whole image would give lime
  // here, and white at (3,3).
  EXPECT_EQ(c.At(0, 1), kRed);
  EXPECT_EQ(c.At(3, 3), kBlue);
}

TEST_F(GdiPlusDraw, AntiAliasedLinesAndArcsWithArgbPens) {
  MemoryCanvas c(60, 60);
  {
    Graphics g(c.dc());
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    Pen pen(Color(255, 0, 0, 255), 1);
    g.DrawLine(&pen, 5, 10, 55, 10);
    Pen thick(Color(128, 255, 0, 0), 3);
    // Angles run clockwise from the three o'clock direction because y grows downwards, so 0 to 180
    // passes through the bottom at (25, 35 + 15).
    g.DrawArc(&thick, 10, 20, 30, 30, 0, 180);  // lower half of a circle centred at (25, 35)
    Pen slanted(Color(255, 0, 0, 0), 1);
    g.DrawLine(&slanted, 5, 20, 8, 50);
  }
  c.Snapshot("gdiplus-lines-arcs");
  EXPECT_EQ(c.At(30, 10), kBlue);    // a one-pixel line on whole coordinates covers its row only
  EXPECT_EQ(c.At(30, 9), kWhite);
  EXPECT_EQ(c.At(30, 11), kWhite);
  const COLORREF bottom = c.At(25, 50);  // the arc's lowest point, red at half alpha over white
  EXPECT_EQ(GetRValue(bottom), 255);
  // Half-transparent red leaves red at 255 and cuts green to 255 * (1 - 128 / 255) = 127.
  EXPECT_NEAR(GetGValue(bottom), 127, 30);
  EXPECT_EQ(c.At(25, 20), kWhite);  // the upper half is not drawn
  // Anti-aliasing leaves partly covered pixels along the slanted line.
  int partial = 0;
  for (int y = 20; y < 50; ++y)
    for (int x = 4; x < 10; ++x) {
      // Red is the channel to read: the nearby arc keeps it at 255 and so is not counted, while
      // the black line lowers it by its coverage. The line moves 3 columns in 30 rows, so many
      // rows split it between two columns.
      const int v = GetRValue(c.At(x, y));
      if (v > 20 && v < 235) ++partial;
    }
  EXPECT_GT(partial, 5);
}

TEST_F(GdiPlusDraw, RotationTurnsDrawingAroundThePointGiven) {
  MemoryCanvas c(40, 40);
  {
    Graphics g(c.dc());
    g.TranslateTransform(20, 20);
    // Transforms are prepended by default, so points are rotated first and then moved to (20,20).
    // The rectangle x 0 to 15, y -2 to 2 becomes x 18 to 22, y 20 to 35. Without the rotation
    // (30,20) would be red; with the two calls swapped the shape would land elsewhere.
    g.RotateTransform(90);
    SolidBrush red(Color(255, 255, 0, 0));
    g.FillRectangle(&red, 0, -2, 15, 4);  // a hand pointing right, turned to point down
  }
  c.Snapshot("gdiplus-rotation");
  EXPECT_EQ(c.At(20, 30), kRed);
  EXPECT_EQ(c.At(30, 20), kWhite);
}

TEST_F(GdiPlusDraw, DrawsOnBitmapsAndClearsThem) {
  Bitmap target(10, 10, PixelFormat32bppARGB);
  Graphics g(&target);
  g.Clear(Color(0, 0, 0, 0));
  SolidBrush blue(Color(255, 0, 0, 255));
  g.FillRectangle(&blue, 2, 2, 3, 3);
  Color c;
  target.GetPixel(3, 3, &c);
  // Color takes alpha first and packs as 0xAARRGGBB. The fill covers 2 to 4 on both axes, so (3,3)
  // is opaque blue and (6,6) keeps the cleared alpha of 0.
  EXPECT_EQ(c.GetValue(), 0xFF0000FFu);
  target.GetPixel(6, 6, &c);
  EXPECT_EQ(c.GetA(), 0);
}

TEST_F(GdiPlusDraw, DrawStringWrapsAlignsAndTrimsWithAnEllipsis) {
  Font font(L"宋体", 12, FontStyleRegular, UnitPixel);
  MemoryCanvas c(120, 60);
  Graphics g(c.dc());
  StringFormat format;
  format.SetTrimming(StringTrimmingEllipsisCharacter);
  // Nine 12-pixel characters need 108 pixels and the box has 60, so without wrapping the text has
  // to be trimmed.
  format.SetFormatFlags(StringFormatFlagsNoWrap);
  RectF box(10, 10, 60, 12);
  RectF bounds;
  const wchar_t* text = L"今日宜嫁娶出行祭祀";
  ASSERT_EQ(g.MeasureString(text, -1, &font, box, &format, &bounds), Ok);
  EXPECT_LE(bounds.Width, 60);
  SolidBrush black(Color(255, 0, 0, 0));
  ASSERT_EQ(g.DrawString(text, -1, &font, box, &format, &black), Ok);
  c.Snapshot("gdiplus-drawstring-ellipsis");
  // The ink stays in the box; the ellipsis dots sit at its right end.
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 120; ++x)
      if (c.At(x, y) != kWhite) {
        // The box spans x 10 to 69 and y 10 to 21; any pixel that is not pure white counts as ink,
        // faint edges included.
        EXPECT_GE(x, 10);
        EXPECT_LT(x, 70);
        EXPECT_GE(y, 10);
        EXPECT_LT(y, 22);
      }
  // Wrapping in a taller box, centred.
  StringFormat centred;
  centred.SetAlignment(StringAlignmentCenter);
  INT lines = 0;
  g.MeasureString(L"一二三四五六七八", -1, &font, RectF(0, 0, 50, 100), &centred, &bounds, nullptr, &lines);
  // Four 12-pixel characters fill 48 of the 50 pixels, so eight take two lines, and centring
  // leaves (50 - 48) / 2 = 1 on the left.
  EXPECT_EQ(lines, 2);
  EXPECT_NEAR(bounds.X, 1, 1);  // 48 pixels of text centred in 50
}

TEST_F(GdiPlusDraw, FontsFromGdiMatchTheirLogFont) {
  MemoryCanvas c(10, 10);
  HFONT hf = CreateFontW(-14, 0, 0, 0, FW_BOLD, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, L"黑体");
  Font f(c.dc(), hf);
  EXPECT_TRUE(f.IsAvailable());
  // A negative height in CreateFontW is the character height without internal leading, so -14
  // becomes a size of 14 pixels.
  EXPECT_EQ(f.GetSize(), 14);
  EXPECT_EQ(f.GetStyle() & FontStyleBold, FontStyleBold);
  EXPECT_EQ(f.GetUnit(), UnitPixel);
  DeleteObject(hf);
}

TEST_F(GdiPlusDraw, PaintedTextFillsItsOutline) {
  MemoryCanvas c(80, 40);
  {
    Graphics g(c.dc());
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    FontFamily family(L"黑体");
    GraphicsPath path;
    path.AddString(L"宜", -1, &family, FontStyleRegular, 30, RectF(5, 5, 80, 40), nullptr);
    SolidBrush red(Color(255, 200, 0, 0));
    g.FillPath(&red, &path);
  }
  c.Snapshot("gdiplus-path-text");
  int inked = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 80; ++x) inked += c.At(x, y) != kWhite;
  // The count includes partly covered edge pixels; the bound only shows that a 30-pixel glyph was
  // filled, without depending on its exact shape.
  EXPECT_GT(inked, 80);
  EXPECT_EQ(c.At(2, 2), kWhite);
}

}  // namespace
