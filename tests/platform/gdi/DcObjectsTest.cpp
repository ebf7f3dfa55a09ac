// Device contexts and objects: selection with restore, saved states, deferred deletion, stock
// objects, counts of live objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "GdiTestSupport.h"

using namespace gditest;
using platform::gdi::LiveGdiObjects;

namespace {

// Follows GDI handles through creation, selection, saving and deletion, and judges the outcome by
// live object counts, GetObjectType and GetCurrentObject. The thread through the tests is that a
// DC refers to what is selected into it: selecting returns the previous object, which the caller
// puts back, and a deleted object lingers until no DC holds it. Later tests read object
// descriptions and bitmap bits back, and the last one checks the rounding of MulDiv.
class DcObjects : public NoLeakTest {};

TEST_F(DcObjects, CountsEveryKindAndReleasesIt) {
  // Counts are compared with this starting point rather than with fixed numbers, since other
  // objects may already be alive.
  const auto before = LiveGdiObjects();
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bm = CreateBitmap(4, 4, 1, 32, nullptr);
  HBRUSH br = CreateSolidBrush(RGB(1, 2, 3));
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  LOGFONTW lf{};
  lf.lfHeight = -12;
  HFONT font = CreateFontIndirectW(&lf);
  HRGN rgn = CreateRectRgn(0, 0, 5, 5);
  const auto during = LiveGdiObjects();
  EXPECT_EQ(during.dcs, before.dcs + 1);
  EXPECT_EQ(during.bitmaps, before.bitmaps + 1);
  EXPECT_EQ(during.brushes, before.brushes + 1);
  EXPECT_EQ(during.pens, before.pens + 1);
  EXPECT_EQ(during.fonts, before.fonts + 1);
  EXPECT_EQ(during.regions, before.regions + 1);
  // A braced list in a range-for needs a single element type, hence the casts to HGDIOBJ.
  for (HGDIOBJ o : {static_cast<HGDIOBJ>(bm), static_cast<HGDIOBJ>(br), static_cast<HGDIOBJ>(pen),
                    static_cast<HGDIOBJ>(font), static_cast<HGDIOBJ>(rgn)})
    EXPECT_TRUE(DeleteObject(o));
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_EQ(LiveGdiObjects(), before);
}

TEST_F(DcObjects, StaleAndForeignHandlesFailWithoutTouchingMemory) {
  HBRUSH br = CreateSolidBrush(0);
  ASSERT_TRUE(DeleteObject(br));
  EXPECT_FALSE(DeleteObject(br));
  HDC dc = CreateCompatibleDC(nullptr);
  // A stale handle is refused with null, and the DC keeps the brush it had.
  EXPECT_EQ(SelectObject(dc, br), nullptr);
  int local = 0;
  // The address of an ordinary variable is not a handle, so its type is 0.
  EXPECT_EQ(GetObjectType(&local), 0u);
  EXPECT_FALSE(DeleteObject(dc));  // a DC is released with DeleteDC
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(DeleteDC(dc));
  EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
}

TEST_F(DcObjects, SelectReturnsPreviousObjectForRestore) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBRUSH a = CreateSolidBrush(RGB(255, 0, 0));
  HBRUSH b = CreateSolidBrush(RGB(0, 255, 0));
  HGDIOBJ original = SelectObject(dc, a);
  // A new DC starts with the stock white brush, and that is what the first selection hands back.
  EXPECT_EQ(original, GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc, b), a);
  EXPECT_EQ(SelectObject(dc, original), b);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), original);
  DeleteObject(a);
  DeleteObject(b);
  DeleteDC(dc);
}

TEST_F(DcObjects, DeletingASelectedObjectWaitsUntilItIsDeselected) {
  HDC dc = CreateCompatibleDC(nullptr);
  HPEN pen = CreatePen(PS_SOLID, 2, RGB(9, 9, 9));
  HGDIOBJ old = SelectObject(dc, pen);
  const int pensBefore = LiveGdiObjects().pens;
  // Deletion reports success at once but is only pending: the count drops and the handle dies when
  // the pen is deselected below.
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_EQ(LiveGdiObjects().pens, pensBefore);  // still selected: kept alive
  EXPECT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));
  SelectObject(dc, old);
  EXPECT_EQ(LiveGdiObjects().pens, pensBefore - 1);
  EXPECT_EQ(GetObjectType(pen), 0u);
  DeleteDC(dc);
}

TEST_F(DcObjects, ABitmapSitsInOneDcAtATime) {
  HDC one = CreateCompatibleDC(nullptr);
  HDC two = CreateCompatibleDC(nullptr);
  HBITMAP bm = CreateBitmap(3, 3, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(one, bm);
  ASSERT_NE(old, nullptr);
  // The bitmap is still in the first DC, so the second refuses it with null. Once the first takes
  // its old bitmap back, the same call succeeds.
  EXPECT_EQ(SelectObject(two, bm), nullptr);
  EXPECT_EQ(SelectObject(one, old), bm);
  HGDIOBJ old2 = SelectObject(two, bm);
  EXPECT_NE(old2, nullptr);
  // The default bitmap every memory DC starts with is shared: each DC can take it back.
  EXPECT_EQ(old2, old);
  EXPECT_EQ(SelectObject(two, old2), bm);
  EXPECT_EQ(GetCurrentObject(two, OBJ_BITMAP), old2);
  DeleteObject(bm);
  DeleteDC(one);
  DeleteDC(two);
}

TEST_F(DcObjects, DeletingADcDeselectsButDoesNotDeleteItsObjects) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bm = CreateBitmap(3, 3, 1, 32, nullptr);
  HBRUSH br = CreateSolidBrush(0);
  SelectObject(dc, bm);
  SelectObject(dc, br);
  // The bitmap and brush are still selected here. Deleting the DC has to let go of both, or the
  // bitmap could not enter another DC below.
  DeleteDC(dc);
  EXPECT_EQ(GetObjectType(bm), static_cast<DWORD>(OBJ_BITMAP));
  HDC other = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(other, bm);  // free to be selected again
  EXPECT_NE(old, nullptr);
  SelectObject(other, old);
  DeleteDC(other);
  DeleteObject(bm);
  DeleteObject(br);
}

TEST_F(DcObjects, SaveAndRestoreBringBackAttributesAndObjects) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBRUSH br = CreateSolidBrush(RGB(1, 1, 1));
  SetTextColor(dc, RGB(1, 2, 3));
  // Level 1 holds text colour (1, 2, 3). The second save, level 2, holds (4, 5, 6) together with
  // the transparent mode, the brush and the moved origin.
  const int level = SaveDC(dc);
  EXPECT_EQ(level, 1);
  SetTextColor(dc, RGB(4, 5, 6));
  SetBkMode(dc, TRANSPARENT);
  SelectObject(dc, br);
  SetViewportOrgEx(dc, 10, 20, nullptr);
  EXPECT_EQ(SaveDC(dc), 2);
  SetTextColor(dc, RGB(7, 8, 9));
  // A negative level counts back from the newest state, so -1 restores level 2 and its colour (4,
  // 5, 6).
  EXPECT_TRUE(RestoreDC(dc, -1));
  EXPECT_EQ(GetTextColor(dc), RGB(4, 5, 6));
  // A positive level names a state directly: this goes back to level 1 and uses it up, leaving the
  // stack empty.
  EXPECT_TRUE(RestoreDC(dc, level));
  EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  POINT org;
  GetViewportOrgEx(dc, &org);
  EXPECT_EQ(org.x, 0);
  EXPECT_FALSE(RestoreDC(dc, 1));  // nothing left to restore
  // The brush was only referenced by the dropped states: deleting it now really deletes it.
  EXPECT_TRUE(DeleteObject(br));
  EXPECT_EQ(GetObjectType(br), 0u);
  DeleteDC(dc);
}

TEST_F(DcObjects, StockObjectsAreSharedAndNeverDeleted) {
  HGDIOBJ white = GetStockObject(WHITE_BRUSH);
  EXPECT_EQ(white, GetStockObject(WHITE_BRUSH));
  // Deleting a stock object reports success yet changes nothing, so callers need not tell stock
  // handles from their own.
  EXPECT_TRUE(DeleteObject(white));
  EXPECT_EQ(GetObjectType(white), static_cast<DWORD>(OBJ_BRUSH));
  LOGBRUSH lb{};
  ASSERT_EQ(GetObjectW(GetStockObject(NULL_BRUSH), sizeof(lb), &lb), static_cast<int>(sizeof(lb)));
  EXPECT_EQ(lb.lbStyle, BS_NULL);
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
  EXPECT_EQ(GetObjectType(GetSysColorBrush(COLOR_BTNSHADOW)), static_cast<DWORD>(OBJ_BRUSH));
}

TEST_F(DcObjects, ObjectDescriptionsComeBackAsCreated) {
  Owned<HBITMAP> bm(CreateBitmap(7, 5, 1, 1, nullptr));
  BITMAP info{};
  ASSERT_GT(GetObjectW(bm, sizeof(info), &info), 0);
  EXPECT_EQ(info.bmWidth, 7);
  EXPECT_EQ(info.bmHeight, 5);
  EXPECT_EQ(info.bmBitsPixel, 1);
  Owned<HPEN> pen(CreatePen(PS_DOT, 1, RGB(3, 4, 5)));
  LOGPEN lp{};
  ASSERT_GT(GetObjectW(pen, sizeof(lp), &lp), 0);
  EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DOT));
  EXPECT_EQ(lp.lopnColor, RGB(3, 4, 5));
  EXPECT_EQ(GetObjectW(pen, 2, &lp), 0);  // buffer too small
}

TEST_F(DcObjects, BitmapBitsComeBackInTheLayoutTheyWereMadeFromWithWhatWasDrawn) {
  // Each pixel is 0x00RRGGBB, the reverse byte order of a COLORREF, where red is the lowest byte.
  const std::uint32_t colour[6] = {0x00102030, 0x00FFFFFF, 0, 0x00010203, 0x00A0B0C0, 0x00FF0000};
  Owned<HBITMAP> bm(CreateBitmap(3, 2, 1, 32, colour));
  std::uint32_t seen[6] = {};
  ASSERT_EQ(GetBitmapBits(bm, sizeof(seen), seen), static_cast<LONG>(sizeof(seen)));
  EXPECT_TRUE(std::equal(std::begin(colour), std::end(colour), std::begin(seen)));
  // What a DC draws shows in the bits; a short buffer gets what fits.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bm);
  // Pixel (2, 1) is index 1 * 3 + 2 = 5, and RGB(1, 2, 3) reads back there as 0x00010203.
  SetPixel(dc, 2, 1, RGB(1, 2, 3));
  SelectObject(dc, old);
  DeleteDC(dc);
  // The 12 bytes requested hold one row of three pixels, so the fourth element must keep its 7 to
  // show that nothing was written past the count.
  std::uint32_t row[4] = {7, 7, 7, 7};
  ASSERT_EQ(GetBitmapBits(bm, 12, row), 12);
  EXPECT_EQ(row[0], 0x00102030u);
  EXPECT_EQ(row[3], 7u);
  ASSERT_EQ(GetBitmapBits(bm, sizeof(seen), seen), static_cast<LONG>(sizeof(seen)));
  EXPECT_EQ(seen[5], 0x00010203u);
  // Monochrome rows are bits padded to 16, 1 for white.
  const std::uint8_t mono[4] = {0xA0, 0x00, 0x40, 0x00};
  // 0xA0 starts with bits 101 and 0x40 with 010, so the rows are white, black, white and black,
  // white, black. Each row takes two bytes.
  Owned<HBITMAP> bw(CreateBitmap(3, 2, 1, 1, mono));
  std::uint8_t bits[4] = {};
  ASSERT_EQ(GetBitmapBits(bw, sizeof(bits), bits), 4);
  EXPECT_TRUE(std::equal(std::begin(mono), std::end(mono), std::begin(bits)));
  EXPECT_EQ(GetBitmapBits(nullptr, sizeof(bits), bits), 0);
}

TEST(MulDivTest, RoundsHalfAwayFromZeroAndRefusesZeroDivisor) {
  struct Case {
    int n, num, den, want;
  } cases[] = {{9, 96, 72, 12}, {10, 96, 72, 13}, {-10, 96, 72, -13}, {5, 1, 2, 3}, {-5, 1, 2, -3}, {5, 1, -2, -3}, {1, 1, 0, -1}};
  // 10 * 96 / 72 is 13.33 and gives 13, while 5 / 2 is 2.5 and gives 3, or -3 when one sign is
  // negative. A zero divisor gives -1.
  for (const Case& c : cases) EXPECT_EQ(MulDiv(c.n, c.num, c.den), c.want) << c.n << "*" << c.num << "/" << c.den;
}

}  // namespace
