#pragma once
// CImageHelper: a picture stretched in three parts (two caps and a stretched middle) into a
// rectangle, kept until the rectangle, the picture or a cap changes.
#include "platform/gdi/GdiPlus.h"
#include "platform/gdi/Geometry.h"

class CImageHelper {
 public:
  CImageHelper() = default;
  // Deletes the kept bitmap; the source picture stays its owner's.
  ~CImageHelper();
  CImageHelper(const CImageHelper&) = delete;
  CImageHelper& operator=(const CImageHelper&) = delete;

  // TRUE when a source is set and a cap width is not 0.
  BOOL IsSplit();
  // Stores the source (not owned) and the caps; a different source or cap drops the kept bitmap.
  void SetSplitImage(Gdiplus::Image* source, int left, int right);
  // The stretched bitmap for the rectangle (owned by this object; may be null). The same rectangle
  // asked again gives the same bitmap; without a source or rectangle the kept one is returned.
  Gdiplus::Bitmap* GetSplitImage(const RECT* rect);
  // A new bitmap of the rectangle's size (owned by the caller); null for no picture or an empty
  // rectangle. Negative caps count as 0; caps 0 and 0 stretch the whole picture.
  static Gdiplus::Bitmap* TranferSplitImage(Gdiplus::Image* source, const CRect& rect, int left, int right);

 private:
  Gdiplus::Image* m_pSource = nullptr;
  Gdiplus::Bitmap* m_pCache = nullptr;
  int m_nLeft = 0;
  int m_nRight = 0;
  RECT m_rcCache{};
};
