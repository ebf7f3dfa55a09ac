// Pictures whose headers announce more pixels than the decoder's budget are refused before any
// pixel store is made, on every way a picture is decoded: from a file and from bytes in memory
// (pack entries). A 54-byte header must not cost gigabytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "GdiTestSupport.h"
#include "platform/base/ProgramFolder.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/gdi/ImageDecoder.h"

namespace {

void PutLe(std::string& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void PutBe(std::string& out, std::uint32_t v) {
  for (int i = 3; i >= 0; --i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A BMP file header and information header of a 24-bit picture, with no pixel data after them.
std::string BmpHeader(std::uint32_t width, std::uint32_t height) {
  std::string b = "BM";
  PutLe(b, 54, 4);  // file size: the headers alone
  PutLe(b, 0, 4);
  PutLe(b, 54, 4);  // pixel data offset
  PutLe(b, 40, 4);
  PutLe(b, width, 4);
  PutLe(b, height, 4);
  PutLe(b, 1, 2);
  PutLe(b, 24, 2);
  for (int i = 0; i < 6; ++i) PutLe(b, 0, 4);
  return b;
}

// The CRC-32 a PNG chunk ends with.
std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A PNG signature and IHDR chunk of an 8-bit RGB picture, with the start of its image data only.
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
  std::string chunk = "IHDR";
  PutBe(chunk, width);
  PutBe(chunk, height);
  chunk += std::string("\x08\x02\x00\x00\x00", 5);
  std::string png("\x89PNG\r\n\x1a\n", 8);
  PutBe(png, 13);
  png += chunk;
  PutBe(png, Crc32(chunk));
  // The start of the image data: a decoder learns the size only when it reaches this chunk.
  const std::string data = std::string("IDAT") + "\x78\x9c";
  PutBe(png, 2);
  png += data;
  PutBe(png, Crc32(data));
  return png;
}

TEST(PictureBudget, HeadersAnnouncingTooManyPixelsAreRefusedOnEveryPath) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("almanac-picture-budget-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"huge.bmp", BmpHeader(20000, 20000)},
      {"wide.bmp", BmpHeader(40000, 1)},
      {"huge.png", PngHeader(20000, 20000)},
      {"tall.png", PngHeader(1, 40000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<Gdiplus::Image> fromBytes(Gdiplus::DecodeImageBytes(c.bytes.data(), c.bytes.size()));
    EXPECT_EQ(fromBytes->GetLastStatus(), Gdiplus::OutOfMemory);
    EXPECT_EQ(fromBytes->GetWidth(), 0u);
    const std::filesystem::path file = folder / c.name;
    std::ofstream(file, std::ios::binary) << c.bytes;
    Gdiplus::Image fromFile(platform::PathToWide(file).c_str());
    EXPECT_EQ(fromFile.GetLastStatus(), Gdiplus::OutOfMemory);
    EXPECT_EQ(fromFile.GetWidth(), 0u);
  }
  std::filesystem::remove_all(folder);
  // A picture within the budget still decodes, also when its data is missing.
  const std::string small = BmpHeader(2, 2);
  std::unique_ptr<Gdiplus::Image> fits(Gdiplus::DecodeImageBytes(small.data(), small.size()));
  EXPECT_NE(fits->GetLastStatus(), Gdiplus::OutOfMemory);
  static_assert(platform::gdi::kMaxPicturePixels < 20000LL * 20000);
}

}  // namespace
