// Weather icons, drawn from a few elements: sun, clouds, rain, snow, lightning, fog, dust, wind.
#include <cmath>
#include <string>

#include "skin/Recipe.h"

namespace skin {
namespace {

using namespace colour;

constexpr Rgb kRain = Hex(0x8EC3EE);
constexpr Rgb kDust = Hex(0xC9964A);

// The eight rays run from r + 2 to r + 6, so a sun needs about r + 6 of room on each side: 17 px
// for r = 11. The alpha fades rays and disc alike.
void Sun(const Paint& p, double cx, double cy, double r, double alpha = 1) {
  cairo_t* cr = p.cr();
  cairo_save(cr);
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    p.Line(cx + (r + 2) * std::cos(a), cy + (r + 2) * std::sin(a), cx + (r + 6) * std::cos(a),
           cy + (r + 6) * std::sin(a), Hex(0xF2B535), 2, alpha);
  }
  // The highlight starts in a 1 px circle up and to the left of the centre. That circle must stay
  // inside the disc for the gradient to cover it, which holds for the radii used here.
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, 1, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(g, 0, 1.0, 0.93, 0.55, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.93, 0.55, 0.13, alpha);
  p.Circle(cx, cy, r);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

// A cloud centred on (cx, cy), about 3.4 s wide; dark clouds are grey.
void Cloud(const Paint& p, double cx, double cy, double s, bool dark) {
  cairo_t* cr = p.cr();
  // Built afresh for each fill or stroke, since those clear the path. It reaches 1.55 s left, 1.6
  // s right, 1.25 s up and 0.8 s down of the centre, which the gradient's range just covers.
  auto shape = [&] {
    cairo_new_path(cr);
    p.Circle(cx - s * 0.9, cy + s * 0.15, s * 0.65);
    p.Circle(cx - s * 0.1, cy - s * 0.35, s * 0.9);
    p.Circle(cx + s * 0.85, cy + s * 0.05, s * 0.72);
    p.RoundRect(cx - s * 1.55, cy, s * 3.15, s * 0.8, s * 0.4);
  };
  cairo_save(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  shape();
  const Rgb top = dark ? Hex(0xB8B8BE) : kWhite, bottom = dark ? Hex(0x7F8088) : Hex(0xDCE3EC);
  p.FillVertical(cy - s * 1.3, cy + s * 0.8, top, bottom);
  // The outline: the shape stroked, then the inside painted over again.
  shape();
  p.Colour(kLacquerDark, 0.55);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  shape();
  // The stroke also follows the circles' edges inside the cloud. This second fill hides those
  // seams and the inner half of the line, leaving a 0.8 px rim.
  p.FillVertical(cy - s * 1.3, cy + s * 0.8, top, bottom);
  cairo_restore(cr);
}

// Every second drop starts 3 px lower, and each slants left by 0.35 of its length: at len 8 the
// lower end is 2.8 px to the left.
void Drops(const Paint& p, double x0, double y, int count, double step, double len, double width) {
  for (int i = 0; i < count; ++i) {
    const double x = x0 + i * step, yy = y + (i % 2) * 3;
    p.Line(x, yy, x - len * 0.35, yy + len, kRain, width);
  }
}

// Three strokes through the centre, at 30, 90 and 150 degrees, make six even arms.
void Flake(const Paint& p, double cx, double cy, double r) {
  for (int i = 0; i < 3; ++i) {
    const double a = i * M_PI / 3 + M_PI / 6;
    p.Line(cx - r * std::cos(a), cy - r * std::sin(a), cx + r * std::cos(a), cy + r * std::sin(a), kWhite, 1.5);
  }
}

void Flakes(const Paint& p, double x0, double y, int count, double step) {
  for (int i = 0; i < count; ++i) Flake(p, x0 + i * step, y + (i % 2) * 5, 3.2);
}

void Bolt(const Paint& p, double x, double y) {
  cairo_t* cr = p.cr();
  cairo_move_to(cr, x + 4, y);
  cairo_line_to(cr, x - 3, y + 10);
  cairo_line_to(cr, x + 1, y + 10);
  cairo_line_to(cr, x - 2, y + 18);
  cairo_line_to(cr, x + 7, y + 7);
  cairo_line_to(cr, x + 3, y + 7);
  cairo_line_to(cr, x + 6, y);
  cairo_close_path(cr);
  p.Colour(Hex(0xF6C343));
  cairo_fill_preserve(cr);
  p.Colour(kLacquerDark, 0.6);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

void Swirls(const Paint& p, Rgb c, double alpha, int lines) {
  cairo_t* cr = p.cr();
  cairo_save(cr);
  p.Colour(c, alpha);
  cairo_set_line_width(cr, 2.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < lines; ++i) {
    const double y = 12 + i * 11, x0 = 6 + (i % 2) * 6, x1 = 40 - (i % 2) * 4;
    cairo_move_to(cr, x0, y);
    cairo_curve_to(cr, x0 + 12, y - 5, x1 - 12, y + 5, x1, y);
    // The arc begins at its lowest point, exactly where the curve ended, so no joining segment
    // appears. It then curls round the right side and stops just short of the top.
    cairo_arc_negative(cr, x1, y - 4, 4, M_PI / 2, -M_PI / 2 + 0.3);
  }
  // All lines are stroked as one path, so a translucent colour doesn't build up where they touch.
  cairo_stroke(cr);
  cairo_restore(cr);
}

void Dots(const Paint& p, Rgb c, int count, std::uint32_t seed) {
  cairo_t* cr = p.cr();
  for (int i = 0; i < count; ++i) {
    // Even and odd indices feed x and y, and the next seed feeds the radius, so the three don't
    // share noise samples.
    p.Circle(4 + Noise01(seed, 2 * i) * 44, 6 + Noise01(seed, 2 * i + 1) * 38, 1.1 + Noise01(seed + 1, i));
    p.Colour(c, 0.85);
    cairo_fill(cr);
  }
}

void FogLines(const Paint& p, int from) {
  for (int i = 0; i < 4; ++i) {
    const double y = from + i * 6.5, x0 = 8 + (i % 2) * 5;
    p.Line(x0, y, 44 - (i % 2) * 3, y, Hex(0xE8E4DC), 2.4, 0.9);
  }
}

}  // namespace

// Matches the condition's exact Chinese name. Elements are painted back to front, the sun before
// the cloud that covers part of it. Coordinates are fixed pixels that ignore the picture's size,
// so a different size needs new numbers.
void DrawWeather(const Paint& p, const Picture& pic) {
  const std::string& w = pic.argument;
  if (w == "晴") {
    Sun(p, 26, 24, 11);
  } else if (w == "多云") {
    Sun(p, 19, 17, 8.5);
    Cloud(p, 30, 29, 9, false);
  } else if (w == "阴") {
    Cloud(p, 20, 19, 7, true);
    Cloud(p, 29, 28, 9.5, true);
  } else if (w == "阵雨") {
    Sun(p, 17, 13, 7);
    Cloud(p, 29, 22, 8.5, false);
    Drops(p, 22, 33, 3, 7, 8, 2);
  } else if (w == "雷阵雨") {
    Cloud(p, 26, 19, 9.5, true);
    Bolt(p, 23, 26);
    // The 24 px step puts the drops at x = 13 and 37, on either side of the bolt, which spans 20
    // to 30.
    Drops(p, 13, 31, 2, 24, 8, 2);
  } else if (w == "小雨") {
    Cloud(p, 26, 20, 9.5, false);
    Drops(p, 21, 32, 2, 10, 8, 2);
  } else if (w == "大雨") {
    Cloud(p, 26, 19, 9.5, true);
    Drops(p, 14, 31, 4, 8, 11, 2.2);
  } else if (w == "暴雨") {
    Cloud(p, 26, 17, 10, true);
    Drops(p, 11, 28, 5, 7, 15, 2.6);
  } else if (w == "雨夹雪") {
    Cloud(p, 26, 19, 9.5, false);
    Drops(p, 17, 32, 2, 14, 9, 2);
    // Two single-flake calls allow separate heights and place the flakes at 24 and 38, between and
    // beside the drops starting at 17 and 31.
    Flakes(p, 24, 36, 1, 0);
    Flakes(p, 38, 34, 1, 0);
  } else if (w == "冻雨") {
    Cloud(p, 26, 18, 9.5, true);
    Drops(p, 16, 30, 3, 9, 8, 2);
    // The ice line lies just below the lowest drop, which ends at 30 + 3 + 8 = 41.
    p.Line(10, 44, 42, 44, Hex(0xC8E6FA), 2.5);
  } else if (w == "阵雪") {
    Sun(p, 17, 13, 7);
    Cloud(p, 29, 22, 8.5, false);
    Flakes(p, 20, 37, 3, 9);
  } else if (w == "小雪") {
    Cloud(p, 26, 20, 9.5, false);
    Flakes(p, 20, 36, 2, 12);
  } else if (w == "大雪") {
    Cloud(p, 26, 18, 9.5, false);
    Flakes(p, 12, 34, 4, 9.5);
  } else if (w == "雾") {
    Sun(p, 26, 16, 8, 0.55);
    FogLines(p, 22);
  } else if (w == "霾") {
    Sun(p, 26, 20, 10, 0.45);
    Dots(p, Hex(0x9C8A70), 26, 5);
  } else if (w == "大风") {
    Swirls(p, kWhite, 0.95, 3);
  } else if (w == "沙尘暴") {
    Swirls(p, kDust, 1.0, 3);
    Dots(p, kDust, 16, 9);
  } else if (w == "浮尘") {
    Sun(p, 26, 20, 9, 0.5);
    Dots(p, kDust, 22, 11);
  } else if (w == "扬沙") {
    Swirls(p, kDust, 0.9, 2);
    Dots(p, kDust, 12, 13);
  } else {
    // An unknown or empty name still gets an icon, a dark cloud with a question mark.
    Cloud(p, 26, 22, 10, true);
    p.Text("?", kLatin, 15, true, kInkSoft, 26, 25);
  }
}

}  // namespace skin
