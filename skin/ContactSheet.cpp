// skin-sheet MANIFEST PROGRAM_FOLDER OUTPUT.png
// One PNG showing every picture of the manifest as the program folder holds it, at 100 %, on a
// checkerboard (so transparency shows), with its file name and folder under it.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "skin/Manifest.h"
#include "skin/Paint.h"

namespace {

// The page width is fixed and only the height grows with the manifest. With the margins taken off,
// 13 of the narrowest cells fit in a row: 16 + 12 * 130 + 124 = 1700, and a fourteenth would pass
// 1784.
constexpr int kPageWidth = 1800;
constexpr int kMargin = 16;
// Room for two text lines. The file name starts 9 pixels below the picture's height and the folder
// 22, so both have to end within the height + 36 that a row reserves.
constexpr int kLabelHeight = 28;
constexpr int kMinCell = 124;

constexpr int kHeaderHeight = 26;

// A picture and the top left corner of its cell. The pointer refers into the manifest's vector, so
// that vector must stay alive and unchanged until drawing ends.
struct Placed {
  const skin::Picture* picture;
  int x, y, cellWidth;
};

// A section title and the top of its band. The red rule lies at y + 20, inside the 26 pixels
// reserved for the band.
struct Header {
  std::string title;
  int y;
};

// A cairo surface holding the pixbuf's pixels (premultiplied); null when the file does not decode.
cairo_surface_t* Load(const std::string& file) {
  GError* error = nullptr;
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(file.c_str(), &error);
  if (!pixbuf) {
    if (error) g_error_free(error);
    return nullptr;
  }
  const int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf), stride = gdk_pixbuf_get_rowstride(pixbuf);
  const guchar* src = gdk_pixbuf_get_pixels(pixbuf);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  unsigned char* dst = cairo_image_surface_get_data(surface);
  const int dstStride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Rows are reached through the stride because a pixbuf may pad them; width times channels
      // would drift on a padded image.
      const guchar* p = src + y * stride + x * channels;
      const unsigned a = channels == 4 ? p[3] : 255;
      // Cairo expects colours already multiplied by alpha. Adding 127 rounds to nearest: c = 200
      // with a = 128 gives (25600 + 127) / 255 = 100.
      auto pre = [a](unsigned c) { return (c * a + 127) / 255; };
      reinterpret_cast<std::uint32_t*>(dst + y * dstStride)[x] = a << 24 | pre(p[0]) << 16 | pre(p[1]) << 8 | pre(p[2]);
    }
  // The pixels were written behind cairo's back, so it has to be told before the surface is used
  // as a source.
  cairo_surface_mark_dirty(surface);
  g_object_unref(pixbuf);
  return surface;
}

// Draws one line centred in a box that starts at x and is width wide, with y as the top of the
// text. px is an absolute pixel size, so the font resolution does not change it.
void Label(cairo_t* cr, const std::string& text, double x, double y, double width, double px, skin::Rgb c) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string(skin::kSans);
  pango_font_description_set_absolute_size(font, px * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
  // Long text loses its beginning, which keeps the end of a file name or folder, the part that
  // tells neighbours apart.
  pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_START);
  pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  pango_layout_set_text(layout, text.c_str(), -1);
  cairo_set_source_rgb(cr, c.r, c.g, c.b);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
  pango_font_description_free(font);
  g_object_unref(layout);
}

// Fills the box with 8-pixel squares. The clip cuts the last column and row when w or h is not a
// multiple of 8, so no square runs into the next cell.
void Checker(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  for (int j = 0; j * 8 < h; ++j)
    for (int i = 0; i * 8 < w; ++i) {
      const double v = ((i + j) % 2) ? 0.60 : 0.52;
      cairo_set_source_rgb(cr, v + 0.04, v, v - 0.05);
      cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
      cairo_fill(cr);
    }
  cairo_restore(cr);
}

}  // namespace

// Works in two passes, because the surface needs its height before anything can be drawn: the
// first assigns every picture a cell, the second paints titles, pictures and labels. Returns 2 for
// wrong usage and 1 for a bad manifest, an unwritable sheet or a picture that did not load.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s MANIFEST PROGRAM_FOLDER OUTPUT.png\n", argv[0]);
    return 2;
  }
  const skin::ManifestResult manifest = skin::ReadManifest(argv[1]);
  if (!manifest.error.empty()) {
    std::fprintf(stderr, "%s: %s\n", argv[1], manifest.error.c_str());
    return 1;
  }
  // Flow layout: cells as wide as their picture (at least kMinCell), rows as high as their tallest;
  // each section of the manifest starts a new row under its title.
  std::vector<Placed> placed;
  std::vector<Header> headers;
  // The extra 40 pixels leave room for the sheet title, drawn at y = 12.
  int x = kMargin, y = kMargin + 40, rowHeight = 0;
  for (const skin::Picture& p : manifest.pictures) {
    const int cell = std::max(kMinCell, p.width + 12);
    // The empty test comes first: back() needs an element, and the first picture needs a header
    // even when its section is empty. With the first header at y = 56, its pictures start at 82.
    if (headers.empty() || headers.back().title != p.section) {
      y += rowHeight + (headers.empty() ? 0 : 14);
      headers.push_back({p.section, y});
      y += kHeaderHeight;
      x = kMargin;
      rowHeight = 0;
    } else if (x + cell > kPageWidth - kMargin) {
      // Wrapping moves down by the finished row's height, so rowHeight may be reset only after it
      // has been added to y.
      x = kMargin;
      y += rowHeight + 10;
      rowHeight = 0;
    }
    placed.push_back({&p, x, y, cell});
    x += cell + 6;
    // The 8 matches the checkerboard, which reaches 4 pixels above and below the picture.
    rowHeight = std::max(rowHeight, p.height + kLabelHeight + 8);
  }
  // y is still the top of the last row, so that row's height has to be added here.
  const int height = y + rowHeight + kMargin;
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPageWidth, height);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.96, 0.93, 0.86);
  cairo_paint(cr);
  Label(cr, "Skin pictures: " + std::to_string(manifest.pictures.size()) + " files, at 100 %", 0, 12, kPageWidth,
        18, skin::colour::kInk);
  for (const Header& hd : headers) {
    cairo_set_source_rgb(cr, skin::colour::kVermilion.r, skin::colour::kVermilion.g, skin::colour::kVermilion.b);
    cairo_rectangle(cr, kMargin, hd.y + kHeaderHeight - 6, kPageWidth - 2 * kMargin, 1);
    cairo_fill(cr);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string(skin::kSans);
    pango_font_description_set_absolute_size(font, 14 * PANGO_SCALE);
    pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, hd.title.c_str(), -1);
    cairo_set_source_rgb(cr, skin::colour::kInk.r, skin::colour::kInk.g, skin::colour::kInk.b);
    cairo_move_to(cr, kMargin, hd.y);
    pango_cairo_show_layout(cr, layout);
    pango_font_description_free(font);
    g_object_unref(layout);
  }
  int missing = 0;
  for (const Placed& c : placed) {
    const skin::Picture& p = *c.picture;
    const double px = c.x + (c.cellWidth - p.width) / 2.0;
    Checker(cr, c.x, c.y, c.cellWidth, p.height + 8);
    cairo_surface_t* image = Load((std::string(argv[2]) + "/" + p.name).c_str());
    if (image) {
      cairo_set_source_surface(cr, image, px, c.y + 4);
      cairo_paint(cr);
      cairo_surface_destroy(image);
    } else {
      ++missing;
      cairo_set_source_rgb(cr, 1, 0, 0);
      // The red box takes its size from the manifest, as there is no decoded image to measure, and
      // keeps the layout unchanged.
      cairo_rectangle(cr, px, c.y + 4, p.width, p.height);
      cairo_fill(cr);
    }
    std::string folder = skin::FolderOf(p.name);
    // 13 is the length of "Image/Normal/". The prefix is dropped only when it starts the folder,
    // leaving more of the narrow label for the part that differs.
    if (folder.rfind("Image/Normal/", 0) == 0) folder = folder.substr(13);
    // A name without '/' works too: npos + 1 wraps to 0, and the whole name is kept.
    const std::string file = p.name.substr(p.name.rfind('/') + 1);
    Label(cr, file, c.x, c.y + p.height + 9, c.cellWidth, 10, skin::colour::kInk);
    Label(cr, folder, c.x, c.y + p.height + 22, c.cellWidth, 9, skin::colour::kInkSoft);
  }
  cairo_destroy(cr);
  const cairo_status_t status = cairo_surface_write_to_png(sheet, argv[3]);
  cairo_surface_destroy(sheet);
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "cannot write %s\n", argv[3]);
    return 1;
  }
  if (missing) std::fprintf(stderr, "%d pictures did not load (shown in red)\n", missing);
  std::printf("%s\n", argv[3]);
  // The sheet is written even when pictures are missing, so the red boxes can be looked at, but
  // the exit code still reports them.
  return missing ? 1 : 0;
}
