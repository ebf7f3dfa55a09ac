/*
 * Drawing helpers on a cairo context: colour mixing, shapes, text, a paper-like texture and a few
 * ornaments. RoundRect, Circle and StarPath only add to the current path, and a later fill or
 * stroke uses it up, so colour and path must be set before that call. The texture takes its
 * randomness from a hash of seed and index, so the same seed gives the same picture again. LookFor
 * and Apply turn a picture's state number into a change of colour.
 */
#include "skin/Paint.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <tuple>
#include <cmath>

namespace skin {

// t = 0 gives a and t = 1 gives b. t is not clamped, so values outside 0..1 overshoot.
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Lighter(Rgb c, double t) { return Mix(c, colour::kWhite, t); }
Rgb Darker(Rgb c, double t) { return Mix(c, Rgb{0, 0, 0}, t); }
Rgb Greyed(Rgb c) {
  // Weighted brightness, with green counting most; the weights add up to 1, so a neutral grey
  // keeps its value. Pure red gives 0.3.
  const double l = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
  return Mix(Rgb{l, l, l}, Hex(0xC8C0B4), 0.45);
}

void Paint::Colour(Rgb c, double alpha) const { cairo_set_source_rgba(cr_, c.r, c.g, c.b, alpha); }

void Paint::RoundRect(double x, double y, double w, double h, double r) const {
  // A radius over half the shorter side would make the corner arcs overlap. For 40 by 10 with r =
  // 8 it becomes 5, which makes the ends half circles.
  r = std::min({r, w / 2, h / 2});
  // Without a new subpath, cairo would draw a line from the previous point to the first arc. The
  // straight edges need no calls, as each arc is joined to the one before.
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr_, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr_);
}

void Paint::Circle(double cx, double cy, double r) const {
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, cx, cy, r, 0, 2 * M_PI);
  cairo_close_path(cr_);
}

// Fills the current path and clears it. Above y0 and below y1 the end colours continue. The
// gradient stays set as the source, so call Colour before drawing anything else.
void Paint::FillVertical(double y0, double y1, Rgb top, Rgb bottom, double alpha) const {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
  cairo_set_source(cr_, p);
  cairo_fill(cr_);
  cairo_pattern_destroy(p);
}

// Colour and width are restored afterwards, but the path is not part of cairo's saved state: an
// unfinished path would be stroked along with the line.
void Paint::Line(double x0, double y0, double x1, double y1, Rgb c, double width, double alpha) const {
  cairo_save(cr_);
  Colour(c, alpha);
  cairo_set_line_width(cr_, width);
  cairo_move_to(cr_, x0, y0);
  cairo_line_to(cr_, x1, y1);
  cairo_stroke(cr_);
  cairo_restore(cr_);
}

void Paint::Text(const std::string& text, const char* family, double px, bool bold, Rgb c, double cx, double cy,
                 double alpha) const {
  PangoLayout* layout = pango_cairo_create_layout(cr_);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, family);
  pango_font_description_set_absolute_size(font, px * PANGO_SCALE);
  pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, text.c_str(), -1);
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  cairo_save(cr_);
  Colour(c, alpha);
  // Centres the visible ink, not the line box, so glyphs with uneven side space still sit in the
  // middle. With cx = 50, ink.x = 2 and width 20 the origin is 38, and the ink covers 40 to 60.
  cairo_move_to(cr_, cx - ink.x - ink.width / 2.0, cy - ink.y - ink.height / 2.0);
  pango_cairo_show_layout(cr_, layout);
  cairo_restore(cr_);
  pango_font_description_free(font);
  g_object_unref(layout);
}

// Scrambles the bits so that neighbouring inputs give unrelated outputs. Each step can be
// reversed, so different inputs never collide; 0 stays 0.
std::uint32_t Hash(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// Takes the low 16 bits, giving a value from 0 to 1 with both ends included.
double Noise01(std::uint32_t seed, std::uint32_t i) { return (Hash(seed * 0x9E3779B9U + i) & 0xFFFF) / 65535.0; }

void Paint::Grain(Rgb base, std::uint32_t seed, double strength) const {
  cairo_save(cr_);
  Colour(base);
  // Covers the whole picture, so the grain has to be drawn before anything that should stay
  // visible.
  cairo_paint(cr_);
  // Fibres: short light and dark strokes, drawn three times shifted by the tile size so that
  // strokes crossing an edge come back on the opposite one.
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  // About one stroke per 40 pixels: 64 by 64 gives 102 + 4 = 106. The 4 keeps tiny pictures from
  // staying blank.
  const int count = w_ * h_ / 40 + 4;
  for (int i = 0; i < count; ++i) {
    // Each stroke uses four consecutive numbers, 4i to 4i + 3, so no two strokes share one. Angles
    // stay within 0.45 radians of horizontal, and lengths run from 2 to 9.
    const double x = Noise01(seed, 4 * i) * w_, y = Noise01(seed, 4 * i + 1) * h_;
    const double angle = (Noise01(seed, 4 * i + 2) - 0.5) * 0.9;
    const double len = 2 + Noise01(seed, 4 * i + 3) * 7;
    const bool light = (i & 1) != 0;
    const Rgb c = light ? Lighter(base, 0.5) : Darker(base, 0.35);
    Colour(c, strength * (0.35 + 0.65 * Noise01(seed + 7, i)));
    cairo_set_line_width(cr_, 0.6 + Noise01(seed + 3, i) * 0.7);
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        const double ox = x + dx * w_, oy = y + dy * h_;
        cairo_move_to(cr_, ox, oy);
        cairo_line_to(cr_, ox + std::cos(angle) * len, oy + std::sin(angle) * len);
      }
    // All nine copies are stroked together, so copies that overlap do not darken each other.
    cairo_stroke(cr_);
  }
  cairo_restore(cr_);
}

void Paint::CutCorners(double r, bool magentaKey) const {
  cairo_save(cr_);
  // The region outside the rounded rectangle but inside the picture.
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
  // Points inside both shapes are crossed twice and count as outside under the even-odd rule,
  // which leaves just the corners. Under the default rule the whole picture would be filled.
  cairo_rectangle(cr_, 0, 0, w_, h_);
  RoundRect(0, 0, w_, h_, r);
  if (magentaKey) {
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    // A colour key needs exact magenta. Smoothed edges would leave pinkish pixels that do not
    // match it.
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    Colour(colour::kMagenta);
  } else {
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
  }
  cairo_fill(cr_);
  cairo_restore(cr_);
}

// A negative first value darkens and a positive one lightens. States 0 and 1, like any unlisted
// number, get the default look.
StateLook LookFor(int state) {
  switch (state) {
    case 2: return {0.18, true, 0, false};
    case 3: return {-0.18, false, 1, false};
    case 4: return {0, false, 0, true};
    default: return {};
  }
}

Rgb Apply(const StateLook& look, Rgb c) {
  // Grey wins over any lightening. Otherwise the sign picks the direction: -0.18 turns a channel
  // of 0.5 into 0.41.
  if (look.grey) return Greyed(c);
  return look.lighten >= 0 ? Lighter(c, look.lighten) : Darker(c, -look.lighten);
}

}  // namespace skin

namespace skin {

// s scales the whole ornament and y is its base line. It reaches from x + 0.2s to x + 4.2s and
// rises 1.8s: with s = 10 that is 40 wide and 18 high, plus the line width.
void CloudScroll(const Paint& p, double x, double y, double s, Rgb c, double alpha, double width) {
  cairo_t* cr = p.cr();
  cairo_save(cr);
  p.Colour(c, alpha);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The outline: a base line under three lobes, the middle one highest.
  cairo_move_to(cr, x + 4.2 * s, y);
  // Drawn from right to left, so it ends where the left lobe begins: that lobe's centre at y -
  // 0.7s plus its radius lands on y.
  cairo_line_to(cr, x + 0.9 * s, y);
  cairo_arc(cr, x + 0.9 * s, y - 0.7 * s, 0.7 * s, M_PI / 2, 1.5 * M_PI);
  cairo_arc(cr, x + 2.1 * s, y - 0.9 * s, 0.9 * s, M_PI, 1.95 * M_PI);
  cairo_arc(cr, x + 3.4 * s, y - 0.6 * s, 0.6 * s, 1.25 * M_PI, 2.5 * M_PI);
  cairo_stroke(cr);
  // The curls inside the two outer lobes.
  for (const auto& [cx, cy, r] : {std::tuple{x + 0.9 * s, y - 0.7 * s, 0.7 * s}, {x + 3.4 * s, y - 0.6 * s, 0.6 * s}}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r * 0.55, 0.5 * M_PI, 2.2 * M_PI);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r * 0.2, 0, 2 * M_PI);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// Adds ten points 36 degrees apart, starting at the top and switching between outer and inner
// radius, which makes five tips. The caller fills or strokes the path.
void StarPath(const Paint& p, double cx, double cy, double outer, double inner) {
  cairo_t* cr = p.cr();
  cairo_new_sub_path(cr);
  for (int i = 0; i < 10; ++i) {
    const double a = -M_PI / 2 + i * M_PI / 5;
    const double r = (i % 2) ? inner : outer;
    if (i == 0)
      cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void Seal(const Paint& p, double x, double y, double w, double h, bool round, Rgb face, Rgb glyph,
          const std::string& text, double px) {
  cairo_t* cr = p.cr();
  const double r = round ? std::min(w, h) / 2 : std::min(w, h) * 0.18;
  p.RoundRect(x, y, w, h, r);
  // The light centre sits up and to the left of the middle, so the face looks lit from there.
  cairo_pattern_t* g = cairo_pattern_create_radial(x + w * 0.35, y + h * 0.3, 0, x + w / 2, y + h / 2, std::max(w, h) * 0.7);
  const Rgb light = Lighter(face, 0.18), dark = Darker(face, 0.12);
  cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(g, 1, dark.r, dark.g, dark.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Below 20 pixels an inner frame would crowd the glyph, so it is left out. At 40 by 40, not
  // round, the inset is 3.6 and the corner radius shrinks from 7.2 to 3.6, keeping the two
  // outlines parallel.
  if (std::min(w, h) >= 20) {
    const double inset = std::max(1.5, std::min(w, h) * 0.09);
    p.RoundRect(x + inset, y + inset, w - 2 * inset, h - 2 * inset, std::max(0.0, r - inset));
    p.Colour(glyph, 0.75);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  p.Text(text, kSerif, px, true, glyph, x + w / 2, y + h / 2);
}

}  // namespace skin
