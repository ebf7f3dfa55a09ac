#pragma once
// CSkinCheckButton: a check box drawn from pictures (checked, unchecked, hover; a disabled picture
// is kept but never drawn), its text beside the box or over a stretched picture. The checked state
// lives in the object and is what BM_GETCHECK answers; a click (mouse or keyboard) flips it once.
// SetPic takes the pictures in the order checked, unchecked, hover, disabled. CEngComCheckButton
// loads the library's default pictures.
#include "controls/SkinCheckableButton.h"

class CSkinCheckButton : public SkinCheckableButton {
  DECLARE_DYNAMIC(CSkinCheckButton)

 public:
  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  // Only repaints.
  virtual void SetPic(int checked, int unchecked, int hover, int disabled);
  using SkinCheckableButton::SetPic;

  // Checked for a value above 0; repaints.
  void SetCheck(int check);
  int GetCheck();
  void SetUnderLine(bool underline);
  void SetFullScreen(bool stretch);
  void QuiteTransparent(bool transparent);

 protected:
  // A value above 0 checks (BST_CHECKED and BST_INDETERMINATE).
  bool ChecksBy(WPARAM wParam) const override { return static_cast<int>(wParam) > 0; }
  BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  bool m_bUnderLine = false;
};

class CEngComCheckButton : public EngComCheckable<CSkinCheckButton> {
 public:
  CEngComCheckButton();

  void SetPic(wchar_t* checked, wchar_t* unchecked, wchar_t* hover, wchar_t* disabled) override;
  void SetPic(const CStringW& checked, const CStringW& unchecked, const CStringW& hover, const CStringW& disabled) override;
  using CSkinCheckButton::SetPic;
};
