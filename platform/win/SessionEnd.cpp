#include "platform/win/SessionEnd.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/base/ThreadStart.h"
#include "platform/win/CWinApp.h"
#include "platform/win/UiThread.h"

namespace platform::win {
namespace {

int g_wakeFds[2] = {-1, -1};
std::atomic<bool> g_ending{false};

// Only async-signal-safe work here: a byte to the watcher thread.
void OnSigterm(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = write(g_wakeFds[1], &byte, 1);
}

std::vector<HWND> TopLevelWindows() {
  std::vector<HWND> out;
  EnumWindows(
      [](HWND h, LPARAM p) {
        reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&out));
  return out;
}

}  // namespace

void EndSession() {
  if (g_ending.exchange(true)) return;
  const auto windows = TopLevelWindows();
  // The session ends whatever the answers are; they are asked so that they can get ready.
  for (HWND h : windows)
    if (IsWindow(h)) SendMessageW(h, WM_QUERYENDSESSION, 0, 0);
  for (HWND h : windows)
    if (IsWindow(h)) SendMessageW(h, WM_ENDSESSION, TRUE, 0);
  RunOnUiThread([] { PostQuitMessage(0); });
  g_ending = false;
}

void EndProgramOnLostDisplay() {
  static const char kMessage[] = "KetraSolenHelp: the X display was lost\n";
  [[maybe_unused]] ssize_t n = write(2, kMessage, sizeof kMessage - 1);
  // A loss met again during the shutdown ends the process at once.
  static std::atomic<bool> ending{false};
  if (!ending.exchange(true)) {
    const auto windows = TopLevelWindows();
    const DWORD thread = GetCurrentThreadId();
    std::vector<HWND> own;
    for (HWND h : windows)
      if (IsWindow(h) && GetWindowThreadProcessId(h, nullptr) == thread) own.push_back(h);
    for (HWND h : own)
      if (IsWindow(h)) SendMessageW(h, WM_QUERYENDSESSION, 0, 0);
    for (HWND h : own)
      if (IsWindow(h)) SendMessageW(h, WM_ENDSESSION, TRUE, 0);
    // As when the main window's loop ends: the windows go first, then the application's own end.
    for (HWND h : own)
      if (IsWindow(h)) DestroyWindow(h);
    if (CWinApp* app = AfxGetApp()) app->ExitInstance();
    std::fflush(nullptr);
  }
  _exit(1);
}

void EndSessionOnSigterm() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (pipe2(g_wakeFds, O_CLOEXEC) != 0) return;
    platform::StartThread("session end", [] {
      char byte;
      while (read(g_wakeFds[0], &byte, 1) == 1) EndSession();
    }).detach();
    struct sigaction action{};
    action.sa_handler = OnSigterm;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
  });
}

}  // namespace platform::win
