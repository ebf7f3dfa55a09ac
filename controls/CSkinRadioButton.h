#pragma once
// CSkinRadioButton: a radio button drawn from pictures (checked, normal, hover, disabled), its
// text beside the box or over a stretched picture. Its state is answered through BM_GETCHECK and
// BM_SETCHECK; a click checks it and unchecks the other members of its dialog group. SetPic takes
// the pictures in the order normal, hover, checked, disabled. CEngComRadioButton loads the
// library's default pictures and is transparent.
#include "controls/SkinCheckableButton.h"

class CSkinRadioButton : public SkinCheckableButton {
  DECLARE_DYNAMIC(CSkinRadioButton)

 public:
  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  void SetWindowTextW(const wchar_t* text);
  void SetFullScreen(bool stretch) { m_bStretch = stretch; }
  void QuiteTransparent(bool transparent) { m_bTransparent = transparent; }

 protected:
  // Any value but 0 checks.
  bool ChecksBy(WPARAM wParam) const override { return wParam != 0; }
  BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  UINT OnGetDlgCode() override;

  // Checks this button and unchecks the rest of its group.
  void SelectInGroup();
};

class CEngComRadioButton : public EngComCheckable<CSkinRadioButton> {
 public:
  CEngComRadioButton();

  void SetPic(wchar_t* normal, wchar_t* hover, wchar_t* checked, wchar_t* disabled) override;
  void SetPic(const CStringW& normal, const CStringW& hover, const CStringW& checked, const CStringW& disabled) override;
};
