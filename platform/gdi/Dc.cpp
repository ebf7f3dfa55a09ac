// Device contexts: creation, selection, saved states, attributes and coordinate origins.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiPlatform.h"

namespace platform::gdi {
namespace {

// Counts one selection for each object a state refers to. The current state and every saved copy
// hold their own, so each Retain needs one matching Release. The bitmap is null on surface and
// info DCs.
void Retain(const DcState& s) {
  AddSelection(s.bitmap);
  AddSelection(s.brush);
  AddSelection(s.pen);
  AddSelection(s.font);
}

void Release(const DcState& s) {
  DropSelection(s.bitmap);
  DropSelection(s.brush);
  DropSelection(s.pen);
  DropSelection(s.font);
}

// Starts a DC with the stock objects and counts their selection before it is registered. Only
// memory DCs get a bitmap; the others draw on the surface their creator assigns afterwards.
DcObject* NewDc(DcKind kind) {
  auto dc = std::make_unique<DcObject>();
  dc->dcKind = kind;
  dc->state.bitmap = kind == DcKind::Memory ? DefaultBitmap() : nullptr;
  dc->state.brush = static_cast<BrushObject*>(StockObject(WHITE_BRUSH));
  dc->state.pen = static_cast<PenObject*>(StockObject(BLACK_PEN));
  dc->state.font = DefaultFont();
  Retain(dc->state);
  return Register(std::move(dc));
}

}  // namespace

// Returns a reference, so the empty result has to be a static. A memory DC draws on its selected
// bitmap, any other kind on its own surface.
const std::shared_ptr<Surface>& DcObject::TargetSurface() const {
  static const std::shared_ptr<Surface> none;
  if (dcKind != DcKind::Memory) return surface;
  if (!state.bitmap) return none;
  if (!state.bitmap->stock) return state.bitmap->surface;
  // The stock bitmap is shared by all memory DCs, so each DC lazily gets a private 1 x 1 surface
  // instead of drawing into common pixels.
  if (!defaultTarget) defaultTarget = Surface::Create(1, 1, PixelLayout::Rgb);
  return defaultTarget;
}

namespace {
// Coordinates are kept within ±2^21, so sums of a coordinate and an extent never overflow and stay
// inside the range Cairo draws.
LONG Saturate(long long v) { return static_cast<LONG>(std::clamp<long long>(v, -(1LL << 21), 1LL << 21)); }
}  // namespace

// Logical to device: subtract the window origin, add the viewport origin. With window x 10 and
// viewport x 25, logical 5 becomes 20. The sum is done in 64 bits and only then clamped.
POINT DcObject::ToDevice(int x, int y) const {
  return POINT{Saturate(static_cast<long long>(x) - state.windowOrg.x + state.viewportOrg.x),
               Saturate(static_cast<long long>(y) - state.windowOrg.y + state.viewportOrg.y)};
}

// Clamps a second time, since adding the DC's origin can push a clamped device coordinate out of
// range again.
POINT DcObject::ToSurface(int x, int y) const {
  const POINT d = ToDevice(x, y);
  return POINT{Saturate(static_cast<long long>(d.x) + origin.x), Saturate(static_cast<long long>(d.y) + origin.y)};
}

// Starts from the whole surface and only ever shrinks. The visible and clip regions are kept in
// device coordinates, so copies are shifted by the origin before they are intersected. Without a
// surface the result is empty.
Region DcObject::DrawableSurfaceRegion() const {
  const Surface* s = Target();
  if (!s) return Region();
  Region r(RECT{0, 0, s->Width(), s->Height()});
  if (visible) {
    Region v = *visible;
    v.Offset(origin.x, origin.y);
    r.Intersect(v);
  }
  if (state.clip) {
    Region c = *state.clip;
    c.Offset(origin.x, origin.y);
    r.Intersect(c);
  }
  return r;
}

// A null visible region means no limit beyond the surface's edges.
HDC CreateSurfaceDC(std::shared_ptr<Surface> surface, POINT origin, const Region* visible) {
  if (!surface) return nullptr;
  DcObject* dc = NewDc(DcKind::Surface);
  dc->surface = std::move(surface);
  dc->origin = origin;
  if (visible) dc->visible = *visible;
  return reinterpret_cast<HDC>(dc);
}

// Moves an existing surface DC without touching its selected objects or attributes. Passing null
// for visible removes an earlier limit rather than keeping it.
bool SetSurfaceDCPlacement(HDC h, POINT origin, const Region* visible) {
  DcObject* dc = FindDc(h);
  if (!dc || dc->dcKind != DcKind::Surface) return false;
  dc->origin = origin;
  if (visible) dc->visible = *visible;
  else dc->visible.reset();
  return true;
}

std::shared_ptr<Surface> SurfaceOfDC(HDC h) {
  DcObject* dc = FindDc(h);
  if (!dc) return nullptr;
  return dc->TargetSurface();
}

bool WriteDCToPng(HDC h, const std::filesystem::path& file) {
  auto s = SurfaceOfDC(h);
  return s && s->WritePng(file);
}

}  // namespace platform::gdi

using namespace platform::gdi;

namespace {

// Counts the new object before dropping the old one, so selecting the current object again never
// leaves it uncounted in between.
template <typename T>
T* Swap(T*& slot, T* next) {
  T* old = slot;
  AddSelection(next);
  slot = next;
  DropSelection(old);
  return old;
}

}  // namespace

HDC CreateCompatibleDC(HDC) { return reinterpret_cast<HDC>(NewDc(DcKind::Memory)); }

HDC CreateDCW(LPCWSTR, LPCWSTR, LPCWSTR, const void*) {
  DcObject* dc = NewDc(DcKind::Info);
  dc->surface = Surface::Create(1, 1, PixelLayout::Rgb);
  return reinterpret_cast<HDC>(dc);
}

// Gives up the bitmap first, then the selections of the current state and of every saved one,
// because the DC may be deleted with SaveDC levels still open. The DC object itself goes last.
BOOL DeleteDC(HDC h) {
  DcObject* dc = FindDc(h);
  if (!dc) return FALSE;
  MoveBitmapOwner(dc, dc->state.bitmap, nullptr, true);
  Release(dc->state);
  for (const DcState& s : dc->saved) Release(s);
  dc->saved.clear();
  DestroyObject(dc);
  return TRUE;
}

// Returns the new depth, which is also the level that RestoreDC accepts for this state: the first
// save gives 1.
int SaveDC(HDC h) {
  DcObject* dc = FindDc(h);
  if (!dc) return 0;
  dc->saved.push_back(dc->state);
  Retain(dc->saved.back());
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC h, int level) {
  DcObject* dc = FindDc(h);
  if (!dc) return FALSE;
  const int depth = static_cast<int>(dc->saved.size());
  // Negative levels count back from the newest save: at depth 3, -1 means 3 and -3 means 1. Zero
  // and anything beyond the depth are refused before the DC is changed.
  const int target = level < 0 ? depth + level + 1 : level;
  if (target < 1 || target > depth) return FALSE;
  BitmapObject* before = dc->state.bitmap;
  BitmapObject* after = dc->saved[static_cast<std::size_t>(target - 1)].bitmap;
  // Both bitmap pointers are read beforehand, as the steps below overwrite the state and shrink
  // the stack.
  MoveBitmapOwner(dc, before, after, true);
  Release(dc->state);
  // Drops the saves above the target. At depth 3 with target 1, indexes 1 and 2 are released here,
  // while index 0 is not.
  for (int i = target; i < depth; ++i) Release(dc->saved[static_cast<std::size_t>(i)]);
  // The saved state brings its own selection counts along, so it must be neither retained nor
  // released here.
  dc->state = std::move(dc->saved[static_cast<std::size_t>(target - 1)]);
  dc->saved.resize(static_cast<std::size_t>(target - 1));
  return TRUE;
}

int GetDeviceCaps(HDC h, int index) {
  DcObject* dc = FindDc(h);
  if (!dc) return 0;
  const Surface* s = dc->Target();
  switch (index) {
    case HORZRES: return s ? s->Width() : 0;
    case VERTRES: return s ? s->Height() : 0;
    case BITSPIXEL: return dc->Monochrome() ? 1 : 32;
    case PLANES: return 1;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    default: return 0;
  }
}

// Returns the object that was selected before, so the caller can put it back later. Null means
// refusal: an unknown handle, an object waiting for deletion, or a bitmap that this DC cannot
// take.
HGDIOBJ SelectObject(HDC h, HGDIOBJ object) {
  DcObject* dc = FindDc(h);
  GdiObject* o = FindObject(object);
  if (!dc || !o || o->deletePending) return nullptr;
  switch (o->kind) {
    case ObjectKind::Bitmap: {
      auto* b = static_cast<BitmapObject*>(o);
      if (dc->dcKind != DcKind::Memory) return nullptr;
      // Nothing changes hands when the bitmap is already selected here, so the ownership step is
      // skipped.
      if (b == dc->state.bitmap) return b;
      if (!MoveBitmapOwner(dc, dc->state.bitmap, b, false)) return nullptr;
      return Swap(dc->state.bitmap, b);
    }
    case ObjectKind::Brush: return Swap(dc->state.brush, static_cast<BrushObject*>(o));
    case ObjectKind::Pen: return Swap(dc->state.pen, static_cast<PenObject*>(o));
    case ObjectKind::Font: return Swap(dc->state.font, static_cast<FontObject*>(o));
    case ObjectKind::Region: {
      // For a region the return value is the clip result cast to a handle, not a previous object.
      const int result = SelectClipRgn(h, reinterpret_cast<HRGN>(object));
      return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(result));
    }
    default: return nullptr;
  }
}

HGDIOBJ GetCurrentObject(HDC h, UINT type) {
  DcObject* dc = FindDc(h);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_BITMAP: return dc->state.bitmap;
    case OBJ_BRUSH: return dc->state.brush;
    case OBJ_PEN: return dc->state.pen;
    case OBJ_FONT: return dc->state.font;
    default: return nullptr;
  }
}

namespace {

// Looks up the DC and runs set on its current state; an unknown handle gives the failure value
// instead. The setters pass std::exchange, which stores the new value and returns the old one.
template <typename T, typename Set>
T Exchange(HDC h, T failure, Set set) {
  DcObject* dc = FindDc(h);
  if (!dc) return failure;
  return set(dc->state);
}

}  // namespace

COLORREF SetTextColor(HDC h, COLORREF c) {
  return Exchange(h, CLR_INVALID, [c](DcState& s) { return std::exchange(s.textColor, c); });
}
COLORREF GetTextColor(HDC h) { return Exchange(h, CLR_INVALID, [](DcState& s) { return s.textColor; }); }
COLORREF SetBkColor(HDC h, COLORREF c) {
  return Exchange(h, CLR_INVALID, [c](DcState& s) { return std::exchange(s.bkColor, c); });
}
COLORREF GetBkColor(HDC h) { return Exchange(h, CLR_INVALID, [](DcState& s) { return s.bkColor; }); }
// As in the other mode setters, a value out of range returns 0 and leaves the state as it was.
int SetBkMode(HDC h, int mode) {
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return Exchange(h, 0, [mode](DcState& s) { return std::exchange(s.bkMode, mode); });
}
int GetBkMode(HDC h) { return Exchange(h, 0, [](DcState& s) { return s.bkMode; }); }
int SetROP2(HDC h, int mode) {
  if (mode < 1 || mode > 16) return 0;
  return Exchange(h, 0, [mode](DcState& s) { return std::exchange(s.rop2, mode); });
}
int GetROP2(HDC h) { return Exchange(h, 0, [](DcState& s) { return s.rop2; }); }
int SetStretchBltMode(HDC h, int mode) {
  if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
  return Exchange(h, 0, [mode](DcState& s) { return std::exchange(s.stretchMode, mode); });
}
int GetStretchBltMode(HDC h) { return Exchange(h, 0, [](DcState& s) { return s.stretchMode; }); }
UINT SetTextAlign(HDC h, UINT align) {
  return Exchange(h, static_cast<UINT>(0xFFFFFFFF), [align](DcState& s) { return std::exchange(s.textAlign, align); });
}
UINT GetTextAlign(HDC h) { return Exchange(h, static_cast<UINT>(0xFFFFFFFF), [](DcState& s) { return s.textAlign; }); }
int SetPolyFillMode(HDC h, int mode) {
  if (mode != ALTERNATE && mode != WINDING) return 0;
  return Exchange(h, 0, [mode](DcState& s) { return std::exchange(s.polyFillMode, mode); });
}
int GetPolyFillMode(HDC h) { return Exchange(h, 0, [](DcState& s) { return s.polyFillMode; }); }
// MM_TEXT is the only mapping mode, so a logical unit is always one pixel and there is no scale to
// store.
int SetMapMode(HDC h, int mode) { return FindDc(h) && mode == MM_TEXT ? MM_TEXT : 0; }
int GetMapMode(HDC h) { return FindDc(h) ? MM_TEXT : 0; }

namespace {

// Shared by the origin functions, with the member pointer choosing the field. The old value is
// copied out before it is overwritten; relative adds x and y to it.
BOOL SetPoint(HDC h, POINT DcState::*field, int x, int y, POINT* old, bool relative) {
  DcObject* dc = FindDc(h);
  if (!dc) return FALSE;
  POINT& p = dc->state.*field;
  if (old) *old = p;
  p = relative ? POINT{p.x + x, p.y + y} : POINT{x, y};
  return TRUE;
}

BOOL GetPoint(HDC h, POINT DcState::*field, POINT* out) {
  DcObject* dc = FindDc(h);
  if (!dc || !out) return FALSE;
  *out = dc->state.*field;
  return TRUE;
}

}  // namespace

BOOL SetViewportOrgEx(HDC h, int x, int y, POINT* old) { return SetPoint(h, &DcState::viewportOrg, x, y, old, false); }
BOOL GetViewportOrgEx(HDC h, POINT* out) { return GetPoint(h, &DcState::viewportOrg, out); }
BOOL OffsetViewportOrgEx(HDC h, int dx, int dy, POINT* old) { return SetPoint(h, &DcState::viewportOrg, dx, dy, old, true); }
BOOL SetWindowOrgEx(HDC h, int x, int y, POINT* old) { return SetPoint(h, &DcState::windowOrg, x, y, old, false); }
BOOL GetWindowOrgEx(HDC h, POINT* out) { return GetPoint(h, &DcState::windowOrg, out); }
BOOL SetBrushOrgEx(HDC h, int x, int y, POINT* old) { return SetPoint(h, &DcState::brushOrg, x, y, old, false); }
BOOL GetBrushOrgEx(HDC h, POINT* out) { return GetPoint(h, &DcState::brushOrg, out); }

BOOL LPtoDP(HDC h, POINT* points, int count) {
  DcObject* dc = FindDc(h);
  if (!dc || (!points && count > 0)) return FALSE;
  for (int i = 0; i < count; ++i) points[i] = dc->ToDevice(points[i].x, points[i].y);
  return TRUE;
}

// Without scaling, the inverse is a plain subtraction of where logical (0, 0) lands. With window x
// 10 and viewport x 25 that is 15, so device 40 becomes logical 25.
BOOL DPtoLP(HDC h, POINT* points, int count) {
  DcObject* dc = FindDc(h);
  if (!dc || (!points && count > 0)) return FALSE;
  const POINT zero = dc->ToDevice(0, 0);
  for (int i = 0; i < count; ++i) points[i] = POINT{points[i].x - zero.x, points[i].y - zero.y};
  return TRUE;
}

BOOL GdiFlush() { return TRUE; }

// Adds half the divisor to the magnitude before dividing, then puts the sign back: 5 * 1 / 2 is (5
// + 1) / 2 = 3, and -5 * 1 / 2 is -3. The 64-bit product cannot overflow. A zero denominator or a
// result beyond 32 bits gives -1, which is also a valid quotient.
int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  const long long product = static_cast<long long>(number) * numerator;
  // Rounds half away from zero, as the original platform does.
  const long long sign = (product < 0) != (denominator < 0) ? -1 : 1;
  const long long d = std::llabs(static_cast<long long>(denominator));
  const long long q = sign * ((std::llabs(product) + d / 2) / d);
  if (q > INT32_MAX || q < INT32_MIN) return -1;
  return static_cast<int>(q);
}
