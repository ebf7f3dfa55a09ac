#pragma once
// CWinThread and CWinApp: the UI thread's message loop with the PreTranslateMessage chain, the
// application object with its main window, and worker threads started with AfxBeginThread.
#include "platform/win/CWnd.h"

class CWinThread {
 public:
  CWinThread() = default;
  virtual ~CWinThread() = default;
  CWinThread(const CWinThread&) = delete;
  CWinThread& operator=(const CWinThread&) = delete;

  virtual BOOL InitInstance() { return FALSE; }
  // The message loop: until WM_QUIT; returns ExitInstance's value.
  virtual int Run();
  virtual int ExitInstance() { return 0; }
  // Walks the PreTranslateMessage chain from the message's window up to the main window; TRUE
  // swallows the message.
  virtual BOOL PreTranslateMessage(MSG* msg);
  // Gets and dispatches one message; FALSE on WM_QUIT.
  BOOL PumpMessage();
  CWnd* GetMainWnd() const { return m_pMainWnd; }

  CWnd* m_pMainWnd = nullptr;
  DWORD m_nThreadID = 0;
  BOOL m_bAutoDelete = TRUE;
  int m_exitCode = 0;
};

class CWinApp : public CWinThread {
 public:
  // The one application object registers itself; creating it makes the calling thread the UI thread.
  explicit CWinApp(LPCWSTR appName = nullptr);
  ~CWinApp() override;
  LPCWSTR m_pszAppName = nullptr;
};

CWinApp* AfxGetApp();
CWinThread* AfxGetThread();
// The application's main window (null before one is set).
CWnd* AfxGetMainWnd();
// The message filter of the running thread (its PreTranslateMessage chain).
BOOL AfxPreTranslateMessage(MSG* msg);
// Starts the application: InitInstance, then Run when it returned TRUE, else ExitInstance.
int AfxWinMain();

using AFX_THREADPROC = UINT (*)(LPVOID);
// Starts a worker thread running proc(param); the thread object deletes itself when it ends.
CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID param, int priority = 0, UINT stackSize = 0,
                           DWORD createFlags = 0, void* security = nullptr);

// The next window created on this thread is attached to wnd before its first message.
void AfxHookWindowCreate(CWnd* wnd);
void AfxUnhookWindowCreate();

// A message box owned by the main window; returns the button pressed.
int AfxMessageBox(LPCWSTR text, UINT type = 0, UINT helpId = 0);
