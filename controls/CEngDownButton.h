#pragma once
// CEngDownButton: a split button: a left part that shows the chosen menu item's text and clicks
// like a button, and a right arrow part that drops the button's own menu. Until an item is chosen
// it shows its default text, its left part disabled.
#include "controls/CEngPopButton.h"

class CEngDownButton : public CEngPopButton {
 public:
  // The right-part pictures and the left part's four pictures loaded; the default text shown.
  CEngDownButton();
  // Deletes the right-part pictures.
  ~CEngDownButton() override;

  using CEngPopButton::SetPic;
  // Each non-null name replaces its stored name; then all eight pictures are reloaded.
  virtual void SetPic(wchar_t* lNormal, wchar_t* lHover, wchar_t* lPressed, wchar_t* lDisabled, wchar_t* rNormal,
                      wchar_t* rHover, wchar_t* rPressed, wchar_t* rDisabled);
  // Each non-empty right name replaces its picture, the left four go to the button's pictures;
  // the window takes the two parts' size.
  virtual void SetPic(CStringW& lNormal, CStringW& lHover, CStringW& lPressed, CStringW& lDisabled, CStringW& rNormal,
                      CStringW& rHover, CStringW& rPressed, CStringW& rDisabled);
  // The default text; shown at once while nothing is selected.
  void SetDefaultText(CStringW text);
  // The own menu's item at the position becomes the checked selection and the button's text.
  void SetDefaultSel(int position);
  // The same, and the next menu command keeps that text.
  void SetSel(int position);

  bool IsShowingDefault() const { return m_bShowDefault; }
  const CStringW& CurrentText() const { return m_text; }
  CRect LeftRect() const { return m_leftRect; }
  CRect RightRect() const { return m_rightRect; }

  void DrawItem(LPDRAWITEMSTRUCT dis) override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  void OnMouseHover(UINT flags, CPoint pt) override;

 private:
  void Select(int position);
  void SetRects();
  // The text of the own menu's item with that command id (at most 256 characters).
  CStringW ItemText(UINT id, UINT flags) const;

  CStringW m_rPressedName = L"/controls/SkinButton/skin_button_downR.png";
  CStringW m_rNormalName = L"/controls/SkinButton/skin_button_upR.png";
  CStringW m_rHoverName = L"/controls/SkinButton/skin_button_inR.png";
  CStringW m_rDisabledName = L"/controls/SkinButton/skin_button_greyR.png";
  CStringW m_lNormalName = L"/controls/SkinButton/skin_button_upL.png";
  CStringW m_lHoverName = L"/controls/SkinButton/skin_button_inL.png";
  CStringW m_lPressedName = L"/controls/SkinButton/skin_button_downL.png";
  CStringW m_lDisabledName = L"/controls/SkinButton/skin_button_greyL.png";
  CStringW m_defaultText = L"未选中";
  CStringW m_text;
  bool m_bLeftPressed = false;
  bool m_bPressed = false;
  bool m_bShowDefault = true;
  bool m_bBusy = false;
  bool m_bSetByProgram = false;
  Gdiplus::Image* m_pRPressed = nullptr;
  Gdiplus::Image* m_pRNormal = nullptr;
  Gdiplus::Image* m_pRHover = nullptr;
  Gdiplus::Image* m_pRDisabled = nullptr;
  CRect m_leftRect;
  CRect m_rightRect;
};
