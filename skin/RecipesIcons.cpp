// Icons, seals, badges, stars, marks and lines.
#include <cmath>

#include "skin/Recipe.h"

namespace skin {
namespace {

using namespace colour;

// The colour of a gold glyph in a state: brighter on hover, deeper when pressed, grey disabled.
Rgb GoldFor(int s) { return s == 2 ? kGoldLight : (s == 3 ? kGoldDark : (s == 4 ? kGrey : kGold)); }
// The vermilion counterpart of GoldFor, with the same meaning of the states.
Rgb VermilionFor(int s) {
  return s == 2 ? kVermilionBright : (s == 3 ? kVermilionDark : (s == 4 ? kGrey : kVermilion));
}

// Strokes the current path and uses it up. The width, round caps and round joins stay set in the
// context, so later strokes must set their own if they need others.
void Stroke(const Paint& p, Rgb c, double width, double alpha = 1) {
  cairo_t* cr = p.cr();
  p.Colour(c, alpha);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Fills the current path in fill and outlines it thinly in ink so that it reads on dark and light.
void FillOutlined(const Paint& p, Rgb fill, double outline = 1) {
  cairo_t* cr = p.cr();
  p.Colour(fill);
  // Filling without dropping the path leaves it for the outline.
  cairo_fill_preserve(cr);
  p.Colour(kLacquerDark, 0.75);
  cairo_set_line_width(cr, outline);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// r is the reach of the arms along each axis, so the cross is 2r wide and high. The two arms are
// separate segments of one path.
void Cross(const Paint& p, double cx, double cy, double r, Rgb c, double width) {
  cairo_t* cr = p.cr();
  cairo_move_to(cr, cx - r, cy - r);
  cairo_line_to(cr, cx + r, cy + r);
  cairo_move_to(cr, cx + r, cy - r);
  cairo_line_to(cr, cx - r, cy + r);
  Stroke(p, c, width);
}

// Adds a triangle to the path without painting it, pointing down at angle 0. w and h apply before
// the turn, so a quarter turn swaps them on the picture.
void TrianglePath(const Paint& p, double cx, double cy, double w, double h, double angle) {
  cairo_t* cr = p.cr();
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, -w / 2, -h / 2);
  cairo_line_to(cr, w / 2, -h / 2);
  cairo_line_to(cr, 0, h / 2);
  cairo_close_path(cr);
  // Points already in the path keep their turned position after the restore, so the caller's
  // gradient or outline is not rotated.
  cairo_restore(cr);
}

// Draws an open arrowhead, pointing down at angle 0 and 2 * size wide, over a wider dark line that
// sets it off from any background.
void Chevron(const Paint& p, double cx, double cy, double size, double angle, Rgb c, double width) {
  cairo_t* cr = p.cr();
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, -size, -size / 2);
  cairo_line_to(cr, 0, size / 2);
  cairo_line_to(cr, size, -size / 2);
  cairo_restore(cr);
  // The first stroke uses the path up, so a copy is kept for the second. The dark line is 1.6
  // wider and shows 0.8 on either side.
  cairo_path_t* path = cairo_copy_path(cr);
  Stroke(p, kLacquerDark, width + 1.6, 0.6);
  cairo_append_path(cr, path);
  Stroke(p, c, width);
  cairo_path_destroy(path);
}

void Gear(const Paint& p, double cx, double cy, double r, Rgb c) {
  cairo_t* cr = p.cr();
  cairo_new_path(cr);
  // Sixteen arcs of 22.5 degrees alternate between the full radius and 0.72 of it, which makes
  // eight teeth; cairo joins the arcs with the straight flanks.
  for (int i = 0; i < 16; ++i) {
    const double a0 = i * M_PI / 8, a1 = (i + 1) * M_PI / 8;
    const double rr = (i % 2) ? r * 0.72 : r;
    cairo_arc(cr, cx, cy, rr, a0, a1);
  }
  cairo_close_path(cr);
  // Starts the hub apart from the rim; without it a line would join the two.
  cairo_new_sub_path(cr);
  // The hub runs against the direction of the rim. Under cairo's default winding rule this cancels
  // out and leaves a hole instead of a filled disc.
  cairo_arc_negative(cr, cx, cy, r * 0.32, 2 * M_PI, 0);
  FillOutlined(p, c, 0.8);
}

void Palette(const Paint& p, double w, double h, int s) {
  cairo_t* cr = p.cr();
  cairo_save(cr);
  // Everything below is laid out on a 16 by 16 grid and stretched to the picture, outline width
  // included.
  cairo_scale(cr, w / 16.0, h / 16.0);
  cairo_new_path(cr);
  // The arc covers 315 degrees and leaves a gap at the lower right, which the curve below closes
  // with a notch.
  cairo_arc(cr, 8, 8, 6.8, 0.35 * M_PI, 2.1 * M_PI);
  cairo_curve_to(cr, 14.8, 11, 11, 10, 11, 13);
  cairo_close_path(cr);
  FillOutlined(p, s == 2 ? kGoldLight : Lighter(kPaper, 0.3), 0.8);
  const Rgb dots[] = {kVermilion, kJade, kGold, Hex(0x2E4E8C)};
  // Centres of the paint dots, paired by index with the colours above; the loop's count must match
  // both arrays.
  const double at[][2] = {{5, 6}, {8.5, 4.3}, {11.5, 6.5}, {5.3, 10}};
  for (int i = 0; i < 4; ++i) {
    p.Circle(at[i][0], at[i][1], 1.5);
    p.Colour(dots[i]);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// The pencil is drawn lying along the x axis and turned by 45 degrees so that its tip points to
// the upper right. Its size is fixed; w and h only centre it.
void Pencil(const Paint& p, double w, double h, Rgb c) {
  cairo_t* cr = p.cr();
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  cairo_rotate(cr, -M_PI / 4);
  cairo_rectangle(cr, -4.5, -1.6, 7, 3.2);
  p.Colour(c);
  cairo_fill(cr);
  cairo_move_to(cr, 2.5, -1.6);
  cairo_line_to(cr, 5.5, 0);
  cairo_line_to(cr, 2.5, 1.6);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_restore(cr);
}

// At 20 by 20 the head spans y 2.6 to 10.6 and the shoulders begin at 12, so a narrow gap
// separates them.
void Person(const Paint& p, double w, double h, Rgb c) {
  cairo_t* cr = p.cr();
  p.Circle(w / 2, h * 0.33, h * 0.2);
  p.Colour(c);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_arc(cr, w / 2, h * 0.98, w * 0.38, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// r is half the diagonal. The edge of width 1 is centred on the outline and so reaches slightly
// beyond it.
void Lozenge(const Paint& p, double cx, double cy, double r, Rgb face, Rgb edge) {
  cairo_t* cr = p.cr();
  cairo_move_to(cr, cx, cy - r);
  cairo_line_to(cr, cx + r, cy);
  cairo_line_to(cr, cx, cy + r);
  cairo_line_to(cr, cx - r, cy);
  cairo_close_path(cr);
  p.Colour(face);
  cairo_fill_preserve(cr);
  p.Colour(edge);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void Disc(const Paint& p, double w, double h, Rgb face) {
  p.Circle(w / 2, h / 2, std::min(w, h) / 2 - 0.5);
  p.FillVertical(0, h, Lighter(face, 0.2), face);
}

}  // namespace

// Chooses the glyph by the argument. An unknown name draws nothing and leaves the picture
// transparent.
void DrawIcon(const Paint& p, const Picture& pic) {
  cairo_t* cr = p.cr();
  const double w = p.w(), h = p.h();
  // State 0 counts as normal. Some glyphs, such as "bullet", "today" and "tick", ignore the state
  // altogether.
  const int s = pic.state ? pic.state : 1;
  const std::string& a = pic.argument;
  if (a == "close-light") {
    p.Circle(w / 2, h / 2, w / 2 - 0.5);
    p.Colour(kLacquerDark, 0.5);
    cairo_fill(cr);
    Cross(p, w / 2, h / 2, w * 0.19, kPaper, 1.7);
  } else if (a == "gear") {
    Gear(p, w / 2, h / 2, w / 2 - 1, GoldFor(s));
  } else if (a == "palette") {
    Palette(p, w, h, s);
  } else if (a == "arrow-down" || a == "arrow-up") {
    TrianglePath(p, w / 2, h / 2, w - 2, h - 3, a == "arrow-up" ? M_PI : 0);
    FillOutlined(p, GoldFor(s));
  } else if (a == "arrow-left" || a == "arrow-right") {
    // After the quarter turn the first size is the height on the picture and the second the width:
    // 20 by 30 gives an arrow 15 high and 11 wide.
    TrianglePath(p, w / 2, h / 2, h * 0.5, w * 0.55, a == "arrow-left" ? M_PI / 2 : -M_PI / 2);
    FillOutlined(p, GoldFor(s));
  } else if (a == "expand" || a == "collapse") {
    Chevron(p, w / 2, h / 2, w * 0.28, a == "collapse" ? M_PI : 0, GoldFor(s), 2);
  } else if (a == "arrow-long") {
    // The shaft and the head are one path, so they are stroked together.
    cairo_move_to(cr, 3, h / 2);
    cairo_line_to(cr, w - 4, h / 2);
    cairo_move_to(cr, w - 10, h / 2 - 4.5);
    cairo_line_to(cr, w - 4, h / 2);
    cairo_line_to(cr, w - 10, h / 2 + 4.5);
    Stroke(p, kGoldLight, 1.8);
  } else if (a == "plus") {
    // The disabled disc has the same gold as the normal one; only the white cross below tells them
    // apart.
    Disc(p, w, h, s == 2 ? kVermilionBright : (s == 3 ? kVermilionDark : kGold));
    cairo_move_to(cr, w / 2, h * 0.25);
    cairo_line_to(cr, w / 2, h * 0.75);
    cairo_move_to(cr, w * 0.25, h / 2);
    cairo_line_to(cr, w * 0.75, h / 2);
    Stroke(p, s == 1 ? kLacquer : kWhite, 2);
  } else if (a == "bullet") {
    Lozenge(p, w / 2, h / 2, w / 2 - 1, kVermilion, kGold);
  } else if (a == "today") {
    p.RoundRect(1.5, 2.5, w - 3, h - 4, 2);
    p.Colour(Lighter(kPaper, 0.5));
    cairo_fill_preserve(cr);
    p.Colour(kGoldDark);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_rectangle(cr, 2, 3, w - 4, 4.5);
    p.Colour(kVermilion);
    cairo_fill(cr);
    // The character is set 3 below the middle to clear the vermilion band, which ends at 7.5.
    p.Text("今", kSans, 9.5, true, kVermilion, w / 2, h / 2 + 3);
  } else if (a == "delete") {
    Disc(p, w, h, VermilionFor(s));
    Cross(p, w / 2, h / 2, w * 0.18, kWhite, 1.8);
  } else if (a == "edit") {
    Disc(p, w, h, GoldFor(s));
    // A disabled disc is grey, so the pencil changes from dark lacquer to white.
    Pencil(p, w, h, s == 4 ? kWhite : kLacquer);
  } else if (a == "person") {
    Person(p, w, h, kGoldDark);
  } else if (a == "tri-right" || a == "tri-down") {
    TrianglePath(p, w / 2, h / 2, w * 0.7, h * 0.5, a == "tri-right" ? -M_PI / 2 : 0);
    // VermilionFor would already colour the normal state, so soft ink is chosen before it is
    // asked.
    p.Colour(s == 1 ? kInkSoft : VermilionFor(s));
    cairo_fill(cr);
  } else if (a == "close-small" || a == "close-tiny") {
    // The plate appears only on hover and when pressed; normal and disabled show the bare cross.
    if (s == 2 || s == 3) {
      p.RoundRect(0, 0, w, h, 2);
      p.Colour(VermilionFor(s));
      cairo_fill(cr);
    }
    Cross(p, w / 2, h / 2, std::min(w, h) * 0.25, s == 1 ? kInkSoft : kWhite, 1.5);
  } else if (a == "arrow-down-box") {
    p.RoundRect(1.5, 1.5, w - 3, h - 3, 3);
    p.FillVertical(0, h, Lighter(GoldFor(s), 0.35), GoldFor(s));
    p.RoundRect(1.5, 1.5, w - 3, h - 3, 3);
    p.Colour(kGoldDark);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The arrow rests half a pixel low and sinks another half when pressed.
    TrianglePath(p, w / 2, h / 2 + (s == 3 ? 1 : 0.5), w * 0.45, h * 0.3, 0);
    p.Colour(kLacquer);
    cairo_fill(cr);
  } else if (a == "owner") {
    Disc(p, w, h, kVermilion);
    cairo_move_to(cr, w * 0.27, h * 0.52);
    cairo_line_to(cr, w * 0.45, h * 0.7);
    cairo_line_to(cr, w * 0.75, h * 0.32);
    Stroke(p, kWhite, 1.6);
  } else if (a == "menu-mark") {
    Lozenge(p, w / 2, h / 2, w * 0.28, s == 4 ? kGrey : kVermilion, s == 4 ? kGrey : kGold);
  } else if (a == "tick") {
    cairo_move_to(cr, w * 0.22, h * 0.52);
    cairo_line_to(cr, w * 0.43, h * 0.74);
    cairo_line_to(cr, w * 0.8, h * 0.28);
    Stroke(p, kVermilion, 2.2);
  }
}

// The character picks the seal's shape and colours: the first two are round and inset by 1, the
// others square and as large as the picture.
void DrawSeal(const Paint& p, const Picture& pic) {
  const double w = p.w(), h = p.h();
  const std::string& t = pic.argument;
  if (t == "吉") {
    Seal(p, 1, 1, w - 2, h - 2, true, kVermilion, Hex(0xFFF3DA), t, h * 0.55);
  } else if (t == "凶") {
    Seal(p, 1, 1, w - 2, h - 2, true, Hex(0x3C2C22), Hex(0xE9DCC4), t, h * 0.55);
  } else if (t == "忌") {
    Seal(p, 0, 0, w, h, false, Hex(0x3C2C22), kPaper, t, h * 0.8);
  } else if (t == "冲") {
    Seal(p, 0, 0, w, h, false, kGoldDark, kPaper, t, h * 0.8);
  } else {
    // Any other text gets a vermilion square. Its size follows the shorter side, so 24 by 20 gives
    // 15, where the cases above go by the height alone.
    Seal(p, 0, 0, w, h, false, kVermilion, kPaper, t, std::min(w, h) * 0.75);
  }
}

void DrawBadge(const Paint& p, const Picture& pic) {
  cairo_t* cr = p.cr();
  const double w = p.w(), h = p.h();
  // "NEW" is a fixed pill in the Latin font; any other argument is itself the word written on the
  // plate.
  if (pic.argument == "NEW") {
    p.RoundRect(0.5, 0.5, w - 1, h - 1, h / 2);
    p.FillVertical(0, h, kVermilionBright, kVermilion);
    p.Text("NEW", kLatin, 8, true, kWhite, w / 2, h / 2);
    return;
  }
  // A title plate: a gold lozenge and the word.
  p.RoundRect(0.5, 2.5, w - 1, h - 5, 3);
  p.FillVertical(2, h - 2, kVermilion, kVermilionDark);
  p.RoundRect(0.5, 2.5, w - 1, h - 5, 3);
  p.Colour(kGold);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  p.Text(pic.argument, kSans, 12, true, kGoldLight, w / 2, h / 2);
}

// Draws only the pill and writes no text on it. Any argument but "good" gets the dark one with a
// grey rim.
void DrawLabel(const Paint& p, const Picture& pic) {
  cairo_t* cr = p.cr();
  const double w = p.w(), h = p.h();
  const bool good = pic.argument == "good";
  p.RoundRect(0.5, 0.5, w - 1, h - 1, h / 2);
  p.FillVertical(0, h, good ? kVermilionBright : Hex(0x5A4536), good ? kVermilionDark : Hex(0x2E2018), 0.9);
  p.RoundRect(0.5, 0.5, w - 1, h - 1, h / 2);
  p.Colour(good ? kGold : kGrey, 0.9);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void DrawStar(const Paint& p, const Picture& pic) {
  cairo_t* cr = p.cr();
  const double w = p.w(), h = p.h();
  // The inner radius is 0.42 of half the width, so a star 16 wide has radii 7.5 and 3.36.
  StarPath(p, w / 2, h / 2 + 0.6, w / 2 - 0.5, w / 2 * 0.42);
  if (pic.argument == "full") {
    p.FillVertical(0, h, kGoldLight, kGold);
    StarPath(p, w / 2, h / 2 + 0.6, w / 2 - 0.5, w / 2 * 0.42);
    p.Colour(kGoldDark);
  } else {
    p.Colour(kLacquerDark, 0.35);
    // This branch keeps its path while the full star traces it anew, so both reach the shared
    // stroke with a path and a rim colour set.
    cairo_fill_preserve(cr);
    p.Colour(kGoldLight, 0.75);
  }
  cairo_set_line_width(cr, 1);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void DrawMark(const Paint& p, const Picture& pic) {
  cairo_t* cr = p.cr();
  const double w = p.w(), h = p.h();
  if (pic.argument == "corner") {
    // A triangle that fills the half of the picture towards its upper left corner.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    p.Colour(kVermilion);
    cairo_fill(cr);
    return;
  }
  // "red" points up in vermilion; any other argument points down in jade.
  const bool red = pic.argument == "red";
  cairo_move_to(cr, w / 2, red ? 0.5 : h - 0.5);
  cairo_line_to(cr, w - 0.5, red ? h - 1.5 : 1.5);
  cairo_line_to(cr, 0.5, red ? h - 1.5 : 1.5);
  cairo_close_path(cr);
  p.Colour(red ? kVermilion : kJade);
  cairo_fill(cr);
}

void DrawLine(const Paint& p, const Picture& pic) {
  cairo_t* cr = p.cr();
  const double w = p.w(), h = p.h();
  const std::string& a = pic.argument;
  if (a == "vertical") {
    p.Line(0.5, 0, 0.5, h, kGoldDark, 1, 0.7);
    // The light companion line needs a second pixel column, so a picture 1 wide gets the dark line
    // alone.
    if (w > 1) p.Line(1.5, 0, 1.5, h, kGoldLight, 1, 0.5);
  } else if (a == "gold") {
    p.Line(0, 0.5, w, 0.5, kPaperEdge, 1);
    if (h > 1) p.Line(0, 1.5, w, 1.5, kWhite, 1, 0.6);
  } else if (a == "dots") {
    p.Colour(kGold, 0.8);
    // Dots 2 wide repeat every 4 pixels from x = 1: a width of 10 has them at 1, 5 and 9, the last
    // cut by the edge. The second loop must use the same steps to put the shadow right below.
    for (double x = 1; x < w; x += 4) cairo_rectangle(cr, x, 0, 2, 1);
    cairo_fill(cr);
    p.Colour(kLacquerDark, 0.4);
    for (double x = 1; x < w; x += 4) cairo_rectangle(cr, x, 1, 2, 1);
    cairo_fill(cr);
  } else if (a == "rule-light") {
    p.Line(0, 0.5, w, 0.5, kGold, 1, 0.75);
    p.Line(0, 1.5, w, 1.5, kLacquerDark, 1, 0.45);
  } else if (a == "dashes") {
    // Paints just the first 2 columns and leaves the rest transparent, so the gap between dashes
    // comes from the picture's width.
    cairo_rectangle(cr, 0, 0, 2, h);
    p.Colour(kGoldDark, 0.7);
    cairo_fill(cr);
  } else {
    // Any other argument fills the whole picture with a gold gradient.
    cairo_rectangle(cr, 0, 0, w, h);
    p.FillVertical(0, h, kGold, kGoldDark);
  }
}

}  // namespace skin
