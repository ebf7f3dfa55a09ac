#pragma once
// A Cairo context on a DC's surface: clipped to what the DC may draw and translated so that user
// coordinates are the DC's logical coordinates. Internal to platform/gdi.
#include <cairo.h>

#include "platform/gdi/GdiObject.h"

namespace platform::gdi {

class Canvas {
 public:
  explicit Canvas(DcObject* dc);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // False when nothing can be drawn (no surface or an empty clip).
  bool Ok() const { return cr_ != nullptr; }
  cairo_t* cr() const { return cr_; }
  DcObject* dc() const { return dc_; }

  // Sets the colour source (mapped to black or white on a monochrome DC).
  void SetColor(COLORREF color);
  // Sets the brush as source; false for a null brush (nothing to fill).
  bool SetBrush(const BrushObject* brush);
  // Sets the pen's colour, width and dashes; false for a null pen.
  bool SetPen(const PenObject* pen);

 private:
  DcObject* dc_;
  cairo_t* cr_ = nullptr;
  Surface* target_ = nullptr;
};

// The pattern of a brush as surface pixels for this DC (monochrome and hatched patterns take the
// DC's colours); null for solid and null brushes.
std::shared_ptr<Surface> BrushPattern(const DcObject* dc, const BrushObject* brush);

}  // namespace platform::gdi
