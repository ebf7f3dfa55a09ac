#include "ui/CParvelCalendarApp.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "controls/CMenuEx.h"
#include "core/AstroContextHelpers.h"
#include "core/CAstroContext.h"
#include "online/AccountSettings.h"
#include "online/IPlayer.h"
#include "platform/base/CodePage.h"
#include "platform/base/LastError.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/WaitableObjects.h"
#include "platform/win/Resources.h"
#include "platform/win/WinUser.h"
#include "ui/CParvelCalendarDlg.h"
#include "ui/DataWorker.h"
#include "ui/DialogTemplates.h"

namespace {

// The single-instance event: open for the life of the process, never signalled or waited on; a
// second copy finds its name taken.
HANDLE g_hInstanceEvent = nullptr;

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
  if (m_pContext->InitContext() == 0) {
    ReportStartFailure("the settings could not be read");
    return FALSE;
  }

  g_hInstanceEvent = CreateEventW(nullptr, TRUE, FALSE, kInstanceEventName);
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(g_hInstanceEvent);
    g_hInstanceEvent = nullptr;
    ReportStartFailure("another copy is running");
    return FALSE;
  }

  SetWindowsHookExW(WH_CALLWNDPROC, CMenuEx::WindowsHook, AfxGetInstanceHandle(), GetCurrentThreadId());

  std::error_code changed;
  std::filesystem::current_path(platform::ProgramFolder(), changed);
  ui::RegisterDialogTemplates();

  std::wstring error;
  int checkCodeFlag = 0;
  if (m_pContext->LoginUser(kLocalUser, L"", L"", 0, &error, &checkCodeFlag, 1) != 1) {
    ReportStartFailure("the local user could not be signed in", error);
    return FALSE;
  }
  m_pContext->SetLoginInfo(kLocalUser, ReadInstalledAccountSettings().guestPassword, L"", L"", false);

  IPlayer* player = nullptr;
  m_pContext->GetPlayer(&player);
  error.clear();
  if (m_pContext->LoadUserData(player->GetUserName(), L"", &error) != 1) {
    ReportStartFailure("the user's data could not be loaded", error);
    return FALSE;
  }

  CParvelCalendarDlg dialog;
  m_pMainWnd = &dialog;
  dialog.DoModal();
  m_pMainWnd = nullptr;
  return FALSE;
}

int CParvelCalendarApp::ExitInstance() {
  WaitForDataWorkers();
  if (m_pContext != nullptr) m_pContext->ShutdownContext();
  DeleteAstroContext();
  SetAppContext(nullptr);
  m_pContext = nullptr;
  return CWinApp::ExitInstance();
}

BOOL CParvelCalendarApp::PreTranslateMessage(MSG* msg) { return CWinApp::PreTranslateMessage(msg); }
