#pragma once
// The application object: prepares the process, makes the context, keeps the program to one copy,
// signs in the fixed local user and loads that user's data, then runs the hidden host dialog
// modally; its modal loop is the program's main loop. InitInstance always answers FALSE, so the
// framework goes straight on to ExitInstance, which shuts the context down.
#include "core/IAstroContext.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/win/CWinApp.h"

class CParvelCalendarApp : public CWinApp {
 public:
  CParvelCalendarApp();

  // The whole start-up; FALSE in every case. A step that fails ends the start-up without a window;
  // its reason goes to standard error. The person is told (and asked) where they can do something
  // about it: a data folder that takes no file, a people database that is damaged (set aside and
  // made afresh when they agree), a settings file that could not be read (set aside, the start
  // goes on).
  BOOL InitInstance() override;
  // Shuts the context down and deletes it. The exit status is kStartFailed when the program ends
  // without having shown its window, else the framework's.
  int ExitInstance() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // The name of the single-instance event.
  static constexpr const wchar_t* kInstanceEventName = L"ParvelCalendar";
  // The fixed local user signed in at start-up.
  static constexpr const wchar_t* kLocalUser = L"parvel";
  // The exit status of a start that ended before the program's window showed.
  static constexpr int kStartFailed = 1;

 private:
  // Loads the signed-in user's data; a damaged people database is replaced when the person agrees.
  // False when the start cannot go on.
  bool LoadUserData();
  // Marks the start as failed; FALSE for InitInstance to answer.
  BOOL EndWithoutWindow();

  int m_exitStatus = 0;
  Gdiplus::GdiplusStartupInput m_gdiplusStartupInput;
  ULONG_PTR m_gdiplusToken = 0;
  IAstroContext* m_pContext = nullptr;  // the context module owns it
};
