#pragma once
// Copies pixels drawn by the layer into an X window of the default visual (24-bit true colour;
// other visuals are left undrawn).
#include "platform/gdi/Surface.h"

struct _XDisplay;

namespace platform::win::x11 {
void PutSurface(_XDisplay* display, unsigned long window, const platform::gdi::Surface& surface);
}  // namespace platform::win::x11
