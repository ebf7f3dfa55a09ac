#pragma once
// CSkinHeaderCtrl: the header of a CSkinListCtrl in multi-column mode. It tiles a background
// picture, draws a separator at each column's right edge and a sort mark in the sorted column;
// without pictures it paints flat in its back colour. A click on a column sorts the list by item
// data; a second click on the sorted column takes the mark away without sorting again.
#include "platform/base/CString.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/win/ListView.h"

class CSkinListCtrl;

class CSkinHeaderCtrl : public CHeaderCtrl {
 public:
  CSkinHeaderCtrl() = default;
  // Deletes the three pictures.
  ~CSkinHeaderCtrl() override;
  CSkinHeaderCtrl(const CSkinHeaderCtrl&) = delete;
  CSkinHeaderCtrl& operator=(const CSkinHeaderCtrl&) = delete;

  CSkinListCtrl* m_pListCtrl = nullptr;  // the list the header belongs to; not owned

  // Replaces the background, separator and sort-mark pictures, each loaded from program folder +
  // "/image/" + "normal" + bare name. The header takes the background's height (0 when it is
  // missing) and paints from pictures from then on.
  virtual void SetPic(const CStringW& background, const CStringW& separator, const CStringW& sortMark);

  void SetTextColor(COLORREF color) { m_textColor = color; }
  void SetBkColor(COLORREF color) { m_backColor = color; }
  // The sorted column, -1 for none.
  int SortedColumn() const { return m_nSortColumn; }
  // A column divider is being dragged (set and cleared by the list from the header's notices).
  bool IsTracking() const { return m_bTracking; }
  void SetTracking(bool tracking) { m_bTracking = tracking; }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;

 private:
  // The picture's height, or 0 for none or a missing file.
  int PictureHeight() const;
  // Separators, sort mark (or plain lines) and texts of every column.
  void DrawItems(CDC& dc);

  Gdiplus::Image* m_pBackground = nullptr;
  Gdiplus::Image* m_pSeparator = nullptr;
  Gdiplus::Image* m_pSortMark = nullptr;
  CStringW m_runPath;
  CStringW m_root = L"/image/";
  CStringW m_style = L"normal";
  COLORREF m_textColor = RGB(255, 255, 255);
  COLORREF m_backColor = RGB(76, 85, 118);
  int m_nSortColumn = -1;
  bool m_bPicturesLoaded = false;
  bool m_bTracking = false;
};
