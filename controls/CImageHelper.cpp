#include "controls/CImageHelper.h"

#include "controls/SkinDraw.h"

CImageHelper::~CImageHelper() { delete m_pCache; }

BOOL CImageHelper::IsSplit() { return m_pSource && (m_nLeft != 0 || m_nRight != 0); }

void CImageHelper::SetSplitImage(Gdiplus::Image* source, int left, int right) {
  if (source != m_pSource || left != m_nLeft || right != m_nRight) {
    delete m_pCache;
    m_pCache = nullptr;
    m_rcCache = RECT{};
  }
  m_pSource = source;
  m_nLeft = left;
  m_nRight = right;
}

Gdiplus::Bitmap* CImageHelper::GetSplitImage(const RECT* rect) {
  if (!m_pSource || !rect || (m_pCache && EqualRect(rect, &m_rcCache))) return m_pCache;
  delete m_pCache;
  m_rcCache = *rect;
  m_pCache = TranferSplitImage(m_pSource, CRect(*rect), m_nLeft, m_nRight);
  return m_pCache;
}

Gdiplus::Bitmap* CImageHelper::TranferSplitImage(Gdiplus::Image* source, const CRect& rect, int left, int right) {
  return skindraw::ThreePartStretch(source, rect.Width(), rect.Height(), left, right);
}
