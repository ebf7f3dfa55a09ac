/*
 * Manages ownership of GDI object handles and builds the brushes, fonts and bitmaps that need
 * extra steps. New handles enter through Attach and leave through Detach, while FromHandle looks
 * up a non-owning wrapper in a per-thread map.
 */
#include "platform/gdi/AfxGdiObjects.h"

#include <cstdlib>
#include <memory>
#include <unordered_map>

#include "platform/gdi/AfxDc.h"

BOOL CGdiObject::Attach(HGDIOBJ object) {
  if (!object || m_hObject) return FALSE;
  m_hObject = object;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  m_hObject = nullptr;
  return h;
}

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  // Cleared before deletion, so the destructor finds nothing left to delete.
  HGDIOBJ h = Detach();
  return m_bTemporary ? TRUE : ::DeleteObject(h);
}

BOOL CGdiObject::CreateStockObject(int index) {
  // A stock object is never deleted, so holding it is harmless.
  return Attach(::GetStockObject(index));
}

template <typename T>
T* CGdiObject::TemporaryFor(HGDIOBJ object) {
  if (!object) return nullptr;
  // Each wrapper type has its own map per thread, so one handle may have both a CGdiObject and a
  // CPen wrapper.
  thread_local std::unordered_map<HGDIOBJ, std::unique_ptr<T>> wrappers;
  auto& slot = wrappers[object];
  if (!slot) {
    slot = std::make_unique<T>();
    slot->m_hObject = object;
    slot->m_bTemporary = true;
  }
  return slot.get();
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ object) { return TemporaryFor<CGdiObject>(object); }
CPen* CPen::FromHandle(HPEN pen) { return TemporaryFor<CPen>(pen); }
CBrush* CBrush::FromHandle(HBRUSH brush) { return TemporaryFor<CBrush>(brush); }
CFont* CFont::FromHandle(HFONT font) { return TemporaryFor<CFont>(font); }
CBitmap* CBitmap::FromHandle(HBITMAP bitmap) { return TemporaryFor<CBitmap>(bitmap); }
CRgn* CRgn::FromHandle(HRGN rgn) { return TemporaryFor<CRgn>(rgn); }

BOOL CBrush::CreatePatternBrush(CBitmap* bitmap) {
  return bitmap ? Attach(::CreatePatternBrush(*bitmap)) : FALSE;
}

BOOL CBrush::CreateSysColorBrush(int index) {
  if (!Attach(::GetSysColorBrush(index))) return FALSE;
  // Set only after Attach succeeds, so a failed call leaves the ownership of a brush already held
  // unchanged.
  m_bTemporary = true;
  return TRUE;
}

BOOL CFont::CreatePointFont(int pointSize, LPCWSTR face, CDC* dc) {
  LOGFONTW lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfHeight = pointSize;
  if (face) {
    // Copies at most LF_FACESIZE - 1 characters; the zeroed structure supplies the terminator.
    for (int i = 0; i < LF_FACESIZE - 1 && face[i]; ++i) lf.lfFaceName[i] = face[i];
  }
  return CreatePointFontIndirect(&lf, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONTW* font, CDC* dc) {
  if (!font) return FALSE;
  LOGFONTW lf = *font;
  // An inch has 72 points, hence 720 tenths. At 96 dots per inch, 120 tenths give 96 * 120 / 720 =
  // 16, stored as -16 because a negative height means character height rather than cell height.
  const int dpi = dc && dc->m_hDC ? ::GetDeviceCaps(dc->m_hDC, LOGPIXELSY) : 96;
  // lfHeight holds tenths of a point; the font is made with the matching character height.
  lf.lfHeight = -std::abs(::MulDiv(dpi, lf.lfHeight, 720));
  return CreateFontIndirect(&lf);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
  return dc ? Attach(::CreateCompatibleBitmap(dc->m_hDC, width, height)) : FALSE;
}
