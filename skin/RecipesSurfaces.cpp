// Window surfaces: the chooser's backgrounds, the window masks (nine-piece frames laid over the
// background), paper tiles, strips, bands and ornaments.
#include <cmath>

#include "skin/Recipe.h"

namespace skin {
namespace {

using namespace colour;

// Draws f at (x, y) and at its copies one tile away, so that a motif crossing an edge of a tiled
// picture comes back on the opposite edge.
template <typename F>
void Wrapped(const Paint& p, double x, double y, F f) {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) f(x + dx * p.w(), y + dy * p.h());
}

void CinnabarClouds(const Paint& p) {
  p.Grain(Hex(0x9A2817), 11, 0.16);
  // Cloud scrolls of a few sizes, each with a dark shadow a pixel below so it reads as embossed.
  const double spots[][3] = {{14, 50, 12}, {150, 96, 15}, {60, 178, 10}, {188, 232, 13}, {206, 34, 8},
                             {96, 246, 7},  {108, 20, 6},  {236, 150, 9}, {22, 122, 7},  {120, 150, 6}};
  for (const auto& s : spots)
    Wrapped(p, s[0], s[1], [&](double x, double y) {
      CloudScroll(p, x + 0.8, y + 1.2, s[2], Hex(0x5A140A), 0.35, 2.2);
      CloudScroll(p, x, y, s[2], kGoldLight, 0.3, 1.6);
    });
}

void IndigoWaves(const Paint& p) {
  const Rgb base = Hex(0x1E3250);
  p.Grain(base, 23, 0.12);
  cairo_t* cr = p.cr();
  const double r = 32;
  for (int row = -1; row <= 9; ++row)
    for (int col = -1; col <= 4; ++col) {
      const double cx = col * 64 + ((row & 1) ? 32 : 0), cy = row * 32;
      p.Circle(cx, cy, r);
      p.Colour(base);
      cairo_fill(cr);
      for (int ring = 0; ring < 4; ++ring) {
        p.Circle(cx, cy, r - 1 - ring * 7);
        p.Colour(kGoldLight, ring == 0 ? 0.24 : 0.13);
        cairo_set_line_width(cr, ring == 0 ? 1.6 : 1.0);
        cairo_stroke(cr);
      }
    }
}

void PineLattice(const Paint& p) {
  const Rgb base = Hex(0x22402E);
  p.Grain(base, 37, 0.12);
  cairo_t* cr = p.cr();
  // A fret lattice: squares on a 32-px grid joined by short bars, in pale gold.
  p.Colour(kGoldLight, 0.17);
  cairo_set_line_width(cr, 1.4);
  for (int x = 0; x <= p.w(); x += 32)
    for (int y = 0; y <= p.h(); y += 32) {
      cairo_rectangle(cr, x - 6, y - 6, 12, 12);
      cairo_move_to(cr, x + 6, y);
      cairo_line_to(cr, x + 26, y);
      cairo_move_to(cr, x, y + 6);
      cairo_line_to(cr, x, y + 26);
    }
  cairo_stroke(cr);
  p.Colour(kGoldLight, 0.09);
  for (int x = 16; x <= p.w(); x += 32)
    for (int y = 16; y <= p.h(); y += 32) p.Circle(x, y, 3);
  cairo_fill(cr);
}

}  // namespace

void DrawBackground(const Paint& p, const Picture& pic) {
  if (pic.argument == "indigo")
    IndigoWaves(p);
  else if (pic.argument == "pine")
    PineLattice(p);
  else
    CinnabarClouds(p);
}

void DrawMask(const Paint& p, const Picture& pic) {
  cairo_t* cr = p.cr();
  const double w = p.w(), h = p.h();
  if (pic.argument == "main") {
    // Darkened glass over the background so white texts read on any background, a lacquer title
    // band 20 high and a gold rim.
    cairo_rectangle(cr, 0, 0, w, h);
    p.Colour(kLacquerDark, 0.40);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0, w, 20);
    p.FillVertical(0, 20, kLacquer, kLacquerDark, 0.88);
    p.Line(0, 19.5, w, 19.5, kGold, 1, 0.9);
    p.Line(0, 20.5, w, 20.5, kLacquerDark, 1, 0.6);
    cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
    p.Colour(kGold, 0.85);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    p.Line(1.5, 21, 1.5, h - 1, kGoldLight, 1, 0.18);
    p.CutCorners(2, false);
    return;
  }
  if (pic.argument == "menu") {
    cairo_rectangle(cr, 0, 0, w, h);
    p.Colour(Lighter(kPaper, 0.35));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0, 25, h);
    p.Colour(Mix(kPaper, kVermilion, 0.12));
    cairo_fill(cr);
    p.Line(25.5, 0, 25.5, h, kPaperEdge, 1, 0.8);
    cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
    p.Colour(kGoldDark);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    return;
  }
  // Dialogs and pop-ups: a gold title band 30 high under a vermilion rule, then a paper sheet;
  // every row between 31 and h - 30 is the same, so any of the windows' margins cuts it cleanly.
  p.RoundRect(0, 0, w, h, 4);
  p.Colour(kPaper, 0.95);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 0, w, 30);
  p.FillVertical(0, 30, kGoldLight, Mix(kGold, kPaper, 0.35), 0.97);
  cairo_rectangle(cr, 0, 0, w, 3);
  p.Colour(kVermilion);
  cairo_fill(cr);
  p.Line(0, 29.5, w, 29.5, kGoldDark, 1, 0.9);
  p.Line(0, 30.5, w, 30.5, kPaperDeep, 1, 1);
  p.Line(5, h - 8.5, w - 5, h - 8.5, kPaperEdge, 1, 0.9);
  cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
  p.Colour(kGoldDark);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_rectangle(cr, 2.5, 3.5, w - 5, h - 6);
  p.Colour(kGold, 0.45);
  cairo_stroke(cr);
  p.CutCorners(4, false);
}

void DrawTile(const Paint& p, const Picture& pic) {
  const std::string& a = pic.argument;
  if (a == "lacquer")
    p.Grain(kLacquer, 5, 0.15);
  else if (a == "paper-dark")
    p.Grain(kPaperDeep, 9, 0.2);
  else if (a == "paper-card")
    p.Grain(Mix(kPaper, kPaperDeep, 0.3), 13, 0.18);
  else if (a == "paper-page")
    p.Grain(kPaper, 17, 0.25);
  else if (a == "menu")
    p.Grain(Lighter(kPaper, 0.3), 19, 0.14);
  else if (a == "veil") {
    // A translucent paper wash: the user's background shows through under the text laid on it.
    p.Colour(kPaper, 0.82);
    cairo_paint(p.cr());
  }
  else
    p.Grain(kPaper, 3, 0.18);
}

void DrawStrip(const Paint& p, const Picture& pic) {
  cairo_t* cr = p.cr();
  const double w = p.w(), h = p.h();
  cairo_rectangle(cr, 0, 0, w, h);
  if (pic.argument == "top") {
    p.FillVertical(0, h, kVermilion, kVermilionDark, 0.95);
    p.Line(0, h - 1.5, w, h - 1.5, kGold, 1.5);
  } else if (pic.argument == "bottom") {
    p.Colour(kPaper, 0.95);
    cairo_fill(cr);
    p.Line(6, 10.5, w - 6, 10.5, kPaperEdge, 1);
    p.Line(0, h - 0.5, w, h - 0.5, kGoldDark, 1);
  } else {
    p.Colour(kPaper, 0.95);
    cairo_fill(cr);
  }
}

void DrawBand(const Paint& p, const Picture& pic) {
  cairo_t* cr = p.cr();
  const double w = p.w(), h = p.h();
  cairo_rectangle(cr, 0, 0, w, h);
  if (pic.argument == "tabs") {
    p.FillVertical(0, h, Lighter(kPaperDeep, 0.2), kPaperEdge);
    p.Line(0, h - 0.5, w, h - 0.5, kVermilion, 1);
  } else {
    // Paper, so the option strip's brown item texts read on it.
    p.FillVertical(0, h, kPaper, kPaperDeep);
    p.Line(0, 0.5, w, 0.5, kGoldLight, 1, 0.8);
    p.Line(0, h - 0.5, w, h - 0.5, kGoldDark, 1, 0.9);
  }
}

void DrawOrnament(const Paint& p, const Picture& pic) {
  if (pic.argument == "corner") {
    Seal(p, 2, 1, 17, 17, false, kVermilion, kPaper, "历", 12);
    CloudScroll(p, 26, 15, 4.2, kGoldLight, 0.85, 1.2);
    CloudScroll(p, 48, 13, 3.4, kGold, 0.7, 1.1);
    p.Line(68, 10.5, p.w() - 4, 10.5, kGold, 1, 0.5);
    return;
  }
  const double s = pic.argument == "cloud-small" ? 7 : 10;
  CloudScroll(p, p.w() - 4.4 * s, p.h() - 4, s, kGold, 0.35, 1.4);
  CloudScroll(p, p.w() - 6.2 * s, p.h() - 2.2 * s - 2, s * 0.7, kGold, 0.25, 1.2);
}

void DrawEmblem(const Paint& p, const Picture&) {
  cairo_t* cr = p.cr();
  const double cx = p.w() / 2.0, cy = p.h() / 2.0, r = p.w() / 2.0 - 2;
  p.Circle(cx, cy, r);
  p.Colour(kPaper);
  cairo_fill(cr);
  p.Circle(cx, cy, r - 1);
  p.Colour(kGoldDark);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  p.Circle(cx, cy, r * 0.68);
  p.Colour(kGold);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // The eight trigrams around the ring, solid and broken bars, in the earlier heaven order.
  static const int kTrigrams[8] = {7, 3, 5, 1, 6, 2, 4, 0};
  for (int i = 0; i < 8; ++i) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, i * M_PI / 4);
    for (int bar = 0; bar < 3; ++bar) {
      const double y = -(r * 0.84) + bar * 4.2;
      const bool solid = (kTrigrams[i] >> bar) & 1;
      p.Colour(kInkSoft);
      if (solid) {
        cairo_rectangle(cr, -8, y, 16, 2.4);
      } else {
        cairo_rectangle(cr, -8, y, 6.5, 2.4);
        cairo_rectangle(cr, 1.5, y, 6.5, 2.4);
      }
      cairo_fill(cr);
    }
    cairo_restore(cr);
  }
  p.Text("知", kSerif, r * 0.5, true, kVermilion, cx, cy - r * 0.28);
  p.Text("命", kSerif, r * 0.5, true, kVermilion, cx, cy + r * 0.28);
}

}  // namespace skin
