// The calendar window's panel list: the settings that say which panels are expanded, the window
// height they need, their layout, and expanding and collapsing one of them.
#include <algorithm>
#include <tuple>

#include "core/AstroContextHelpers.h"
#include "core/IUserProfileMgr.h"
#include "core/UserProfileSettings.h"
#include "ui/CParvelCalendarWnd.h"
#include "ui/MonitorAt.h"

namespace {

constexpr unsigned kSettingShowFrameWindow = 10;  // "isShowFramWindow"
constexpr unsigned kSettingTopmost = 15;          // "IsCalZD"
constexpr int kWeatherLeft = 10, kWeatherTop = 20, kWeatherWidth = 269, kWeatherHeight = 88;
constexpr int kTimeLeft = 10, kTimeTop = 108, kTimeWidth = 269, kTimeHeight = 310;
constexpr int kPanelLeft = 1, kPanelWidth = 278;
constexpr int kTabButtonsLeft = 5, kTabButtonsGap = 5, kTabButtonsBottomGap = 3;
// What a squeezed list panel keeps under its 25-pixel header: one row of its list, which scrolls.
constexpr int kSqueezedListHeight = 25;

int HeightOf(const RECT& r) { return r.bottom - r.top; }

bool HasWindow(const PanelInfo& info) { return info.pWnd && info.pWnd->GetSafeHwnd(); }

}  // namespace

void CParvelCalendarWnd::LoadUserSettings() {
  IUserProfileMgr* settings = GetUserProfileMgrHelper();
  if (!settings) return;
  int unused = 0, topmost = m_bTopmost, flags = m_nPanelFlags;
  settings->GetInt(kSettingShowFrameWindow, &unused);
  if (settings->GetInt(kSettingTopmost, &topmost)) m_bTopmost = topmost;
  if (settings->GetInt(kSettingShowWhichOne, &flags)) m_nPanelFlags = flags;
}

void CParvelCalendarWnd::ApplyUserSettings() {
  LoadUserSettings();
  if (m_hWnd)
    SetWindowPos(m_bTopmost ? &CWnd::wndTopMost : &CWnd::wndNoTopMost, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  m_panelInfos[kLuckGuidePanel].bExpanded = (m_nPanelFlags & kShowLuckGuide) != 0;
  // The almanac panel changes only when its state differs; the other two always follow the bit.
  PanelInfo& almanac = m_panelInfos[kAlmanacPanel];
  const BOOL showAlmanac = (m_nPanelFlags & kShowAlmanac) != 0;
  if (HasWindow(almanac) && showAlmanac != almanac.bExpanded) {
    almanac.bExpanded = showAlmanac;
    m_almanacPanel.ApplyExpandedState(showAlmanac);
  }
  auto follow = [this](int index, int bit, auto& panel) {
    PanelInfo& info = m_panelInfos[index];
    if (!HasWindow(info)) return;
    info.bExpanded = (m_nPanelFlags & bit) != 0;
    panel.ShowContent(info.bExpanded);
  };
  follow(kReminderPanel, kShowReminders, m_reminderPanel);
  follow(kQuickNotePanel, kShowQuickNotes, m_quickNotePanel);
}

void CParvelCalendarWnd::ApplyPanelSettings() {
  LoadUserSettings();
  // Each panel changes as its own arrow changes it: the window grows or shrinks by the panel's
  // difference and the panel shows or hides its controls.
  auto follow = [this](int index, int bit, auto&& showContent) {
    const PanelInfo& info = m_panelInfos[index];
    if (!HasWindow(info) || ((m_nPanelFlags & bit) != 0) == (info.bExpanded != FALSE)) return;
    showContent(ExpandPanel(index));
  };
  follow(kAlmanacPanel, kShowAlmanac, [this](BOOL expanded) {
    m_almanacPanel.ApplyExpandedState(expanded);
    m_almanacPanel.Invalidate(TRUE);
  });
  follow(kReminderPanel, kShowReminders, [this](BOOL expanded) { m_reminderPanel.ShowContent(expanded); });
  follow(kQuickNotePanel, kShowQuickNotes, [this](BOOL expanded) { m_quickNotePanel.ShowContent(expanded); });
  // A cover laid over the window while the settings dialog runs follows its new size.
  if (!m_bCoverHidden) ShowCover(FALSE);
}

int CParvelCalendarWnd::ComputeWindowHeight() {
  ApplyUserSettings();
  int height = kPanelsTop;
  for (std::size_t i = 0; i < m_panels.size(); ++i) {
    const PanelInfo& info = *m_panels[i];
    if (!HasWindow(info)) continue;
    height += HeightOf(info.bExpanded || i == kLuckGuidePanel ? info.rcExpanded : info.rcCollapsed);
  }
  return height + kBottomMargin;
}

int CParvelCalendarWnd::PanelHeight(const PanelInfo& info) {
  return HeightOf(info.bExpanded ? info.rcExpanded : info.rcCollapsed);
}

int CParvelCalendarWnd::NeededHeight() const {
  int height = kPanelsTop;
  for (const PanelInfo* info : m_panels)
    if (HasWindow(*info)) height += PanelHeight(*info);
  return height + kBottomMargin;
}

void CParvelCalendarWnd::LayoutPanels() {
  if (m_weatherStrip.GetSafeHwnd()) m_weatherStrip.MoveWindow(kWeatherLeft, kWeatherTop, kWeatherWidth, kWeatherHeight);
  RECT client;
  GetClientRect(&client);
  // The time panel keeps one height; it is first sized here, from its template's size.
  if (m_timePanel.GetSafeHwnd()) m_timePanel.MoveWindow(kTimeLeft, kTimeTop, kTimeWidth, kTimeHeight);
  // A window kept shorter than its panels need (it may not grow past the work area) takes the
  // difference from the open list panels, the quick notes first: their lists scroll.
  int excess = NeededHeight() - HeightOf(client);
  int heights[kPanelCount] = {};
  for (std::size_t i = 0; i < m_panels.size(); ++i) heights[i] = PanelHeight(*m_panels[i]);
  for (std::size_t i : {std::size_t{kQuickNotePanel}, std::size_t{kReminderPanel}}) {
    if (excess <= 0 || i >= m_panels.size() || !m_panels[i]->bExpanded) continue;
    const int least = HeightOf(m_panels[i]->rcCollapsed) + kSqueezedListHeight;
    const int taken = std::clamp(heights[i] - least, 0, excess);
    heights[i] -= taken;
    excess -= taken;
  }
  int y = kPanelsTop;
  for (std::size_t i = 0; i < m_panels.size(); ++i) {
    if (!HasWindow(*m_panels[i])) continue;
    m_panels[i]->pWnd->MoveWindow(kPanelLeft, y, kPanelWidth, heights[i]);
    y += heights[i];
  }
  m_nWindowHeight = y + kBottomMargin;
}

void CParvelCalendarWnd::FitToWorkArea() {
  RECT w;
  GetWindowRect(&w);
  const RECT area = ui::WorkAreaAt(POINT{(w.left + w.right) / 2, (w.top + w.bottom) / 2});
  const int height = std::min<int>(NeededHeight(), HeightOf(area));
  // A window that would run past the bottom of the work area moves up, but not above its top.
  int top = w.top;
  if (top + height > area.bottom) top = std::max<int>(area.top, area.bottom - height);
  SetWindowPos(nullptr, w.left, top, w.right - w.left, height, SWP_NOZORDER | SWP_NOACTIVATE);
  // A window already as high as the work area keeps its size: its panels share it anew.
  if (height == w.bottom - w.top) LayoutPanels();
}

void CParvelCalendarWnd::LayoutTabButtons() {
  RECT client;
  GetClientRect(&client);
  int x = kTabButtonsLeft;
  for (CEngComButton* button : {&m_panelButton0, &m_panelButton1, &m_panelButton2, &m_panelButton3}) {
    if (!button->GetSafeHwnd()) continue;
    RECT r;
    button->GetWindowRect(&r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    button->SetWindowPos(nullptr, x, client.bottom - kTabButtonsBottomGap - h, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    x += w + kTabButtonsGap;
  }
}

void CParvelCalendarWnd::RefreshPanelsAfterResize(bool redrawNow) {
  for (PanelInfo* info : m_panels) {
    if (!HasWindow(*info)) continue;
    CWnd& panel = *info->pWnd;
    RECT client;
    panel.GetClientRect(&client);
    panel.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    panel.SendMessage(WM_SETREDRAW, TRUE, 0);
    if (redrawNow)
      panel.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    else
      panel.Invalidate(TRUE);
  }
}

BOOL CParvelCalendarWnd::ExpandPanel(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= m_panels.size()) return FALSE;
  PanelInfo& info = *m_panels[static_cast<std::size_t>(index)];
  if (!HasWindow(info)) return FALSE;  // a panel that is missing takes no room
  if (info.bExpanded) {
    CollapsePanel(index);
    return FALSE;
  }
  info.bExpanded = TRUE;
  // The window grows by the panel's difference within the work area; the size change lays the
  // panels out again.
  FitToWorkArea();
  RefreshPanelsAfterResize(false);
  return TRUE;
}

void CParvelCalendarWnd::CollapsePanel(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= m_panels.size()) return;
  PanelInfo& info = *m_panels[static_cast<std::size_t>(index)];
  if (!HasWindow(info) || !info.bExpanded) return;
  info.bExpanded = FALSE;
  // The window shrinks first, so the panels, laid out again by the size change, copy their
  // background from the new surface.
  FitToWorkArea();
  RefreshPanelsAfterResize(true);
}
