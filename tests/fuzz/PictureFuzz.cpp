// Fuzz target for pictures: any bytes decoded as a picture file (PNG, JPEG, GIF or BMP, as skin
// pictures, the user's background picture and pack entries are), then copied, cut and drawn
// scaled onto a small bitmap. Refusal is an allowed outcome; a crash or an allocation beyond the
// fuzzer's memory limit is not.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/gdi/GdiPlus.h"
#include "tests/fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::unique_ptr<Gdiplus::Image> image(Gdiplus::DecodeImageBytes(data, size));
  fuzz::Check(image != nullptr, "decoding gives an image object");
  if (image->GetLastStatus() != Gdiplus::Ok || image->Pixels() == nullptr) return 0;
  const INT width = static_cast<INT>(image->GetWidth());
  const INT height = static_cast<INT>(image->GetHeight());
  fuzz::Check(width > 0 && height > 0, "a decoded picture has a size");
  const std::unique_ptr<Gdiplus::Image> copy(image->Clone());
  Gdiplus::Bitmap target(24, 16);
  Gdiplus::Graphics graphics(&target);
  graphics.DrawImage(copy.get(), 0, 0, 24, 16);
  graphics.DrawImage(image.get(), -3, -2);
  graphics.DrawImage(image.get(), Gdiplus::Rect(1, 1, 8, 8), width / 2, height / 2, width, height, Gdiplus::UnitPixel);
  return 0;
}
