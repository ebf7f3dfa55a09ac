#include "ui/CParvelCalendarDlg.h"

#include <cwchar>
#include <iterator>

#include "core/AstroContextHelpers.h"
#include "core/IProcessSendMegMgr.h"
#include "online/IPlayer.h"
#include "platform/win/Resources.h"
#include "platform/win/WinUser.h"
#include "ui/ProcessCommandFilter.h"
#include "ui/UiMessages.h"

namespace {

constexpr int kCalendarWidth = 280;
constexpr UINT kTrayIconId = 0;
// The usage reporter's product number, version text and report interval.
constexpr int kReportProduct = 4;
constexpr const wchar_t* kReportVersion = L"1.11.0";
constexpr int kReportIntervalMs = 900000;

}  // namespace

CParvelCalendarDlg::CParvelCalendarDlg()
    : CDialog(IDD_HOST_DIALOG, nullptr), m_hIcon(LoadIconW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(IDI_PROGRAM))) {}

CParvelCalendarDlg::~CParvelCalendarDlg() { WaitForLoginWorker(); }

BOOL CParvelCalendarDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  RegisterWndHelper(m_hWnd, L"CParvelCalendarDlg");
  AddTrayIcon();
  // The host stays invisible: no size, hidden, and no task-bar button.
  SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  MoveWindow(0, 0, 0, 0);
  ShowWindow(SW_HIDE);
  ModifyStyleEx(WS_EX_APPWINDOW, WS_EX_TOOLWINDOW);
  CreateCalendarWindow();
  RunLoginFlow();
  if (IAstroContext* context = GetAppContext()) {
    IProcessSendMegMgr* messenger = nullptr;
    if (context->GetProcessSendMegMgr(&messenger) && messenger) messenger->SetTargetWindowTitle(kHostWindowTitle);
  }
  InitUsageReport();
  return TRUE;
}

void CParvelCalendarDlg::AddTrayIcon() {
  m_trayData.cbSize = sizeof m_trayData;
  m_trayData.hWnd = m_hWnd;
  m_trayData.uID = kTrayIconId;
  m_trayData.uFlags = NIF_TIP | NIF_ICON | NIF_MESSAGE;
  m_trayData.uCallbackMessage = ui::UM_TRAY_NOTIFY;
  m_trayData.hIcon = m_hIcon;
  wcsncpy(m_trayData.szTip, kHostWindowTitle, std::size(m_trayData.szTip) - 1);
  Shell_NotifyIconW(NIM_ADD, &m_trayData);
  ModifyStyleEx(WS_EX_APPWINDOW, 0);
  SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
  SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
  SetWindowText(kHostWindowTitle);
}

void CParvelCalendarDlg::CreateCalendarWindow() {
  m_calendarWnd.Create(IDD_CALENDAR_WINDOW, CWnd::GetDesktopWindow());
  m_calendarWnd.SetHost(this);
  PlaceCalendarWindow();
  m_calendarWnd.ShowWindow(SW_SHOW);
  for (UINT id : {ui::IDC_CAL_PANEL0, ui::IDC_CAL_PANEL1, ui::IDC_CAL_PANEL2, ui::IDC_CAL_PANEL3}) {
    if (HWND button = ::GetDlgItem(m_calendarWnd.m_hWnd, static_cast<int>(id))) ::ShowWindow(button, SW_HIDE);
  }
}

void CParvelCalendarDlg::PlaceCalendarWindow() {
  const int height = m_calendarWnd.ComputeWindowHeight();
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
  // At the top right of the work area: the panels and trays of the desktop stay uncovered.
  const RECT& area = monitor.rcWork;
  m_calendarWnd.MoveWindow(area.right - kCalendarWidth, area.top, kCalendarWidth, height);
  m_calendarWnd.FitToWorkArea();
}

void CParvelCalendarDlg::InitUsageReport() {
  m_report.Init(kReportProduct, kReportVersion, kReportIntervalMs);
  IPlayer* player = GetPlayerHelper();
  m_report.AppendUserName(player ? player->GetUserName() : std::wstring());
  if (IAstroContext* context = GetAppContext()) {
    context->SetMainWnd(m_hWnd);
    context->NotifyMainWnd(static_cast<int>(ui::kUsageProgramStart));
  }
  SetTimer(ui::IDT_KEEP_ALIVE, ui::kKeepAliveMs, nullptr);
}

LRESULT CParvelCalendarDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case ui::UM_APP_QUIT: return OnAppQuit();
    case UM_REPORT_MODULE:
      if (wParam != kReportModuleTag) return 0;
      m_report.AddModuleCount(lParam);
      return 1;
    case ui::UM_TRAY_NOTIFY: return OnTrayNotify(wParam, lParam);
    case ui::UM_RELOGIN: return OnRelogin();
    case WM_DESTROY:
      // The login worker reaches this window and the context: it ends before they go, whichever
      // way the program ends (a quit, the session's end, a lost display, which ends the process
      // without this object's destructor). A worker still at work is not waited for from inside
      // a step it handed this thread (it waits for that step); the destructor waits for it then.
      if (m_workerDone || !InSendMessage()) WaitForLoginWorker();
      return CDialog::WindowProc(msg, wParam, lParam);
    default: return CDialog::WindowProc(msg, wParam, lParam);
  }
}

BOOL CParvelCalendarDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == ui::IDC_HOST_HIDE && HIWORD(wParam) == BN_CLICKED) {
    OnHideButton();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CParvelCalendarDlg::OnHideButton() {
  MoveWindow(0, 0, 0, 0);
  ShowWindow(SW_HIDE);
  ModifyStyleEx(WS_EX_APPWINDOW, WS_EX_TOOLWINDOW);
}

BOOL CParvelCalendarDlg::OnCopyData(CWnd*, COPYDATASTRUCT* data) {
  // The window layer takes commands only from this user's processes; of those, only the commands
  // the program itself sends reach a window.
  if (!ui::IsAcceptedProcessCommand(data)) return TRUE;
  IAstroContext* context = GetAppContext();
  IProcessSendMegMgr* messenger = nullptr;
  if (context && context->GetProcessSendMegMgr(&messenger) && messenger) messenger->OnCopyData(data);
  return TRUE;
}

LRESULT CParvelCalendarDlg::OnTrayNotify(WPARAM, LPARAM mouseMessage) {
  switch (mouseMessage) {
    case WM_LBUTTONDOWN:
      m_calendarWnd.ShowWindow(SW_SHOW);
      m_calendarWnd.SetFocus();
      m_calendarWnd.SetForegroundWindow();
      break;
    case WM_RBUTTONDOWN:
      // A modal dialog over the calendar window runs: no menu meanwhile.
      if (m_calendarWnd.IsCoverHidden()) m_calendarWnd.ShowTrayMenu(FALSE);
      break;
    default: break;
  }
  return 1;
}

int CParvelCalendarDlg::CurrentLoginType() {
  IPlayer* player = GetPlayerHelper();
  return player ? player->GetLoginType() : 1;
}

LRESULT CParvelCalendarDlg::OnAppQuit() {
  m_calendarWnd.ShowWindow(SW_HIDE);
  // An account's owner that was never stored is carried over to the login-free account.
  if (CurrentLoginType() == 0 && !m_owner.bIsHost && m_bOwnerPending) Relogin(FALSE);
  if (m_calendarWnd.m_hWnd) m_calendarWnd.DestroyWindow();
  DestroyWindow();
  // An account's owner goes to the server (the calendar window reads it from the context).
  if (CurrentLoginType() == 0) m_calendarWnd.UploadOwnerRecord();
  Shell_NotifyIconW(NIM_DELETE, &m_trayData);
  ::PostQuitMessage(0);
  return 0;
}

void CParvelCalendarDlg::OnWindowPosChanging(WINDOWPOS* pos) {
  pos->flags &= ~SWP_SHOWWINDOW;
  CDialog::OnWindowPosChanging(pos);
}

void CParvelCalendarDlg::OnTimer(UINT_PTR id) {
  if (id != ui::IDT_KEEP_ALIVE) {
    CDialog::OnTimer(id);
    return;
  }
  IAstroContext* context = GetAppContext();
  if (context == nullptr) return;
  std::wstring user, password, ticket, ticket2;
  context->GetLoginInfo(&user, &password, &ticket, &ticket2);
  context->SetRememberLogin(FALSE);
  const int loginType = CurrentLoginType();
  std::wstring error;
  int checkCodeFlag = 0;
  // A failed login keeps the current one; nothing is reported.
  if (context->LoginUser(user, password, L"", 0, &error, &checkCodeFlag, loginType != 0 ? 1 : 0) == 1) {
    CDialog::OnTimer(id);
  }
}
