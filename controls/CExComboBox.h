#pragma once
// CExComboBox: the system drop-down-list combo box with owner-drawn items, whose selection field
// is painted from the skin: a frame picture stretched to the control, the shown text and an arrow
// whose picture follows the mouse. Its drop-down list is drawn in the same skin: rows on the frame
// picture's paper, the row under the pointer (the chosen one) on the menus' highlight, a border in
// the frame's rim colour and the skinned scroll bar.
#include "controls/CExComboBoxDropList.h"
#include "platform/base/CString.h"
#include "platform/gdi/AfxDc.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/win/StdControls.h"

class CExComboBox : public CComboBox {
 public:
  static constexpr int kItemHeight = 15;

  CExComboBox();
  ~CExComboBox() override;
  CExComboBox(const CExComboBox&) = delete;
  CExComboBox& operator=(const CExComboBox&) = delete;

  // Shows a text in the selection field, one of the items or not, until the selection changes.
  void SetEditText(const CStringW& text);
  BOOL EnableWindow(BOOL enable = TRUE);
  // The selection field and every existing item take the height.
  void SetItmHight(int height);
  int SetCurSel(int index);
  // The first item from start on whose whole text is text (case-sensitive), or -1.
  int SelectString(int start, const wchar_t* text);
  void SetParentDc(CDC* dc);

  const CStringW& ShownText() const { return m_text; }
  // The colours of the drop-down list's rows and border, taken from the frame picture.
  COLORREF ListPaper() const { return m_listPaper; }
  COLORREF ListRim() const { return m_listRim; }
  // 0 normal, 1 pressed, 2 hover.
  int ArrowState() const { return m_arrowState; }

  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override;

 protected:
  BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
  void PreSubclassWindow() override;
  int OnCreate(LPCREATESTRUCT cs) override;
  BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnMouseLeave() override;

 private:
  void LoadImageRes();
  void FreeInitData();
  // The parent's background, the frame and the shown text into dc (the control's client size).
  void ComposeField(CDC& dc, const CRect& client);
  void DrawRightBtn(CDC& dc, const CRect& client);
  void SetArrowState(int state);
  // Takes the system list over for skinned drawing, once it exists.
  void TakeOverDropList();
  void DrawListRow(CDC& dc, const CRect& row, const CStringW& text, bool selected);
  void RefreshNow();

  CFont m_font;
  CStringW m_text;
  CDC* m_pParentDC = nullptr;
  Gdiplus::Image* m_arrows[3] = {};
  Gdiplus::Image* m_pFrame = nullptr;
  Gdiplus::Image* m_pRowHighlight = nullptr;
  COLORREF m_selectColor = RGB(49, 106, 197);
  COLORREF m_itemBackground = RGB(255, 255, 255);
  COLORREF m_listPaper = RGB(255, 255, 255);
  COLORREF m_listRim = RGB(200, 200, 200);
  CExComboBoxDropList m_dropList;
  bool m_bPressed = false;
  int m_arrowState = 0;
  bool m_bTracking = false;
};
