#include "ui/SidePanelWnd.h"

#include "core/AstroContextHelpers.h"
#include "ui/IPanelHost.h"
#include "ui/SidePanelLook.h"

namespace {
constexpr int kListTop = 25, kListRightOut = 2;
}  // namespace

SidePanelWnd::SidePanelWnd(UINT templateId, CWnd* parent, const ui::SidePanelSpec& spec, int filter)
    : CBaseParentWnd(templateId, parent), m_filter(filter), m_spec(spec) {}

SidePanelWnd::~SidePanelWnd() {
  if (m_bRegistered) UnregisterPanelHelper(m_pSkinInfo, m_spec.registeredName);
}

void SidePanelWnd::InitSkinInfo() {
  CBaseParentWnd::InitSkinInfo();
  m_bRegistered = RegisterPanelHelper(m_pSkinInfo, m_spec.registeredName);
}

void SidePanelWnd::SetUpArrowAndFilters(const wchar_t* const (&filterTips)[3]) {
  CDC* surface = GetMemoryDC();
  m_collapse.SubclassDlgItem(ui::IDC_PANEL_COLLAPSE, this);
  ui::SetCollapseArrow(m_collapse, true, m_spec.collapseTip, m_spec.expandTip);
  m_collapse.SetTransparent(surface);
  const UINT ids[] = {ui::IDC_PANEL_FILTER_ALL, ui::IDC_PANEL_FILTER_SECOND, ui::IDC_PANEL_FILTER_THIRD};
  for (int i = 0; i < 3; ++i) m_filterButtons[i].SubclassDlgItem(ids[i], this);
  for (int i = 0; i < 3; ++i) ui::StylePanelButton(m_filterButtons[i], surface, filterTips[i]);
  FilterButton(m_filter).EnableWindow(FALSE);
}

void SidePanelWnd::CreateList(COLORREF title, COLORREF titleSelected) {
  ui::CreatePanelList(m_list, this, GetMemoryDC(), title, titleSelected, ListRect());
}

void SidePanelWnd::ChooseFilter(int filter) {
  if (!ui::ChooseFilterButton(m_filterButtons, filter)) return;
  m_filter = filter;
  OnFilterChosen();
  Refresh();
}

void SidePanelWnd::Collapse() {
  CWnd& quiet = m_spec.quietArrowOnly ? static_cast<CWnd&>(m_collapse) : *this;
  quiet.SetRedraw(FALSE);
  auto* host = dynamic_cast<IPanelHost*>(m_pCalendarWnd);
  const BOOL expanded = host ? host->ExpandPanel(m_spec.panelIndex) : !m_bExpanded;
  quiet.SetRedraw(TRUE);
  ShowContent(expanded);
}

void SidePanelWnd::ShowExpandedControls(bool show) {
  for (CWnd* w : {&m_add, &m_filterButtons[0], &m_filterButtons[1], &m_filterButtons[2]})
    w->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void SidePanelWnd::ShowContent(BOOL expanded) {
  m_bExpanded = expanded != FALSE;
  ShowExpandedControls(m_bExpanded);
  ui::SetCollapseArrow(m_collapse, m_bExpanded, m_spec.collapseTip, m_spec.expandTip);
}

BOOL SidePanelWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == m_spec.addButtonId) {
    OnAdd();
    return TRUE;
  }
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case ui::IDC_PANEL_COLLAPSE: Collapse(); return TRUE;
      case ui::IDC_PANEL_FILTER_ALL: ChooseFilter(1); return TRUE;
      case ui::IDC_PANEL_FILTER_SECOND: ChooseFilter(2); return TRUE;
      case ui::IDC_PANEL_FILTER_THIRD: ChooseFilter(3); return TRUE;
      default: break;
    }
  }
  return CBaseParentWnd::OnCommand(wParam, lParam);
}

RECT SidePanelWnd::ListRect() {
  RECT r;
  GetClientRect(&r);
  r.top += kListTop;
  r.right += kListRightOut;
  r.bottom -= m_spec.listBottomInset;
  return r;
}

void SidePanelWnd::OnSize(UINT type, int cx, int cy) {
  CBaseParentWnd::OnSize(type, cx, cy);
  if (m_list.m_hWnd) {
    const RECT r = ListRect();
    m_list.MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top);
  }
}
