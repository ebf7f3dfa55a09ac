#pragma once
// Drawing helpers of the skin generator over Cairo and Pango: the palette, state looks, shapes,
// centred text and paper grain. Every picture is drawn on one ARGB surface of its own size.
#include <cairo.h>

#include <cstdint>
#include <string>

namespace skin {

struct Rgb {
  double r, g, b;
};

constexpr Rgb Hex(std::uint32_t v) {
  return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

// The palette: warm paper, vermilion and gold accents, ink-dark text, dark lacquer.
namespace colour {
constexpr Rgb kPaper = Hex(0xF8EDD3);
constexpr Rgb kPaperDeep = Hex(0xEEDAB0);
constexpr Rgb kPaperEdge = Hex(0xD8B878);
constexpr Rgb kVermilion = Hex(0xC23A22);
constexpr Rgb kVermilionBright = Hex(0xDD5232);
constexpr Rgb kVermilionDark = Hex(0x8A2314);
constexpr Rgb kGold = Hex(0xD9A441);
constexpr Rgb kGoldLight = Hex(0xF4D68A);
constexpr Rgb kGoldDark = Hex(0xA0712A);
constexpr Rgb kInk = Hex(0x2E1B10);
constexpr Rgb kInkSoft = Hex(0x5E4330);
constexpr Rgb kLacquer = Hex(0x5C1A11);
constexpr Rgb kLacquerDark = Hex(0x33100A);
constexpr Rgb kJade = Hex(0x4F7F52);
constexpr Rgb kGrey = Hex(0xA59A8A);
constexpr Rgb kWhite = Hex(0xFFFFFF);
constexpr Rgb kMagenta = Hex(0xFF00FF);
}  // namespace colour

Rgb Mix(Rgb a, Rgb b, double t);  // t = 0 gives a, 1 gives b
Rgb Lighter(Rgb c, double t);     // towards white
Rgb Darker(Rgb c, double t);      // towards black
Rgb Greyed(Rgb c);                // the disabled look of a colour

class Paint {
 public:
  Paint(cairo_t* cr, int width, int height) : cr_(cr), w_(width), h_(height) {}
  cairo_t* cr() const { return cr_; }
  int w() const { return w_; }
  int h() const { return h_; }

  void Colour(Rgb c, double alpha = 1.0) const;
  void RoundRect(double x, double y, double w, double h, double r) const;  // a path
  void Circle(double cx, double cy, double r) const;                       // a path
  // Fills the current path with a vertical gradient from top colour at y0 to bottom colour at y1.
  void FillVertical(double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0) const;
  void Line(double x0, double y0, double x1, double y1, Rgb c, double width, double alpha = 1.0) const;
  // Text centred on (cx, cy) by its ink extents; family is a fontconfig family name.
  void Text(const std::string& text, const char* family, double px, bool bold, Rgb c, double cx, double cy,
            double alpha = 1.0) const;
  // A fibrous paper texture over the whole picture; repeats seamlessly at the picture's size.
  void Grain(Rgb base, std::uint32_t seed, double strength) const;
  // Clears the four corner squares outside a rounded corner of radius r to the given colour
  // (magenta for windows cut by the colour key) or to transparent when key is false.
  void CutCorners(double r, bool magentaKey) const;

 private:
  cairo_t* cr_;
  int w_, h_;
};

// How a state changes a face: hover lightens and adds a gold rim, pressed darkens and sinks by a
// pixel, disabled greys out.
struct StateLook {
  double lighten = 0;  // > 0 lighter, < 0 darker
  bool goldRim = false;
  double sink = 0;
  bool grey = false;
};
StateLook LookFor(int state);
Rgb Apply(const StateLook& look, Rgb c);

// Motifs shared by several recipes.
// A ruyi cloud scroll with its left end at (x, y) and about 4.2 s wide and 2 s high, stroked.
void CloudScroll(const Paint& p, double x, double y, double s, Rgb c, double alpha, double width);
// A five-pointed star path with the given outer and inner radius.
void StarPath(const Paint& p, double cx, double cy, double outer, double inner);
// A square or round seal: a filled face with a thin inner rim and a character in the middle.
void Seal(const Paint& p, double x, double y, double w, double h, bool round, Rgb face, Rgb glyph,
          const std::string& text, double px);

// Small deterministic noise for textures.
std::uint32_t Hash(std::uint32_t x);
double Noise01(std::uint32_t seed, std::uint32_t i);

constexpr const char* kSerif = "Noto Serif CJK SC";
constexpr const char* kSans = "Noto Sans CJK SC";
constexpr const char* kLatin = "DejaVu Sans";

}  // namespace skin
