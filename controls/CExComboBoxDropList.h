#pragma once
// CExComboBoxDropList: the drop-down list of a CExComboBox, taken over so that it is drawn in the
// combo box's skin: its border in the rim colour of the combo's frame picture, its scroll bar from
// the skinned scroll bar pictures, laid where the system tells clicks on the bar apart, and the
// paper colour under an empty list. Its rows are the combo box's owner-drawn items.
#include "controls/ScrollBarPictures.h"
#include "platform/win/CWnd.h"

class CExComboBoxDropList : public CWnd {
 public:
  // Loads the scroll bar pictures.
  CExComboBoxDropList();
  // Gives the list back to the combo box's own drawing (the window lives on with the combo box).
  ~CExComboBoxDropList() override;
  CExComboBoxDropList(const CExComboBoxDropList&) = delete;
  CExComboBoxDropList& operator=(const CExComboBoxDropList&) = delete;

  // The paper under the rows and the border's colour; a shown list repaints.
  void SetColors(COLORREF paper, COLORREF rim);

 protected:
  void OnNcPaint() override;
  void OnPaint() override;

 private:
  // The vertical bar over the window DC (window coordinates), when the list shows one.
  void DrawScrollBar(CDC& dc, const CRect& window);

  ScrollBarPictures m_bar;
  COLORREF m_paper = RGB(255, 255, 255);
  COLORREF m_rim = RGB(0, 0, 0);
};
