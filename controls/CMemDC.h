#pragma once
// CMemDC: a memory DC of a given size over a target DC; destroying it copies the whole buffer to
// the target at (0, 0) in one blit.
#include "platform/gdi/AfxDc.h"

class CMemDC : public CDC {
 public:
  CMemDC(CDC* target, int width, int height);
  ~CMemDC() override;
  CMemDC(const CMemDC&) = delete;
  CMemDC& operator=(const CMemDC&) = delete;

 private:
  CDC* m_pTarget;
  int m_width, m_height;
  CBitmap m_bitmap;
  HGDIOBJ m_oldBitmap = nullptr;
};
