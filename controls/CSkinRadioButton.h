#pragma once
// CSkinRadioButton: a radio button drawn from pictures (checked, normal, hover, disabled), its
// text beside the box or over a stretched picture. Its state is answered through BM_GETCHECK and
// BM_SETCHECK; a click checks it and unchecks the other members of its dialog group.
// CEngComRadioButton loads the library's default pictures and is transparent.
#include "controls/EngComPictures.h"
#include "controls/SkinButtonBase.h"
#include "platform/gdi/GdiPlus.h"

class CSkinRadioButton : public SkinButtonBase {
  DECLARE_DYNAMIC(CSkinRadioButton)

 public:
  CSkinRadioButton() = default;
  ~CSkinRadioButton() override;

  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  virtual void SetStyle(const CStringW& style, DWORD textColor);
  // Argument order: normal, hover, checked, disabled.
  virtual void SetPic(wchar_t* normal, wchar_t* hover, wchar_t* checked, wchar_t* disabled);
  virtual void SetPic(const CStringW& normal, const CStringW& hover, const CStringW& checked, const CStringW& disabled);
  virtual void DrawPic() { DoInvalidate(); }
  virtual void DrawTextW() { DoInvalidate(); }

  void SetWindowTextW(const wchar_t* text);
  void SetFullScreen(bool stretch) { m_bStretch = stretch; }
  void QuiteTransparent(bool transparent) { m_bTransparent = transparent; }
  void SetBKPicNull();
  void SetAutoSize();

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  UINT OnGetDlgCode() override;

  // Checks this button and unchecks the rest of its group.
  void SelectInGroup();

  Gdiplus::Image* m_pChecked = nullptr;
  Gdiplus::Image* m_pNormal = nullptr;
  Gdiplus::Image* m_pHoverPic = nullptr;
  Gdiplus::Image* m_pDisabledPic = nullptr;
  bool m_bTransparent = false;
  bool m_bChecked = false;
  bool m_bStretch = false;
};

class CEngComRadioButton : public CSkinRadioButton {
 public:
  CEngComRadioButton();

  void SetPic(wchar_t* normal, wchar_t* hover, wchar_t* checked, wchar_t* disabled) override;
  void SetPic(const CStringW& normal, const CStringW& hover, const CStringW& checked, const CStringW& disabled) override;
  void SetStyle(const CStringW& style, DWORD textColor) override;

 private:
  EngComPictures m_names;
};
