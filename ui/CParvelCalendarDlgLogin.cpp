// The host dialog's login operations: the start-up decision between the login-mode dialog, an
// automatic account login and the login-free mode; switching to the login-free account; the owner
// check with its first-run guide; and the two login workers.
#include <cstdio>

#include "controls/ExMessageBox.h"
#include "core/AstroContextHelpers.h"
#include "core/IAtRdApiManage.h"
#include "core/IPeopleList.h"
#include "core/IPlugInModuleMgr.h"
#include "core/IUserProfileMgr.h"
#include "core/UserProfileSettings.h"
#include "online/AccountSettings.h"
#include "online/IPlayer.h"
#include "platform/base/CodePage.h"
#include "platform/base/ThreadStart.h"
#include "platform/base/WaitableObjects.h"
#include "platform/win/Clock.h"
#include "platform/win/MessageBox.h"
#include "platform/win/UiThread.h"
#include "ui/CLoginDlg.h"
#include "ui/CParvelCalendarDlg.h"
#include "ui/CSetGuideDlg.h"
#include "ui/CSetLoginModeDlg.h"
#include "ui/IdeaBoardLink.h"
#include "ui/UiMessages.h"

namespace {

using ui::kLoginFreeAccount;

constexpr int kLoginModeUnset = 100;
constexpr int kLoginModeFree = 600;
constexpr int kLoginModeAccount = 601;
constexpr int kLoginTypeAccount = 0;
constexpr int kLoginTypeFree = 1;

void Tell(const std::wstring& text) { ExMessageBox(6, text.c_str(), const_cast<wchar_t*>(L"提示"), MB_OK, nullptr); }

std::wstring LoginFreePassword() { return ReadInstalledAccountSettings().guestPassword; }

IPeopleList* People() {
  IAstroContext* context = GetAppContext();
  IPeopleList* people = nullptr;
  if (!context || !context->GetPeopleList(&people)) return nullptr;
  return people;
}

int LoginMode() {
  int mode = kLoginModeUnset;
  if (IUserProfileMgr* store = GetUserProfileMgrHelper()) store->GetInt(kSettingLoginMode, &mode);
  return mode;
}

void StoreLoginMode(int mode) {
  if (IUserProfileMgr* store = GetUserProfileMgrHelper()) store->SetInt(kSettingLoginMode, mode);
}

// The login-free account's login as the context keeps it.
void StoreLoginFreeLogin(IAstroContext* context) {
  context->SetLoginInfo(kLoginFreeAccount, LoginFreePassword(), L"", L"", false);
}

}  // namespace

void CParvelCalendarDlg::EndProgram() {
  m_bProgramEnded = true;
  CDialog::OnCancel();
}

void CParvelCalendarDlg::RunLoginFlow() {
  IAstroContext* context = GetAppContext();
  IPeopleList* people = People();
  if (context == nullptr || people == nullptr) return;
  people->LoadPeople();
  people->GetHostPerson(m_owner, true);
  int mode = LoginMode();
  if (mode != kLoginModeUnset) {
    CLoginDlg saved;
    saved.ReadSavedLogins();
    const auto& records = saved.Records();
    if (!records.empty() && records.front().autoLogin) {
      m_savedUser = SavedUserName(records.front()).c_str();
      m_savedPassword = SavedPassword(records.front()).c_str();
      InitAccount(FALSE);
      return;
    }
    if (m_owner.bIsHost) {
      StartWorker(&CParvelCalendarDlg::GuestLoginThreadProc);
      return;
    }
    mode = kLoginModeUnset;
  }
  m_calendarWnd.ShowCover(FALSE);
  INT_PTR choice;
  {
    CSetLoginModeDlg modeDialog(this);
    choice = modeDialog.DoModal();
  }
  // The program may have been ended meanwhile (a quit command of another process, the session).
  // A session end (WM_QUIT) ends the dialog's loop with -1: nothing was chosen, nothing is stored.
  if (!::IsWindow(m_hWnd) || choice == -1) return;
  m_calendarWnd.ShowCover(TRUE);
  m_bModeDialogShown = TRUE;
  if (choice == IDNO) {
    EndProgram();
    return;
  }
  if (choice == IDOK) {
    m_bAccountChosen = TRUE;
    if (!InitAccount(TRUE)) {
      EndProgram();
      return;
    }
    m_bAccountChosen = FALSE;
    StoreLoginMode(kLoginModeAccount);
  } else {
    StoreLoginFreeLogin(context);
    StartWorker(&CParvelCalendarDlg::GuestLoginThreadProc);
    StoreLoginMode(kLoginModeFree);
  }
  m_calendarWnd.RefreshAfterLogin();
}

BOOL CParvelCalendarDlg::InitAccount(BOOL interactive) {
  IAstroContext* context = GetAppContext();
  if (!context) return FALSE;
  context->ClosePeopleDb();
  std::wstring error;
  if (interactive) {
    if (!ShowLoginDialog()) return FALSE;
    // The entered account's data, also when its login was refused or no server was reached.
    if (context->LoadUserData(m_enteredUser.GetString(), L"", &error) != 1) return FALSE;
    if (IPeopleList* people = People()) people->SyncPeople();
    return EnsureOwnerProfile();
  }
  context->SetLoginInfo(m_savedUser.GetString(), m_savedPassword.GetString(), L"", L"", false);
  if (context->LoadUserData(m_savedUser.GetString(), L"", &error) != 1) {
    Tell(L"账户初始化失败！");
    EndProgram();
    return FALSE;
  }
  // The saved account's data are open before the server has been asked.
  StartWorker(&CParvelCalendarDlg::LoginThreadProc);
  return TRUE;
}

BOOL CParvelCalendarDlg::ShowLoginDialog() {
  m_calendarWnd.ShowCover(FALSE);
  CLoginDlg dialog(this);
  if (m_bAccountChosen) dialog.ForceAutoLogin();
  if (m_bModeDialogShown) dialog.SetHostDialog(this);
  const bool loggedIn = dialog.DoModal() == IDOK;
  if (loggedIn) {
    m_enteredUser = dialog.UserName();
    if (IPlayer* player = GetPlayerHelper()) player->SetUserValue(dialog.AutoLogin());
  }
  m_calendarWnd.ShowCover(TRUE);
  return loggedIn ? TRUE : FALSE;
}

BOOL CParvelCalendarDlg::LoginFreeAccount() {
  IAstroContext* context = GetAppContext();
  std::wstring error;
  int checkCodeFlag = 0;
  if (context->LoginUser(kLoginFreeAccount, LoginFreePassword(), L"", 0, &error, &checkCodeFlag, kLoginTypeFree) == 1)
    return TRUE;
  // The login-free account works from its local data whether its server answers or not: nothing
  // is asked of the user, so nothing is shown; the reason goes to standard error.
  std::fprintf(stderr, "KetraSolenHelp: the login-free account works offline: %s\n", platform::WideToUtf8(error).c_str());
  return FALSE;
}

BOOL CParvelCalendarDlg::Relogin(BOOL checkOwner) {
  IAstroContext* context = GetAppContext();
  if (!context) return FALSE;
  const bool carry = !m_owner.bIsHost && m_bOwnerPending;
  PeopleInfo owner;
  if (carry) context->GetOptPerson(&owner);
  context->ClosePeopleDb();
  StoreLoginFreeLogin(context);
  LoginFreeAccount();
  IPlayer* player = GetPlayerHelper();
  std::wstring error;
  if (context->LoadUserData(player ? player->GetUserName() : std::wstring(kLoginFreeAccount), L"", &error) != 1)
    return FALSE;
  IPeopleList* people = People();
  if (carry && owner.bIsHost && people) {
    m_bOwnerPending = FALSE;
    if (people->AddPerson(owner) == 1) {
      owner.ipeopleId = people->GetMaxAutoCode();
      m_owner = owner;
    }
  }
  return checkOwner ? EnsureOwnerProfile() : TRUE;
}

LRESULT CParvelCalendarDlg::OnRelogin() {
  const int type = CurrentLoginType();
  if (type == kLoginTypeAccount && !m_owner.bIsHost && m_bOwnerPending) return Relogin(TRUE);
  return type;
}

BOOL CParvelCalendarDlg::EnsureOwnerProfile() {
  if (IAstroContext* context = GetAppContext()) context->CheckUpdate(false);
  BOOL result = FALSE;
  platform::win::RunOnUiThread([&] { result = AskOwnerIfMissing(); });
  return result;
}

BOOL CParvelCalendarDlg::AskOwnerIfMissing() {
  IAstroContext* context = GetAppContext();
  IPeopleList* people = People();
  if (!context || !people) return FALSE;
  people->LoadPeople();
  PeopleInfo host;
  if (people->GetHostPerson(host, true) == 1) {
    context->SetOptPerson(host);
    return TRUE;
  }
  if (RunOwnerGuide(m_owner.bIsHost ? &m_owner : nullptr) == IDOK) return TRUE;
  EndProgram();
  return FALSE;
}

BOOL CParvelCalendarDlg::CheckOwnerOrQuit() {
  IAstroContext* context = GetAppContext();
  IPeopleList* people = People();
  if (!context || !people) return FALSE;
  PeopleInfo host;
  if (people->GetHostPerson(host, true) == 1) {
    context->SetOptPerson(host);
    return TRUE;
  }
  m_calendarWnd.ShowCover(FALSE);
  if (!EnsureOwnerProfile()) {
    SendMessage(ui::UM_APP_QUIT);
    return FALSE;
  }
  m_calendarWnd.ShowCover(TRUE);
  return TRUE;
}

// ---- the workers

void CParvelCalendarDlg::StartWorker(UINT (CParvelCalendarDlg::*proc)()) {
  WaitForLoginWorker();
  m_workerDone = false;
  m_worker = platform::StartThread("login worker", [this, proc] {
    platform::RunGuarded("login worker", [&] { (this->*proc)(); });
    m_workerDone = true;
  });
}

void CParvelCalendarDlg::WaitForLoginWorker() {
  // The worker hands its window steps to this thread, so waiting serves them.
  while (!m_workerDone) {
    platform::win::PumpPending();
    Sleep(1);
  }
  if (m_worker.joinable()) m_worker.join();
}

UINT CParvelCalendarDlg::LoginThreadProc() {
  using platform::win::RunOnUiThread;
  IAstroContext* context = GetAppContext();
  RunOnUiThread([this] { m_calendarWnd.ShowCover(FALSE); });
  std::wstring error;
  int checkCodeFlag = 0;
  const bool loggedIn = context->LoginUser(m_savedUser.GetString(), m_savedPassword.GetString(), L"", 0, &error,
                                           &checkCodeFlag, kLoginTypeAccount) == 1;
  IPlayer* player = GetPlayerHelper();
  RunOnUiThread([player] {
    if (player) player->SetUserValue(1);
  });
  if (loggedIn) {
    if (IPeopleList* people = People()) people->SyncPeople();
    EnsureOwnerProfile();
    const std::string user = platform::WideToGbk(m_savedUser.GetString());
    RunOnUiThread([this, context, &user] {
      m_calendarWnd.ShowCover(TRUE);
      m_calendarWnd.RefreshAfterLogin();
      IPlugInModuleMgr* modules = nullptr;
      IAtRdApiManage* toolHost = nullptr;
      if (context->GetPlugInModuleMgr(&modules) && modules && modules->GetAtRdApiManage(&toolHost) && toolHost)
        toolHost->SetUserName(user);
    });
    return 1;
  }
  RunOnUiThread([&] {
    Tell(error);
    Tell(L"脱机形式登陆");
    if (player) player->SetUserFlag(1);
  });
  EnsureOwnerProfile();
  RunOnUiThread([this] {
    m_calendarWnd.RefreshAfterLogin();
    m_calendarWnd.ShowCover(TRUE);
  });
  return 0;
}

UINT CParvelCalendarDlg::GuestLoginThreadProc() {
  using platform::win::RunOnUiThread;
  RunOnUiThread([this] { m_calendarWnd.ShowCover(FALSE); });
  const BOOL loggedIn = LoginFreeAccount();
  IPlayer* player = GetPlayerHelper();
  BOOL owner = FALSE;
  RunOnUiThread([&] {
    if (player) player->SetUserValue(0);
    owner = CheckOwnerOrQuit();
    if (owner) {
      if (IPeopleList* people = People()) people->GetHostPerson(m_owner, true);
      m_calendarWnd.RefreshAfterLogin();
    }
    m_calendarWnd.ShowCover(TRUE);
  });
  return owner && loggedIn ? 1 : 0;
}

INT_PTR CParvelCalendarDlg::RunOwnerGuide(const PeopleInfo* owner) {
  CSetGuideDlg guide(this);
  if (owner) guide.SetPerson(*owner);
  return guide.DoModal();
}
