#pragma once
// CEngComIndexCtrl: the framed index list. A title bar with the title text, a panel showing the
// selected entry's icon and text large, and a centred column of entry bars under it. Entry 0 is
// selected from the start. A press on an entry selects it and sends WM_NOTIFY to the parent
// (wParam the entry, lParam an NMHDR with code INDEX_NOTIFY_CLICK).
#include "controls/IndexListBase.h"

constexpr UINT INDEX_NOTIFY_CLICK = 1025;

class CEngComIndexCtrl : public IndexListBase {
  DECLARE_DYNAMIC(CEngComIndexCtrl)

 public:
  CEngComIndexCtrl();
  ~CEngComIndexCtrl() override;

  // Where the panel was drawn at the last painting; empty without a panel picture.
  CRect PanelRect() const { return m_panel; }

 protected:
  void DrawFrame(const CRect& client) override;
  void DrawEntry(int index, Role role) override;
  void NotifyClick(int index) override;
  void RepaintHover(int index) override;

 private:
  // The title bar with its text; returns the bar's height (0 without a middle picture).
  int DrawTitle(const CRect& client);
  void DrawPanel();

  CRect m_panel;
};
