// Fills, shapes, lines and blits checked by probing pixels of memory bitmaps.
#include <gtest/gtest.h>

#include "GdiTestSupport.h"

using namespace gditest;

namespace {

// Draws on small memory canvases and compares single pixels with colours worked out by hand. The
// first group covers fills, outlines, lines and brush patterns; the second copies between
// canvases, including overlaps, monochrome conversion, scaling and mirroring. Probes sit on both
// sides of an edge where the extent matters, so a shape one pixel too large or too small fails.
// Pixels are read through the DC's current origin, so tests that move the origin reset it before
// probing device positions.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class Fills : public NoLeakTest {};

TEST_F(Fills, FillRectCoversExactlyTheHalfOpenRectangle) {
  MemoryCanvas c(20, 20);
  Owned<HBRUSH> red(CreateSolidBrush(kRed));
  RECT r{5, 6, 10, 12};
  // The right and bottom edges are excluded: x runs from 5 to 9 and y from 6 to 11.
  FillRect(c.dc(), &r, red);
  struct Probe {
    int x, y;
    COLORREF want;
  } probes[] = {{5, 6, kRed}, {9, 11, kRed}, {10, 11, kWhite}, {9, 12, kWhite}, {4, 6, kWhite}, {5, 5, kWhite}};
  for (const Probe& p : probes) EXPECT_EQ(c.At(p.x, p.y), p.want) << p.x << "," << p.y;
}

TEST_F(Fills, SystemColourIndexPlusOneStandsForItsBrush) {
  MemoryCanvas c(4, 4);
  RECT r{0, 0, 4, 4};
  // FillRect accepts a system colour index plus one in place of a brush handle; the one keeps
  // index 0 apart from null.
  FillRect(c.dc(), &r, reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNSHADOW + 1)));
  EXPECT_EQ(c.At(2, 2), GetSysColor(COLOR_BTNSHADOW));
}

TEST_F(Fills, RectangleOutlinesInsideWithPenAndShrinksWithoutIt) {
  MemoryCanvas c(30, 30);
  Owned<HPEN> pen(CreatePen(PS_SOLID, 1, kBlue));
  Owned<HBRUSH> red(CreateSolidBrush(kRed));
  HGDIOBJ oldPen = SelectObject(c.dc(), pen);
  HGDIOBJ oldBrush = SelectObject(c.dc(), red);
  Rectangle(c.dc(), 2, 2, 12, 12);
  SelectObject(c.dc(), GetStockObject(NULL_PEN));
  // With a pen the last column would be 24; with the null pen the fill stops at 23.
  Rectangle(c.dc(), 15, 15, 25, 25);
  SelectObject(c.dc(), oldPen);
  SelectObject(c.dc(), oldBrush);
  c.Snapshot("rectangle");
  struct Probe {
    int x, y;
    COLORREF want;
  } probes[] = {
      {2, 2, kBlue},   {11, 11, kBlue}, {11, 5, kBlue}, {12, 5, kWhite}, {5, 5, kRed},  // with pen
      {15, 15, kRed},  {23, 23, kRed},  {24, 23, kWhite}, {23, 24, kWhite},             // null pen: one smaller
  };
  for (const Probe& p : probes) EXPECT_EQ(c.At(p.x, p.y), p.want) << p.x << "," << p.y;
}

TEST_F(Fills, LineToLeavesItsEndPointAndMovesThePosition) {
  MemoryCanvas c(20, 20);
  MoveToEx(c.dc(), 2, 5, nullptr);
  LineTo(c.dc(), 10, 5);
  EXPECT_EQ(c.At(2, 5), kBlack);
  EXPECT_EQ(c.At(9, 5), kBlack);
  EXPECT_EQ(c.At(10, 5), kWhite);
  EXPECT_EQ(c.At(5, 4), kWhite);
  POINT at;
  // MoveToEx hands back the position it replaces, which is how the test learns that LineTo ended
  // at (10, 5) although that pixel was not drawn.
  MoveToEx(c.dc(), 0, 0, &at);
  EXPECT_EQ(at.x, 10);
  EXPECT_EQ(at.y, 5);
}

TEST_F(Fills, PatBltRasterOperations) {
  struct Case {
    DWORD rop;
    COLORREF before, brush, want;
  } cases[] = {
      {PATCOPY, kWhite, kRed, kRed},
      {PATINVERT, RGB(0xF0, 0x0F, 0xFF), RGB(0xFF, 0xFF, 0x0F), RGB(0x0F, 0xF0, 0xF0)},
      {DSTINVERT, RGB(0x10, 0x20, 0x30), kRed, RGB(0xEF, 0xDF, 0xCF)},
      {BLACKNESS, kWhite, kRed, kBlack},
      {WHITENESS, kBlack, kRed, kWhite},
  };
  // PATINVERT is an XOR per channel: F0 ^ FF = 0F, 0F ^ FF = F0, FF ^ 0F = F0. DSTINVERT,
  // BLACKNESS and WHITENESS ignore the selected brush, so red must not show in their results.
  for (const Case& k : cases) {
    MemoryCanvas c(8, 8, k.before);
    Owned<HBRUSH> b(CreateSolidBrush(k.brush));
    HGDIOBJ old = SelectObject(c.dc(), b);
    EXPECT_TRUE(PatBlt(c.dc(), 1, 1, 4, 4, k.rop));
    SelectObject(c.dc(), old);
    EXPECT_EQ(c.At(2, 2), k.want) << std::hex << k.rop;
    // The filled block covers 1 to 4 in both directions, so (6, 6) must keep its old colour.
    EXPECT_EQ(c.At(6, 6), k.before) << std::hex << k.rop;
  }
}

TEST_F(Fills, PatternBrushTilesFromTheBrushOrigin) {
  // A 2 x 2 checker: white at (0,0) and (1,1).
  const std::uint8_t bits[] = {0x80, 0, 0x40, 0};
  Owned<HBITMAP> pattern(CreateBitmap(2, 2, 1, 1, bits));
  Owned<HBRUSH> brush(CreatePatternBrush(pattern));
  MemoryCanvas c(8, 8);
  SetTextColor(c.dc(), kRed);   // 0 bits
  SetBkColor(c.dc(), kBlue);    // 1 bits
  RECT r{0, 0, 8, 8};
  FillRect(c.dc(), &r, brush);
  EXPECT_EQ(c.At(0, 0), kBlue);
  EXPECT_EQ(c.At(1, 0), kRed);
  EXPECT_EQ(c.At(3, 3), kBlue);
  // Moving the origin one to the right makes pixel (0, 0) read pattern column 1, a 0 bit, so the
  // two colours swap places.
  SetBrushOrgEx(c.dc(), 1, 0, nullptr);
  FillRect(c.dc(), &r, brush);
  EXPECT_EQ(c.At(0, 0), kRed);
  EXPECT_EQ(c.At(1, 0), kBlue);
}

class Blits : public NoLeakTest {};

TEST_F(Blits, BitBltRasterOperationsCombineSourceAndDestination) {
  struct Case {
    DWORD rop;
    COLORREF src, dst, want;
  } cases[] = {
      {SRCCOPY, RGB(10, 20, 30), kWhite, RGB(10, 20, 30)},
      {SRCAND, RGB(0xF0, 0xFF, 0x0F), RGB(0x3C, 0x0F, 0xFF), RGB(0x30, 0x0F, 0x0F)},
      {SRCINVERT, RGB(0xF0, 0xFF, 0x0F), RGB(0x3C, 0x0F, 0xFF), RGB(0xCC, 0xF0, 0xF0)},
      {SRCPAINT, RGB(0xF0, 0x00, 0x0F), RGB(0x0C, 0x0F, 0x00), RGB(0xFC, 0x0F, 0x0F)},
      {NOTSRCCOPY, RGB(0xF0, 0x00, 0x0F), kWhite, RGB(0x0F, 0xFF, 0xF0)},
  };
  // In the red channel SRCAND gives F0 & 3C = 30, SRCINVERT F0 ^ 3C = CC and SRCPAINT F0 | 0C =
  // FC. NOTSRCCOPY inverts the source and ignores the destination.
  for (const Case& k : cases) {
    MemoryCanvas src(6, 6, k.src);
    MemoryCanvas dst(6, 6, k.dst);
    EXPECT_TRUE(BitBlt(dst.dc(), 1, 1, 3, 3, src.dc(), 0, 0, k.rop));
    EXPECT_EQ(dst.At(2, 2), k.want) << std::hex << k.rop;
    EXPECT_EQ(dst.At(5, 5), k.dst) << std::hex << k.rop;
  }
}

TEST_F(Blits, SourceOffsetsAndViewportOriginsMapLogicalToDevice) {
  MemoryCanvas src(10, 10);
  SetPixel(src.dc(), 7, 8, kRed);
  MemoryCanvas dst(10, 10);
  SetViewportOrgEx(dst.dc(), 3, 3, nullptr);
  // Source pixel (7, 8) less the offset (5, 6) lands at logical (2, 2), and the origin (3, 3)
  // moves that to device (5, 5).
  BitBlt(dst.dc(), 0, 0, 4, 4, src.dc(), 5, 6, SRCCOPY);
  EXPECT_EQ(dst.At(2, 2), kRed);   // logical (2,2) -> device (5,5)
  SetViewportOrgEx(dst.dc(), 0, 0, nullptr);
  EXPECT_EQ(dst.At(5, 5), kRed);
}

TEST_F(Blits, OverlappingBlitWithinOneBitmapCopiesTheOriginalPixels) {
  MemoryCanvas c(10, 1);
  for (int x = 0; x < 10; ++x) SetPixel(c.dc(), x, 0, RGB(x * 10, 0, 0));
  // Source and target overlap by six pixels. A plain left-to-right copy would overwrite x = 2
  // before reading it for x = 4, which would then get 0 instead of 20.
  BitBlt(c.dc(), 2, 0, 8, 1, c.dc(), 0, 0, SRCCOPY);
  for (int x = 2; x < 10; ++x) EXPECT_EQ(c.At(x, 0), RGB((x - 2) * 10, 0, 0)) << x;
}

TEST_F(Blits, MonochromeConversionsUseTheBackgroundAndTextColours) {
  // Colour -> mono: pixels equal to the source's background colour become 1 (white).
  MemoryCanvas colour(4, 1);
  SetPixel(colour.dc(), 0, 0, kRed);
  SetPixel(colour.dc(), 1, 0, kBlue);
  SetBkColor(colour.dc(), kRed);
  HDC mono = CreateCompatibleDC(nullptr);
  Owned<HBITMAP> mbm(CreateBitmap(4, 1, 1, 1, nullptr));
  HGDIOBJ old = SelectObject(mono, mbm);
  // The source's background colour is red, so the red pixel becomes 1 and the blue one 0.
  BitBlt(mono, 0, 0, 4, 1, colour.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(mono, 0, 0), kWhite);
  EXPECT_EQ(GetPixel(mono, 1, 0), kBlack);
  // Mono -> colour: 1 bits take the target's background colour, 0 bits its text colour.
  MemoryCanvas target(4, 1);
  SetBkColor(target.dc(), RGB(0, 255, 0));
  SetTextColor(target.dc(), RGB(9, 9, 9));
  BitBlt(target.dc(), 0, 0, 4, 1, mono, 0, 0, SRCCOPY);
  EXPECT_EQ(target.At(0, 0), RGB(0, 255, 0));
  EXPECT_EQ(target.At(1, 0), RGB(9, 9, 9));
  SelectObject(mono, old);
  DeleteDC(mono);
}

TEST_F(Blits, MaskedDrawingWithSrcInvertAndSrcAnd) {
  // The classic transparent blit: image XOR, mask AND, image XOR leaves the background where the
  // mask is white and the image where it is black.
  MemoryCanvas image(2, 1, kRed);
  MemoryCanvas back(2, 1, kBlue);
  HDC mdc = CreateCompatibleDC(nullptr);
  const std::uint8_t bits[] = {0x40, 0};  // pixel 0 black (opaque), pixel 1 white (transparent)
  Owned<HBITMAP> mask(CreateBitmap(2, 1, 1, 1, bits));
  HGDIOBJ old = SelectObject(mdc, mask);
  // White for 1 bits and black for 0 bits turn the mask into all ones or all zeros per pixel,
  // which the AND below relies on.
  SetBkColor(back.dc(), kWhite);
  SetTextColor(back.dc(), kBlack);
  BitBlt(back.dc(), 0, 0, 2, 1, image.dc(), 0, 0, SRCINVERT);
  // After the first XOR both pixels hold blue ^ red. The AND clears pixel 0, so the last XOR
  // leaves red there; pixel 1 passes unchanged, and XOR with red again gives back blue.
  BitBlt(back.dc(), 0, 0, 2, 1, mdc, 0, 0, SRCAND);
  BitBlt(back.dc(), 0, 0, 2, 1, image.dc(), 0, 0, SRCINVERT);
  EXPECT_EQ(back.At(0, 0), kRed);
  EXPECT_EQ(back.At(1, 0), kBlue);
  SelectObject(mdc, old);
  DeleteDC(mdc);
}

TEST_F(Blits, StretchBltScalesAndMirrors) {
  MemoryCanvas src(2, 2);
  SetPixel(src.dc(), 0, 0, kRed);
  SetPixel(src.dc(), 1, 0, kBlue);
  MemoryCanvas dst(8, 8);
  SetStretchBltMode(dst.dc(), COLORONCOLOR);
  // Each source pixel becomes a 4 x 4 block: red in columns 0 to 3, blue in 4 to 7, and the white
  // second row from y = 4 down.
  StretchBlt(dst.dc(), 0, 0, 8, 8, src.dc(), 0, 0, 2, 2, SRCCOPY);
  EXPECT_EQ(dst.At(0, 0), kRed);
  EXPECT_EQ(dst.At(3, 3), kRed);
  EXPECT_EQ(dst.At(4, 0), kBlue);
  EXPECT_EQ(dst.At(7, 3), kBlue);
  EXPECT_EQ(dst.At(0, 4), kWhite);
  // A negative width starts at x = 7 and runs left to 0, so the first source column ends up on the
  // right.
  StretchBlt(dst.dc(), 7, 0, -8, 8, src.dc(), 0, 0, 2, 2, SRCCOPY);  // mirrored left-right
  EXPECT_EQ(dst.At(0, 0), kBlue);
  EXPECT_EQ(dst.At(7, 0), kRed);
  SetStretchBltMode(dst.dc(), HALFTONE);
  StretchBlt(dst.dc(), 0, 0, 8, 8, src.dc(), 0, 0, 2, 2, SRCCOPY);
  EXPECT_EQ(dst.At(0, 0), kRed);  // corners keep their colour, the middle blends
  const COLORREF mid = dst.At(4, 1);
  EXPECT_GT(GetRValue(mid), 0);
  EXPECT_GT(GetBValue(mid), 0);
}

TEST_F(Blits, ExtremeCoordinatesAreCutNotOverflowed) {
  MemoryCanvas src(4, 4, kRed);
  MemoryCanvas dst(8, 8);
  // This is 15 below the largest int, so adding two such values would overflow 32 bits.
  const int big = 0x7FFFFFF0;
  // The target spans -big up to but not including 0, so nothing is visible, and the call still has
  // to succeed.
  EXPECT_TRUE(BitBlt(dst.dc(), -big, -big, big, big, src.dc(), big, big, SRCCOPY));
  EXPECT_TRUE(StretchBlt(dst.dc(), 0, 0, big, big, src.dc(), 0, 0, 4, 4, SRCCOPY));
  EXPECT_TRUE(PatBlt(dst.dc(), big, big, big, big, PATCOPY));
  SetViewportOrgEx(dst.dc(), big, big, nullptr);
  RECT huge{-big, -big, big, big};
  Owned<HBRUSH> blue(CreateSolidBrush(kBlue));
  FillRect(dst.dc(), &huge, blue);
  MoveToEx(dst.dc(), -big, -big, nullptr);
  LineTo(dst.dc(), big, big);
  SetViewportOrgEx(dst.dc(), 0, 0, nullptr);
  EXPECT_EQ(dst.At(5, 0), kBlue);  // the huge fill starts at device (0, 0); the line runs down the diagonal
  RECT calc{-big, 0, big, 0};
  EXPECT_EQ(DrawTextW(dst.dc(), L"x", 1, &calc, DT_CALCRECT | DT_WORDBREAK), 16);  // one line of the 16-pixel system font
}

TEST_F(Blits, SourceOutsideItsBitmapLeavesTheTargetAlone) {
  MemoryCanvas src(4, 4, kRed);
  MemoryCanvas dst(8, 8);
  // The blit asks for 8 x 8 from a 4 x 4 bitmap. Only the pixels that exist are copied, and the
  // rest of the target keeps its white.
  BitBlt(dst.dc(), 0, 0, 8, 8, src.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(dst.At(3, 3), kRed);
  EXPECT_EQ(dst.At(4, 4), kWhite);
  EXPECT_EQ(dst.At(7, 0), kWhite);
}

}  // namespace
