// The host dialog's login operations. Until the login-mode choice and the login dialogs exist,
// start-up goes on as with the login-free mode stored: the program keeps the local user's data,
// the people list's host becomes the owner, and the windows refresh as after a login. Switching
// to an account and back is not offered yet.
#include "core/AstroContextHelpers.h"
#include "core/IPeopleList.h"
#include "online/IPlayer.h"
#include "ui/CParvelCalendarDlg.h"
#include "ui/UiMessages.h"

void CParvelCalendarDlg::RunLoginFlow() {
  IAstroContext* context = GetAppContext();
  IPeopleList* people = nullptr;
  if (context == nullptr || !context->GetPeopleList(&people) || people == nullptr) return;
  people->LoadPeople();
  if (people->GetHostPerson(m_owner, true) == 1) context->SetOptPerson(m_owner);
  m_calendarWnd.RefreshAfterLogin();
}

BOOL CParvelCalendarDlg::InitAccount(BOOL) { return FALSE; }

BOOL CParvelCalendarDlg::Relogin(BOOL) { return FALSE; }

LRESULT CParvelCalendarDlg::OnRelogin() { return CurrentLoginType(); }
