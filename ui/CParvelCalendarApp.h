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

  // The whole start-up; FALSE in every case. A step that fails ends the start-up without a window
  // or a message to the user; its reason goes to standard error.
  BOOL InitInstance() override;
  // Shuts the context down and deletes it.
  int ExitInstance() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // The name of the single-instance event.
  static constexpr const wchar_t* kInstanceEventName = L"ParvelCalendar";
  // The fixed local user signed in at start-up.
  static constexpr const wchar_t* kLocalUser = L"parvel";

 private:
  Gdiplus::GdiplusStartupInput m_gdiplusStartupInput;
  ULONG_PTR m_gdiplusToken = 0;
  IAstroContext* m_pContext = nullptr;  // the context module owns it
};
