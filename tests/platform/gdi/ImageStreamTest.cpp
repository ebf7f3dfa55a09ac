// Pictures handed over in memory: Image::FromStream and Bitmap::FromStream over a stream on a
// global block, read from the stream's position; bytes that are no picture give an error image.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/ComStream.h"
#include "platform/gdi/GdiPlusImage.h"

namespace {

// Decodes pictures from memory by wrapping raw bytes in an IStream and passing it to the GDI+
// FromStream functions. The bytes are copied into a global block that the stream frees on its last
// Release, so the tests free only the stream and the returned picture. Good input is checked by
// size and pixel, bad input by zero width and a failure status.
IStream* StreamOf(const std::string& bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  IStream* stream = nullptr;
  EXPECT_EQ(CreateStreamOnHGlobal(block, TRUE, &stream), S_OK);
  return stream;
}

std::string FixtureBytes(const char* name) {
  std::ifstream in(std::filesystem::path(ALMANAC_SOURCE_DIR) / "tests/platform/gdi/fixtures" / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ImageStream, PicturesFromAStreamFromItsPosition) {
  const std::string png = FixtureBytes("quad.png");
  ASSERT_FALSE(png.empty());
  // Four filler bytes come first, so decoding succeeds only if it begins at the position set by
  // Seek and not at byte 0.
  IStream* stream = StreamOf("skip" + png);
  stream->Seek(LARGE_INTEGER{4}, STREAM_SEEK_SET, nullptr);
  Gdiplus::Image* image = Gdiplus::Image::FromStream(stream);
  EXPECT_EQ(image->GetWidth(), 4u);
  EXPECT_EQ(image->GetHeight(), 2u);
  delete image;
  stream->Seek(LARGE_INTEGER{4}, STREAM_SEEK_SET, nullptr);
  Gdiplus::Bitmap* bitmap = Gdiplus::Bitmap::FromStream(stream);
  Gdiplus::Color c;
  EXPECT_EQ(bitmap->GetPixel(3, 0, &c), Gdiplus::Ok);
  // The value is ARGB: alpha FF, red 00, green 00, blue FF, an opaque blue.
  EXPECT_EQ(c.GetValue(), 0xFF0000FFu);
  delete bitmap;
  stream->Release();
}

TEST(ImageStream, BytesThatAreNoPictureGiveAnErrorImage) {
  for (const std::string& bytes : {std::string("not a picture"), FixtureBytes("truncated.png"), std::string()}) {
    IStream* stream = StreamOf(bytes);
    Gdiplus::Image* image = Gdiplus::Image::FromStream(stream);
    EXPECT_EQ(image->GetWidth(), 0u);
    EXPECT_NE(image->GetLastStatus(), Gdiplus::Ok);
    delete image;
    stream->Release();
  }
  // Even a null stream yields an object, which the caller has to delete.
  Gdiplus::Bitmap* none = Gdiplus::Bitmap::FromStream(nullptr);
  EXPECT_EQ(none->GetWidth(), 0u);
  delete none;
}

}  // namespace
