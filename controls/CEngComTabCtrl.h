#pragma once
// CEngComTabCtrl: the picture tab strip with a fixed leading tab "结果列表" that stands for no page,
// a close box on the active tab, a strip background picture and a coloured band under the tabs.
// Tab clicks reach the parent as WM_NOTIFY (code 1); wParam is the tab's position among the shown
// tabs, or -2 for the leading tab. A click on the close box removes that page.
#include "controls/TabStripBase.h"

class CEngComTabCtrl : public TabStripBase {
  DECLARE_DYNAMIC(CEngComTabCtrl)

 public:
  using CPageItem = TabStripBase::CPageItem;

  // Loads the pictures (SetImage).
  CEngComTabCtrl();

  // When the window exists: the leading tab is drawn selected.
  void SetResBtnBeSel();
  CRect LeadingTabRect() const { return m_rcLeading; }
  bool LeadingTabSelected() const { return m_bLeadingSelected; }

 protected:
  void OnPaint() override;
  void OnLButtonDown(UINT flags, CPoint pt) override;

 private:
  COLORREF m_bandColour = RGB(222, 198, 150);
};
