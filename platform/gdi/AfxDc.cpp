/*
 * Keeps a CDC's handle in step with the DC it stands for and turns GDI's output parameters into
 * return values. The create methods pass new handles through Attach and DeleteDC gives them up
 * through Detach, so both handle fields change together. Selection wraps the previous object's
 * handle with FromHandle, which lets the caller select it back later.
 */
#include "platform/gdi/AfxDc.h"

#include <memory>
#include <unordered_map>

CDC::~CDC() {
  if (m_hDC && !m_bTemporary) ::DeleteDC(m_hDC);
}

// Refuses a null handle, so a failed create call comes out as FALSE, and refuses a second handle
// while one is held.
BOOL CDC::Attach(HDC dc) {
  if (!dc || m_hDC) return FALSE;
  m_hDC = m_hAttribDC = dc;
  return TRUE;
}

HDC CDC::Detach() {
  HDC h = m_hDC;
  m_hDC = m_hAttribDC = nullptr;
  return h;
}

CDC* CDC::FromHandle(HDC dc) {
  if (!dc) return nullptr;
  // One map per thread: the wrappers are destroyed when the thread ends, so a returned pointer
  // must not outlive it.
  thread_local std::unordered_map<HDC, std::unique_ptr<CDC>> wrappers;
  auto& slot = wrappers[dc];
  if (!slot) {
    slot = std::make_unique<CDC>();
    slot->m_bTemporary = true;
  }
  // Set on every call, because Detach or DeleteDC on the wrapper clears both handles while its map
  // entry stays.
  slot->m_hDC = slot->m_hAttribDC = dc;
  return slot.get();
}

BOOL CDC::CreateCompatibleDC(CDC* dc) { return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr)); }

BOOL CDC::CreateDC(LPCWSTR driver, LPCWSTR device, LPCWSTR output, const void* initData) {
  return Attach(::CreateDCW(driver, device, output, initData));
}

BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  // Detaching first empties the object, so the destructor can't delete the same DC again. A
  // temporary wrapper only lets go of the handle.
  HDC h = Detach();
  return m_bTemporary ? TRUE : ::DeleteDC(h);
}

// A null pen leaves the selection unchanged and returns null.
CPen* CDC::SelectObject(CPen* pen) {
  return pen ? CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, *pen))) : nullptr;
}
CBrush* CDC::SelectObject(CBrush* brush) {
  return brush ? CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, *brush))) : nullptr;
}
CFont* CDC::SelectObject(CFont* font) {
  return font ? CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, *font))) : nullptr;
}
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  return bitmap ? CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, *bitmap))) : nullptr;
}
CGdiObject* CDC::SelectObject(CGdiObject* object) {
  return object ? CGdiObject::FromHandle(::SelectObject(m_hDC, object->m_hObject)) : nullptr;
}
CGdiObject* CDC::SelectStockObject(int index) {
  return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}

CPoint CDC::SetViewportOrg(int x, int y) {
  // Zeroed so that the result is defined even if the call fails and writes nothing.
  POINT old{0, 0};
  ::SetViewportOrgEx(m_hDC, x, y, &old);
  return old;
}
CPoint CDC::GetViewportOrg() const {
  POINT p{0, 0};
  ::GetViewportOrgEx(m_hDC, &p);
  return p;
}
CPoint CDC::OffsetViewportOrg(int dx, int dy) {
  POINT old{0, 0};
  ::OffsetViewportOrgEx(m_hDC, dx, dy, &old);
  return old;
}
CPoint CDC::SetWindowOrg(int x, int y) {
  POINT old{0, 0};
  ::SetWindowOrgEx(m_hDC, x, y, &old);
  return old;
}
CPoint CDC::GetWindowOrg() const {
  POINT p{0, 0};
  ::GetWindowOrgEx(m_hDC, &p);
  return p;
}
CPoint CDC::SetBrushOrg(int x, int y) {
  POINT old{0, 0};
  ::SetBrushOrgEx(m_hDC, x, y, &old);
  return old;
}
CPoint CDC::MoveTo(int x, int y) {
  POINT old{0, 0};
  ::MoveToEx(m_hDC, x, y, &old);
  return old;
}

// Opaque text output with no characters paints just the rectangle in the background colour, so no
// brush is created or selected.
void CDC::FillSolidRect(const RECT* rect, COLORREF color) {
  ::SetBkColor(m_hDC, color);
  ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
  const RECT r{x, y, x + cx, y + cy};
  FillSolidRect(&r, color);
}

void CDC::Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight) {
  Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

// The top and left edges stop one pixel short, leaving the shared corners to the second colour.
// With x 10 and cx 5, the right edge passes left 15 and right 14, a reversed rectangle standing
// for column 14.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
  FillSolidRect(x, y, cx - 1, 1, topLeft);
  FillSolidRect(x, y, 1, cy - 1, topLeft);
  FillSolidRect(x + cx, y, -1, cy, bottomRight);
  FillSolidRect(x, y + cy, cx, -1, bottomRight);
}

CSize CDC::GetTextExtent(LPCWSTR text, int length) const {
  SIZE s{0, 0};
  ::GetTextExtentPoint32W(m_hDC, text, length, &s);
  return s;
}

CBrush* CDC::GetHalftoneBrush() {
  static CBrush* brush = [] {
    // Rows of 16-bit words: 0x55 and 0xAA alternate, one pixel set in two.
    const WORD rows[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
    CBitmap pattern;
    // CreateBitmap takes rows padded to 16 bits, so each 8-pixel row needs a whole word.
    pattern.CreateBitmap(8, 8, 1, 1, rows);
    auto* b = new CBrush;
    b->CreatePatternBrush(&pattern);
    return b;
  }();
  return brush;
}
