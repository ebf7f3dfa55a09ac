#pragma once
// The parts a CSkinComboBox lays over its template combo box: the edit part that shows the chosen
// text (it takes no clicks, no keys and no typed characters) and the picture button that drops the
// list.
#include "controls/CSkinButton.h"
#include "controls/CSkinEdit.h"

class CSkinComboBox;

class CLEdit : public CEngComEdit {
 public:
  // Black text on white inside a light grey border.
  CLEdit();

 protected:
  void OnLButtonDown(UINT, CPoint) override {}
  void OnKeyDown(UINT, UINT, UINT) override {}
  // A key that reaches the edit still becomes a character: that is not taken either.
  void OnChar(UINT, UINT, UINT) override {}
};

class CRButton : public CEngComButton {
 public:
  // Fully transparent, with the combo box's four button pictures.
  explicit CRButton(CSkinComboBox* combo);

 protected:
  // Pressed and repainted, then the combo box's list drops.
  void OnLButtonDown(UINT flags, CPoint pt) override;

 private:
  CSkinComboBox* m_pCombo;
};
