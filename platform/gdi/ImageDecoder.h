#pragma once
// Decoding of picture files and bytes with gdk-pixbuf, limited to PNG, JPEG, GIF and BMP.
// Internal to platform/gdi.
#include <filesystem>
#include <memory>

#include "platform/gdi/GdiPlusTypes.h"
#include "platform/gdi/Surface.h"

namespace platform::gdi {

// The most pixels a picture may have: 50 million (a 50-megapixel photograph, 400 MB while it is
// decoded). A picture whose header announces more, or a side longer than a pixel store can be, is
// refused with OutOfMemory before anything is allocated for it.
constexpr long long kMaxPicturePixels = 50'000'000;
constexpr int kMaxPictureSide = 32767;

struct DecodedImage {
  std::shared_ptr<Surface> pixels;  // premultiplied ARGB; null on failure
  Gdiplus::Status status = Gdiplus::Ok;
};

DecodedImage DecodeFile(const std::filesystem::path& file);
DecodedImage DecodeBytes(const void* bytes, std::size_t size);

// The file a picture name refers to: the name itself when it exists, otherwise the same path with
// each component matched without regard to letter case.
std::filesystem::path ResolvePictureFile(const std::filesystem::path& file);

}  // namespace platform::gdi
