#pragma once
// How GDI+ DrawString, MeasureString and GraphicsPath::AddString place a text: lines broken at
// line feeds and, inside a layout rectangle, at words; aligned; trimmed with an ellipsis when the
// rectangle is too small. Internal to platform/gdi.
#include <string_view>
#include <vector>

#include "platform/gdi/GdiPlusFont.h"
#include "platform/gdi/TextLayout.h"

namespace platform::gdi {

struct PlacedLine {
  TextLine line;
  double x = 0;
  double top = 0;
};

struct StringBlock {
  std::vector<PlacedLine> lines;
  Gdiplus::RectF bounds;
  int charactersFitted = 0;
  int lineHeight = 0;
  int ascent = 0;
  bool clip = false;  // clip to the layout rectangle
};

// hasArea: the layout is a rectangle (a width or height of 0 means no limit in that direction);
// otherwise the layout's X and Y are the origin point.
StringBlock LayoutString(std::wstring_view text, const FontFace& face, const Gdiplus::RectF& layout, bool hasArea,
                         const Gdiplus::StringFormat* format);

}  // namespace platform::gdi
