// The MFC-style classes: ownership of handles, temporary wrappers, selection with restore and the
// drawing helpers MFC adds.
#include <gtest/gtest.h>

#include "GdiTestSupport.h"
#include "platform/gdi/AfxDc.h"

using namespace gditest;

namespace {

// Exercises the C++ wrappers over the same GDI layer the plain handles use. Live object counts
// show which wrappers own their handles, while pixel probes and region queries check the drawing
// and combining helpers. Where a test draws on a MemoryCanvas, FromHandle lends a CDC for the
// canvas's own DC, and a selected brush or font is swapped back at the end.
class AfxGdi : public NoLeakTest {};

TEST_F(AfxGdi, ObjectsDeleteTheirHandlesAndWrappersOwnNothing) {
  const auto before = platform::gdi::LiveGdiObjects();
  {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bm;
    ASSERT_TRUE(bm.CreateBitmap(8, 8, 1, 32, nullptr));
    CBitmap* oldBitmap = dc.SelectObject(&bm);
    CBrush brush(RGB(1, 2, 3));
    CPen pen(PS_SOLID, 1, RGB(4, 5, 6));
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(90, L"宋体"));
    LOGFONTW lf{};
    font.GetLogFont(&lf);
    // The size is in tenths of a point: 90 is 9 points, and 9 * 96 / 72 = 12 pixels at 96 dpi. The
    // minus sign marks a character height rather than a cell height.
    EXPECT_EQ(lf.lfHeight, -12);
    CFont* oldFont = dc.SelectObject(&font);
    ASSERT_NE(oldFont, nullptr);
    // The five are the DC, bitmap, brush, pen and font.
    EXPECT_EQ(platform::gdi::LiveGdiObjects().Total(), before.Total() + 5);
    // Locals are destroyed in reverse order, so the font and bitmap go before the DC and must be
    // deselected by then.
    dc.SelectObject(oldFont);
    dc.SelectObject(oldBitmap);
    // A wrapper from FromHandle never deletes what it wraps.
    CBrush::FromHandle(brush)->DeleteObject();
    EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
    CBrush sys;
    sys.CreateSysColorBrush(COLOR_WINDOW);
  }
  EXPECT_EQ(platform::gdi::LiveGdiObjects(), before);
}

TEST_F(AfxGdi, FillSolidRectAndDraw3dRect) {
  MemoryCanvas c(20, 20);
  CDC* dc = CDC::FromHandle(c.dc());
  dc->FillSolidRect(2, 2, 10, 10, RGB(0, 128, 0));
  EXPECT_EQ(dc->GetBkColor(), RGB(0, 128, 0));  // as MFC: the fill colour stays the background colour
  dc->Draw3dRect(CRect(2, 2, 12, 12), RGB(255, 255, 255), RGB(64, 64, 64));
  c.Snapshot("draw3drect");
  struct Probe {
    int x, y;
    COLORREF want;
  } probes[] = {{2, 2, RGB(255, 255, 255)}, {10, 2, RGB(255, 255, 255)}, {11, 2, RGB(64, 64, 64)}, {2, 11, RGB(64, 64, 64)},
                {11, 11, RGB(64, 64, 64)},  {5, 5, RGB(0, 128, 0)},       {12, 12, RGB(255, 255, 255)}};
  // The rectangle ends before 12, so its right and bottom edges lie at 11. The corner (2, 11)
  // belongs to the bottom edge and takes the second colour.
  for (const Probe& p : probes) EXPECT_EQ(c.At(p.x, p.y), p.want) << p.x << "," << p.y;
}

TEST(AfxHalftone, PatInvertWithTheHalftoneBrushInvertsEveryOtherPixelAndUndoesItself) {
  MemoryCanvas c(8, 8);
  CDC* dc = CDC::FromHandle(c.dc());
  CBrush* old = dc->SelectObject(CDC::GetHalftoneBrush());
  // PATINVERT XORs with the brush: white pattern pixels invert the canvas and black ones leave it,
  // so a second pass restores it.
  dc->PatBlt(0, 0, 8, 8, PATINVERT);
  // The pattern takes the text colour (black) for 0 bits and the background colour (white) for 1.
  EXPECT_NE(c.At(0, 0), c.At(1, 0));
  EXPECT_EQ(c.At(0, 0), c.At(1, 1));
  dc->PatBlt(0, 0, 8, 8, PATINVERT);
  EXPECT_EQ(c.At(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(c.At(1, 0), RGB(255, 255, 255));
  dc->SelectObject(old);
}

TEST_F(AfxGdi, RegionsCombineThroughCRgn) {
  CRgn a, b;
  a.CreateRectRgn(0, 0, 10, 10);
  b.CreateRoundRectRgn(5, 5, 21, 21, 4, 4);
  EXPECT_EQ(a.CombineRgn(&a, &b, RGN_OR), COMPLEXREGION);
  EXPECT_TRUE(a.PtInRegion(15, 15));
  CRgn copy;
  // CopyRgn fills an existing region, so an empty one is created first.
  copy.CreateRectRgn(0, 0, 0, 0);
  copy.CopyRgn(&a);
  EXPECT_TRUE(copy.EqualRgn(&a));
}

TEST_F(AfxGdi, TextExtentThroughCdc) {
  MemoryCanvas c(10, 10);
  CDC* dc = CDC::FromHandle(c.dc());
  CFont font;
  font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, FF_SWISS, L"宋体");
  CFont* old = dc->SelectObject(&font);
  EXPECT_EQ(dc->GetTextExtent(CStringW(L"宜忌")).cx, 24);
  dc->SelectObject(old);
}

}  // namespace
