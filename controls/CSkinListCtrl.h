#pragma once
// CSkinListCtrl: an owner-drawn report list that serves as a one-column list box (simple mode) or
// as a multi-column list under a skinned, sortable header (CSkinHeaderCtrl). Rows are drawn in its
// own text and background colours, the selected row in the selection colours. Its native scroll
// bars stay hidden and take no room; a picture scroll bar (CSkinVertScrollBar) can stand beside it
// in the parent, made when all four of its pictures are there.
// CEngComListBox: the same with the library's default scroll-bar pictures.
#include "controls/CSkinHeaderCtrl.h"
#include "controls/CSkinVertScrollBar.h"
#include "platform/base/CString.h"
#include "platform/gdi/AfxGdiObjects.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/win/ListView.h"

class CSkinListCtrl : public CListCtrl {
 public:
  static constexpr UINT kScrollBarId = 0xFFFF;

  CSkinListCtrl() = default;
  // Deletes the four scroll pictures (the bar keeps copies of its own).
  ~CSkinListCtrl() override;
  CSkinListCtrl(const CSkinListCtrl&) = delete;
  CSkinListCtrl& operator=(const CSkinListCtrl&) = delete;

  // Once the window exists: simple mode gives one column "ITEM" as wide as the list and no header;
  // otherwise the header is shown when wanted and skinned. Hides the native scroll bars, then
  // makes the picture scroll bar. The third flag is not used.
  void Init(bool header, bool simple, bool unused);

  // Colours are stored and used from the next paint on.
  void SetTextColor(COLORREF color) { m_textColor = color; }
  void SetBkColor(COLORREF color);
  void SetBorderColor(COLORREF color) { m_borderColor = color; }
  void SetSelColor(COLORREF text, COLORREF back);
  void SetHeaderTextColor(COLORREF color) { m_header.SetTextColor(color); }
  void SetHeaderBkColor(COLORREF color) { m_header.SetBkColor(color); }

  // Makes the picture scroll bar beside the list, in the parent (id kScrollBarId), once, and only
  // when all four scroll pictures are there.
  void CreateVertScroll();
  int GetScrollWidth() const { return m_nScrollWidth; }
  void SetScrollWidth(int width) { m_nScrollWidth = width; }
  // Repaints the rows: the list and its rectangle in the parent, without erasing.
  void UpdateList();

  // Text items: the index of the new item, -1 when it was not inserted.
  int AddString(const wchar_t* text);
  int InsertString(int index, const wchar_t* text);
  BOOL DeleteString(UINT index) { return DeleteItem(static_cast<int>(index)); }
  void ResetContent() { DeleteAllItems(); }
  int GetCount() const { return GetItemCount(); }
  // The first selected item, -1 for none.
  int GetCurSel() const { return GetNextItem(-1, LVNI_SELECTED); }
  // -1 deselects and returns 0; an index that names no item returns FALSE and changes nothing;
  // otherwise the item becomes the selected one.
  int SetCurSel(int index);
  using CListCtrl::GetItemText;
  // The first column's text of the selected item (empty for none) / of an item.
  void GetItemText(CStringW& out) const;
  void GetItemText(int index, CStringW& out) const;
  // The column drawn in a copy of the font; -1 for none.
  void SetLineFont(int column, CFont& font);
  // Sorts the items by their data, ascending. The column is not used.
  void Sort(int column);

  CSkinHeaderCtrl& Header() { return m_header; }
  CSkinVertScrollBar& VertScrollBar() { return m_scrollBar; }
  bool IsSimple() const { return m_bSimple; }
  COLORREF GetBorderColor() const { return m_borderColor; }

  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  // Rows are as high as the list's font plus 4.
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override;

 protected:
  void PreSubclassWindow() override;
  void OnNcPaint() override {}
  void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  BOOL OnMouseWheel(UINT flags, short delta, CPoint screen) override;
  void OnSetFont(CFont* font, BOOL redraw) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // Owned; the bar is made only when all four are there.
  Gdiplus::Image* m_pUp = nullptr;
  Gdiplus::Image* m_pDown = nullptr;
  Gdiplus::Image* m_pTrack = nullptr;
  Gdiplus::Image* m_pThumb = nullptr;

 private:
  bool HasScrollPictures() const;
  // The list's font, or the GUI font for a list that was given none.
  HGDIOBJ RowFont() const;
  void DrawCell(CDC& dc, const CRect& cell, const CStringW& text, bool selected);

  CSkinHeaderCtrl m_header;
  CSkinVertScrollBar m_scrollBar;
  COLORREF m_textColor = RGB(255, 255, 255);
  COLORREF m_selTextColor = RGB(255, 100, 0);
  COLORREF m_bkColor = RGB(0, 0, 0);
  COLORREF m_selBkColor = RGB(50, 50, 50);
  COLORREF m_borderColor = RGB(255, 255, 255);
  int m_nScrollWidth = 20;
  int m_nLineFontColumn = -1;
  bool m_bSimple = true;
  CFont m_lineFont;
};

class CEngComListBox : public CSkinListCtrl {
 public:
  // The four scroll pictures loaded from program folder + "/image/" + "normal" + bare name.
  CEngComListBox();

  // The list box has one picture set: a style change does nothing.
  virtual void SetStyle(CStringW& style, DWORD color);

 private:
  CStringW m_runPath;
  CStringW m_root = L"/image/";
  CStringW m_style = L"normal";
  CStringW m_upName = L"/controls/SkinListBox/ScrollBarUp.png";
  CStringW m_downName = L"/controls/SkinListBox/ScrollBarDown.png";
  CStringW m_trackName = L"/controls/SkinListBox/ScrollBarSpan.png";
  CStringW m_thumbName = L"/controls/SkinListBox/ScrollBarThumb.png";
};
