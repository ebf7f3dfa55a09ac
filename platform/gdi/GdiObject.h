#pragma once
// The objects behind GDI handles and the table of live ones. Internal to platform/gdi.
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/Surface.h"

namespace platform::gdi {

enum class ObjectKind { Dc, Bitmap, Brush, Pen, Font, Region };

struct DcObject;
class FontFace;

struct GdiObject {
  explicit GdiObject(ObjectKind k) : kind(k) {}
  virtual ~GdiObject() = default;
  ObjectKind kind;
  bool stock = false;
  // DCs this object is selected into; deleting it while selected defers the deletion.
  int selectCount = 0;
  bool deletePending = false;
};

struct BitmapObject : GdiObject {
  BitmapObject() : GdiObject(ObjectKind::Bitmap) {}
  std::shared_ptr<Surface> surface;
  bool monochrome = false;
  // The memory DC whose current state holds this bitmap: a bitmap sits in one DC at a time. Read
  // and written only by MoveBitmapOwner, under the table's lock; the stock bitmap never has one.
  DcObject* owner = nullptr;
};

struct BrushObject : GdiObject {
  BrushObject() : GdiObject(ObjectKind::Brush) {}
  UINT style = BS_SOLID;
  COLORREF color = 0;
  int hatch = 0;
  std::shared_ptr<Surface> pattern;  // BS_PATTERN (and hatches, built once)
  bool monoPattern = false;
};

struct PenObject : GdiObject {
  PenObject() : GdiObject(ObjectKind::Pen) {}
  int style = PS_SOLID;
  int width = 1;
  COLORREF color = 0;
};

struct FontObject : GdiObject {
  FontObject() : GdiObject(ObjectKind::Font) {}
  LOGFONTW logFont{};
  std::shared_ptr<FontFace> face;
};

struct RegionObject : GdiObject {
  RegionObject() : GdiObject(ObjectKind::Region) {}
  Region region;
};

struct DcState {
  BitmapObject* bitmap = nullptr;
  BrushObject* brush = nullptr;
  PenObject* pen = nullptr;
  FontObject* font = nullptr;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  int stretchMode = BLACKONWHITE;
  UINT textAlign = TA_LEFT | TA_TOP;
  int polyFillMode = ALTERNATE;
  POINT viewportOrg{0, 0};
  POINT windowOrg{0, 0};
  POINT brushOrg{0, 0};
  POINT position{0, 0};
  std::optional<Region> clip;  // device coordinates
};

enum class DcKind { Memory, Surface, Info };

struct DcObject : GdiObject {
  DcObject() : GdiObject(ObjectKind::Dc) {}
  DcKind dcKind = DcKind::Memory;
  // Surface DCs draw into a shared surface at an origin, limited to a visible region (device
  // coordinates); memory DCs draw into their selected bitmap.
  std::shared_ptr<Surface> surface;
  POINT origin{0, 0};
  std::optional<Region> visible;
  DcState state;
  std::vector<DcState> saved;
  // What a memory DC draws into while it holds the shared default bitmap, made when first needed:
  // that bitmap is selected into DCs of every thread and stays blank.
  mutable std::shared_ptr<Surface> defaultTarget;

  Surface* Target() const { return TargetSurface().get(); }
  // The surface drawn into: a memory DC's bitmap (or its stand-in for the default one), or the
  // surface of other DCs.
  const std::shared_ptr<Surface>& TargetSurface() const;
  bool Monochrome() const { return dcKind == DcKind::Memory && state.bitmap && state.bitmap->monochrome; }
  // Logical to surface coordinates.
  POINT ToSurface(int x, int y) const;
  // Logical to device coordinates.
  POINT ToDevice(int x, int y) const;
  // What may be drawn, in surface coordinates: the surface, the visible region and the clip region.
  Region DrawableSurfaceRegion() const;
};

// Registers a new object; returns it as a handle.
void* RegisterObject(std::unique_ptr<GdiObject> object);
template <typename T>
T* Register(std::unique_ptr<T> object) {
  return static_cast<T*>(static_cast<GdiObject*>(RegisterObject(std::move(object))));
}
// The live object behind a handle, or null when the handle is unknown or of another kind.
GdiObject* FindObject(const void* handle);
template <typename T>
T* Find(const void* handle, ObjectKind kind) {
  GdiObject* o = FindObject(handle);
  return o && o->kind == kind ? static_cast<T*>(o) : nullptr;
}
inline DcObject* FindDc(HDC dc) { return Find<DcObject>(dc, ObjectKind::Dc); }
inline BitmapObject* FindBitmap(const void* h) { return Find<BitmapObject>(h, ObjectKind::Bitmap); }
inline BrushObject* FindBrush(const void* h) { return Find<BrushObject>(h, ObjectKind::Brush); }
inline PenObject* FindPen(const void* h) { return Find<PenObject>(h, ObjectKind::Pen); }
inline FontObject* FindFont(const void* h) { return Find<FontObject>(h, ObjectKind::Font); }
inline RegionObject* FindRegion(const void* h) { return Find<RegionObject>(h, ObjectKind::Region); }
// Destroys a registered object (not a stock one); false when unknown.
bool DestroyObject(const void* handle);
// Selection bookkeeping: a deselected object whose deletion was deferred is destroyed.
void AddSelection(GdiObject* o);
void DropSelection(GdiObject* o);
// Deletes the object now, or when it is next deselected if a DC holds it.
bool DeferOrDestroy(GdiObject* o);
// A memory DC's current bitmap changes from `before` to `after` (either may be null): `after` becomes
// owned by `dc` and `before` is released if `dc` owned it. Unless `evenIfHeld`, nothing changes and
// the result is false when another DC owns `after`. The stock bitmap, which every new memory DC
// holds, is shared and never owned.
bool MoveBitmapOwner(DcObject* dc, BitmapObject* before, BitmapObject* after, bool evenIfHeld);
// Stock objects, made once and never counted or destroyed.
GdiObject* StockObject(int index);
BitmapObject* DefaultBitmap();
FontObject* DefaultFont();

// A caller's rectangle with its coordinates kept within ±2^21: widths and heights never overflow,
// and every coordinate stays inside the range Cairo draws.
inline RECT BoundedRect(const RECT& r) {
  auto b = [](LONG v) { return std::clamp<LONG>(v, -(1 << 21), 1 << 21); };
  return RECT{b(r.left), b(r.top), b(r.right), b(r.bottom)};
}

// Colour helpers: COLORREF (0x00BBGGRR) and Rgb surface pixels (0x00RRGGBB).
inline std::uint32_t ToPixel(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
inline COLORREF ToColorRef(std::uint32_t p) { return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF); }
// The monochrome surface colour of a colour: white when bright, black otherwise.
inline std::uint32_t MonoPixel(COLORREF c) {
  return (GetRValue(c) + GetGValue(c) + GetBValue(c)) >= 384 ? 0x00FFFFFFu : 0u;
}

}  // namespace platform::gdi
