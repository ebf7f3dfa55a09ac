#include "platform/gdi/ImageDecoder.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>
#include <string>
#include <system_error>

namespace platform::gdi {
namespace {

// The loader for the picture formats the system uses, told by their signatures; null for any other
// bytes, so no other decoder ever parses a file.
// False for a BMP whose info header (its size is the 4 bytes after the 14-byte file header) or
// whose pixel data (at the offset in bytes 10..13) would begin or end past the bytes: the BMP loader
// grows its buffer to the offset or size the header claims before reading on, so a few bytes could
// make it reserve 4 GB.
bool BmpHeaderFits(const unsigned char* b, std::size_t n) {
  if (n < 18) return true;  // too short to claim anything; the loader refuses it
  const auto u32 = [b](std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint64_t>(b[at + 3]) << 24;
  };
  return u32(10) <= n && 14 + u32(14) <= n;
}

const char* LoaderType(const unsigned char* b, std::size_t n) {
  if (n >= 8 && std::memcmp(b, "\x89PNG\r\n\x1a\n", 8) == 0) return "png";
  if (n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return "jpeg";
  if (n >= 6 && (std::memcmp(b, "GIF87a", 6) == 0 || std::memcmp(b, "GIF89a", 6) == 0)) return "gif";
  if (n >= 2 && b[0] == 'B' && b[1] == 'M') return BmpHeaderFits(b, n) ? "bmp" : nullptr;
  return nullptr;
}

// Converts to premultiplied ARGB; pictures without alpha become opaque.
DecodedImage FromPixbuf(GdkPixbuf* pixbuf) {
  DecodedImage out;
  const int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
  if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || (channels != 3 && channels != 4)) {
    out.status = Gdiplus::UnknownImageFormat;
    return out;
  }
  out.pixels = Surface::Create(w, h, PixelLayout::Argb);
  if (!out.pixels) {
    out.status = Gdiplus::OutOfMemory;
    return out;
  }
  const guchar* data = gdk_pixbuf_read_pixels(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  for (int y = 0; y < h; ++y) {
    const guchar* p = data + static_cast<std::ptrdiff_t>(y) * stride;
    std::uint32_t* row = out.pixels->Row(y);
    for (int x = 0; x < w; ++x, p += channels) {
      const std::uint32_t a = alpha ? p[3] : 255;
      const std::uint32_t r = (p[0] * a + 127) / 255, g = (p[1] * a + 127) / 255, b = (p[2] * a + 127) / 255;
      row[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  out.pixels->EndAccess();
  return out;
}

// Told the picture's size by its header, before any pixel is stored: a picture over the budget
// is given the size 0 x 0, which makes every loader stop without allocating its pixels.
void CheckBudget(GdkPixbufLoader* loader, int width, int height, gpointer overBudget) {
  if (width > kMaxPictureSide || height > kMaxPictureSide ||
      static_cast<long long>(width) * height > kMaxPicturePixels) {
    *static_cast<bool*>(overBudget) = true;
    gdk_pixbuf_loader_set_size(loader, 0, 0);
  }
}

}  // namespace

std::filesystem::path ResolvePictureFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) return file;
  std::filesystem::path resolved = file.root_path();
  for (const auto& part : file.relative_path()) {
    std::filesystem::path exact = resolved / part;
    if (std::filesystem::exists(exact, ec)) {
      resolved = exact;
      continue;
    }
    const std::string want = part.string();
    bool found = false;
    for (const auto& entry : std::filesystem::directory_iterator(resolved.empty() ? "." : resolved, ec)) {
      const std::string name = entry.path().filename().string();
      if (name.size() == want.size() &&
          std::equal(name.begin(), name.end(), want.begin(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
          })) {
        resolved /= entry.path().filename();
        found = true;
        break;
      }
    }
    if (!found) return file;
  }
  return resolved;
}

DecodedImage DecodeFile(const std::filesystem::path& name) {
  DecodedImage out;
  const std::filesystem::path file = ResolvePictureFile(name);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    out.status = Gdiplus::FileNotFound;
    return out;
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    out.status = Gdiplus::Win32Error;
    return out;
  }
  return DecodeBytes(bytes.data(), bytes.size());
}

DecodedImage DecodeBytes(const void* bytes, std::size_t size) {
  DecodedImage out;
  out.status = Gdiplus::UnknownImageFormat;
  const char* type = bytes ? LoaderType(static_cast<const unsigned char*>(bytes), size) : nullptr;
  if (!type) return out;
  GError* error = nullptr;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(type, &error);
  if (!loader) {
    if (error) g_error_free(error);
    return out;
  }
  bool overBudget = false;
  g_signal_connect(loader, "size-prepared", G_CALLBACK(CheckBudget), &overBudget);
  const bool written = gdk_pixbuf_loader_write(loader, static_cast<const guchar*>(bytes), size, &error);
  if (error) g_error_free(error), error = nullptr;
  const bool closed = gdk_pixbuf_loader_close(loader, &error);
  if (error) g_error_free(error);
  GdkPixbuf* pixbuf = written && closed && !overBudget ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  if (pixbuf) out = FromPixbuf(pixbuf);
  if (overBudget) out.status = Gdiplus::OutOfMemory;
  g_object_unref(loader);
  return out;
}

}  // namespace platform::gdi
