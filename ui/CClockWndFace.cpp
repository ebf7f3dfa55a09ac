#include "ui/CClockWndFace.h"

namespace ui {

ClockFace::~ClockFace() { Release(); }

void ClockFace::Release() {
  if (!m_dc.GetSafeHdc()) return;
  if (m_pOldBitmap) m_dc.SelectObject(m_pOldBitmap);
  m_pOldBitmap = nullptr;
  m_bitmap.DeleteObject();
  m_dc.DeleteDC();
  m_size = SIZE{0, 0};
  m_kept = false;
}

bool ClockFace::CopyInto(CDC& dc, const CBitmap& surface, const ClockFaceKey& key) {
  if (key.width <= 0 || key.height <= 0) return false;
  const std::size_t bytes = static_cast<std::size_t>(key.width) * static_cast<std::size_t>(key.height) * 4;
  m_read.resize(bytes);
  if (surface.GetBitmapBits(static_cast<DWORD>(bytes), m_read.data()) != bytes) {
    m_read.clear();
    return false;
  }
  if (!m_kept || !(key == m_key) || m_read != m_background) return false;
  return dc.BitBlt(0, 0, key.width, key.height, &m_dc, 0, 0, SRCCOPY) != FALSE;
}

void ClockFace::Keep(CDC& dc, const ClockFaceKey& key) {
  m_kept = false;
  if (m_read.size() != static_cast<std::size_t>(key.width) * static_cast<std::size_t>(key.height) * 4) return;
  if (!m_dc.GetSafeHdc() || m_size.cx != key.width || m_size.cy != key.height) {
    Release();
    if (!m_dc.CreateCompatibleDC(&dc)) return;
    if (!m_bitmap.CreateCompatibleBitmap(&dc, key.width, key.height)) {
      m_dc.DeleteDC();
      return;
    }
    m_pOldBitmap = m_dc.SelectObject(static_cast<CGdiObject*>(&m_bitmap));
    m_size = SIZE{key.width, key.height};
  }
  if (!m_dc.BitBlt(0, 0, key.width, key.height, &dc, 0, 0, SRCCOPY)) return;
  m_background.swap(m_read);
  m_key = key;
  m_kept = true;
}

}  // namespace ui
