// Region handles and the clip region of a DC.
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiPlatform.h"

namespace platform::gdi {

// The caller gets a copy of its own, which later changes through the handle do not reach, or null
// when the handle names no region.
std::unique_ptr<Region> RegionOf(HRGN rgn) {
  RegionObject* r = FindRegion(rgn);
  return r ? std::make_unique<Region>(r->region) : nullptr;
}

HRGN CreateRegionHandle(const Region& region) {
  auto r = std::make_unique<RegionObject>();
  r->region = region;
  // Register takes over ownership of the object; from here on it is reached through the handle.
  return reinterpret_cast<HRGN>(Register(std::move(r)));
}

}  // namespace platform::gdi

using namespace platform::gdi;

namespace {

// Puts corners given in any order into left-top, right-bottom order; without this Region would
// take a reversed rectangle for an empty one.
RECT Normalized(int l, int t, int r, int b) {
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  return RECT{l, t, r, b};
}

// The clip region after an operation, as the complexity of what may be drawn.
int ClipResult(const DcObject* dc) {
  if (!dc->state.clip) {
    // With no clip region set, the answer depends only on whether the target has pixels at all.
    const Surface* s = dc->Target();
    return s && s->Width() > 0 && s->Height() > 0 ? SIMPLEREGION : NULLREGION;
  }
  return dc->state.clip->Complexity();
}

// The region the DC could draw without a clip region, in device coordinates.
Region DeviceBounds(const DcObject* dc) {
  const Surface* s = dc->Target();
  // Surface pixels start at 0, so subtracting the origin gives device coordinates: a 100 by 50
  // target with origin (10, 5) yields {-10, -5, 90, 45}.
  Region r(RECT{-dc->origin.x, -dc->origin.y, s ? s->Width() - dc->origin.x : 0, s ? s->Height() - dc->origin.y : 0});
  if (dc->visible) r.Intersect(*dc->visible);
  return r;
}

}  // namespace

HRGN CreateRectRgn(int l, int t, int r, int b) { return CreateRegionHandle(Region(Normalized(l, t, r, b))); }

HRGN CreateRectRgnIndirect(const RECT* rect) {
  return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
  // Only a negative count is refused. With 0 to 2 points the caller still gets a valid handle, to
  // an empty region.
  if (!points || count < 0 || (fillMode != ALTERNATE && fillMode != WINDING)) return nullptr;
  return CreateRegionHandle(Region::Polygon(points, count, fillMode));
}

HRGN CreateRoundRectRgn(int l, int t, int r, int b, int w, int h) {
  return CreateRegionHandle(Region::RoundRect(RECT{l, t, r, b}, w, h));
}

HRGN CreateEllipticRgn(int l, int t, int r, int b) {
  // Corners as large as the rectangle leave no straight sides, which makes the shape an ellipse.
  // RoundRect cuts the sizes down to its own slightly smaller width and height.
  return CreateRegionHandle(Region::RoundRect(RECT{l, t, r, b}, std::abs(r - l), std::abs(b - t)));
}

HRGN CreateEllipticRgnIndirect(const RECT* rect) {
  return rect ? CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode) {
  RegionObject* d = FindRegion(dst);
  RegionObject* ra = FindRegion(a);
  // RGN_COPY uses only the first source, so b may then be any value, null included.
  RegionObject* rb = mode == RGN_COPY ? nullptr : FindRegion(b);
  if (!d || !ra || (mode != RGN_COPY && !rb)) return ERROR;
  // The work is done on a copy and stored at the end. So dst may be the same handle as a or b, and
  // an unknown mode leaves dst as it was.
  Region result = ra->region;
  switch (mode) {
    case RGN_AND: result.Intersect(rb->region); break;
    case RGN_OR: result.Unite(rb->region); break;
    case RGN_XOR: result.Xor(rb->region); break;
    case RGN_DIFF: result.Subtract(rb->region); break;
    case RGN_COPY: break;
    default: return ERROR;
  }
  d->region = std::move(result);
  return d->region.Complexity();
}

BOOL SetRectRgn(HRGN rgn, int l, int t, int r, int b) {
  RegionObject* o = FindRegion(rgn);
  if (!o) return FALSE;
  // The region is replaced inside its object, so the handle stays the same for everyone who holds
  // it.
  o->region = Region(Normalized(l, t, r, b));
  return TRUE;
}

int OffsetRgn(HRGN rgn, int dx, int dy) {
  RegionObject* o = FindRegion(rgn);
  if (!o) return ERROR;
  o->region.Offset(dx, dy);
  return o->region.Complexity();
}

int GetRgnBox(HRGN rgn, RECT* box) {
  RegionObject* o = FindRegion(rgn);
  if (!o || !box) return ERROR;
  *box = o->region.Box();
  return o->region.Complexity();
}

BOOL PtInRegion(HRGN rgn, int x, int y) {
  RegionObject* o = FindRegion(rgn);
  return o && o->region.Contains(x, y);
}

BOOL RectInRegion(HRGN rgn, const RECT* rect) {
  RegionObject* o = FindRegion(rgn);
  return o && rect && o->region.Overlaps(Normalized(rect->left, rect->top, rect->right, rect->bottom));
}

BOOL EqualRgn(HRGN a, HRGN b) {
  RegionObject* ra = FindRegion(a);
  RegionObject* rb = FindRegion(b);
  // Two handles that name no region do not count as equal.
  return ra && rb && ra->region == rb->region;
}

int SelectClipRgn(HDC h, HRGN rgn) { return ExtSelectClipRgn(h, rgn, RGN_COPY); }

int ExtSelectClipRgn(HDC h, HRGN rgn, int mode) {
  DcObject* dc = FindDc(h);
  if (!dc) return ERROR;
  if (!rgn) {
    // A null handle means "no clip region", which makes sense only as a replacement; there is
    // nothing to combine with in the other modes.
    if (mode != RGN_COPY) return ERROR;
    dc->state.clip.reset();
    return ClipResult(dc);
  }
  RegionObject* r = FindRegion(rgn);
  if (!r) return ERROR;
  if (mode == RGN_COPY) {
    // The DC keeps its own copy, so the caller may change or delete the region afterwards.
    dc->state.clip = r->region;
    return ClipResult(dc);
  }
  // Without a clip region the combination starts from all that could be drawn, so that RGN_DIFF
  // has something to subtract from. The given region is taken as device coordinates and is not
  // mapped.
  Region current = dc->state.clip ? *dc->state.clip : DeviceBounds(dc);
  switch (mode) {
    case RGN_AND: current.Intersect(r->region); break;
    case RGN_OR: current.Unite(r->region); break;
    case RGN_XOR: current.Xor(r->region); break;
    case RGN_DIFF: current.Subtract(r->region); break;
    default: return ERROR;
  }
  // Stored only after a known mode was applied; an error above leaves the DC's clip unchanged.
  dc->state.clip = std::move(current);
  return ClipResult(dc);
}

int IntersectClipRect(HDC h, int l, int t, int r, int b) {
  DcObject* dc = FindDc(h);
  if (!dc) return ERROR;
  // Unlike a region, the rectangle is in logical coordinates. The corners are mapped one by one
  // and may change order, hence Normalized below.
  const POINT a = dc->ToDevice(l, t), z = dc->ToDevice(r, b);
  Region current = dc->state.clip ? *dc->state.clip : DeviceBounds(dc);
  current.Intersect(Normalized(a.x, a.y, z.x, z.y));
  dc->state.clip = std::move(current);
  return ClipResult(dc);
}

int ExcludeClipRect(HDC h, int l, int t, int r, int b) {
  DcObject* dc = FindDc(h);
  if (!dc) return ERROR;
  const POINT a = dc->ToDevice(l, t), z = dc->ToDevice(r, b);
  Region current = dc->state.clip ? *dc->state.clip : DeviceBounds(dc);
  // An empty rectangle becomes an empty region and removes nothing. Even then the DC has an
  // explicit clip region afterwards, because the bounds are stored.
  current.Subtract(Region(Normalized(a.x, a.y, z.x, z.y)));
  dc->state.clip = std::move(current);
  return ClipResult(dc);
}

int OffsetClipRgn(HDC h, int dx, int dy) {
  DcObject* dc = FindDc(h);
  if (!dc) return ERROR;
  // The distances are applied as they are, without mapping. With no clip region there is nothing
  // to move, and the current complexity is still reported.
  if (dc->state.clip) dc->state.clip->Offset(dx, dy);
  return ClipResult(dc);
}

int GetClipBox(HDC h, RECT* box) {
  DcObject* dc = FindDc(h);
  if (!dc || !box) return ERROR;
  Region drawable = dc->DrawableSurfaceRegion();
  RECT r = drawable.Box();
  // The box is in surface coordinates and is moved back by the place of the logical origin: with
  // that at (10, 5), {10, 5, 110, 55} becomes {0, 0, 100, 50}.
  const POINT zero = dc->ToSurface(0, 0);
  OffsetRect(&r, -zero.x, -zero.y);
  *box = r;
  return drawable.Complexity();
}

int GetClipRgn(HDC h, HRGN rgn) {
  DcObject* dc = FindDc(h);
  RegionObject* r = FindRegion(rgn);
  if (!dc || !r) return -1;
  // 0 tells the caller that no clip region is set, and rgn is then left untouched; -1 is for a bad
  // handle.
  if (!dc->state.clip) return 0;
  r->region = *dc->state.clip;
  return 1;
}

BOOL PtVisible(HDC h, int x, int y) {
  DcObject* dc = FindDc(h);
  if (!dc) return FALSE;
  const POINT p = dc->ToSurface(x, y);
  return dc->DrawableSurfaceRegion().Contains(p.x, p.y);
}

BOOL RectVisible(HDC h, const RECT* rect) {
  DcObject* dc = FindDc(h);
  if (!dc || !rect) return FALSE;
  const POINT a = dc->ToSurface(rect->left, rect->top), z = dc->ToSurface(rect->right, rect->bottom);
  // True as soon as one pixel of the rectangle can be drawn.
  return dc->DrawableSurfaceRegion().Overlaps(Normalized(a.x, a.y, z.x, z.y));
}
