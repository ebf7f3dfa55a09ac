#include "platform/win/SessionEnd.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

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

void EndSessionOnSigterm() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (pipe2(g_wakeFds, O_CLOEXEC) != 0) return;
    std::thread([] {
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
