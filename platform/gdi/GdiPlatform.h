#pragma once
// What the rest of the platform layer and the tests need from the GDI layer beyond the GDI API:
// DCs over window surfaces, pixel access, PNG snapshots and the count of live objects.
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/Surface.h"

namespace platform::gdi {

// Live GDI objects made through this layer (stock objects are not counted).
struct GdiObjectCounts {
  int dcs = 0;
  int bitmaps = 0;
  int brushes = 0;
  int pens = 0;
  int fonts = 0;
  int regions = 0;
  int Total() const { return dcs + bitmaps + brushes + pens + fonts + regions; }
  bool operator==(const GdiObjectCounts&) const = default;
};
GdiObjectCounts LiveGdiObjects();

// A DC that draws into surface with its device point (0, 0) at origin, limited to visible (device
// coordinates; null: the whole surface). The window layer makes window and paint DCs with it; the
// DC is released with DeleteDC.
HDC CreateSurfaceDC(std::shared_ptr<Surface> surface, POINT origin, const Region* visible);
// Changes the origin and visible region of such a DC (used when a window moves while a DC is out).
bool SetSurfaceDCPlacement(HDC dc, POINT origin, const Region* visible);

// The surface a DC draws into (its selected bitmap for a memory DC), and a bitmap's surface.
std::shared_ptr<Surface> SurfaceOfDC(HDC dc);
std::shared_ptr<Surface> SurfaceOfBitmap(HBITMAP bitmap);
// A new bitmap handle over an existing surface (shared, not copied).
HBITMAP CreateBitmapOnSurface(std::shared_ptr<Surface> surface);

// The region behind a handle (copied), or null.
std::unique_ptr<Region> RegionOf(HRGN rgn);
// A new region handle holding region.
HRGN CreateRegionHandle(const Region& region);

// Writes what a DC holds to a PNG file: a memory DC's bitmap, a surface DC's whole surface.
bool WriteDCToPng(HDC dc, const std::filesystem::path& file);
bool WriteBitmapToPng(HBITMAP bitmap, const std::filesystem::path& file);

}  // namespace platform::gdi
