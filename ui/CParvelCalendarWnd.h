#pragma once
// The visible window of the program: 280 pixels wide, docked at the top right of the primary
// monitor by the host, with the time panel and the weather strip at the top and a list of four
// collapsible panels under them (luck guide, almanac, reminders, quick notes). Its top band holds a
// menu button, a skin button and an account button. It owns the menu (also shown from the
// notification area), the half-transparent cover laid over it while a modal dialog runs and the
// skin pop-up; it passes date changes on to its panels and receives process commands. Registered
// as "CParvelCalendarWnd" (window and skin record).
#include <vector>

#include "controls/CMenuEx.h"
#include "controls/CSkinButton.h"
#include "ui/CFlexBaseDlg.h"
#include "ui/CHalfTransAttachDlg.h"
#include "ui/CDdvertisWnd.h"
#include "ui/CQuickReminWnd.h"
#include "ui/CReminWnd.h"
#include "ui/CSkinSetDlg.h"
#include "ui/CTimeWnd.h"
#include "ui/CTodayHuaLiWnd.h"
#include "ui/CWeatherAndDayInfoWnd.h"
#include "ui/CalendarCover.h"
#include "ui/ExchangeQueue.h"
#include "ui/ICalendarHost.h"
#include "ui/IPanelHost.h"

// One panel of the list: the window, whether it is expanded, and its two heights as rectangles.
struct PanelInfo {
  CWnd* pWnd = nullptr;
  BOOL bExpanded = TRUE;
  RECT rcCollapsed{};
  RECT rcExpanded{};
};

class CParvelCalendarWnd : public CFlexBaseDlg, public ICoverHost, public IPanelHost {
 public:
  // Panel indexes in display order.
  enum PanelIndex { kLuckGuidePanel = 0, kAlmanacPanel = 1, kReminderPanel = 2, kQuickNotePanel = 3, kPanelCount = 4 };
  // Bits of the panel-flags setting: which panels are expanded.
  static constexpr int kShowLuckGuide = 0x1, kShowAlmanac = 0x2, kShowReminders = 0x4, kShowQuickNotes = 0x8;
  static constexpr int kWidth = 280;
  static constexpr int kPanelsTop = 418;     // where the panel list starts
  static constexpr int kBottomMargin = 15;   // under the last panel

  CParvelCalendarWnd();
  ~CParvelCalendarWnd() override;

  // The host dialog (not owned); null until the host sets it.
  void SetHost(ICalendarHost* host) { m_pHost = host; }

  // Reads and applies the settings, then gives the height the panels need: 418, each panel's
  // expanded or collapsed height (the luck guide always its expanded one), and 15.
  int ComputeWindowHeight();
  // TRUE: the cover is taken away; FALSE: the cover is laid over this window and shown. Login
  // workers may call it; the cover changes on the UI thread while they wait.
  void ShowCover(BOOL uncover) override;
  BOOL IsCoverHidden() const { return m_bCoverHidden; }
  // Opens the menu at the cursor (below it from the menu button, above it from the notification
  // area) and carries out the chosen command.
  void ShowTrayMenu(BOOL fromButton);
  // After a login: every panel but the almanac refreshes, the time panel told of a new day; the
  // account button shows the new user. Login workers may call it.
  void RefreshAfterLogin();
  // The account button shows the user name, or "未登录" for the login-free account.
  void UpdateLoginState();
  // Passes a date change on: to the time panel always; to the list's panels and the weather strip
  // only for a change of hour or day or a full refresh (flags 0).
  void BroadcastDateChanged(WPARAM flags, LPARAM lParam);
  // Sends the owner's record to the server and synchronises the people list (accounts only), on
  // the window's exchange worker after the uploads queued before.
  void UploadOwnerRecord();
  // Waits until no owner upload is queued or running.
  void WaitForExchanges() { m_exchanges.WaitIdle(); }
  // Toggles a panel of the list; TRUE when it is expanded afterwards.
  BOOL ExpandPanel(int index) override;
  // Reads the panel settings again and expands or collapses the almanac, reminder and quick-note
  // panels to match them at once (UM_SETTINGS_SAVED, sent by the settings dialog after saving).
  void ApplyPanelSettings();
  void CollapsePanel(int index);
  // Gives the window the height its panels need, at most the height of its monitor's work area,
  // moving it up where its bottom would pass the work area's (a shorter window squeezes the open
  // list panels, whose lists scroll).
  void FitToWorkArea();

  int GetWindowHeight() const { return m_nWindowHeight; }
  const PanelInfo& Panel(int index) const { return m_panelInfos[index]; }
  BOOL IsTopmost() const { return m_bTopmost; }
  // The window stands in the topmost band now (the setting, or a docking slide).
  BOOL IsOnTop() const;
  int PanelFlags() const { return m_nPanelFlags; }
  CEnableWnd& Cover() { return m_cover; }
  CWnd& TimePanel() { return m_timePanel; }
  CWnd& WeatherStrip() { return m_weatherStrip; }
  CPopWnd& SkinPopup() { return m_skinPopup; }
  CEngComButton& Button(UINT id);

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void LoadSkin() override;
  void DrawBackground() override;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnDestroy() override;
  // The window manager's close (Alt+F4, its close button) hides the window to the tray, as the
  // menu's "关闭Dorrin" does, unless a modal step runs; the program ends only through "退出".
  void OnClose() override;

  // The modal dialogs of the menu; each runs its dialog and returns its result. The owner dialog
  // is not built yet: its function shows nothing and answers IDCANCEL.
  virtual INT_PTR RunSettingsDialog();   // "设置", the host as parent
  virtual INT_PTR RunOwnerDialog();      // "修改主人", the host as parent
  virtual INT_PTR RunAboutDialog();      // "关于", this window as parent
  virtual INT_PTR RunIdeaBoardDialog();  // "悬赏或建议...", for a logged-in account

  void OnMenuCommand(UINT id);
  LRESULT OnProcessCommand(LPARAM code);
  void OnAccountButton();
  void OnSkinButton();
  void ChangeUser();
  void RefreshAllPanels();
  void RefreshSiblingWindows();
  void LoadUserSettings();
  void ApplyUserSettings();
  void CreatePanels();
  void SetupButtons();
  // Takes the height the panels need as the settings expand them, which lays them out and draws
  // them (once); the host places the window afterwards without a change of size.
  void TakeNeededSize();
  void LayoutPanels();
  void LayoutTabButtons();
  // The host dialog's window, the parent of its dialogs; null when none is registered.
  CWnd* HostWindow() const;

 private:
  void CreatePanel(CJiuGongBaseDlg& panel, UINT templateId);
  void AppendPanel(CJiuGongBaseDlg& panel, UINT templateId, int collapsedHeight, int expandedHeight);
  void PostToPanel(CWnd& panel, WPARAM flags, LPARAM lParam);
  void SetTopmost(BOOL topmost);
  // The account whose data are open: the one whose login was stored last, signed in or used
  // offline. The login-free account is named "parvel" there.
  static std::wstring AccountInUse();
  static bool IsLoginFreeAccount();
  void RefreshPanelsAfterResize(bool redrawNow);
  static int PanelHeight(const PanelInfo& info);
  // 418, each panel of the list at its own height, and the bottom margin.
  int NeededHeight() const;

  ui::ExchangeQueue m_exchanges;

  int m_nWindowHeight = kPanelsTop;
  ICalendarHost* m_pHost = nullptr;
  std::vector<PanelInfo*> m_panels;
  // The four panels of the list, then the weather strip and the time panel above it.
  CTodayHuaLiWnd m_almanacPanel;
  CDdvertisWnd m_luckGuidePanel;
  CReminWnd m_reminderPanel;
  CQuickReminWnd m_quickNotePanel;
  CWeatherAndDayInfoWnd m_weatherStrip;
  CTimeWnd m_timePanel;
  CEnableWnd m_cover;
  CSkinSetDlg m_skinPopup;
  CEngComButton m_menuButton;      // 1003
  CEngComButton m_panelButton0;    // 1030
  CEngComButton m_panelButton1;    // 1009
  CEngComButton m_panelButton2;    // 1031
  CEngComButton m_panelButton3;    // 1032
  CEngComButton m_accountButton;   // 1034
  CEngComButton m_skinButton;      // 1033
  PanelInfo m_panelInfos[kPanelCount];
  BOOL m_bTopmost = FALSE;
  BOOL m_bCoverHidden = TRUE;
  int m_nPanelFlags = kShowAlmanac;
  Gdiplus::Image* m_pCornerTexture = nullptr;
};

namespace ui {
// Registers the calendar window's template 129 and its menus 10015 and 10016.
void RegisterCalendarWindowTemplates();
}  // namespace ui
