#pragma once
// A GDI+ matrix as a Cairo matrix, for the brushes and graphics that draw through Cairo. Internal
// to platform/gdi.
#include <cairo.h>

#include "platform/gdi/GdiPlusTypes.h"

namespace platform::gdi {

inline cairo_matrix_t ToCairo(const Gdiplus::Matrix& m) {
  Gdiplus::REAL e[6];
  m.GetElements(e);
  cairo_matrix_t out;
  cairo_matrix_init(&out, e[0], e[1], e[2], e[3], e[4], e[5]);
  return out;
}

}  // namespace platform::gdi
