/*
 * Runs the message loop and tracks the application object and the current thread's object.
 * PumpMessage offers each message to AfxPreTranslateMessage, and only an unclaimed message is
 * translated and dispatched. The application object is kept in a global and a thread's own object
 * in a thread-local pointer. Run repeats PumpMessage until WM_QUIT, then returns through
 * ExitInstance.
 */
#include "platform/win/CWinApp.h"

#include <thread>

#include "platform/base/ThreadStart.h"
#include "platform/win/Desktop.h"
#include "platform/win/UiThread.h"

namespace {
CWinApp* g_app = nullptr;
thread_local CWinThread* t_thread = nullptr;

void InstallFilter() {
  auto& d = platform::win::detail::Desktop::Get();
  std::lock_guard guard(d.lock);
  d.preTranslate = [](MSG* m) -> bool { return AfxPreTranslateMessage(m) != FALSE; };
}
}  // namespace

CWinApp::CWinApp(LPCWSTR appName) : m_pszAppName(appName) {
  g_app = this;
  t_thread = this;
  m_nThreadID = ::GetCurrentThreadId();
  platform::win::MarkUiThread();
  InstallFilter();
}

CWinApp::~CWinApp() {
  if (g_app == this) g_app = nullptr;
  if (t_thread == this) t_thread = nullptr;
}

CWinApp* AfxGetApp() { return g_app; }

// A thread that has no CWinThread of its own falls back to the application object, so its messages
// still get that object's filter.
CWinThread* AfxGetThread() { return t_thread ? t_thread : g_app; }

CWnd* AfxGetMainWnd() {
  CWinThread* t = AfxGetThread();
  return t ? t->m_pMainWnd : nullptr;
}

BOOL CWinThread::PreTranslateMessage(MSG* msg) {
  CWnd* main = m_pMainWnd;
  if (CWnd::WalkPreTranslateTree(main ? main->m_hWnd : nullptr, msg)) return TRUE;
  // A modeless window outside the main window's tree still gets the main window's filter.
  if (main && main->m_hWnd && msg->hwnd && ::GetAncestor(msg->hwnd, GA_ROOT) != main->m_hWnd)
    return main->PreTranslateMessage(msg);
  return FALSE;
}

BOOL AfxPreTranslateMessage(MSG* msg) {
  CWinThread* t = AfxGetThread();
  if (t) return t->PreTranslateMessage(msg);
  return CWnd::WalkPreTranslateTree(nullptr, msg);
}

BOOL CWinThread::PumpMessage() {
  MSG msg;
  if (!::GetMessageW(&msg, nullptr, 0, 0)) {
    m_exitCode = static_cast<int>(msg.wParam);
    return FALSE;
  }
  if (!AfxPreTranslateMessage(&msg)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  return TRUE;
}

int CWinThread::Run() {
  while (PumpMessage()) {
  }
  return ExitInstance();
}

int AfxWinMain() {
  CWinApp* app = AfxGetApp();
  if (!app) return -1;
  // The constructor marked the thread that built the application object; this marks the one that
  // runs the loop.
  platform::win::MarkUiThread();
  InstallFilter();
  if (!app->InitInstance()) return app->ExitInstance();
  return app->Run();
}

CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID param, int, UINT, DWORD, void*) {
  auto* thread = new CWinThread();
  platform::StartThread("worker", [thread, proc, param] {
    t_thread = thread;
    thread->m_nThreadID = ::GetCurrentThreadId();
    platform::RunGuarded("worker", [&] { thread->m_exitCode = static_cast<int>(proc(param)); });
    // Cleared before the delete so that AfxGetThread cannot return a dead object. With
    // m_bAutoDelete set, the pointer returned to the starter is good only until this point.
    t_thread = nullptr;
    if (thread->m_bAutoDelete) delete thread;
  }).detach();
  return thread;
}
