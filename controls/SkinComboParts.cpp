/*
 * Sets the colours and pictures of the combo box's edit part and drop button, and passes a press
 * of that button on to the combo box.
 */
#include "controls/SkinComboParts.h"

#include "controls/CSkinComboBox.h"

CLEdit::CLEdit() {
  SetTextColor(RGB(0, 0, 0));
  SetBorderColor(RGB(200, 200, 200));
  SetBKColor(RGB(255, 255, 255));
}

CRButton::CRButton(CSkinComboBox* combo) : m_pCombo(combo) {
  QuiteTransparent(true);
  wchar_t normal[] = L"/controls/SkinComboBox/skin_button_R-1.png";
  wchar_t hover[] = L"/controls/SkinComboBox/skin_button_R-2.png";
  wchar_t pressed[] = L"/controls/SkinComboBox/skin_button_R-3.png";
  wchar_t disabled[] = L"/controls/SkinComboBox/skin_button_R-4.png";
  SetPic(normal, hover, pressed, disabled);
}

void CRButton::OnLButtonDown(UINT flags, CPoint pt) {
  CEngComButton::OnLButtonDown(flags, pt);
  // The base class handles the press before the list opens.
  if (m_pCombo) m_pCombo->ShowDropDown();
}
