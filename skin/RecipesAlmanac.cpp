// The clock, the month calendar, the date box and head pictures.
#include <cmath>

#include "skin/Recipe.h"

namespace skin {
namespace {

using namespace colour;

// Draws the dial from the back to the front: translucent disc, rims, ticks, two inner rings and a
// cloud. Centre and radius come from the width alone, so the picture has to be square.
void Dial(const Paint& p) {
  cairo_t* cr = p.cr();
  const double c = p.w() / 2.0, r = c - 1;
  // The inner circle of the gradient sits above the centre, at 0.8 of its height, so the lighter
  // and more transparent spot lies in the upper half.
  cairo_pattern_t* g = cairo_pattern_create_radial(c, c * 0.8, 4, c, c, r);
  cairo_pattern_add_color_stop_rgba(g, 0, kLacquer.r, kLacquer.g, kLacquer.b, 0.5);
  cairo_pattern_add_color_stop_rgba(g, 1, kLacquerDark.r, kLacquerDark.g, kLacquerDark.b, 0.78);
  p.Circle(c, c, r);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so this gives back the one from the create
  // call; without it each dial would leak a pattern.
  cairo_pattern_destroy(g);
  p.Circle(c, c, r - 0.5);
  p.Colour(kGold, 0.95);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  p.Circle(c, c, r - 4);
  p.Colour(kGoldLight, 0.35);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  // Minute ticks outside the ring where the hour arcs and dots are drawn.
  for (int i = 0; i < 60; ++i) {
    // Steps of 6 degrees, starting at three o'clock and running clockwise because y grows
    // downwards. Each fifth tick falls on an hour wherever the count starts.
    const double a = i * M_PI / 30;
    const bool hour = i % 5 == 0;
    // All ticks end 6 inside the rim; an hour tick is 5 long and a minute tick 2.
    const double r0 = r - (hour ? 11 : 8), r1 = r - 6;
    p.Line(c + r0 * std::cos(a), c + r0 * std::sin(a), c + r1 * std::cos(a), c + r1 * std::sin(a), kGoldLight,
           hour ? 1.4 : 0.8, hour ? 0.8 : 0.45);
  }
  // These two rings have fixed radii and do not scale with the picture.
  p.Circle(c, c, 50);
  p.Colour(kGold, 0.22);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  p.Circle(c, c, 30);
  p.Colour(kGold, 0.14);
  cairo_stroke(cr);
  // A cloud of scale 8 is about 33.6 wide, so starting 17 left of the centre puts it in the
  // middle.
  CloudScroll(p, c - 17, c + 36, 8, kGoldLight, 0.16, 1.3);
}

// Centre and radius are fixed: the dot covers x 0.5 to 14.5 and y 1.5 to 15.5 whatever the
// picture's size.
void HourDot(const Paint& p, bool lucky) {
  cairo_t* cr = p.cr();
  const double cx = 7.5, cy = 8.5, r = 7;
  const Rgb face = lucky ? kVermilion : Hex(0x3A302A);
  p.Circle(cx, cy, r);
  p.FillVertical(cy - r, cy + r, Lighter(face, 0.2), Darker(face, 0.1));
  p.Circle(cx, cy, r - 0.4);
  p.Colour(lucky ? kGold : kGrey, 0.9);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

// Draws the calendar's card in fixed pixel positions. The grain covers the whole picture and must
// come first; cutting the corners must come last.
void CalendarCard(const Paint& p) {
  cairo_t* cr = p.cr();
  const double w = p.w(), h = p.h();
  p.Grain(Lighter(kPaper, 0.2), 29, 0.12);
  cairo_rectangle(cr, 0, 0, w, 36);
  p.FillVertical(0, 36, kGoldLight, Mix(kGold, kPaper, 0.4));
  cairo_rectangle(cr, 0, 0, w, 3);
  p.Colour(kVermilion);
  cairo_fill(cr);
  // A line of width 1 centred on 36.5 fills exactly the pixel row 36, just below the header; on a
  // whole number it would blur over two rows.
  p.Line(0, 36.5, w, 36.5, kGoldDark, 1);
  // Weekday row above the grid at (8, 59): weeks start on Monday, cells are 34 wide.
  cairo_rectangle(cr, 8, 38, 238, 20);
  p.Colour(Mix(kPaper, kPaperDeep, 0.6));
  cairo_fill(cr);
  static const char* kDays[7] = {"一", "二", "三", "四", "五", "六", "日"};
  // Each name is centred in its column: column 0 at 25, column 6 at 229. Columns 5 and 6 are the
  // weekend and turn vermilion.
  for (int col = 0; col < 7; ++col)
    p.Text(kDays[col], kSans, 12, true, col >= 5 ? kVermilion : kInkSoft, 8 + 34 * col + 17, 48);
  // The frame runs around an area 255 wide from x = 8, which holds seven columns of 34 (238) and a
  // strip of 17.
  cairo_rectangle(cr, 7.5, 58.5, 256, 167);
  p.Colour(kPaperEdge);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  p.RoundRect(0.5, 0.5, w - 1, h - 1, 5);
  p.Colour(kGoldDark);
  cairo_stroke(cr);
  // The radius matches the outline's. Earlier fills reach into the corners, so anything drawn
  // after this could cover the key colour again.
  p.CutCorners(5, true);
}

// Splits the picture into the area of the day cells and a deeper strip 17 wide at the right. The
// cloud is about 59 wide and starts 70 left of the strip, so it stays clear of it.
void CalendarGrid(const Paint& p) {
  cairo_t* cr = p.cr();
  const double w = p.w(), h = p.h();
  cairo_rectangle(cr, 0, 0, w - 17, h);
  p.Colour(Lighter(kPaper, 0.45));
  cairo_fill(cr);
  cairo_rectangle(cr, w - 17, 0, 17, h);
  p.Colour(kPaperDeep);
  cairo_fill(cr);
  CloudScroll(p, w - 17 - 70, h - 10, 14, kGold, 0.12, 2);
}

}  // namespace

void DrawClock(const Paint& p, const Picture& pic) {
  cairo_t* cr = p.cr();
  const std::string& a = pic.argument;
  if (a == "dial") {
    Dial(p);
  } else if (a == "cap") {
    p.Circle(p.w() / 2.0, p.h() / 2.0, p.w() / 2.0 - 0.5);
    p.FillVertical(0, p.h(), kGoldLight, kGoldDark);
    p.Circle(p.w() / 2.0, p.h() / 2.0, 2);
    p.Colour(kVermilion);
    cairo_fill(cr);
  } else if (a == "dot-lucky" || a == "dot-unlucky") {
    HourDot(p, a == "dot-lucky");
  } else {
    // Any other argument gets this bar, light gold at the left turning to bright vermilion at the
    // right.
    cairo_rectangle(cr, 0, 0, p.w(), p.h());
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, p.w(), 0);
    cairo_pattern_add_color_stop_rgba(g, 0, kGoldLight.r, kGoldLight.g, kGoldLight.b, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, kVermilionBright.r, kVermilionBright.g, kVermilionBright.b, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
}

void DrawCalendar(const Paint& p, const Picture& pic) {
  if (pic.argument == "card")
    CalendarCard(p);
  else
    CalendarGrid(p);
}

void DrawCell(const Paint& p, const Picture& pic) {
  cairo_t* cr = p.cr();
  const double w = p.w(), h = p.h();
  if (pic.argument == "other") {
    cairo_rectangle(cr, 0, 0, w, h);
    p.Colour(Mix(kPaperDeep, kJade, 0.12), 0.6);
    cairo_fill(cr);
  } else if (pic.argument == "selected") {
    // The inset of 1.5 keeps the stroke of width 2 inside the picture: it covers 0.5 to 2.5 from
    // each edge.
    p.RoundRect(1.5, 1.5, w - 3, h - 3, 3);
    p.Colour(kVermilion, 0.08);
    cairo_fill_preserve(cr);
    p.Colour(kVermilion);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  } else {
    // The look for any argument other than the two above, an empty one included.
    p.RoundRect(1, 1, w - 2, h - 2, 3);
    p.Colour(kGoldLight, 0.55);
    cairo_fill_preserve(cr);
    p.Colour(kGold, 0.7);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
}

void DrawDateBox(const Paint& p, const Picture&) {
  cairo_t* cr = p.cr();
  const double w = p.w(), h = p.h();
  p.RoundRect(0.5, 0.5, w - 1, h - 1, 5);
  p.FillVertical(0, h, Mix(kVermilion, kLacquer, 0.45), kLacquerDark, 0.62);
  p.RoundRect(0.5, 0.5, w - 1, h - 1, 5);
  p.Colour(kGold, 0.85);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // A leaf of a tear-off calendar: a vermilion binding with two rings, a rule above the month.
  p.RoundRect(1, 1, w - 2, 6, 3);
  p.Colour(kVermilion, 0.95);
  cairo_fill(cr);
  // The rings sit at y = 4, the middle of the binding, which runs from 1 to 7.
  for (double x : {w * 0.3, w * 0.7}) {
    p.Circle(x, 4, 1.6);
    p.Colour(kGoldLight);
    cairo_fill(cr);
  }
  // The rule has a fixed height, so a picture less than 49 high would lose all or part of it.
  p.Line(7, 48.5, w - 7, 48.5, kGold, 1, 0.55);
}

void DrawHead(const Paint& p, const Picture& pic) {
  cairo_t* cr = p.cr();
  const double w = p.w(), h = p.h();
  // Text that does not start with a number, or is empty, gives 0 and so the neutral head.
  const int n = std::atoi(pic.argument.c_str());
  const Rgb back = n == 1 ? Mix(kVermilion, kPaper, 0.35) : (n == 2 ? Mix(kJade, kPaper, 0.3) : kPaperDeep);
  // Only 0 has a dark figure. A number such as 3 shares the plain paper background with 0 but
  // takes the light figure.
  const Rgb figure = n == 0 ? Mix(kPaperEdge, kInkSoft, 0.3) : Lighter(kPaper, 0.4);
  p.RoundRect(0.5, 0.5, w - 1, h - 1, 4);
  p.FillVertical(0, h, Lighter(back, 0.25), back);
  // The clip trims the shoulders, whose centre lies below the bottom edge. It has to be lifted
  // before the border is stroked, or the outer half of that line would be cut away.
  cairo_save(cr);
  p.RoundRect(0.5, 0.5, w - 1, h - 1, 4);
  cairo_clip(cr);
  p.Circle(w / 2, h * 0.4, h * 0.17);
  p.Colour(figure);
  cairo_fill(cr);
  cairo_new_path(cr);
  // From pi to two pi the arc passes over the top, giving the upper half of a circle; closing it
  // draws the flat base.
  cairo_arc(cr, w / 2, h * 1.02, w * 0.36, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_restore(cr);
  p.RoundRect(0.5, 0.5, w - 1, h - 1, 4);
  p.Colour(kGoldDark);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

}  // namespace skin
