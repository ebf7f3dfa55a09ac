// The calendar window's menu and what its commands do, the account button, and the owner's record
// sent to the server.
#include "controls/ExMessageBox.h"
#include "core/AstroContextHelpers.h"
#include "core/IPeopleList.h"
#include "core/IUserProfileMgr.h"
#include "core/UserProfileSettings.h"
#include "core/AtRdUserRecord.h"
#include "online/IPlayer.h"
#include "online/IServer.h"
#include "platform/base/CodePage.h"
#include "platform/base/SystemInfo.h"
#include "platform/win/MessageBox.h"
#include "ui/CAboutDlg.h"
#include "ui/CModifHostPeople.h"
#include "ui/CParvelCalendarWnd.h"
#include "ui/CRewardDlg.h"
#include "ui/CSetConfigDlg.h"
#include "ui/MonitorAt.h"
#include "ui/UiMessages.h"

namespace {

constexpr unsigned kSettingTopmost = 15;  // "IsCalZD"
constexpr int kMenuOffset = 7;            // below the cursor from the button, above it from the tray
constexpr const wchar_t* kLoginFirst = L"请在登录后再发布您的悬赏或建议。";
constexpr const wchar_t* kLocalUser = L"parvel";
constexpr const wchar_t* kQuitQuestion = L"您确定要退出软件？";
constexpr int kMessageBoxStyle = 6;

// Runs a step with the cover over the calendar window, taking it away afterwards.
template <typename Step>
void UnderCover(CParvelCalendarWnd& wnd, Step step) {
  wnd.ShowCover(FALSE);
  step();
  wnd.ShowCover(TRUE);
}

}  // namespace

void CParvelCalendarWnd::ShowTrayMenu(BOOL fromButton) {
  CMenuEx menu;
  if (!menu.LoadMenuW(IsWindowVisible() ? ui::IDR_MENU_CAL_SHOWN : ui::IDR_MENU_CAL_HIDDEN)) return;
  menu.SetParentDc(GetMemoryDC());
  LoadUserSettings();
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup) return;
  if (IsLoginFreeAccount()) popup->RemoveMenu(ui::ID_LOG_OUT, MF_BYCOMMAND);
  // The tick shows what the window is (a docking slide also puts it on top), not only the setting.
  popup->CheckMenuItem(ui::ID_TOPMOST, MF_BYCOMMAND | (IsOnTop() ? MF_CHECKED : MF_UNCHECKED));
  SetForegroundWindow();
  POINT at{};
  GetCursorPos(&at);
  // From the button the menu opens below the cursor. From the notification area it opens away
  // from the tray's edge of the screen, beside the cursor and never under it, so that a click at
  // the same point chooses nothing: above the cursor from a tray in the lower half of the
  // monitor (the menu lies above that point when there is no room below it), else below it.
  const RECT monitor = ui::MonitorRectAt(at);
  const bool below = fromButton || at.y < (monitor.top + monitor.bottom) / 2;
  at.y += below ? kMenuOffset : -kMenuOffset;
  popup->TrackPopupMenu(TPM_LEFTBUTTON | (below ? TPM_TOPALIGN : TPM_BOTTOMALIGN), at.x, at.y, this);
  menu.DestroyMenu();
  SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<std::size_t>(-1), static_cast<std::size_t>(-1));
}

BOOL CParvelCalendarWnd::IsOnTop() const { return (GetExStyle() & WS_EX_TOPMOST) ? TRUE : FALSE; }

void CParvelCalendarWnd::SetTopmost(BOOL topmost) {
  m_bTopmost = topmost;
  SetWindowPos(topmost ? &CWnd::wndTopMost : &CWnd::wndNoTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (IUserProfileMgr* settings = GetUserProfileMgrHelper()) settings->SetInt(kSettingTopmost, topmost ? 1 : 0);
}

void CParvelCalendarWnd::OnClose() {
  // While a modal step runs (the cover is up, or a dialog of this window disabled it) the window
  // stays: its dialog is the user's business first.
  if (!m_bCoverHidden || !IsWindowEnabled()) return;
  OnMenuCommand(ui::ID_HIDE_CALENDAR);
}

void CParvelCalendarWnd::OnMenuCommand(UINT id) {
  switch (id) {
    case ui::ID_HIDE_CALENDAR: ShowWindow(SW_HIDE); break;
    case ui::ID_SHOW_CALENDAR: ShowWindow(SW_SHOW); break;
    case ui::ID_SETTINGS:
      UnderCover(*this, [&] {
        RefreshSiblingWindows();
        RunSettingsDialog();
      });
      break;
    case ui::ID_OWNER:
      UnderCover(*this, [&] {
        RefreshSiblingWindows();
        if (RunOwnerDialog() == IDOK) {
          BroadcastDateChanged(ui::kDateChangedAll, 0);
          UploadOwnerRecord();
        }
      });
      break;
    case ui::ID_TOPMOST: SetTopmost(!IsOnTop()); break;
    case ui::ID_ABOUT: RunAboutDialog(); break;
    case ui::ID_IDEA_BOARD:
      UnderCover(*this, [&] {
        RefreshSiblingWindows();
        IPlayer* player = GetPlayerHelper();
        if (player && player->GetLoginState() && player->GetUserName() != kLocalUser) {
          RunIdeaBoardDialog();
        } else {
          std::wstring caption = L"提示";
          ExMessageBox(kMessageBoxStyle, kLoginFirst, caption.data(), MB_OK, this);
        }
      });
      break;
    case ui::ID_CHANGE_USER:
      UnderCover(*this, [&] {
        RefreshSiblingWindows();
        ChangeUser();
      });
      break;
    case ui::ID_LOG_OUT:
      if (m_pHost) m_pHost->Relogin(TRUE);
      RefreshAfterLogin();
      break;
    case ui::ID_APP_EXIT: {
      // The menu is one click from its last item: quitting is asked first.
      std::wstring caption = L"提示";
      if (ExMessageBox(kMessageBoxStyle, kQuitQuestion, caption.data(), MB_YESNO, this) != IDYES) break;
      if (HWND host = FindWndHelper(L"CParvelCalendarDlg")) ::SendMessageW(host, ui::UM_APP_QUIT, 0, 0);
      break;
    }
    default: break;
  }
}

void CParvelCalendarWnd::ChangeUser() {
  if (m_pHost && m_pHost->InitAccount(TRUE)) RefreshAfterLogin();
}

void CParvelCalendarWnd::OnAccountButton() {
  UnderCover(*this, [&] {
    if (m_pHost && m_pHost->InitAccount(TRUE)) RefreshAfterLogin();
  });
}

void CParvelCalendarWnd::UploadOwnerRecord() {
  IAstroContext* context = GetAppContext();
  if (!context) return;
  PeopleInfo owner;
  context->GetOptPerson(&owner);
  IPlayer* player = GetPlayerHelper();
  IServer* server = nullptr;
  if (!player || player->GetLoginType() != 0 || !context->GetServer(&server) || !server) return;
  AtRdUserRecord record;
  record.m_sUserName = owner.sPersonName;
  record.m_sLoginID = platform::WideToGbk(player->GetUserName());
  record.m_sSex = owner.sSex;
  record.m_sTqCity = owner.sBirthplace;
  record.m_iGlYear = owner.iYear;
  record.m_iGlMon = owner.iMonth;
  record.m_iGlDay = owner.iDay;
  record.m_iGlHour = owner.iHour;
  record.sHeadPor = owner.sHeadImg;
  record.state = AtRdUserRecord::kStateLoaded;
  IPeopleList* people = nullptr;
  if (!context->GetPeopleList(&people)) people = nullptr;
  auto upload = [server, people, record]() -> ui::ExchangeQueue::Finish {
    server->UploadUserInfo(record);
    if (people) people->SyncPeople();
    return {};  // nothing is shown when it ends
  };
  // When the program ends the window is gone before the owner is sent: the record still goes out,
  // from here.
  if (!m_exchanges.Run(upload)) upload();
}

INT_PTR CParvelCalendarWnd::RunSettingsDialog() {
  CSetConfigDlg dialog(HostWindow());
  dialog.SetTitle(L"设置");
  return dialog.DoModal();
}

INT_PTR CParvelCalendarWnd::RunOwnerDialog() { return CModifHostPeople(HostWindow()).DoModal(); }

INT_PTR CParvelCalendarWnd::RunAboutDialog() { return CAboutDlg(this).DoModal(); }

INT_PTR CParvelCalendarWnd::RunIdeaBoardDialog() {
  CRewardDlg dialog(this);
  dialog.SetPlayer(GetPlayerHelper());
  return dialog.DoModal();
}
