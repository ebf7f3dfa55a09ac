#include "ui/CParvelCalendarWnd.h"

#include <algorithm>
#include <cwchar>

#include "core/AstroContextHelpers.h"
#include "core/IProcessSendMegMgr.h"
#include "core/WindowRegistry.h"
#include "online/KivClient.h"
#include "platform/base/CodePage.h"
#include "platform/win/UiThread.h"
#include "platform/win/WinKeys.h"
#include "ui/IdeaBoardLink.h"
#include "ui/MonitorTable.h"
#include "ui/UiMessages.h"
#include "util/VqHelp.h"

namespace {

constexpr const wchar_t* kHostDlgName = L"CParvelCalendarDlg";
constexpr const wchar_t* kMaskPicture = L"Image/Normal/Parvel/主窗口背景蒙版_2.png";
constexpr int kMaskLeft = 3, kMaskRight = 4, kMaskTop = 138, kMaskBottom = 45;
constexpr const wchar_t* kCornerTexture = L"Image/Normal/Parvel/右上角纹理.png";
constexpr const wchar_t* kGearIcon = L"/Parvel/icon设置.png";
constexpr const wchar_t* kSkinIcon = L"/Parvel/icon换肤.png";
constexpr const wchar_t* kIconHover = L"/Parvel/右侧选中底版.png";
constexpr const wchar_t* kPanelButtonFace = L"/Parvel/周-天底图.png";
constexpr const wchar_t* kPanelButtonHover = L"/Parvel/周-天底图选中.png";
constexpr const wchar_t* kAccountHover = L"Image/Normal/Parvel/右侧选中底版.png";
constexpr COLORREF kPanelButtonText = RGB(0xFF, 0xE2, 0xBF);
constexpr const wchar_t* kNotLoggedIn = L"未登录";
constexpr UINT kTimeButton = 1010;  // the time panel's time button

// The panel templates.
constexpr UINT kAlmanacTemplate = 130, kLuckGuideTemplate = 131, kReminderTemplate = 132, kQuickNoteTemplate = 133,
               kWeatherTemplate = 134, kTimeTemplate = 135;

LOGFONTW PanelButtonFont() {
  LOGFONTW f{};
  f.lfHeight = -12;
  f.lfWeight = FW_NORMAL;
  f.lfCharSet = GB2312_CHARSET;
  f.lfPitchAndFamily = FF_SWISS;
  wcscpy(f.lfFaceName, L"宋体");
  return f;
}

}  // namespace

CParvelCalendarWnd::CParvelCalendarWnd() = default;

CParvelCalendarWnd::~CParvelCalendarWnd() {
  // Destroyed here, while the panels' objects still live and OnDestroy is still this class's.
  if (m_hWnd) DestroyWindow();
  // The registry must not keep the record the base class frees.
  UnregisterPanelHelper(m_pSkinInfo, kCalendarWndName);
  skindraw::Replace(m_pCornerTexture, nullptr);
}

void CParvelCalendarWnd::OnDestroy() {
  m_exchanges.Close();
  IAstroContext* context = GetAppContext();
  if (context && FindWndHelper(kCalendarWndName) == m_hWnd) context->UnregisterWnd(kCalendarWndName);
  CFlexBaseDlg::OnDestroy();
}

BOOL CParvelCalendarWnd::OnInitDialog() {
  WindowSkinInfo& s = *m_pSkinInfo;
  s.pWnd = this;
  s.bSkinnable = TRUE;
  s.sPicture = kMaskPicture;
  s.nLeft = kMaskLeft, s.nRight = kMaskRight, s.nTop = kMaskTop, s.nBottom = kMaskBottom;
  RegisterPanelHelper(m_pSkinInfo, kCalendarWndName);
  CDialog::OnInitDialog();
  LoadSkin();
  ui::MonitorTable::Get().Refill();
  RegisterWndHelper(m_hWnd, kCalendarWndName);
  CreatePanels();
  SetupButtons();
  TakeNeededSize();
  RefreshAllPanels();
  return TRUE;
}

void CParvelCalendarWnd::LoadSkin() {
  skindraw::Replace(m_pCornerTexture, ui::LoadPicture(kCornerTexture));
  const WindowSkinInfo& s = *m_pSkinInfo;
  SetSkinBackground(CStringW(s.sPicture.c_str()), s.nLeft, s.nRight, s.nTop, s.nBottom);
}

void CParvelCalendarWnd::DrawBackground() {
  CJiuGongBaseDlg::DrawBackground();
  if (!m_pCornerTexture || !GetMemoryDC()) return;
  Gdiplus::Graphics g(m_memDC.GetSafeHdc());
  skindraw::AtOwnSize(g, m_pCornerTexture, 1, 1);
  for (CWnd* b : {static_cast<CWnd*>(&m_accountButton), static_cast<CWnd*>(&m_menuButton),
                  static_cast<CWnd*>(&m_skinButton)})
    if (b->GetSafeHwnd()) b->Invalidate(TRUE);
}

void CParvelCalendarWnd::CreatePanel(CJiuGongBaseDlg& panel, UINT templateId) {
  if (!panel.Create(templateId, this)) return;
  panel.SetParentMemoryDC(&m_memDC);
  panel.ShowWindow(SW_SHOW);
}

void CParvelCalendarWnd::AppendPanel(CJiuGongBaseDlg& panel, UINT templateId, int collapsedHeight,
                                     int expandedHeight) {
  CreatePanel(panel, templateId);
  PanelInfo& info = m_panelInfos[m_panels.size()];
  info.pWnd = &panel;
  info.bExpanded = TRUE;
  info.rcCollapsed = RECT{0, 0, kWidth, collapsedHeight};
  info.rcExpanded = RECT{0, 0, kWidth, expandedHeight};
  m_panels.push_back(&info);
}

void CParvelCalendarWnd::CreatePanels() {
  if (!m_panels.empty()) return;
  AppendPanel(m_luckGuidePanel, kLuckGuideTemplate, 56, 56);
  AppendPanel(m_almanacPanel, kAlmanacTemplate, 25, 112);
  AppendPanel(m_reminderPanel, kReminderTemplate, 25, 100);
  AppendPanel(m_quickNotePanel, kQuickNoteTemplate, 25, 100);
  CreatePanel(m_weatherStrip, kWeatherTemplate);
  CreatePanel(m_timePanel, kTimeTemplate);
  if (m_cover.Create(IDD_ENABLE_COVER, this)) m_cover.ShowWindow(SW_HIDE);
}

void CParvelCalendarWnd::TakeNeededSize() {
  // Each panel draws itself whole at every change of its size, over the background it copies from
  // this window's buffer: the panels are sized once, at their laid-out places, after this window
  // has taken the height they need (expanded as the settings say) and drawn its own background.
  ApplyUserSettings();
  SetWindowPos(nullptr, 0, 0, kWidth, NeededHeight(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (m_timePanel.GetSafeHwnd()) m_timePanel.RedrawWindow();
}

CEngComButton& CParvelCalendarWnd::Button(UINT id) {
  switch (id) {
    case ui::IDC_CAL_MENU: return m_menuButton;
    case ui::IDC_CAL_PANEL0: return m_panelButton0;
    case ui::IDC_CAL_PANEL1: return m_panelButton1;
    case ui::IDC_CAL_PANEL2: return m_panelButton2;
    case ui::IDC_CAL_PANEL3: return m_panelButton3;
    case ui::IDC_CAL_ACCOUNT: return m_accountButton;
    default: return m_skinButton;
  }
}

void CParvelCalendarWnd::SetupButtons() {
  for (UINT id : {ui::IDC_CAL_MENU, ui::IDC_CAL_PANEL0, ui::IDC_CAL_PANEL1, ui::IDC_CAL_PANEL2, ui::IDC_CAL_PANEL3,
                  ui::IDC_CAL_ACCOUNT, ui::IDC_CAL_SKIN})
    if (!Button(id).GetSafeHwnd()) Button(id).SubclassDlgItem(id, this);
  const LOGFONTW font = PanelButtonFont();
  for (auto [button, icon] : {std::pair{&m_menuButton, kGearIcon}, std::pair{&m_skinButton, kSkinIcon}}) {
    button->SetPic(CStringW(icon), kIconHover, kIconHover, kIconHover);
    button->SetTransparent(&m_memDC);
    button->QuiteTransparent(true);
    button->SetDrawIcon(1);
  }
  for (CEngComButton* button : {&m_panelButton0, &m_panelButton1, &m_panelButton2, &m_panelButton3}) {
    button->QuiteTransparent(true);
    button->SetTextColor(kPanelButtonText);
    button->SetTextFont(font);
    button->SetPic(CStringW(kPanelButtonFace), kPanelButtonHover, kPanelButtonHover, kPanelButtonHover);
    if (button->GetSafeHwnd()) button->ShowWindow(SW_HIDE);
  }
  m_accountButton.SetTransparent(&m_memDC);
  m_accountButton.QuiteTransparent(true);
  m_accountButton.SetBKPicNull();
  m_accountButton.SetOverBk(kAccountHover);
  m_accountButton.SetTextFont(font);
  m_accountButton.SetTextColor(RGB(255, 255, 255));
}

BOOL CParvelCalendarWnd::PreTranslateMessage(MSG* msg) {
  // The window closes only through its menu: Escape, Return and Alt+F4 go nowhere.
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN)) return TRUE;
  if (msg->message == WM_SYSKEYDOWN && msg->wParam == VK_F4) return TRUE;
  return CJiuGongBaseDlg::PreTranslateMessage(msg);
}

LRESULT CParvelCalendarWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case ui::UM_PROCESS_COMMAND: return OnProcessCommand(lParam);
    case ui::UM_DATE_CHANGED: BroadcastDateChanged(wParam, lParam); return 1;
    case ui::UM_SETTINGS_SAVED: ApplyPanelSettings(); return 1;
    default: return CFlexBaseDlg::WindowProc(msg, wParam, lParam);
  }
}

BOOL CParvelCalendarWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (HIWORD(wParam) != BN_CLICKED) return CFlexBaseDlg::OnCommand(wParam, lParam);
  if (id >= ui::ID_CHANGE_USER && id <= ui::ID_SHOW_CALENDAR_CMD) {
    OnMenuCommand(id);
    return TRUE;
  }
  switch (id) {
    case ui::IDC_CAL_MENU: ShowTrayMenu(TRUE); return TRUE;
    case ui::IDC_CAL_PANEL0:
    case ui::IDC_CAL_PANEL1:
    case ui::IDC_CAL_PANEL2:
    case ui::IDC_CAL_PANEL3: {
      constexpr UINT kOrder[] = {ui::IDC_CAL_PANEL0, ui::IDC_CAL_PANEL1, ui::IDC_CAL_PANEL2, ui::IDC_CAL_PANEL3};
      ExpandPanel(static_cast<int>(std::find(std::begin(kOrder), std::end(kOrder), id) - std::begin(kOrder)));
      RECT below;
      GetClientRect(&below);
      below.top = kPanelsTop;
      InvalidateRect(&below, TRUE);
      return TRUE;
    }
    case ui::IDC_CAL_ACCOUNT: OnAccountButton(); return TRUE;
    case ui::IDC_CAL_SKIN: OnSkinButton(); return TRUE;
    default: return CFlexBaseDlg::OnCommand(wParam, lParam);
  }
}

void CParvelCalendarWnd::OnSize(UINT type, int cx, int cy) {
  RedrawSkin();
  CDialog::OnSize(type, cx, cy);
  SetWindowRgn(VqHelp::GetPolygonRGN(this, 1, 1, 2, 2), TRUE);
  LayoutPanels();
  LayoutTabButtons();
}

void CParvelCalendarWnd::PostToPanel(CWnd& panel, WPARAM flags, LPARAM lParam) {
  if (panel.GetSafeHwnd()) panel.PostMessage(ui::UM_DATE_CHANGED, flags, lParam);
}

void CParvelCalendarWnd::BroadcastDateChanged(WPARAM flags, LPARAM lParam) {
  if ((flags & (ui::kDateChangedHour | ui::kDateChangedDay)) != 0 || flags == ui::kDateChangedAll) {
    for (PanelInfo* info : m_panels)
      if (info->pWnd) PostToPanel(*info->pWnd, flags, lParam);
    PostToPanel(m_weatherStrip, flags, lParam);
  }
  PostToPanel(m_timePanel, flags, lParam);
}

void CParvelCalendarWnd::RefreshAllPanels() {
  for (CWnd* panel : {static_cast<CWnd*>(&m_almanacPanel), static_cast<CWnd*>(&m_reminderPanel),
                      static_cast<CWnd*>(&m_quickNotePanel), static_cast<CWnd*>(&m_weatherStrip),
                      static_cast<CWnd*>(&m_timePanel)})
    PostToPanel(*panel, ui::kDateChangedAll, 0);
  UpdateLoginState();
}

void CParvelCalendarWnd::RefreshAfterLogin() {
  for (CWnd* panel : {static_cast<CWnd*>(&m_luckGuidePanel), static_cast<CWnd*>(&m_reminderPanel),
                      static_cast<CWnd*>(&m_quickNotePanel), static_cast<CWnd*>(&m_weatherStrip)})
    PostToPanel(*panel, ui::kDateChangedAll, 0);
  PostToPanel(m_timePanel, ui::kDateChangedDay, ui::kDateChangedDay);
  UpdateLoginState();
}

std::wstring CParvelCalendarWnd::AccountInUse() {
  // The login stored last: also an account whose login was refused or reached no server, with whose
  // data the program goes on offline. The server client keeps the name of its last successful
  // sign-in, which is then another account's, or the login-free one's.
  std::wstring user;
  if (IAstroContext* context = GetAppContext()) context->GetLoginInfo(&user, nullptr, nullptr, nullptr);
  return user;
}

bool CParvelCalendarWnd::IsLoginFreeAccount() {
  const std::wstring user = AccountInUse();
  return user.empty() || user == ui::kLoginFreeAccount;
}

void CParvelCalendarWnd::UpdateLoginState() {
  // Login workers call this too: the button is changed on the UI thread.
  platform::win::RunOnUiThread([this] {
    if (!m_accountButton.GetSafeHwnd()) return;
    const std::wstring name = IsLoginFreeAccount() ? std::wstring(kNotLoggedIn) : AccountInUse();
    m_accountButton.SetWindowText(name.c_str());
    // The template's button is narrower than a name: it takes the text's width.
    m_accountButton.SetAutoSize(0);
  });
}

LRESULT CParvelCalendarWnd::OnProcessCommand(LPARAM code) {
  switch (code) {
    case ui::kProcessCommandSessionId: {
      IAstroContext* context = GetAppContext();
      IProcessSendMegMgr* messenger = nullptr;
      CKivClient* session = nullptr;
      if (context && context->GetProcessSendMegMgr(&messenger) && messenger && context->GetSession(&session) &&
          session) {
        std::string text;
        messenger->GetReceivedText(text);
        session->SetSid(platform::GbkToWide(text));
      }
      break;
    }
    case ui::kProcessCommandQuit:
      if (HWND host = FindWndHelper(kHostDlgName)) ::SendMessageW(host, ui::UM_APP_QUIT, 0, 0);
      break;
    case ui::kProcessCommandShow: ShowWindow(SW_SHOW); break;
    default: break;
  }
  return 1;
}

void CParvelCalendarWnd::ShowCover(BOOL uncover) {
  // Login workers call this too: the cover and its flag change on the UI thread.
  platform::win::RunOnUiThread([this, uncover] {
    m_bCoverHidden = uncover ? TRUE : FALSE;
    if (!m_cover.GetSafeHwnd()) return;
    if (uncover) {
      m_cover.ShowWindow(SW_HIDE);
      return;
    }
    RECT r;
    GetWindowRect(&r);
    m_cover.MoveWindow(&r, TRUE);
    // The window keeps the activation: the modal step run under the cover belongs to it.
    m_cover.ShowWindow(SW_SHOWNOACTIVATE);
  });
}

void CParvelCalendarWnd::OnSkinButton() {
  if (!m_skinPopup.GetSafeHwnd() && !m_skinPopup.Create(IDD_SKIN_SET, this)) return;
  RECT own, pop;
  GetWindowRect(&own);
  m_skinPopup.GetWindowRect(&pop);
  const int popWidth = pop.right - pop.left;
  m_skinPopup.PlaceNear(POINT{own.left - popWidth - 1, own.top}, own.right - own.left + 1);
  m_skinPopup.ShowWindow(SW_SHOW);
}

void CParvelCalendarWnd::RefreshSiblingWindows() {
  if (HWND weather = FindWndHelper(L"CWeatherAndDayInfoWnd")) ::InvalidateRect(weather, nullptr, TRUE);
  if (HWND time = FindWndHelper(L"CTimeWnd"))
    if (HWND button = ::GetDlgItem(time, kTimeButton)) ::InvalidateRect(button, nullptr, TRUE);
  for (CWnd* b : {static_cast<CWnd*>(&m_accountButton), static_cast<CWnd*>(&m_menuButton),
                  static_cast<CWnd*>(&m_skinButton)})
    if (b->GetSafeHwnd()) b->Invalidate(TRUE);
}

CWnd* CParvelCalendarWnd::HostWindow() const {
  HWND host = FindWndHelper(kHostDlgName);
  return host ? CWnd::FromHandle(host) : nullptr;
}
