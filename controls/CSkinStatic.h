#pragma once
// CSkinStatic: a text label drawn transparently over its parent in a colour and font of its own.
// CEngComStatic: the same with a 12-pixel 宋体 font and white text.
#include "platform/win/StdControls.h"

class CSkinStatic : public CStatic {
  DECLARE_DYNAMIC(CSkinStatic)

 public:
  CSkinStatic() = default;
  ~CSkinStatic() override;

  // Stores the colour; repaints when the window exists.
  void SetTextColor(COLORREF color);
  // Replaces the font; a live window gets it with WM_SETFONT and repaints.
  void SetTextFont(LOGFONTW font);
  void SetFreshWindow(CWnd* wnd) { m_pFreshWnd = wnd; }
  // Invalidates the label and its rectangle in the repaint window (the parent when unset).
  void DoInvalidate();
  void SetBKColor(DWORD) { DoInvalidate(); }
  virtual void SetStyle(CStringW style, DWORD color);
  virtual void SetPic(CStringW) { DoInvalidate(); }
  virtual void SetPic(wchar_t*) { DoInvalidate(); }
  virtual void SetPic(int) { DoInvalidate(); }
  virtual void DrawPic() { DoInvalidate(); }
  virtual void DrawTextW() { DoInvalidate(); }

 protected:
  BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnSetText(LPCWSTR text) override;

  bool m_bFontSelected = false;
  COLORREF m_textColor = RGB(0, 0, 0);
  CFont* m_pFont = nullptr;
  CWnd* m_pFreshWnd = nullptr;
};

class CEngComStatic : public CSkinStatic {
 public:
  CEngComStatic();
  // The colour becomes the text colour unless it is 0xFFFFFFFF.
  void SetStyle(CStringW style, DWORD color) override;
};
