#pragma once
// CSkinCheckButton: a check box drawn from pictures (checked, unchecked, hover; a disabled picture
// is kept but never drawn), its text beside the box or over a stretched picture. The checked state
// lives in the object and is what BM_GETCHECK answers; a click (mouse or keyboard) flips it once.
// CEngComCheckButton loads the library's default pictures.
#include "controls/EngComPictures.h"
#include "controls/SkinButtonBase.h"
#include "platform/gdi/GdiPlus.h"

class CSkinCheckButton : public SkinButtonBase {
  DECLARE_DYNAMIC(CSkinCheckButton)

 public:
  CSkinCheckButton() = default;
  ~CSkinCheckButton() override;

  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  // In this class only repaint; CEngComCheckButton gives the string forms their meaning.
  virtual void SetStyle(const CStringW& style, DWORD textColor);
  virtual void SetPic(wchar_t* checked, wchar_t* unchecked, wchar_t* hover, wchar_t* disabled);
  virtual void SetPic(const CStringW& checked, const CStringW& unchecked, const CStringW& hover, const CStringW& disabled);
  virtual void SetPic(int checked, int unchecked, int hover, int disabled);
  virtual void DrawPic() { DoInvalidate(); }
  virtual void DrawTextW() { DoInvalidate(); }

  // Checked for a value above 0; repaints.
  void SetCheck(int check);
  int GetCheck();
  void SetUnderLine(bool underline);
  void SetFullScreen(bool stretch);
  void QuiteTransparent(bool transparent);
  void SetBKPicNull();
  // In stretch mode with an unchecked picture: the window takes that picture's size and goes to
  // the bottom of the Z order; otherwise nothing.
  void SetAutoSize();

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnEraseBkgnd(CDC* dc) override;

  Gdiplus::Image* m_pChecked = nullptr;
  Gdiplus::Image* m_pUnchecked = nullptr;
  Gdiplus::Image* m_pHoverPic = nullptr;
  Gdiplus::Image* m_pDisabledPic = nullptr;
  bool m_bTransparent = false;
  bool m_bUnderLine = false;
  bool m_bChecked = false;
  bool m_bStretch = false;
};

class CEngComCheckButton : public CSkinCheckButton {
 public:
  CEngComCheckButton();

  void SetPic(wchar_t* checked, wchar_t* unchecked, wchar_t* hover, wchar_t* disabled) override;
  void SetPic(const CStringW& checked, const CStringW& unchecked, const CStringW& hover, const CStringW& disabled) override;
  using CSkinCheckButton::SetPic;
  void SetStyle(const CStringW& style, DWORD textColor) override;

 private:
  EngComPictures m_names;
};
