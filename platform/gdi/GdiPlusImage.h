#pragma once
// GDI+ pictures: Image (decoded from a PNG, JPEG, GIF or BMP file) and Bitmap (also made empty,
// from a GDI bitmap or as a copy of an area). A file that is missing or not a picture of those
// formats gives an image in an error state: size 0 x 0, a status other than Ok, nothing drawn.
// So does a picture of more than 50 million pixels (kMaxPicturePixels), with OutOfMemory.
#include <memory>

#include "platform/gdi/GdiPlusTypes.h"

namespace platform::gdi {
class Surface;
}
struct IStream;

namespace Gdiplus {

class Graphics;

class Image {
 public:
  explicit Image(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
  virtual ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  // A new image of the file; the caller deletes it. Never null.
  static Image* FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
  // A new image of the picture bytes from the stream's position to its end; never null.
  static Image* FromStream(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
  // A new image holding a copy of this one (an error image copies to an error image).
  virtual Image* Clone();

  UINT GetWidth();
  UINT GetHeight();
  PixelFormat GetPixelFormat();
  // The status of the most recent failed operation; reading it resets it to Ok.
  Status GetLastStatus() const;

  // The decoded pixels (premultiplied ARGB), or null for an error image, to read. Platform use only.
  const std::shared_ptr<platform::gdi::Surface>& Pixels() const { return pixels_; }

 protected:
  Image() = default;
  Status SetStatus(Status s) const {
    if (s != Ok) lastResult_ = s;
    return s;
  }
  // The pixels to draw into: an image loaded from a file shares its pixels with the other images
  // of that file until then, and takes a copy of its own here.
  const std::shared_ptr<platform::gdi::Surface>& OwnPixels();

  std::shared_ptr<platform::gdi::Surface> pixels_;
  bool sharedPixels_ = false;
  PixelFormat format_ = PixelFormat32bppARGB;
  mutable Status lastResult_ = Ok;
  friend class Graphics;
  friend class TextureBrush;
  friend class Bitmap;
  friend Image* DecodeImageBytes(const void*, std::size_t);
};

class Bitmap : public Image {
 public:
  explicit Bitmap(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
  // An empty (transparent) bitmap; formats other than the 32-bit ones are kept as 32-bit ARGB.
  Bitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB);
  // An empty premultiplied bitmap for drawing with the target graphics.
  Bitmap(INT width, INT height, Graphics* target);
  // A copy of a GDI bitmap's pixels, opaque.
  Bitmap(HBITMAP bitmap, void* palette);

  static Bitmap* FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
  static Bitmap* FromHBITMAP(HBITMAP bitmap, void* palette);
  static Bitmap* FromStream(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);

  // A copy of an area in the given format (32-bit ARGB or premultiplied ARGB); null when the area
  // leaves the bitmap or the bitmap is in an error state.
  Bitmap* Clone(const Rect& rect, PixelFormat format);
  Bitmap* Clone(INT x, INT y, INT width, INT height, PixelFormat format);
  Bitmap* Clone(const RectF& rect, PixelFormat format);
  Image* Clone() override;

  Status GetPixel(INT x, INT y, Color* color);
  Status SetPixel(INT x, INT y, const Color& color);
  // A new GDI bitmap with this picture drawn over the background colour; the caller deletes it.
  Status GetHBITMAP(const Color& background, HBITMAP* out);

 protected:
  Bitmap() = default;
};

// A picture decoded from bytes in memory (PNG, JPEG, GIF or BMP); never null, an error image when
// the bytes are not such a picture.
Image* DecodeImageBytes(const void* bytes, std::size_t size);

}  // namespace Gdiplus
