// Buttons and input faces: push buttons in their four states, title buttons, tabs, check boxes,
// radio buttons, edit frames and the on-screen keyboard.
#include <cmath>

#include "skin/Recipe.h"

namespace skin {
namespace {

using namespace colour;

// The colours of a face at rest; StateFace derives the looks of the other states from them.
struct Face {
  Rgb base;
  Rgb border;
};

// Fills a rounded face with the state's look: a top-lit gradient, a pressed face sinks and is lit
// from below, a hovered one gets a gold rim.
void StateFace(const Paint& p, double x, double y, double w, double h, double r, const Face& f, int state,
               double alpha = 1.0) {
  cairo_t* cr = p.cr();
  const StateLook look = LookFor(state);
  // The state changes the base colour first and the gradient is built from the result, so both of
  // its ends shift together.
  const Rgb base = Apply(look, f.base);
  const Rgb top = state == 3 ? Darker(base, 0.08) : Lighter(base, 0.28);
  const Rgb bottom = state == 3 ? Lighter(base, 0.08) : base;
  // The half-pixel inset lets the border of width 1 fall on whole pixels. The shape is traced once
  // for the fill and once for the border.
  p.RoundRect(x + 0.5, y + 0.5, w - 1, h - 1, r);
  // A disabled face also loses a fifth of its opacity: an alpha of 0.6 becomes 0.48, while its
  // border keeps the full 0.6.
  p.FillVertical(y, y + h, top, bottom, look.grey ? alpha * 0.8 : alpha);
  p.RoundRect(x + 0.5, y + 0.5, w - 1, h - 1, r);
  // The gold rim takes precedence and replaces the face's own border colour; greying affects the
  // border only without it.
  p.Colour(look.goldRim ? kGold : (look.grey ? Greyed(f.border) : f.border), alpha);
  cairo_set_line_width(cr, look.goldRim ? 1.4 : 1.0);
  cairo_stroke(cr);
  if (state == 3) {
    // The line under the top edge is a shadow when pressed and a highlight otherwise; a greyed
    // face has neither. It starts and ends r from the sides to keep off the round corners.
    p.Line(x + r, y + 1.5, x + w - r, y + 1.5, Darker(base, 0.3), 1, 0.6 * alpha);
  } else if (!look.grey) {
    p.Line(x + r, y + 1.5, x + w - r, y + 1.5, kWhite, 1, 0.35 * alpha);
  }
}

// Fills a triangle that points down at angle 0 and turns clockwise about (cx, cy): pi / 2 points
// left, -pi / 2 right. A size of 8 is 8.8 wide and 6.4 high.
void Triangle(const Paint& p, double cx, double cy, double size, double angle, Rgb c, double alpha = 1) {
  cairo_t* cr = p.cr();
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, -size * 0.55, -size * 0.35);
  cairo_line_to(cr, size * 0.55, -size * 0.35);
  cairo_line_to(cr, 0, size * 0.45);
  cairo_close_path(cr);
  p.Colour(c, alpha);
  cairo_fill(cr);
  cairo_restore(cr);
}

Rgb GlyphFor(int state, Rgb normal) { return state == 4 ? kGrey : normal; }

}  // namespace

// The argument chooses the colours and the state the look. An unknown or empty argument ends in
// the plain paper button.
void DrawButton(const Paint& p, const Picture& pic) {
  const double w = p.w(), h = p.h();
  // A picture without a state carries 0 and is drawn as state 1, the normal look.
  const int s = pic.state ? pic.state : 1;
  const std::string& a = pic.argument;
  if (a == "vermilion") {
    StateFace(p, 0, 0, w, h, 4, {kVermilion, kVermilionDark}, s);
  } else if (a == "ink") {
    StateFace(p, 0, 0, w, h, 3, {Hex(0x4A3222), Hex(0x2A1A10)}, s);
  } else if (a == "paper-left") {
    // The left part of a split button: square on its right edge, where the arrow part joins.
    cairo_save(p.cr());
    cairo_rectangle(p.cr(), 0, 0, w, h);
    cairo_clip(p.cr());
    // The face is 6 wider than the picture, so its right corners and border fall outside. With w =
    // 60 it ends at 66 and the corners begin beyond 62, leaving a straight cut at 60.
    StateFace(p, 0, 0, w + 6, h, 3, {kPaperDeep, kGoldDark}, s);
    cairo_restore(p.cr());
    // The face's own right border was cut off, so the seam gets its line here, at full height.
    p.Line(w - 0.5, 0, w - 0.5, h, kGoldDark, 1);
  } else if (a == "clear") {
    // Only a faint gold outline: the inside stays transparent and the state makes no difference.
    p.RoundRect(0.5, 0.5, w - 1, h - 1, 3);
    p.Colour(kGold, 0.35);
    cairo_set_line_width(p.cr(), 1);
    cairo_stroke(p.cr());
  } else if (a == "tab-dark") {
    // State 3 swaps in a nearly opaque vermilion face but passes 1 on, so it is lit from above
    // with its gold border instead of looking pressed in.
    if (s == 3)
      StateFace(p, 0, 0, w, h, 3, {kVermilion, kGold}, 1, 0.95);
    else
      StateFace(p, 0, 0, w, h, 3, {kLacquerDark, Mix(kGold, kLacquer, 0.5)}, s, 0.6);
  } else if (a == "glow") {
    // The gradient's radius is 0.6 of the longer side, so it is still fading at the edges: a
    // button 100 wide gets radius 60, with its side edges 50 from the centre.
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 1, w / 2, h / 2, std::max(w, h) * 0.6);
    cairo_pattern_add_color_stop_rgba(g, 0, kGoldLight.r, kGoldLight.g, kGoldLight.b, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, kGold.r, kGold.g, kGold.b, 0.2);
    p.RoundRect(0.5, 0.5, w - 1, h - 1, 4);
    cairo_set_source(p.cr(), g);
    // Keeps the path for the rim stroked below.
    cairo_fill_preserve(p.cr());
    cairo_pattern_destroy(g);
    p.Colour(kGoldLight, 0.7);
    cairo_set_line_width(p.cr(), 1);
    cairo_stroke(p.cr());
  } else {
    StateFace(p, 0, 0, w, h, 4, {Mix(kPaper, kPaperDeep, 0.6), kGoldDark}, s);
  }
}

// The counterpart of the "paper-left" button. The face starts 6 left of the picture, so the
// rounded left corners are clipped and the two parts meet in a straight seam.
void DrawDropButton(const Paint& p, const Picture& pic) {
  const double w = p.w(), h = p.h();
  const int s = pic.state ? pic.state : 1;
  cairo_save(p.cr());
  cairo_rectangle(p.cr(), 0, 0, w, h);
  cairo_clip(p.cr());
  StateFace(p, -6, 0, w + 6, h, 3, {kPaperDeep, kGoldDark}, s);
  cairo_restore(p.cr());
  p.Line(0.5, 3, 0.5, h - 3, kGoldDark, 1, 0.6);
  // The arrow moves down a pixel when pressed, and GlyphFor lets the disabled grey override the
  // colour chosen here.
  Triangle(p, w / 2 + 0.5, h / 2 + (s == 3 ? 1 : 0), 8, 0, GlyphFor(s, s == 2 ? kVermilion : kInkSoft));
}

// Draws a bare glyph in the normal and disabled states and puts a vermilion face behind it for
// hover and pressed.
void DrawTitleButton(const Paint& p, const Picture& pic) {
  cairo_t* cr = p.cr();
  const double w = p.w(), h = p.h();
  const int s = pic.state ? pic.state : 1;
  const bool lit = s == 2 || s == 3;
  // Hover is passed on as state 1, so the face keeps its dark vermilion border and gets no gold
  // rim.
  if (lit) StateFace(p, 1, 1, w - 2, h - 2, 3, {kVermilion, kVermilionDark}, s == 2 ? 1 : 3);
  const Rgb c = s == 4 ? kGrey : (lit ? kWhite : kInkSoft);
  const double cx = w / 2, cy = h / 2 + (s == 3 ? 0.5 : 0);
  // The saved state confines the round caps and the line width to this glyph.
  cairo_save(cr);
  p.Colour(c);
  cairo_set_line_width(cr, 1.8);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  if (pic.argument == "close") {
    cairo_move_to(cr, cx - 4, cy - 4);
    cairo_line_to(cr, cx + 4, cy + 4);
    cairo_move_to(cr, cx + 4, cy - 4);
    cairo_line_to(cr, cx - 4, cy + 4);
    cairo_stroke(cr);
  } else if (pic.argument == "minimise") {
    cairo_move_to(cr, cx - 4.5, cy + 3);
    cairo_line_to(cr, cx + 4.5, cy + 3);
    cairo_stroke(cr);
  } else {
    // An argument other than the two above shows a question mark.
    p.Text("?", kLatin, 13, true, c, cx, cy);
  }
  cairo_restore(cr);
}

// The radius comes from the width alone, so the picture must be about as high as it is wide. When
// pressed, face, rim and arrow all move down by the same half pixel.
void DrawRoundButton(const Paint& p, const Picture& pic) {
  cairo_t* cr = p.cr();
  const double w = p.w(), h = p.h();
  const int s = pic.state ? pic.state : 1;
  const Rgb face = Apply(LookFor(s), Mix(kPaperDeep, kGold, 0.25));
  p.Circle(w / 2, h / 2 + (s == 3 ? 0.5 : 0), w / 2 - 1);
  p.FillVertical(0, h, Lighter(face, 0.3), face, s == 4 ? 0.7 : 1);
  p.Circle(w / 2, h / 2 + (s == 3 ? 0.5 : 0), w / 2 - 1);
  p.Colour(s == 2 ? kGold : (s == 4 ? kGrey : kGoldDark));
  cairo_set_line_width(cr, s == 2 ? 1.5 : 1);
  cairo_stroke(cr);
  // Anything but "left" points right.
  const double angle = pic.argument == "left" ? M_PI / 2 : -M_PI / 2;
  Triangle(p, w / 2 + (pic.argument == "left" ? -0.5 : 0.5), h / 2 + (s == 3 ? 0.5 : 0), 9, angle,
           GlyphFor(s, s == 2 ? kVermilion : kInkSoft));
}

// Only state 3 changes a tab; all other states share the unselected look.
void DrawTab(const Paint& p, const Picture& pic) {
  cairo_t* cr = p.cr();
  const double w = p.w(), h = p.h();
  const bool selected = pic.state == 3;
  // The selected tab stands 2 pixels taller than its neighbours.
  const double top = selected ? 0.5 : 2.5;
  const double r = 5;
  cairo_new_path(cr);
  cairo_move_to(cr, 0.5, h);
  cairo_line_to(cr, 0.5, top + r);
  // The arcs run clockwise, from the left side to the top and from the top to the right side;
  // cairo adds the straight edges between them.
  cairo_arc(cr, 0.5 + r, top + r, r, M_PI, 1.5 * M_PI);
  cairo_arc(cr, w - 0.5 - r, top + r, r, 1.5 * M_PI, 2 * M_PI);
  cairo_line_to(cr, w - 0.5, h);
  cairo_close_path(cr);
  // The copy lets the outline trace the same shape after the fill. It belongs to this function and
  // must be destroyed below.
  cairo_path_t* shape = cairo_copy_path(cr);
  if (selected)
    p.FillVertical(top, h, Lighter(kPaper, 0.4), kPaper);
  else
    p.FillVertical(top, h, Mix(kPaperDeep, kPaperEdge, 0.2), Mix(kPaperDeep, kPaperEdge, 0.55));
  cairo_append_path(cr, shape);
  p.Colour(selected ? kGoldDark : Mix(kPaperEdge, kGoldDark, 0.4));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_path_destroy(shape);
  if (selected) {
    p.RoundRect(3, 0, w - 6, 3, 1.5);
    p.Colour(kVermilion);
    cairo_fill(cr);
  }
}

void DrawChooser(const Paint& p, const Picture& pic) {
  cairo_t* cr = p.cr();
  const double w = p.w(), h = p.h();
  // Pressed and disabled are drawn as normal; only hover has a look of its own.
  const bool hover = pic.state == 2;
  StateFace(p, 0, 0, w, h, 5, {Mix(kPaperDeep, kPaperEdge, 0.35), kGoldDark}, hover ? 2 : 1);
  // The well of the head picture at (8, 8).
  p.RoundRect(6.5, 6.5, 43, 43, 4);
  // The well's border is centred on 6.5 and covers pixel 6, which leaves one free pixel before the
  // head picture.
  p.Colour(kPaper, 0.9);
  cairo_fill_preserve(cr);
  p.Colour(kGoldDark, 0.8);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// Any argument other than "on" gives an empty box. Pressed looks like normal, as only states 2 and
// 4 are told apart.
void DrawCheck(const Paint& p, const Picture& pic) {
  cairo_t* cr = p.cr();
  const double w = p.w(), h = p.h();
  const int s = pic.state ? pic.state : 1;
  const bool on = pic.argument == "on";
  const Rgb border = s == 4 ? kGrey : (s == 2 ? kVermilion : kGoldDark);
  p.RoundRect(1.5, 1.5, w - 3, h - 3, 2);
  p.FillVertical(0, h, s == 2 ? kGoldLight : Lighter(kPaper, 0.6), s == 4 ? Hex(0xE4DED4) : kPaper);
  p.RoundRect(1.5, 1.5, w - 3, h - 3, 2);
  p.Colour(border);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  if (on) {
    cairo_save(cr);
    p.Colour(s == 4 ? kGrey : kVermilion);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The tick scales with the box: at 16 by 16 it runs from (4, 8.3) through (7, 11.5) to (12.3,
    // 4.8).
    cairo_move_to(cr, w * 0.25, h * 0.52);
    cairo_line_to(cr, w * 0.44, h * 0.72);
    cairo_line_to(cr, w * 0.77, h * 0.3);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

void DrawRadio(const Paint& p, const Picture& pic) {
  cairo_t* cr = p.cr();
  const double w = p.w(), h = p.h();
  const int s = pic.state ? pic.state : 1;
  // The shorter side sets the radius, so the ring stays round in a picture that is not square. At
  // 16 by 16 the ring has radius 6.5 and the dot 3.25.
  const double r = std::min(w, h) / 2 - 1.5;
  p.Circle(w / 2, h / 2, r);
  p.FillVertical(0, h, s == 2 ? kGoldLight : Lighter(kPaper, 0.6), s == 4 ? Hex(0xE4DED4) : kPaper);
  p.Circle(w / 2, h / 2, r);
  p.Colour(s == 4 ? kGrey : (s == 2 ? kVermilion : kGoldDark));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  if (pic.argument == "on") {
    p.Circle(w / 2, h / 2, r * 0.5);
    p.Colour(s == 4 ? kGrey : kVermilion);
    cairo_fill(cr);
  }
}

void DrawField(const Paint& p, const Picture& pic) {
  cairo_t* cr = p.cr();
  const double w = p.w(), h = p.h();
  const int s = pic.state ? pic.state : 1;
  p.RoundRect(0.5, 0.5, w - 1, h - 1, 3);
  p.FillVertical(0, h, Hex(0xFFFBF1), Lighter(kPaper, 0.3));
  p.RoundRect(0.5, 0.5, w - 1, h - 1, 3);
  // State 3 has the strongest border, then hover; a disabled field looks like a normal one.
  p.Colour(s == 3 ? kVermilion : (s == 2 ? kGoldDark : kPaperEdge));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  p.Line(3, 1.5, w - 3, 1.5, kPaperEdge, 1, 0.5);
}

void DrawPlate(const Paint& p, const Picture& pic) {
  cairo_t* cr = p.cr();
  const double w = p.w(), h = p.h();
  if (pic.argument == "tip" || pic.argument == "tip-dark") {
    // The dark plate is the tool strip tip's, which writes its text in a light tan.
    const bool dark = pic.argument == "tip-dark";
    p.RoundRect(0.5, 0.5, w - 1, h - 1, 3);
    p.FillVertical(0, h, dark ? kLacquer : Hex(0xFFF7E4), dark ? kLacquerDark : kPaper);
    p.RoundRect(0.5, 0.5, w - 1, h - 1, 3);
    p.Colour(dark ? kGold : kGoldDark);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    return;
  }
  // Any other plate is just a faint tint for hover or disabled. The remaining states draw nothing
  // and leave the picture transparent.
  if (pic.state == 2) {
    p.RoundRect(0, 0, w, h, 3);
    p.Colour(kGoldLight, 0.2);
    cairo_fill(cr);
  } else if (pic.state == 4) {
    p.RoundRect(0, 0, w, h, 3);
    p.Colour(kGrey, 0.15);
    cairo_fill(cr);
  }
}

void DrawKey(const Paint& p, const Picture& pic) {
  const double w = p.w(), h = p.h();
  const int s = pic.state ? pic.state : 1;
  cairo_t* cr = p.cr();
  // The key's side, visible under the cap unless the key is down.
  p.RoundRect(1, 2, w - 2, h - 2, 4);
  p.Colour(s == 3 ? kVermilionDark : Mix(kPaperEdge, kGoldDark, 0.4));
  cairo_fill(cr);
  // On a key 40 high the cap covers 1 to 37 over a side that reaches 40; pressed, the cap covers 2
  // to 38 and the label moves with it.
  const double lift = s == 3 ? 1 : 0;
  const Face face = s == 3 ? Face{kVermilion, kVermilionDark}
                           : Face{s == 2 ? kGoldLight : Lighter(kPaper, 0.4), kGoldDark};
  // The face's colours already depend on the state, so StateFace is given 1; passing the real
  // state would apply the look twice.
  StateFace(p, 1, 1 + lift, w - 2, h - 4, 4, face, 1);
  const std::string& t = pic.argument;
  const Rgb ink = s == 3 ? kWhite : (s == 2 ? kVermilionDark : kInk);
  // In UTF-8 a first byte below 0x80 is an ASCII character, while Chinese characters and the arrow
  // start higher. The test for empty text must come before the first byte is read.
  const bool latin = !t.empty() && static_cast<unsigned char>(t[0]) < 0x80;
  // The size counts bytes, not characters, hence the check for latin: "Shift" gets 11, "A" 15, the
  // arrow 16 and Chinese text 13.
  const double px = t.size() > 2 && latin ? 11 : (latin ? 15 : (t == "←" ? 16 : 13));
  p.Text(t, latin || t == "←" ? kLatin : kSans, px, latin && t.size() == 1, ink, w / 2, (h - 3) / 2 + 1 + lift);
}

// Draws the small button with a keyboard glyph for "button", and the panel behind the keys for any
// other argument.
void DrawKeyboard(const Paint& p, const Picture& pic) {
  cairo_t* cr = p.cr();
  const double w = p.w(), h = p.h();
  if (pic.argument == "button") {
    const int s = pic.state ? pic.state : 1;
    StateFace(p, 0, 0, w, h, 3, {s == 2 ? kGoldLight : Lighter(kPaper, 0.3), kGoldDark}, 1);
    p.Colour(kInkSoft);
    // Two rows of five dots and a space bar. The dots reach from x = 4 to 18 and the bar is the
    // width less 12, so the glyph suits a button more than 18 wide.
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < (row == 2 ? 1 : 5); ++col) {
        if (row == 2)
          cairo_rectangle(cr, 6, 3.5 + row * 3.5, w - 12, 2);
        else
          cairo_rectangle(cr, 4 + col * 3, 3.5 + row * 3.5, 2, 2);
      }
    // The loops only collect rectangles; this one call paints them all.
    cairo_fill(cr);
    return;
  }
  p.RoundRect(0.5, 0.5, w - 1, h - 1, 6);
  p.FillVertical(0, h, Lighter(kPaperDeep, 0.35), Mix(kPaperDeep, kPaperEdge, 0.3));
  p.RoundRect(0.5, 0.5, w - 1, h - 1, 6);
  p.Colour(kGoldDark);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  p.RoundRect(3, 0, w - 6, 3, 1.5);
  p.Colour(kVermilion);
  cairo_fill(cr);
  CloudScroll(p, w - 64, h - 6, 3, kGoldDark, 0.3, 1);
}

}  // namespace skin
