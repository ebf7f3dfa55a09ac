#pragma once
// Legibility of a text colour on what lies behind it: the contrast ratio of two colours from their
// relative luminances (sRGB), 1 for equal colours up to 21 for black on white. Body text reads at
// 4.5 and above.
#include <algorithm>
#include <cmath>

#include "platform/base/WinTypes.h"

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

}  // namespace wintest
