// Lists and strips: row backgrounds, headers, the person list's nine-part frame, scroll bars,
// progress bars, sliders and the tool strip.
#include <cmath>

#include "skin/Recipe.h"

namespace skin {
namespace {

using namespace colour;

// Fills the path already on the context, so callers lay the shape down first. The gradient
// brightens from left to a lighter tint at 45% of the span, then runs to right; beyond x0 and x1
// the end colours carry on. Cairo holds its own reference to the pattern, so it can be destroyed
// here, but the path is used up and the gradient stays the current source.
void FillHorizontal(const Paint& p, double x0, double x1, Rgb left, Rgb right, double alpha = 1) {
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x1, 0);
  cairo_pattern_add_color_stop_rgba(g, 0, left.r, left.g, left.b, alpha);
  cairo_pattern_add_color_stop_rgba(g, 0.45, Lighter(left, 0.3).r, Lighter(left, 0.3).g, Lighter(left, 0.3).b, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, right.r, right.g, right.b, alpha);
  cairo_set_source(p.cr(), g);
  cairo_fill(p.cr());
  cairo_pattern_destroy(g);
}

// State 2 gives the light face and 3 the dark one; any other value falls back to plain gold.
Rgb ThumbFace(int s) { return s == 2 ? kGoldLight : (s == 3 ? kGoldDark : kGold); }

// A scroll thumb between top and bottom, lit from the left.
void Thumb(const Paint& p, double top, double bottom, int s) {
  const double w = p.w();
  const Rgb face = ThumbFace(s);
  // The outline is bottom - top - 1 high and the radius is capped at half of that, so the corners
  // can't overlap: a thumb 5 high gets min(3, 2) = 2, one of 7 or more gets the full 3.
  p.RoundRect(1.5, top + 0.5, w - 3, bottom - top - 1, std::min(3.0, (bottom - top) / 2 - 0.5));
  FillHorizontal(p, 1, w - 1, face, Darker(face, 0.15));
  // FillHorizontal used up the path, so the same shape is built again for the stroke.
  p.RoundRect(1.5, top + 0.5, w - 3, bottom - top - 1, std::min(3.0, (bottom - top) / 2 - 0.5));
  p.Colour(kGoldDark);
  cairo_set_line_width(p.cr(), 1);
  cairo_stroke(p.cr());
}

// Draws three marks with centres at cy - 2, cy + 0.5 and cy + 3, each stopping 5 px short of the
// sides.
void Grip(const Paint& p, double cy) {
  for (int i = -1; i <= 1; ++i) p.Line(5, cy + i * 2.5 + 0.5, p.w() - 5, cy + i * 2.5 + 0.5, kLacquer, 1, 0.55);
}

}  // namespace

// An argument without a branch of its own gets the faint paper wash with a hairline below. The
// half-pixel insets keep 1 px strokes sharp: centred on 0.5, a stroke covers exactly 0 to 1.
void DrawRow(const Paint& p, const Picture& pic) {
  cairo_t* cr = p.cr();
  const double w = p.w(), h = p.h();
  const std::string& a = pic.argument;
  // Light rows carry the lists' dark texts; the hot row carries the menus' light texts.
  if (a == "hover") {
    p.RoundRect(0.5, 0.5, w - 1, h - 1, 4);
    p.FillVertical(0, h, Lighter(kGoldLight, 0.35), kGoldLight, 0.92);
    p.RoundRect(0.5, 0.5, w - 1, h - 1, 4);
    p.Colour(kGold);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  } else if (a == "selected") {
    p.RoundRect(0.5, 0.5, w - 1, h - 1, 4);
    p.FillVertical(0, h, Lighter(kPaper, 0.5), kPaperDeep, 0.96);
    p.RoundRect(0.5, 0.5, w - 1, h - 1, 4);
    p.Colour(kVermilion);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The marker bar covers x from 2 to 5 and is painted last, so the row's fill can't hide it.
    p.RoundRect(2, 3, 3, h - 6, 1.5);
    p.Colour(kVermilion);
    cairo_fill(cr);
  } else if (a == "hot") {
    p.RoundRect(0.5, 0.5, w - 1, h - 1, 3);
    p.FillVertical(0, h, kVermilionBright, kVermilionDark);
    p.RoundRect(0.5, 0.5, w - 1, h - 1, 3);
    p.Colour(kGold, 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  } else if (a == "label") {
    cairo_rectangle(cr, 0, 0, w, h);
    p.FillVertical(0, h, Lighter(kPaperDeep, 0.4), kPaperDeep, 0.95);
    cairo_rectangle(cr, 0, 3, 4, h - 6);
    p.Colour(kVermilion);
    cairo_fill(cr);
    p.Line(0, h - 0.5, w, h - 0.5, kPaperEdge, 1);
  } else {
    cairo_rectangle(cr, 0, 0, w, h);
    p.Colour(kPaper, 0.3);
    cairo_fill(cr);
    p.Line(0, h - 0.5, w, h - 0.5, kPaperEdge, 1, 0.6);
  }
}

void DrawHeader(const Paint& p, const Picture& pic) {
  cairo_t* cr = p.cr();
  const double w = p.w(), h = p.h();
  // The ends draw a rounded outer corner; a wider rectangle is clipped to the picture.
  const double x = pic.argument == "right" ? -6 : 0;
  // With w = 40, "right" spans -5.5 to 39.5 and loses its left corners to the clip, while the
  // other end spans 0.5 to 45.5 and loses its right ones. "bk" has no corner to hide and keeps the
  // plain width.
  const double width = pic.argument == "bk" ? w : w + 6;
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_clip(cr);
  if (pic.argument == "bk")
    cairo_rectangle(cr, 0, 0, w, h);
  else
    p.RoundRect(x + 0.5, 0.5, width - 1, h, 3);
  p.FillVertical(0, h, Lighter(kPaperDeep, 0.45), kPaperDeep);
  p.Line(0, h - 1, w, h - 1, kGoldDark, 2);
  if (pic.argument == "bk") {
    p.Line(0, 0.5, w, 0.5, kGoldDark, 1, 0.6);
  } else {
    p.RoundRect(x + 0.5, 0.5, width - 1, h, 3);
    p.Colour(kGoldDark, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void DrawNinePiece(const Paint& p, const Picture& pic) {
  cairo_t* cr = p.cr();
  // Pieces are numbered from "1" to "9", row by row. "6" becomes index 5, column 5 % 3 = 2 and row
  // 5 / 3 = 1, so the frame shifts by -2w and -h and its middle right part lands in the picture.
  // The division must stay integral, and all pieces need one size for their edges to meet.
  const int piece = std::atoi(pic.argument.c_str()) - 1;
  const double w = p.w(), h = p.h();
  // One frame of 3 x 3 pieces; each piece shows its own ninth.
  cairo_save(cr);
  cairo_translate(cr, -(piece % 3) * w, -(piece / 3) * h);
  p.RoundRect(0.5, 0.5, 3 * w - 1, 3 * h - 1, 4);
  p.Colour(Lighter(kPaper, 0.25), 0.97);
  cairo_fill(cr);
  p.RoundRect(0.5, 0.5, 3 * w - 1, 3 * h - 1, 4);
  p.Colour(kGoldDark);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  p.RoundRect(2.5, 2.5, 3 * w - 5, 3 * h - 5, 2.5);
  p.Colour(kGold, 0.4);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DrawScroll(const Paint& p, const Picture& pic) {
  cairo_t* cr = p.cr();
  const double w = p.w(), h = p.h();
  // State 0 is drawn as state 1.
  const int s = pic.state ? pic.state : 1;
  const std::string& a = pic.argument;
  if (a == "track") {
    cairo_rectangle(cr, 0, 0, w, h);
    FillHorizontal(p, 0, w, kPaperDeep, Lighter(kPaperDeep, 0.2), 0.9);
    p.Line(w / 2 - 0.5, 0, w / 2 - 0.5, h, kPaperEdge, 1, 0.8);
    p.Line(0.5, 0, 0.5, h, kPaperEdge, 1, 0.6);
    return;
  }
  if (a == "thumb-bands") {
    // Top cap 0..2, upper body 2..21, grip 21..28, lower body 28..47 and the bottom cap at 103.
    Thumb(p, 0, h, s);
    // The centre is fixed rather than h / 2: the marks fall at 22.5, 25 and 27.5, so with their 1
    // px width they stay inside the 21..28 grip band.
    Grip(p, 24.5);
    return;
  }
  if (a == "thumb") {
    Thumb(p, 0, h, s);
    // The marks take up about 6 px, so a thumb under 20 high is left bare.
    if (h >= 20) Grip(p, h / 2);
    return;
  }
  // Arrow buttons.
  const Rgb face = s == 2 ? kGoldLight : (s == 3 ? kGold : Lighter(kPaperDeep, 0.2));
  p.RoundRect(0.5, 0.5, w - 1, h - 1, 2.5);
  p.FillVertical(0, h, Lighter(face, 0.3), face);
  p.RoundRect(0.5, 0.5, w - 1, h - 1, 2.5);
  p.Colour(kGoldDark);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  const bool up = a == "up";
  const double cy = h / 2 + (s == 3 ? 0.5 : 0);
  // The tip points up or down around cy. With h = 16 and state 1, "up" has its tip at 5.5 and base
  // at 10, and any other argument its tip at 10.5 and base at 6. State 3 lowers the whole arrow by
  // half a pixel.
  cairo_move_to(cr, w / 2, up ? cy - 2.5 : cy + 2.5);
  cairo_line_to(cr, w / 2 + 4, up ? cy + 2 : cy - 2);
  cairo_line_to(cr, w / 2 - 4, up ? cy + 2 : cy - 2);
  cairo_close_path(cr);
  p.Colour(s == 2 ? kVermilion : kLacquer);
  cairo_fill(cr);
}

void DrawProgress(const Paint& p, const Picture& pic) {
  cairo_t* cr = p.cr();
  const double w = p.w(), h = p.h();
  if (pic.argument == "bar") {
    cairo_rectangle(cr, 0, 0, w, h);
    p.FillVertical(0, h, kVermilionBright, kVermilionDark);
    p.Line(w - 0.5, 0, w - 0.5, h, kVermilionDark, 1, 0.7);
    return;
  }
  p.RoundRect(0.5, 0.5, w - 1, h - 1, 3);
  p.FillVertical(0, h, kPaperDeep, Lighter(kPaper, 0.4));
  p.RoundRect(0.5, 0.5, w - 1, h - 1, 3);
  p.Colour(kGoldDark);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void DrawSlider(const Paint& p, const Picture& pic) {
  cairo_t* cr = p.cr();
  const double w = p.w(), h = p.h();
  const std::string& a = pic.argument;
  if (a == "thumb") {
    cairo_move_to(cr, 0.5, 0.5);
    cairo_line_to(cr, w - 0.5, 0.5);
    cairo_line_to(cr, w - 0.5, h * 0.62);
    cairo_line_to(cr, w / 2, h - 0.5);
    cairo_line_to(cr, 0.5, h * 0.62);
    cairo_close_path(cr);
    // The fill consumes the path, so a copy is kept for the outline; it belongs to this function
    // and must be released with cairo_path_destroy.
    cairo_path_t* shape = cairo_copy_path(cr);
    p.FillVertical(0, h, kGoldLight, kGold);
    cairo_append_path(cr, shape);
    p.Colour(kGoldDark);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_path_destroy(shape);
  } else if (a == "channel") {
    p.RoundRect(0.5, 0.5, w - 1, h - 1, h / 2);
    p.FillVertical(0, h, kPaperEdge, kPaperDeep);
    p.RoundRect(0.5, 0.5, w - 1, h - 1, h / 2);
    p.Colour(kGoldDark, 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  } else {
    // The radius comes from the width alone, so a picture wider than it is high would cut off the
    // dot's top and bottom.
    p.Circle(w / 2, h / 2, w / 2);
    p.Colour(kGoldDark);
    cairo_fill(cr);
  }
}

void DrawToolStrip(const Paint& p, const Picture& pic) {
  cairo_t* cr = p.cr();
  const double w = p.w(), h = p.h();
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_clip(cr);
  // The 8 px of extra width pushes the inner rounded corners outside the clip: with w = 30,
  // "right" spans -8 to 30 and the left end 0 to 38, so neighbouring pieces meet on straight
  // edges.
  const double x = pic.argument == "right" ? -8 : 0;
  if (pic.argument == "middle")
    cairo_rectangle(cr, 0, 0, w, h);
  else
    p.RoundRect(x, 0, w + 8, h, 4);
  p.FillVertical(0, h, kLacquer, kLacquerDark, 0.9);
  p.Line(0, h - 1.5, w, h - 1.5, kGold, 1, 0.8);
  cairo_restore(cr);
}

}  // namespace skin
