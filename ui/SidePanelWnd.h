#pragma once
// SidePanelWnd: the window part that the reminder and quick-note panels of the calendar window
// share: the skin record registered under the panel's name, the collapse arrow that asks the
// calendar window to fold or unfold the panel, the add button, the three filter buttons of which
// the current one is disabled, and the item list under the heading, which follows the panel's
// height. Their look is in SidePanelLook.h.
#include "controls/CFxListCtrl.h"
#include "controls/CSkinButton.h"
#include "ui/CBaseParentWnd.h"

class IAtRdApiManage;

namespace ui {

// What tells one side panel from the other.
struct SidePanelSpec {
  const wchar_t* registeredName;  // the skin record's name in the context; a literal
  UINT addButtonId;               // the add button's template id
  int panelIndex;                 // the panel's place among the calendar window's panels
  int listBottomInset;            // the list ends this far above the panel's bottom
  const wchar_t* collapseTip;     // the collapse arrow's tool tip while the panel is expanded
  const wchar_t* expandTip;       // and while it is collapsed
  // While the calendar window folds or unfolds the panel only the arrow stops redrawing; else
  // the whole panel.
  bool quietArrowOnly;
};

}  // namespace ui

class SidePanelWnd : public CBaseParentWnd {
 public:
  // The base's record, registered under the panel's name.
  void InitSkinInfo() override;

  int GetFilter() const { return m_filter; }
  bool IsExpanded() const { return m_bExpanded; }
  CFxListCtrl& List() { return m_list; }
  // Filters count from 1.
  CEngComButton& FilterButton(int filter) { return m_filterButtons[filter - 1]; }
  CEngComButton& AddButton() { return m_add; }

  // Loads the list for the current filter.
  virtual void Refresh() = 0;

  // The content shown (expanded) or folded away to the header (collapsed), as the calendar
  // window's settings say: the panel's own controls, then the arrow.
  virtual void ShowContent(BOOL expanded);

 protected:
  SidePanelWnd(UINT templateId, CWnd* parent, const ui::SidePanelSpec& spec, int filter);
  // Takes the skin record out of the context's registry.
  ~SidePanelWnd() override;

  // The collapse arrow (expanded) and the filter buttons with their tool tips, the current
  // filter's disabled, over the panel's surface.
  void SetUpArrowAndFilters(const wchar_t* const (&filterTips)[3]);
  // The item list in its colours, made visible under the heading.
  void CreateList(COLORREF title, COLORREF titleSelected);
  // The controls shown only while the panel is expanded: the add and filter buttons.
  virtual void ShowExpandedControls(bool show);
  // Called once the filter buttons show a newly chosen filter (m_filter already holds it), before
  // the list is loaded for it.
  virtual void OnFilterChosen() {}
  // A click on the add button.
  virtual void OnAdd() = 0;

  // The collapse arrow, the add button and the filter buttons.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The list follows the height the calendar window gives the panel after creation.
  void OnSize(UINT type, int cx, int cy) override;

  CEngComButton m_collapse;
  CEngComButton m_add;
  CEngComButton m_filterButtons[3];
  CFxListCtrl m_list;
  CWnd* m_pCalendarWnd = nullptr;
  IAtRdApiManage* m_pToolApi = nullptr;
  int m_filter;
  bool m_bExpanded = true;

 private:
  RECT ListRect();
  void ChooseFilter(int filter);
  void Collapse();

  const ui::SidePanelSpec m_spec;
  bool m_bRegistered = false;
};
