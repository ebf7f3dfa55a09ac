// The table of live GDI objects, stock objects, deletion and object queries.
#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <unordered_set>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiPlatform.h"
#include "platform/gdi/SysColors.h"

namespace platform::gdi {
namespace {

// One mutex guards the set, the counters and also the selectCount, deletePending and owner fields
// that the functions below change. The set holds stock and ordinary objects alike, but the
// counters cover only those added by RegisterObject. The mutex is not recursive, so no function
// here may call another that locks it while holding it.
struct Table {
  std::mutex mutex;
  std::unordered_set<GdiObject*> live;
  std::array<int, 6> counts{};
};

Table& table() {
  static Table* t = new Table;  // never destroyed: objects may be released during static destruction
  return *t;
}

// The value indexes Table::counts, so an ObjectKind must stay within 0 to 5 unless that array
// grows.
int KindIndex(ObjectKind k) { return static_cast<int>(k); }

template <typename T>
T* MakeStock(std::unique_ptr<T> o) {
  // The flag is set before the object enters the table, so no lookup can find it unmarked and let
  // it be destroyed. The counters are left alone, which keeps stock objects out of LiveGdiObjects.
  o->stock = true;
  T* raw = o.get();
  Table& t = table();
  std::lock_guard lock(t.mutex);
  t.live.insert(o.release());
  return raw;
}

BrushObject* StockBrush(COLORREF color, UINT style = BS_SOLID) {
  auto b = std::make_unique<BrushObject>();
  b->style = style;
  b->color = color;
  return MakeStock(std::move(b));
}

PenObject* StockPen(COLORREF color, int style = PS_SOLID) {
  auto p = std::make_unique<PenObject>();
  p->style = style;
  p->color = color;
  return MakeStock(std::move(p));
}

FontObject* StockFont(int height) {
  auto f = std::make_unique<FontObject>();
  f->logFont.lfHeight = height;
  f->logFont.lfWeight = FW_NORMAL;
  f->logFont.lfCharSet = GB2312_CHARSET;
  const wchar_t face[] = L"宋体";
  // std::end of the array lies past the terminating null, so the terminator is copied along with
  // the two characters.
  std::copy(std::begin(face), std::end(face), f->logFont.lfFaceName);
  return MakeStock(std::move(f));
}

struct Stock {
  // Indexes the constructor does not fill stay null, and StockObject then returns null for them.
  std::array<GdiObject*, 20> objects{};
  std::array<BrushObject*, kSysColorCount> sysBrushes{};
  BitmapObject* bitmap = nullptr;
  Stock() {
    objects[WHITE_BRUSH] = StockBrush(RGB(255, 255, 255));
    objects[LTGRAY_BRUSH] = StockBrush(RGB(192, 192, 192));
    objects[GRAY_BRUSH] = StockBrush(RGB(128, 128, 128));
    objects[DKGRAY_BRUSH] = StockBrush(RGB(64, 64, 64));
    objects[BLACK_BRUSH] = StockBrush(RGB(0, 0, 0));
    objects[NULL_BRUSH] = StockBrush(0, BS_NULL);
    objects[WHITE_PEN] = StockPen(RGB(255, 255, 255));
    objects[BLACK_PEN] = StockPen(RGB(0, 0, 0));
    objects[NULL_PEN] = StockPen(0, PS_NULL);
    // The system font of the original platform's Chinese edition: 宋体 with a 16-pixel cell;
    // the GUI font: 宋体 9 points (12 pixels).
    GdiObject* system = StockFont(16);
    GdiObject* gui = StockFont(-12);
    // These five indexes share one font object, so their handles compare equal.
    for (int i : {OEM_FIXED_FONT, ANSI_FIXED_FONT, SYSTEM_FONT, DEVICE_DEFAULT_FONT, SYSTEM_FIXED_FONT}) objects[i] = system;
    objects[ANSI_VAR_FONT] = gui;
    objects[DEFAULT_GUI_FONT] = gui;
    // Each brush takes the colour SysColor gives when this constructor runs, and keeps it.
    for (int i = 0; i < kSysColorCount; ++i) sysBrushes[i] = StockBrush(SysColor(i));
    auto b = std::make_unique<BitmapObject>();
    b->surface = Surface::Create(1, 1, PixelLayout::Rgb);
    b->monochrome = true;
    bitmap = MakeStock(std::move(b));
  }
};

// Built on the first call. The constructor locks the table through MakeStock, so calling this for
// the first time with the table's mutex held would deadlock.
Stock& stock() {
  static Stock* s = new Stock;
  return *s;
}

}  // namespace

// Takes ownership: from here the table keeps the object until DestroyObject deletes it. The object
// must not be null, since its kind is read for the counter. The handle is simply the address of
// the GdiObject.
void* RegisterObject(std::unique_ptr<GdiObject> object) {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  GdiObject* raw = object.release();
  t.live.insert(raw);
  ++t.counts[KindIndex(raw->kind)];
  return raw;
}

// The handle is only compared with the addresses in the set, never dereferenced, so an arbitrary
// or already deleted value gives null instead of a bad read.
GdiObject* FindObject(const void* handle) {
  if (!handle) return nullptr;
  Table& t = table();
  std::lock_guard lock(t.mutex);
  auto it = t.live.find(static_cast<GdiObject*>(const_cast<void*>(handle)));
  return it == t.live.end() ? nullptr : *it;
}

bool DestroyObject(const void* handle) {
  GdiObject* victim = nullptr;
  {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.live.find(static_cast<GdiObject*>(const_cast<void*>(handle)));
    // Unknown handles and stock objects are refused. A second call for the same handle ends here
    // too, as the first one erased it.
    if (it == t.live.end() || (*it)->stock) return false;
    victim = *it;
    t.live.erase(it);
    --t.counts[KindIndex(victim->kind)];
  }
  // Deleted after the lock is released: the object is already out of the set, and its destructor
  // does not run with the mutex held.
  delete victim;
  return true;
}

// Selection counts change under the table's lock: stock objects and shared fonts are selected into
// DCs of several threads at once.
void AddSelection(GdiObject* o) {
  if (!o) return;
  std::lock_guard lock(table().mutex);
  ++o->selectCount;
}

void DropSelection(GdiObject* o) {
  if (!o) return;
  bool destroy = false;
  {
    std::lock_guard lock(table().mutex);
    // Only the last deselection carries out a postponed deletion. For an object selected twice and
    // then passed to DeleteObject, the first drop leaves 1 and keeps it; the second reaches 0 and
    // destroys it.
    if (--o->selectCount <= 0) {
      o->selectCount = 0;
      destroy = o->deletePending;
    }
  }
  // DestroyObject locks the same mutex, so it can be called only after the block above has
  // released it.
  if (destroy) DestroyObject(o);
}

// Returns true for a postponed deletion as well. Until the last DropSelection the object stays in
// the table, so its handle still resolves and it still counts as live.
bool DeferOrDestroy(GdiObject* o) {
  {
    std::lock_guard lock(table().mutex);
    if (o->selectCount > 0) {
      o->deletePending = true;
      return true;
    }
  }
  return DestroyObject(o);
}

// Owners change under the table's lock: a DC of one thread may try to select a bitmap that a DC of
// another thread holds, and the check must see a settled owner.
bool MoveBitmapOwner(DcObject* dc, BitmapObject* before, BitmapObject* after, bool evenIfHeld) {
  if (before == after) return true;
  Table& t = table();
  std::lock_guard lock(t.mutex);
  // Stock bitmaps never get an owner, so the default bitmap can be selected into many DCs at once.
  const bool ownAfter = after && !after->stock;
  // The refusal comes before any change, so after a false result the previous bitmap still belongs
  // to dc. With evenIfHeld the bitmap is taken over from the other DC; that DC's later release
  // does not clear the new owner, because only a matching owner is reset.
  if (ownAfter && !evenIfHeld && after->owner && after->owner != dc) return false;
  if (before && !before->stock && t.live.count(before) && before->owner == dc) before->owner = nullptr;
  if (ownAfter) after->owner = dc;
  return true;
}

GdiObject* StockObject(int index) {
  Stock& s = stock();
  return index >= 0 && index < static_cast<int>(s.objects.size()) ? s.objects[static_cast<std::size_t>(index)] : nullptr;
}

BitmapObject* DefaultBitmap() { return stock().bitmap; }
FontObject* DefaultFont() { return static_cast<FontObject*>(stock().objects[SYSTEM_FONT]); }

// All six numbers are read under one lock, so they describe the same moment.
GdiObjectCounts LiveGdiObjects() {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  GdiObjectCounts c;
  c.dcs = t.counts[KindIndex(ObjectKind::Dc)];
  c.bitmaps = t.counts[KindIndex(ObjectKind::Bitmap)];
  c.brushes = t.counts[KindIndex(ObjectKind::Brush)];
  c.pens = t.counts[KindIndex(ObjectKind::Pen)];
  c.fonts = t.counts[KindIndex(ObjectKind::Font)];
  c.regions = t.counts[KindIndex(ObjectKind::Region)];
  return c;
}

}  // namespace platform::gdi

using namespace platform::gdi;

BOOL DeleteObject(HGDIOBJ object) {
  GdiObject* o = FindObject(object);
  // DCs are refused; this function does not delete them.
  if (!o || o->kind == ObjectKind::Dc) return FALSE;
  // Reports success without deleting anything. The test must precede DeferOrDestroy, which would
  // mark a selected stock object as pending and return false for an unselected one.
  if (o->stock) return TRUE;
  return DeferOrDestroy(o) ? TRUE : FALSE;
}

HGDIOBJ GetStockObject(int index) { return StockObject(index); }

DWORD GetSysColor(int index) { return SysColor(index); }

// The brush belongs to the stock set, so callers need not delete it, and DeleteObject on it has no
// effect. An index out of range gives null.
HBRUSH GetSysColorBrush(int index) {
  if (index < 0 || index >= kSysColorCount) return nullptr;
  return reinterpret_cast<HBRUSH>(stock().sysBrushes[static_cast<std::size_t>(index)]);
}

DWORD GetObjectType(HGDIOBJ object) {
  GdiObject* o = FindObject(object);
  if (!o) return 0;
  switch (o->kind) {
    case ObjectKind::Dc: return static_cast<DcObject*>(o)->dcKind == DcKind::Memory ? OBJ_MEMDC : OBJ_DC;
    case ObjectKind::Bitmap: return OBJ_BITMAP;
    case ObjectKind::Brush: return OBJ_BRUSH;
    case ObjectKind::Pen: return OBJ_PEN;
    case ObjectKind::Font: return OBJ_FONT;
    case ObjectKind::Region: return OBJ_REGION;
  }
  return 0;
}

int GetObjectW(HGDIOBJ object, int size, void* out) {
  GdiObject* o = FindObject(object);
  if (!o) return 0;
  // A null out asks for the size only. A buffer smaller than the structure gets nothing and the
  // result is 0, so no partial structure is ever written.
  auto give = [&](const auto& value) -> int {
    const int n = static_cast<int>(sizeof(value));
    if (!out) return n;
    if (size < n) return 0;
    std::memcpy(out, &value, sizeof(value));
    return n;
  };
  switch (o->kind) {
    case ObjectKind::Bitmap: {
      const auto* b = static_cast<BitmapObject*>(o);
      BITMAP bm{};
      bm.bmWidth = b->surface ? b->surface->Width() : 0;
      bm.bmHeight = b->surface ? b->surface->Height() : 0;
      bm.bmPlanes = 1;
      bm.bmBitsPixel = b->monochrome ? 1 : 32;
      // Monochrome rows are reported as 1 bit per pixel padded to 16-bit words: width 16 gives 2
      // bytes, width 17 gives 4. CreateBitmap and GetBitmapBits use the same row size.
      bm.bmWidthBytes = b->monochrome ? ((bm.bmWidth + 15) / 16) * 2 : bm.bmWidth * 4;
      return give(bm);
    }
    case ObjectKind::Font: return give(static_cast<FontObject*>(o)->logFont);
    case ObjectKind::Brush: {
      const auto* b = static_cast<BrushObject*>(o);
      return give(LOGBRUSH{b->style, b->color, static_cast<ULONG_PTR>(b->hatch)});
    }
    case ObjectKind::Pen: {
      const auto* p = static_cast<PenObject*>(o);
      return give(LOGPEN{static_cast<UINT>(p->style), POINT{p->width, 0}, p->color});
    }
    // DCs and regions have no structure to return here.
    default: return 0;
  }
}
