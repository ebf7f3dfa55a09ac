/*
 * Gives drawing code an off-screen bitmap to paint on; a null target or one without a handle
 * yields no DC, and destruction then copies nothing.
 */
#include "controls/CMemDC.h"

CMemDC::CMemDC(CDC* target, int width, int height) : m_pTarget(target), m_width(width), m_height(height) {
  if (!target || !target->GetSafeHdc()) return;
  CreateCompatibleDC(target);
  m_bitmap.CreateCompatibleBitmap(target, width, height);
  m_oldBitmap = SelectObject(static_cast<HGDIOBJ>(m_bitmap.GetSafeHandle()));
}

CMemDC::~CMemDC() {
  if (!GetSafeHdc()) return;
  m_pTarget->BitBlt(0, 0, m_width, m_height, this, 0, 0, SRCCOPY);
  // Takes m_bitmap out of the DC, since GDI does not delete a bitmap that is still selected.
  SelectObject(m_oldBitmap);
  DeleteDC();
}
