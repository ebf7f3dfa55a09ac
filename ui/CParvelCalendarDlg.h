#pragma once
// The host dialog: the program's hidden main window. Its modal loop is the program's main loop. It
// owns the visible calendar window, puts the icon into the notification area, runs the login flow
// at start-up, counts uses of the program, signs in again every 15 minutes, passes commands of
// other processes (WM_COPYDATA) on to the program's windows, and ends the program on UM_APP_QUIT.
#include <atomic>
#include <functional>
#include <thread>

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

  // Makes sure an owner (host person) exists, asking for one with the first-run guide; FALSE when
  // the program is to end.
  BOOL EnsureOwnerProfile();

  CParvelCalendarWnd& GetCalendarWindow() { return m_calendarWnd; }
  // The first-run guide, modal with this dialog as parent; the form starts from owner when it is
  // given. Its result (IDOK when an owner was stored).
  virtual INT_PTR RunOwnerGuide(const PeopleInfo* owner);
  // The login flow ended the program (CDialog::OnCancel).
  bool ProgramEnded() const { return m_bProgramEnded; }
  // Serves the UI thread's messages until the login worker has finished (UI thread only).
  void WaitForLoginWorker();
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

  // The login dialog under the cover; TRUE when it ended with an account, signed in or (refused,
  // or no server reached) to be used offline; the account's name goes to m_enteredUser.
  BOOL ShowLoginDialog();
  // The owner check after the update check: the list's host becomes the owner, or the guide asks
  // for one (FALSE, program ended, when it is left without finishing).
  BOOL AskOwnerIfMissing();
  // The owner check of the login-free worker: also sends UM_APP_QUIT when the guide was left.
  BOOL CheckOwnerOrQuit();
  // Logs in to the login-free account; TRUE when the server took the login. A failure shows
  // nothing: the account goes on with its local data.
  BOOL LoginFreeAccount();
  void EndProgram();
  // The two workers. Each runs the server exchanges on its own thread and every step that touches
  // the windows, the people list's owner or a message box on the UI thread.
  void StartWorker(UINT (CParvelCalendarDlg::*proc)());
  UINT LoginThreadProc();
  UINT GuestLoginThreadProc();

  HICON m_hIcon;
  CReportInterface m_report;
  CParvelCalendarWnd m_calendarWnd;
  CStringW m_savedUser;
  CStringW m_savedPassword;
  CStringW m_enteredUser;
  BOOL m_bModeDialogShown = FALSE;
  BOOL m_bAccountChosen = FALSE;
  PeopleInfo m_owner;
  BOOL m_bOwnerPending = TRUE;
  NOTIFYICONDATAW m_trayData{};
  bool m_bProgramEnded = false;
  std::thread m_worker;
  std::atomic<bool> m_workerDone{true};
};

namespace ui {
// Registers the host dialog's template.
void RegisterHostDialogTemplates();
}  // namespace ui
