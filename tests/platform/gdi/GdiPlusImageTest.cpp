// GDI+ pictures: decoding the four formats, error images, clones and GDI bitmaps made from them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "GdiTestSupport.h"
#include "platform/base/ProgramFolder.h"
#include "platform/gdi/GdiPlus.h"

using namespace Gdiplus;
using namespace gditest;

namespace {

// Loads small fixture pictures and checks the status, size and pixels they report, then what is
// made from them: clones, GDI bitmaps and changed copies. Files come in through Bitmap or
// Image::FromFile, raw bytes through DecodeImageBytes, and pixels are read with PixelOf and
// compared exactly or through Near. Images of one file share decoded pixels until one is drawn
// into, so the order of loads and changes matters in the sharing and reload tests. GetLastStatus
// clears what it returns, which makes the order of status checks matter too.
std::wstring Fixture(const std::string& name) {
  return platform::PathToWide(std::filesystem::path(ALMANAC_SOURCE_DIR) / "tests/platform/gdi/fixtures" / name);
}

// Returns the pixel packed as 0xAARRGGBB. A failed read is recorded against the test but does not
// stop it.
ARGB PixelOf(Bitmap& b, int x, int y) {
  Color c;
  EXPECT_EQ(b.GetPixel(x, y, &c), Ok);
  return c.GetValue();
}

// Compares alpha, red, green and blue separately, so a small difference in one byte cannot carry
// into the next: 0xFF800000 and 0xFF7F0000 are near at tolerance 1. The casts to int keep the
// subtraction signed.
bool Near(ARGB a, ARGB b, int tolerance) {
  for (int shift = 0; shift < 32; shift += 8)
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance) return false;
  return true;
}

// A GDI bitmap or DC made in a test has to be deleted before the body ends, or the inherited count
// check fails.
class GdiPlusImages : public NoLeakTest {};

TEST_F(GdiPlusImages, DecodesPngBmpGifAndJpeg) {
  struct Case {
    const char* file;
    int tolerance;
  } cases[] = {{"quad.png", 0}, {"quad.bmp", 0}, {"quad.gif", 0}, {"quad.jpg", 40}};
  // The four corners are different colours, so a flipped or mirrored decode or swapped channels
  // would show. JPEG is lossy and gets a wide tolerance; the other formats must match exactly.
  for (const Case& k : cases) {
    Bitmap b(Fixture(k.file).c_str());
    ASSERT_EQ(b.GetLastStatus(), Ok) << k.file;
    EXPECT_EQ(b.GetWidth(), 4u) << k.file;
    EXPECT_EQ(b.GetHeight(), 2u) << k.file;
    EXPECT_TRUE(Near(PixelOf(b, 0, 0), 0xFFFF0000, k.tolerance)) << k.file << std::hex << PixelOf(b, 0, 0);
    EXPECT_TRUE(Near(PixelOf(b, 3, 0), 0xFF0000FF, k.tolerance)) << k.file;
    EXPECT_TRUE(Near(PixelOf(b, 0, 1), 0xFF00FF00, k.tolerance)) << k.file;
    EXPECT_TRUE(Near(PixelOf(b, 3, 1), 0xFFFFFFFF, k.tolerance)) << k.file;
  }
}

// 2 x 2 pictures of each PNG colour type and depth: red, blue at half alpha (or opaque where the
// type has only on-off transparency), transparent, grey; palettes, grey and colour keys expanded,
// 16-bit samples cut to 8, no gamma correction (the files carry a gAMA chunk).
TEST_F(GdiPlusImages, DecodesPngOfEveryColourTypeAndDepth) {
  struct Case {
    const char* file;
    ARGB pixels[4];  // (0,0) (1,0) (0,1) (1,1)
  } cases[] = {
      {"png-rgba16.png", {0xFFFF0000, 0x800000FF, 0x00000000, 0xFF808080}},
      {"png-interlaced.png", {0xFFFF0000, 0x800000FF, 0x00000000, 0xFF808080}},
      {"png-palette.png", {0xFFFF0000, 0xFF0000FF, 0x00000000, 0xFF808080}},
      {"png-gray-alpha.png", {0xFFFFFFFF, 0x40404040, 0x00000000, 0xFF808080}},
      {"png-gray1.png", {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000}},
      {"png-rgb-trns.png", {0x00000000, 0xFFC86432, 0x00000000, 0x00000000}},
  };
  for (const Case& k : cases) {
    Bitmap b(Fixture(k.file).c_str());
    ASSERT_EQ(b.GetLastStatus(), Ok) << k.file;
    ASSERT_EQ(b.GetWidth(), 2u) << k.file;
    ASSERT_EQ(b.GetHeight(), 2u) << k.file;
    // Pixels are listed row by row: index 2 is (2 % 2, 2 / 2) = (0,1).
    for (int i = 0; i < 4; ++i)
      EXPECT_TRUE(Near(PixelOf(b, i % 2, i / 2), k.pixels[i], 1))
          << k.file << " pixel " << i << ": " << std::hex << PixelOf(b, i % 2, i / 2);
  }
}

// A failed load still yields an image object, which reports no size, refuses to be drawn and keeps
// the reason in its status.
TEST_F(GdiPlusImages, UnreadableFilesGiveEmptyImagesWithAnErrorStatus) {
  struct Case {
    std::wstring file;
    Status want;
  } cases[] = {
      {Fixture("missing.png"), FileNotFound},
      {Fixture("not-a-picture.png"), UnknownImageFormat},
      {Fixture("truncated.png"), UnknownImageFormat},
      {Fixture(""), FileNotFound},  // a folder
  };
  for (const Case& k : cases) {
    std::unique_ptr<Image> image(Image::FromFile(k.file.c_str()));
    ASSERT_NE(image, nullptr);
    // The first read returns the load error and clears it, so the second sees Ok. Asking an empty
    // image for its size sets an error again, which the read after GetHeight finds. Moving a size
    // call above the first read could hide the load error.
    EXPECT_EQ(image->GetLastStatus(), k.want);
    EXPECT_EQ(image->GetLastStatus(), Ok);  // reading the status resets it
    EXPECT_EQ(image->GetWidth(), 0u);
    EXPECT_EQ(image->GetHeight(), 0u);
    EXPECT_NE(image->GetLastStatus(), Ok);
    MemoryCanvas c(4, 4);
    Graphics g(c.dc());
    EXPECT_EQ(g.DrawImage(image.get(), 0, 0), InvalidParameter);
    // The refused draw must leave the canvas at its white fill.
    EXPECT_EQ(c.At(0, 0), RGB(255, 255, 255));
  }
}

TEST_F(GdiPlusImages, FileNamesResolveWithoutRegardToLetterCase) {
  Image image(Fixture("MIXED-case.png").c_str());
  EXPECT_EQ(image.GetLastStatus(), Ok);
  EXPECT_EQ(image.GetWidth(), 4u);
}

// Images of one file share its decoded pixels; one that is drawn into (a pixel set, a Graphics on
// it) takes a copy first, and the others and later loads keep the file's picture.
TEST_F(GdiPlusImages, ImagesOfOneFileShareThePixelsTheyDoNotChange) {
  Bitmap a(Fixture("quad.png").c_str());
  Bitmap b(Fixture("quad.png").c_str());
  // The name differs only in letter case and must still lead to the same shared pixels, so sharing
  // goes by the file found, not by the spelling asked for.
  std::unique_ptr<Image> c(Image::FromFile(Fixture("QUAD.png").c_str()));
  ASSERT_NE(a.Pixels(), nullptr);
  EXPECT_EQ(a.Pixels(), b.Pixels());
  EXPECT_EQ(a.Pixels(), c->Pixels());

  // Writing to a separates it from b and c. Filling through a Graphics then separates b, which
  // leaves c as the one image still holding the file's own pixels.
  ASSERT_EQ(a.SetPixel(0, 0, Color(255, 1, 2, 3)), Ok);
  EXPECT_NE(a.Pixels(), b.Pixels());
  EXPECT_EQ(PixelOf(a, 0, 0), 0xFF010203u);
  EXPECT_EQ(PixelOf(b, 0, 0), 0xFFFF0000u);
  {
    Graphics g(&b);
    SolidBrush black(Color(255, 0, 0, 0));
    ASSERT_EQ(g.FillRectangle(&black, 0, 0, 4, 2), Ok);
  }
  EXPECT_EQ(PixelOf(b, 3, 1), 0xFF000000u);
  Bitmap again(Fixture("quad.png").c_str());
  EXPECT_EQ(PixelOf(again, 0, 0), 0xFFFF0000u);
  EXPECT_EQ(PixelOf(again, 3, 1), 0xFFFFFFFFu);
  // A later load joins c, the unchanged image, and not either of the changed copies.
  EXPECT_EQ(again.Pixels(), c->Pixels());
}

// A picture file replaced or rewritten between loads is decoded again.
TEST_F(GdiPlusImages, AChangedPictureFileIsDecodedAgain) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("picture-cache-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "p.png";
  fs::copy_file(platform::PathFromWide(Fixture("quad.png")), file, fs::copy_options::overwrite_existing);
  Bitmap first(platform::PathToWide(file).c_str());
  EXPECT_EQ(first.GetWidth(), 4u);
  fs::copy_file(platform::PathFromWide(Fixture("half-white.png")), dir / "q.png", fs::copy_options::overwrite_existing);
  // The rename puts a different file at a path already loaded, whereas the later copy writes over
  // the file in place; both ways of changing it must be noticed.
  fs::rename(dir / "q.png", file);
  Bitmap replaced(platform::PathToWide(file).c_str());
  Color c;
  replaced.GetPixel(0, 0, &c);
  // The pixel at (0,0) tells the two pictures apart: half alpha in one, opaque red in the other.
  EXPECT_NEAR(c.GetA(), 128, 1);
  fs::copy_file(platform::PathFromWide(Fixture("quad.png")), file, fs::copy_options::overwrite_existing);
  Bitmap rewritten(platform::PathToWide(file).c_str());
  EXPECT_EQ(PixelOf(rewritten, 0, 0), 0xFFFF0000u);
  // The image loaded first keeps its pixels although its file has changed twice since.
  EXPECT_EQ(PixelOf(first, 0, 0), 0xFFFF0000u);
  fs::remove_all(dir);
}

TEST_F(GdiPlusImages, DecodesBytesInMemory) {
  const std::filesystem::path file = platform::PathFromWide(Fixture("quad.png"));
  std::ifstream in(file, std::ios::binary);
  // The extra parentheses around the first iterator keep the line from being parsed as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::unique_ptr<Image> ok(DecodeImageBytes(bytes.data(), bytes.size()));
  EXPECT_EQ(ok->GetLastStatus(), Ok);
  EXPECT_EQ(ok->GetWidth(), 4u);
  // A PNG has an 8-byte signature and a 25-byte header chunk, so 30 bytes end inside that chunk,
  // before any picture data.
  std::unique_ptr<Image> cut(DecodeImageBytes(bytes.data(), 30));
  EXPECT_NE(cut->GetLastStatus(), Ok);
  EXPECT_EQ(cut->GetWidth(), 0u);
  // A null pointer with a non-zero length must give an empty image, not a read.
  std::unique_ptr<Image> none(DecodeImageBytes(nullptr, 10));
  EXPECT_EQ(none->GetWidth(), 0u);
}

TEST_F(GdiPlusImages, ClonesAreasToArgbAndPremultipliedArgb) {
  Bitmap source(Fixture("quad.png").c_str());
  for (PixelFormat format : {PixelFormat32bppARGB, PixelFormat32bppPARGB}) {
    std::unique_ptr<Bitmap> part(source.Clone(Rect(2, 0, 2, 2), format));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetPixelFormat(), format);
    EXPECT_EQ(part->GetWidth(), 2u);
    // Clone coordinates start at the area's corner, so (1,0) is source (3,0). The pixels probed
    // are opaque, so they read the same in the plain and the premultiplied format.
    EXPECT_EQ(PixelOf(*part, 1, 0), 0xFF0000FFu);
    EXPECT_EQ(PixelOf(*part, 1, 1), 0xFFFFFFFFu);
  }
  // Columns 3 and 4 are asked for but the last is 3. The area is not cut to fit: the result is
  // null and the error goes to the source's status.
  EXPECT_EQ(source.Clone(3, 0, 2, 2, PixelFormat32bppARGB), nullptr);  // leaves the bitmap
  EXPECT_EQ(source.GetLastStatus(), InvalidParameter);
  Bitmap half(Fixture("half-white.png").c_str());
  Color c;
  half.GetPixel(0, 0, &c);
  EXPECT_NEAR(c.GetA(), 128, 1);
  // Red stays 255 beside an alpha of 128, so GetPixel gives colours that are not multiplied by
  // alpha.
  EXPECT_EQ(c.GetR(), 255);
}

TEST_F(GdiPlusImages, GetHbitmapDrawsOverTheBackgroundColour) {
  Bitmap half(Fixture("half-white.png").c_str());
  HBITMAP hb = nullptr;
  // The caller owns the returned bitmap. It has to be selected into a DC to be read, and taken out
  // again before it is deleted.
  ASSERT_EQ(half.GetHBITMAP(Color(255, 0, 0, 0), &hb), Ok);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, hb);
  const COLORREF p = GetPixel(dc, 1, 1);
  // White at alpha 128 over the black background gives 255 * 128 / 255 = 128.
  EXPECT_NEAR(GetRValue(p), 128, 2);
  EXPECT_NEAR(GetGValue(p), 128, 2);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(hb);
}

TEST_F(GdiPlusImages, BitmapFromGdiBitmapCopiesItsPixels) {
  MemoryCanvas c(3, 3, RGB(10, 20, 30));
  SelectObject(c.dc(), GetStockObject(WHITE_BRUSH));
  // Made compatible with the canvas DC because that holds a colour bitmap; a new memory DC holds a
  // monochrome one and would give a monochrome result.
  HBITMAP probe = CreateCompatibleBitmap(c.dc(), 3, 3);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, probe);
  BitBlt(dc, 0, 0, 3, 3, c.dc(), 0, 0, SRCCOPY);
  // The bitmap is released from the DC before the Bitmap constructor reads it.
  SelectObject(dc, old);
  DeleteDC(dc);
  Bitmap copy(probe, nullptr);
  // The fill RGB(10, 20, 30) is 0A, 14, 1E in hex. COLORREF keeps red in the lowest byte and ARGB
  // keeps blue there, so this also checks the channel order and that alpha comes out opaque.
  EXPECT_EQ(PixelOf(copy, 2, 2), 0xFF0A141Eu);
  DeleteObject(probe);
}

}  // namespace
