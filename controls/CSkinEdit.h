#pragma once
// CSkinEdit: a system edit painted in its own background and text colours (or transparent over
// its parent), with an optional one-pixel border and underline, that invalidates its area of the
// parent whenever its text changes so that a transparent edit never leaves old text behind; and
// whenever anything else it shows moves (the text slid along, the selection, the input method's
// composition), as the edit draws a transparent background over nothing.
// CEngComEdit: the same in the library's colours, white text on dark grey.
#include "platform/base/CString.h"
#include "platform/gdi/AfxGdiObjects.h"
#include "platform/win/StdControls.h"

class CSkinEdit : public CEdit {
  DECLARE_DYNAMIC(CSkinEdit)

 public:
  CSkinEdit() = default;
  ~CSkinEdit() override;

  // The edits have no default pictures: a style change only repaints.
  virtual void SetStyle(const CStringW& style, DWORD color);
  void SetBKColor(const COLORREF& color);
  void SetBorderColor(const COLORREF& color);
  void SetLineColor(const COLORREF& color);
  virtual void SetTextColor(const COLORREF& color);
  void SetTextFont(const LOGFONTW& font);
  void QuiteTransparent(bool transparent) { m_bTransparent = transparent; }

  COLORREF GetTextColor() const { return m_textColor; }
  bool IsBorderDrawn() const { return m_bDrawBorder; }

 protected:
  void PreSubclassWindow() override;
  BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnNcPaint() override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  // The colour request: brush, text colour and background mode for the edit's paint.
  HBRUSH CtlColor(HDC dc);
  // The border and the underline at the window's edge.
  void DrawFrame();
  void InvalidateIfMade(BOOL erase = TRUE);
  // A transparent edit's pixels are drawn again from below: its area of the parent is repainted.
  virtual void RepaintUnder();

  bool m_bTransparent = false;
  bool m_bDrawBorder = false;
  bool m_bDrawLine = false;
  COLORREF m_bkColor = RGB(0, 255, 0);
  COLORREF m_borderColor = RGB(255, 0, 0);
  COLORREF m_textColor = RGB(255, 0, 255);
  COLORREF m_lineColor = RGB(255, 255, 255);
  CFont m_font;
  CBrush m_brush;

 private:
  // Invalidates the edit's rectangle in its parent, without erasing.
  void UpdateEdit();
};

class CEngComEdit : public CSkinEdit {
 public:
  CEngComEdit();
};
