#pragma once
// A headless desktop for window tests: the offscreen back end, a virtual clock, one monitor, and a
// window class whose procedure logs every message and lets a test handle any of them.
#include <gtest/gtest.h>
#include <time.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/Backend.h"
#include "platform/win/Clock.h"
#include "platform/win/Input.h"
#include "platform/win/Monitors.h"
#include "platform/win/UiThread.h"
#include "platform/win/WinUser.h"

namespace wintest {

struct Logged {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

using Handler = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM, bool* handled)>;

// Shared by the logging class's procedure; windows of worker threads log too, so under a lock.
struct LogState {
  std::mutex m;
  std::vector<Logged> log;
  std::map<HWND, Handler> handlers;
};
LogState& State();

constexpr const wchar_t* kLogClass = L"WinTestLog";
constexpr const wchar_t* kLogDblClass = L"WinTestLogDbl";

class WinTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A logging window; top-level when parent is null (a pop-up), else a child with the id.
  HWND Make(RECT r, HWND parent = nullptr, DWORD style = WS_VISIBLE, int id = 0, const wchar_t* cls = kLogClass,
            DWORD exStyle = 0);
  void On(HWND h, Handler handler) {
    std::lock_guard lock(State().m);
    State().handlers[h] = std::move(handler);
  }
  std::vector<Logged> Messages(HWND h, std::initializer_list<UINT> kinds) const;
  std::vector<UINT> Kinds(HWND h, std::initializer_list<UINT> kinds) const;
  void ClearLog() {
    std::lock_guard lock(State().m);
    State().log.clear();
  }
  // The notification codes (WM_COMMAND high words) that parent received from control id.
  std::vector<WORD> Notes(HWND parent, int id) const {
    std::vector<WORD> out;
    for (auto& l : Messages(parent, {WM_COMMAND}))
      if (LOWORD(l.wParam) == id) out.push_back(HIWORD(l.wParam));
    return out;
  }
  void Pump() { platform::win::PumpPending(); }
  // Serves the UI thread's queue until pred holds (for tests with worker threads); a test fails
  // when it does not hold within the bound (the steps it waits for take well under a second).
  static constexpr long long kPumpBoundMs = 60000;
  // The monotonic clock in milliseconds (<chrono> has narrow literals without a GBK form).
  static long long NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
  }
  template <typename Pred>
  bool PumpUntil(Pred pred) {
    const long long deadline = NowMs() + kPumpBoundMs;
    while (!pred()) {
      if (NowMs() > deadline) {
        ADD_FAILURE() << "what the test waited for did not come";
        return false;
      }
      platform::win::PumpPending();
      std::this_thread::yield();
    }
    return true;
  }

  std::shared_ptr<platform::win::VirtualClock> clock_;
};

inline POINT Pt(LONG x, LONG y) { return POINT{x, y}; }
inline std::wstring TextOfWindow(HWND h) {
  wchar_t buf[512];
  const int n = GetWindowTextW(h, buf, 512);
  return std::wstring(buf, static_cast<std::size_t>(n));
}
inline POINT PointOf(LPARAM lp) {
  return POINT{static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lp))),
               static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lp)))};
}

}  // namespace wintest
