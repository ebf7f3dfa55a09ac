/*
 * Turns a text into placed lines plus their common bounds, for drawing or measuring. LayoutText
 * breaks the text first; then lines beyond the height are dropped, long ones are fitted with an
 * ellipsis, and the rest are aligned. Trimming must precede alignment, because both the block
 * height and each line's x depend on what is left. A width or height of 0 stands for "no limit"
 * throughout.
 */
#include "platform/gdi/StringLayout.h"

#include <algorithm>
#include <cmath>

namespace platform::gdi {

StringBlock LayoutString(std::wstring_view text, const FontFace& face, const Gdiplus::RectF& layout, bool hasArea,
                         const Gdiplus::StringFormat* format) {
  using namespace Gdiplus;
  const INT flags = format ? format->GetFormatFlags() : 0;
  const StringAlignment align = format ? format->GetAlignment() : StringAlignmentNear;
  const StringAlignment lineAlign = format ? format->GetLineAlignment() : StringAlignmentNear;
  const StringTrimming trimming = format ? format->GetTrimming() : StringTrimmingCharacter;
  const double width = hasArea ? layout.Width : 0;
  const double height = hasArea ? layout.Height : 0;
  const bool wrap = width > 0 && !(flags & StringFormatFlagsNoWrap);

  StringBlock block;
  block.lineHeight = face.Metrics().height;
  block.ascent = face.Metrics().ascent;
  const UINT lineFormat = DT_NOPREFIX | (wrap ? DT_WORDBREAK | DT_EDITCONTROL : 0);
  std::vector<TextLine> lines = LayoutText(text, lineFormat, wrap ? static_cast<int>(std::floor(width)) : 0, face);

  bool trimmed = false;
  if (height > 0 && block.lineHeight > 0) {
    const double exact = height / block.lineHeight;
    // With height 50 and lines of 20 the quotient is 2.5: the line limit keeps the 2 whole lines,
    // otherwise a third is kept that shows only in part.
    const std::size_t visible = static_cast<std::size_t>((flags & StringFormatFlagsLineLimit) ? std::floor(exact) : std::ceil(exact));
    if (lines.size() > visible) {
      lines.resize(visible);
      trimmed = true;
    }
  }
  const bool ellipsis = trimming == StringTrimmingEllipsisCharacter || trimming == StringTrimmingEllipsisWord ||
                        trimming == StringTrimmingEllipsisPath;
  if (ellipsis && width > 0) {
    const int w = static_cast<int>(std::floor(width));
    for (TextLine& line : lines) FitWithEllipsis(line, w, face, false);
    if (trimmed && !lines.empty()) {
      // The last line that is shown whole carries the mark.
      std::size_t last = lines.size() - 1;
      // In that example three lines need 60, more than 50, so the cut-off third is dropped and the
      // second gets the mark. A single line stays even when it is too tall.
      if (!(flags & StringFormatFlagsLineLimit) && last > 0 && (last + 1) * block.lineHeight > height) --last, lines.resize(last + 1);
      FitWithEllipsis(lines[last], w, face, true);
    }
  }

  const double blockHeight = static_cast<double>(lines.size()) * block.lineHeight;
  double top = layout.Y;
  // With a height the block is placed inside the rectangle, so 40 in 50 starts 5 below Y. A block
  // taller than the rectangle starts above it. Without a height, Y itself is the middle or the
  // bottom of the block.
  if (lineAlign == StringAlignmentCenter) top = height > 0 ? layout.Y + (height - blockHeight) / 2 : layout.Y - blockHeight / 2;
  else if (lineAlign == StringAlignmentFar) top = height > 0 ? layout.Y + height - blockHeight : layout.Y - blockHeight;
  // Start values that the first line replaces; with no lines at all they are not used, and the
  // bounds become an empty rectangle at the layout's origin.
  double left = 1e30, right = -1e30;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    PlacedLine placed;
    placed.line = std::move(lines[i]);
    // Read from placed.line, as lines[i] has just been moved from.
    const double w = placed.line.width;
    placed.x = layout.X;
    if (align == StringAlignmentCenter) placed.x = width > 0 ? layout.X + (width - w) / 2 : layout.X - w / 2;
    else if (align == StringAlignmentFar) placed.x = width > 0 ? layout.X + width - w : layout.X - w;
    placed.top = top + static_cast<double>(i) * block.lineHeight;
    left = std::min(left, placed.x);
    right = std::max(right, placed.x + w);
    block.charactersFitted += static_cast<int>(placed.line.text.size());
    block.lines.push_back(std::move(placed));
  }
  if (block.lines.empty()) block.bounds = RectF(layout.X, layout.Y, 0, 0);
  else block.bounds = RectF(static_cast<REAL>(left), static_cast<REAL>(top), static_cast<REAL>(right - left), static_cast<REAL>(blockHeight));
  // Clipping needs a rectangle limited in both directions.
  block.clip = width > 0 && height > 0 && !(flags & StringFormatFlagsNoClip);
  return block;
}

}  // namespace platform::gdi
