/*
 * Turns Cairo image surfaces into PNG, JPEG and GIF files. PNG goes straight through cairo, while
 * the other two first read the surface back into plain RGBA pixels, since neither format stores
 * premultiplied colour. JPEG passes those rows to libjpeg. GIF is assembled here in memory: a
 * palette is chosen, each pixel becomes a palette index, and the indices are packed as 9-bit codes
 * before the bytes are saved in one go.
 */
#include "skin/ImageFiles.h"

#include <jpeglib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <vector>

namespace skin {
namespace {

// One pixel with straight colour, not multiplied by its alpha.
struct Pixel {
  std::uint8_t r, g, b, a;
};

// Un-premultiplied pixels of the surface, row by row.
std::vector<Pixel> Pixels(cairo_surface_t* surface, int& w, int& h) {
  // Cairo may hold back drawing; flushing completes it before the memory is read directly.
  cairo_surface_flush(surface);
  w = cairo_image_surface_get_width(surface);
  h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::vector<Pixel> out;
  out.reserve(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t v = row[x];
      const unsigned a = v >> 24;
      // Undoes the premultiplication with rounding: c = 64 at a = 128 gives (16320 + 64) / 128 =
      // 128. Alpha 0 has no colour to recover and would divide by zero, so it yields black.
      auto un = [a](unsigned c) { return static_cast<std::uint8_t>(a ? (c * 255 + a / 2) / a : 0); };
      out.push_back({un((v >> 16) & 0xFF), un((v >> 8) & 0xFF), un(v & 0xFF), static_cast<std::uint8_t>(a)});
    }
  }
  return out;
}

// Writes LZW codes of a fixed 9-bit width, clearing the table before it would need a wider code:
// a valid GIF stream that any decoder reads, without a compressor.
class GifCodeWriter {
 public:
  explicit GifCodeWriter(std::string& out) : out_(out) {}
  // Packs codes with the lowest bit first, as GIF requires. Code 256 emits byte 0x00 and leaves
  // one bit set; a following 5 makes 1 + (5 << 1) = 11, so 0x0B goes out and two bits wait. At
  // most 7 bits wait between calls.
  void Put(unsigned code) {
    bits_ |= code << count_;
    count_ += 9;
    while (count_ >= 8) {
      Byte(static_cast<std::uint8_t>(bits_ & 0xFF));
      bits_ >>= 8;
      count_ -= 8;
    }
  }
  // Call once, after the end code. The waiting bits go out padded with zeros, and the empty block
  // written last ends the image data.
  void Finish() {
    if (count_ > 0) Byte(static_cast<std::uint8_t>(bits_ & 0xFF));
    Flush();
    out_.push_back('\0');
  }

 private:
  void Byte(std::uint8_t b) {
    block_.push_back(static_cast<char>(b));
    if (block_.size() == 255) Flush();
  }
  // GIF image data comes in blocks led by a length byte, so a block holds at most 255 bytes. An
  // empty one is skipped because a zero length would end the data early.
  void Flush() {
    if (block_.empty()) return;
    out_.push_back(static_cast<char>(block_.size()));
    out_ += block_;
    block_.clear();
  }
  std::string& out_;
  std::string block_;
  unsigned bits_ = 0;
  int count_ = 0;
};

// Low byte first, as GIF stores numbers: 300 becomes 2C 01.
void PutShort(std::string& out, int v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

bool SaveBytes(const std::filesystem::path& file, const std::string& bytes, std::string& error) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  // On a stream that failed to open, write does nothing, so the one check below also covers the
  // open.
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) error = "cannot write " + file.string();
  return static_cast<bool>(out);
}

}  // namespace

bool WritePng(cairo_surface_t* surface, const std::filesystem::path& file, std::string& error) {
  const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
  if (status != CAIRO_STATUS_SUCCESS) error = "cannot write " + file.string() + ": " + cairo_status_to_string(status);
  return status == CAIRO_STATUS_SUCCESS;
}

bool WriteJpeg(cairo_surface_t* surface, const std::filesystem::path& file, int quality, std::string& error) {
  int w = 0, h = 0;
  const std::vector<Pixel> pixels = Pixels(surface, w, h);
  FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) {
    error = "cannot write " + file.string();
    return false;
  }
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, f);
  info.image_width = static_cast<JDIMENSION>(w);
  info.image_height = static_cast<JDIMENSION>(h);
  info.input_components = 3;
  // Tells libjpeg how to read the rows; the defaults set next depend on it.
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(w) * 3);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Pixel& p = pixels[static_cast<std::size_t>(y) * w + x];
      row[3 * x] = p.r;
      row[3 * x + 1] = p.g;
      row[3 * x + 2] = p.b;
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // libjpeg does not close the file. Closing writes out what stdio still buffers, so a full disk
  // may show only here.
  const bool ok = std::fclose(f) == 0;
  if (!ok) error = "cannot write " + file.string();
  return ok;
}

bool WriteGif(cairo_surface_t* surface, const std::filesystem::path& file, std::string& error) {
  int w = 0, h = 0;
  const std::vector<Pixel> pixels = Pixels(surface, w, h);
  // Palette: index 0 is transparent; colours are reduced to 5 bits a channel, then to a
  // 6 x 6 x 6 cube when more than 255 remain.
  auto key5 = [](const Pixel& p) { return (p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3); };
  std::map<int, int> index;
  // The 0 is only a placeholder; indices are given out once the number of colours is known. Pixels
  // under half alpha take no palette entry.
  for (const Pixel& p : pixels)
    if (p.a >= 128) index.emplace(key5(p), 0);
  const bool cube = index.size() > 255;
  std::vector<std::uint8_t> palette(256 * 3, 0);
  std::vector<std::uint8_t> codes;
  codes.reserve(pixels.size());
  if (cube) {
    for (int i = 0; i < 216; ++i) {
      palette[3 * (i + 1)] = static_cast<std::uint8_t>((i / 36) * 51);
      palette[3 * (i + 1) + 1] = static_cast<std::uint8_t>(((i / 6) % 6) * 51);
      palette[3 * (i + 1) + 2] = static_cast<std::uint8_t>((i % 6) * 51);
    }
    // Each channel goes to the nearest of six levels 51 apart. (200, 100, 50) gives 4, 2, 1, so
    // the index is 1 + 144 + 12 + 1 = 158, whose palette colour is (204, 102, 51).
    for (const Pixel& p : pixels)
      codes.push_back(p.a < 128 ? 0
                                : static_cast<std::uint8_t>(1 + ((p.r + 25) / 51) * 36 + ((p.g + 25) / 51) * 6 +
                                                            (p.b + 25) / 51));
  } else {
    // Counting starts at 1 because 0 means transparent. With at most 255 colours the last index
    // still fits a byte.
    int next = 1;
    for (auto& [key, i] : index) {
      i = next++;
      // Spreads 0..31 back over 0..255, so that 31 becomes full 255: 25 turns into 205.
      palette[3 * i] = static_cast<std::uint8_t>(((key >> 10) & 31) * 255 / 31);
      palette[3 * i + 1] = static_cast<std::uint8_t>(((key >> 5) & 31) * 255 / 31);
      palette[3 * i + 2] = static_cast<std::uint8_t>((key & 31) * 255 / 31);
    }
    for (const Pixel& p : pixels) codes.push_back(p.a < 128 ? 0 : static_cast<std::uint8_t>(index[key5(p)]));
  }
  std::string out = "GIF89a";
  PutShort(out, w);
  PutShort(out, h);
  out.push_back(static_cast<char>(0xF7));  // global colour table of 256 entries
  out.push_back('\0');
  out.push_back('\0');
  out.append(reinterpret_cast<const char*>(palette.data()), palette.size());
  out += std::string("\x21\xF9\x04\x01\x00\x00\x00\x00", 8);  // transparent index 0
  out.push_back(',');
  PutShort(out, 0);
  PutShort(out, 0);
  PutShort(out, w);
  PutShort(out, h);
  out.push_back('\0');
  out.push_back('\x08');  // minimum code size 8: clear 256, end 257
  GifCodeWriter writer(out);
  std::size_t sinceClear = 0;
  writer.Put(256);
  for (std::uint8_t c : codes) {
    // A decoder adds a table entry for each code after the first, starting at 258. After 250 codes
    // its next free entry is 507, still below 512, where it would switch to 10-bit codes and
    // misread the stream.
    if (sinceClear == 250) {
      writer.Put(256);
      sinceClear = 0;
    }
    writer.Put(c);
    ++sinceClear;
  }
  writer.Put(257);
  writer.Finish();
  out.push_back(';');
  return SaveBytes(file, out, error);
}

}  // namespace skin
