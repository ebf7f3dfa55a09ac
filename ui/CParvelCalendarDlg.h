#pragma once
// The host dialog: the program's hidden main window. Its modal loop is the program's main loop. It
// owns the visible calendar window, puts the icon into the notification area, runs the login flow
// at start-up, counts uses of the program, signs in again every 15 minutes, passes commands of
// other processes (WM_COPYDATA) on to the program's windows, and ends the program on UM_APP_QUIT.
#include "core/commands/PeopleInfo.h"
#include "platform/base/CString.h"
#include "platform/ulvast/ReportInterface.h"
#include "platform/win/CDialog.h"
#include "platform/win/TrayIcon.h"
#include "ui/CParvelCalendarWnd.h"
#include "ui/ICalendarHost.h"

constexpr UINT IDD_HOST_DIALOG = 102;
constexpr UINT IDI_PROGRAM = 128;
// The host's window text, the tray tip, and the title other processes address their commands to.
constexpr const wchar_t* kHostWindowTitle = L"Movo每日Kelvaro";

class CParvelCalendarDlg : public CDialog, public ICalendarHost {
 public:
  CParvelCalendarDlg();
  ~CParvelCalendarDlg() override;

  // The login flow of start-up; it may end the program (CDialog::OnCancel) or leave a login
  // worker running.
  void RunLoginFlow();
  // Opens an account's data (asking for the login when interactive); FALSE when the program is to
  // end.
  BOOL InitAccount(BOOL interactive) override;
  // Switches to the login-free account; checkOwner asks for an owner when none is stored.
  BOOL Relogin(BOOL checkOwner) override;

  CParvelCalendarWnd& GetCalendarWindow() { return m_calendarWnd; }
  const PeopleInfo& GetOwnerRecord() const { return m_owner; }

 protected:
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnCopyData(CWnd* from, COPYDATASTRUCT* data) override;
  void OnTimer(UINT_PTR id) override;
  // Keeps the dialog hidden: the dialog manager shows a template marked visible after its start.
  void OnWindowPosChanging(WINDOWPOS* pos) override;

 private:
  void AddTrayIcon();
  void CreateCalendarWindow();
  void PlaceCalendarWindow();
  void InitUsageReport();
  void OnHideButton();
  LRESULT OnTrayNotify(WPARAM iconId, LPARAM mouseMessage);
  LRESULT OnAppQuit();
  LRESULT OnRelogin();
  // The login type of the server client (1, the login-free kind, without one).
  int CurrentLoginType();

  HICON m_hIcon;
  CReportInterface m_report;
  CParvelCalendarWnd m_calendarWnd;
  CStringW m_savedUser;
  CStringW m_savedPassword;
  BOOL m_bModeDialogShown = FALSE;
  BOOL m_bAccountChosen = FALSE;
  PeopleInfo m_owner;
  BOOL m_bOwnerPending = TRUE;
  NOTIFYICONDATAW m_trayData{};
};

namespace ui {
// Registers the host dialog's template.
void RegisterHostDialogTemplates();
}  // namespace ui
