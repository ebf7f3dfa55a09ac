#pragma once
// Copies pixels drawn by the layer into an X window of the default visual (24-bit true colour;
// other visuals are left undrawn).
#include <memory>

#include "platform/gdi/Surface.h"

struct _XDisplay;

namespace platform::win::x11 {
void PutSurface(_XDisplay* display, unsigned long window, const platform::gdi::Surface& surface);
// The pixels of a window area (of the root window: what the screen shows), or null.
std::shared_ptr<platform::gdi::Surface> GetSurface(_XDisplay* display, unsigned long window, int x, int y, int width,
                                                   int height);
}  // namespace platform::win::x11
