#include "ui/CParvelCalendarApp.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "controls/CMenuEx.h"
#include "core/AstroContextHelpers.h"
#include "core/CAstroContext.h"
#include "core/CUserProfileMgr.h"
#include "online/AccountSettings.h"
#include "online/IPlayer.h"
#include "platform/base/CodePage.h"
#include "platform/base/LastError.h"
#include "platform/base/NameLock.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/WaitableObjects.h"
#include "platform/win/Resources.h"
#include "platform/win/WinUser.h"
#include "ui/CParvelCalendarDlg.h"
#include "ui/DataWorker.h"
#include "ui/DialogTemplates.h"
#include "ui/StartProblems.h"

namespace {

// The single-instance event: open for the life of the process, never signalled or waited on; a
// second copy finds its name taken. Its name is held in the data folder as well, for the life of
// the process.
HANDLE g_hInstanceEvent = nullptr;
std::unique_ptr<platform::NameLock> g_dataLock;

// The user never sees why a start-up ended; someone who started the program from a terminal does.
void ReportStartFailure(const char* step, const std::wstring& reason = {}) {
  std::fprintf(stderr, "KetraSolenHelp: %s%s%s\n", step, reason.empty() ? "" : ": ",
               platform::WideToUtf8(reason).c_str());
}

// The panels' data workers use the context's services: the shutdown waits for them (a bounded
// while), serving what they send to the UI thread meanwhile. A quit found on the way is left
// behind: the loop it was for has ended.
void WaitForDataWorkers() {
  constexpr DWORD kStepMs = 10;
  constexpr DWORD kLimitMs = 15000;
  for (DWORD waited = 0; ui::RunningDataWorkers() > 0 && waited < kLimitMs; waited += kStepMs) {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) continue;
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
    Sleep(kStepMs);
  }
}

}  // namespace

CParvelCalendarApp::CParvelCalendarApp() = default;

BOOL CParvelCalendarApp::InitInstance() {
  // The window layer registers its standard controls itself, and there is no COM to start here.
  CWinApp::InitInstance();
  Gdiplus::GdiplusStartup(&m_gdiplusToken, &m_gdiplusStartupInput, nullptr);

  m_pContext = GetAstroContext();
  SetAppContext(m_pContext);
  CAstroContext* context = GetAstroContext();
  if (m_pContext->InitContext() == 0) {
    ReportStartFailure("the settings could not be read");
    if (!context->Folders().CanWriteDataFolder()) ui::TellDataFolderNotWritable(context->Folders().DataFolder());
    return EndWithoutWindow();
  }

  g_hInstanceEvent = CreateEventW(nullptr, TRUE, FALSE, kInstanceEventName);
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(g_hInstanceEvent);
    g_hInstanceEvent = nullptr;
    ReportStartFailure("another copy is running");
    return EndWithoutWindow();
  }
  // The same name is held in the folder of the user's data too: a copy started with another
  // runtime folder (another session's environment, or none) finds it there.
  bool heldElsewhere = false;
  g_dataLock = platform::NameLock::TakeIn(context->Folders().DataFolder(), kInstanceEventName, &heldElsewhere);
  if (heldElsewhere) {
    ReportStartFailure("another copy is running on the same data");
    return EndWithoutWindow();
  }
  if (!context->Folders().CanWriteDataFolder()) {
    ReportStartFailure("the data folder cannot be written");
    ui::TellDataFolderNotWritable(context->Folders().DataFolder());
    return EndWithoutWindow();
  }

  SetWindowsHookExW(WH_CALLWNDPROC, CMenuEx::WindowsHook, AfxGetInstanceHandle(), GetCurrentThreadId());

  std::error_code changed;
  std::filesystem::current_path(platform::ProgramFolder(), changed);
  ui::RegisterDialogTemplates();

  if (CUserProfileMgr* settings = GetUserProfileMgrSingleton();
      settings != nullptr && !settings->SetAsideSettingsFile().empty()) {
    ui::TellSettingsSetAside(platform::PathFromWide(settings->GetIniFile()->GetFilePath().str()),
                             settings->SetAsideSettingsFile());
  }

  std::wstring error;
  int checkCodeFlag = 0;
  if (m_pContext->LoginUser(kLocalUser, L"", L"", 0, &error, &checkCodeFlag, 1) != 1) {
    ReportStartFailure("the local user could not be signed in", error);
    return EndWithoutWindow();
  }
  m_pContext->SetLoginInfo(kLocalUser, ReadInstalledAccountSettings().guestPassword, L"", L"", false);

  if (!LoadUserData()) return EndWithoutWindow();

  CParvelCalendarDlg dialog;
  m_pMainWnd = &dialog;
  dialog.DoModal();
  m_pMainWnd = nullptr;
  return FALSE;
}

bool CParvelCalendarApp::LoadUserData() {
  IPlayer* player = nullptr;
  m_pContext->GetPlayer(&player);
  const std::wstring user = player->GetUserName();
  std::wstring error;
  if (m_pContext->LoadUserData(user, L"", &error) == 1) return true;
  if (error == kPeopleDbDamagedError) {
    // Nothing was written into the damaged file; it goes aside only when the person says so.
    CAstroContext* context = GetAstroContext();
    const std::filesystem::path database = context->Folders().PeopleDbPath();
    if (!ui::AskToReplaceDamagedPeopleDb(database)) {
      ReportStartFailure("the people database is damaged and was left as it is", platform::PathToWide(database));
      return false;
    }
    if (context->SetAsidePeopleDb().empty()) {
      ui::TellPeopleDbNotSetAside(database);
      return false;
    }
    error.clear();
    if (m_pContext->LoadUserData(user, L"", &error) == 1) return true;
  }
  ReportStartFailure("the user's data could not be loaded", error);
  return false;
}

BOOL CParvelCalendarApp::EndWithoutWindow() {
  m_exitStatus = kStartFailed;
  return FALSE;
}

int CParvelCalendarApp::ExitInstance() {
  WaitForDataWorkers();
  if (m_pContext != nullptr) m_pContext->ShutdownContext();
  DeleteAstroContext();
  SetAppContext(nullptr);
  m_pContext = nullptr;
  const int status = CWinApp::ExitInstance();
  return m_exitStatus != 0 ? m_exitStatus : status;
}

BOOL CParvelCalendarApp::PreTranslateMessage(MSG* msg) { return CWinApp::PreTranslateMessage(msg); }
