// Pictures read from a COM stream (Image::FromStream, Bitmap::FromStream).
#include <vector>

#include "platform/base/ComStream.h"
#include "platform/gdi/GdiPlusImage.h"
#include "platform/gdi/ImageDecoder.h"
#include "platform/gdi/Surface.h"

namespace Gdiplus {
namespace {

// The bytes from the stream's position to its end (none without a stream).
std::vector<unsigned char> ReadRest(IStream* stream) {
  std::vector<unsigned char> bytes;
  unsigned char chunk[65536];
  while (stream) {
    ULONG read = 0;
    if (stream->Read(chunk, sizeof chunk, &read) != S_OK || read == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + read);
  }
  return bytes;
}

}  // namespace

Image* Image::FromStream(IStream* stream, BOOL) {
  const auto bytes = ReadRest(stream);
  return DecodeImageBytes(bytes.data(), bytes.size());
}

Bitmap* Bitmap::FromStream(IStream* stream, BOOL) {
  const auto bytes = ReadRest(stream);
  auto decoded = platform::gdi::DecodeBytes(bytes.data(), bytes.size());
  auto* bitmap = new Bitmap();
  bitmap->pixels_ = std::move(decoded.pixels);
  bitmap->lastResult_ = decoded.status;
  return bitmap;
}

}  // namespace Gdiplus
