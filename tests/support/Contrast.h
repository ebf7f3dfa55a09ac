#pragma once
// Legibility of a text colour on what lies behind it: the contrast ratio of two colours from their
// relative luminances (sRGB), 1 for equal colours up to 21 for black on white; body text reads at
// 4.5 and above. And the average colour of what lies behind a text.
#include <algorithm>
#include <cmath>

#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"

namespace wintest {

inline constexpr double kLegibleContrast = 4.5;

inline double RelativeLuminance(COLORREF c) {
  const auto linear = [](BYTE v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(GetRValue(c)) + 0.7152 * linear(GetGValue(c)) + 0.0722 * linear(GetBValue(c));
}

inline double ContrastRatio(COLORREF a, COLORREF b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The average colour of a rectangle of a surface (magenta for an empty rectangle).
inline COLORREF AverageColour(HDC dc, const RECT& r) {
  double red = 0, green = 0, blue = 0, n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x, ++n) {
      const COLORREF c = ::GetPixel(dc, x, y);
      red += GetRValue(c), green += GetGValue(c), blue += GetBValue(c);
    }
  if (n == 0) return RGB(255, 0, 255);
  return RGB(static_cast<BYTE>(red / n + 0.5), static_cast<BYTE>(green / n + 0.5), static_cast<BYTE>(blue / n + 0.5));
}

}  // namespace wintest
