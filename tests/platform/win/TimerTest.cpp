// Timers driven by the virtual clock.
#include "support/WinFixture.h"

using namespace wintest;
namespace pw = platform::win;

namespace {

// Timer ticks are checked by reading them back from the fixture's message log. The tests set
// timers, move the virtual clock with pw::AdvanceTime and compare what was logged, so no test
// sleeps.
class TimerTest : public WinTest {
 protected:
  // Keeps the log's order, which the due-order test relies on, and does not clear it: ticks add up
  // until ClearLog.
  std::vector<std::pair<HWND, UINT_PTR>> Fired() const {
    std::vector<std::pair<HWND, UINT_PTR>> out;
    for (auto& l : Messages(nullptr, {WM_TIMER})) out.emplace_back(l.hwnd, l.wParam);
    return out;
  }
};

struct PeriodCase {
  UINT period;
  std::uint64_t advance;
  std::size_t expected;
};

TEST_F(TimerTest, FiresOncePerElapsedPeriod) {
  // For {1000, 3500, 3} the ticks fall due at 1000, 2000 and 3000, and the remaining 500 ms yield
  // none.
  const PeriodCase cases[] = {
      {1000, 999, 0},  {1000, 1000, 1}, {1000, 3500, 3}, {200, 1000, 5},
      {5, 100, 10},  // below the minimum: runs every 10 ms
      {30, 30, 1},
  };
  // Each case gets a cleared log and its own window, destroyed at the end, so neither ticks nor a
  // running timer reach the next count.
  for (const auto& c : cases) {
    HWND h = Make({0, 0, 10, 10});
    ClearLog();
    SetTimer(h, 1, c.period, nullptr);
    pw::AdvanceTime(c.advance);
    EXPECT_EQ(Fired().size(), c.expected) << "period " << c.period << " advance " << c.advance;
    DestroyWindow(h);
  }
}

TEST_F(TimerTest, SameIdOnTwoWindowsAreTwoTimersFiredInDueOrder) {
  HWND a = Make({0, 0, 10, 10});
  HWND b = Make({0, 0, 10, 10});
  ClearLog();
  SetTimer(a, 1, 300, nullptr);
  SetTimer(b, 1, 200, nullptr);
  SetTimer(b, 2, 250, nullptr);
  pw::AdvanceTime(300);
  // Due at 200, 250 and 300. The timer on a was set first yet comes last, and b's timer 1 is not
  // due again until 400.
  const std::vector<std::pair<HWND, UINT_PTR>> want = {{b, 1}, {b, 2}, {a, 1}};
  EXPECT_EQ(Fired(), want);
}

TEST_F(TimerTest, ResettingReplacesAndKillingStops) {
  HWND h = Make({0, 0, 10, 10});
  ClearLog();
  SetTimer(h, 7, 100, nullptr);
  pw::AdvanceTime(50);
  // Set again at 50, the timer is due at 150 instead of 100: nothing at 110, one tick at 150.
  SetTimer(h, 7, 100, nullptr);  // restarts the period
  pw::AdvanceTime(60);
  EXPECT_TRUE(Fired().empty());
  pw::AdvanceTime(40);
  EXPECT_EQ(Fired().size(), 1u);
  EXPECT_TRUE(KillTimer(h, 7));
  EXPECT_FALSE(KillTimer(h, 7));
  pw::AdvanceTime(1000);
  EXPECT_EQ(Fired().size(), 1u);
}

TEST_F(TimerTest, KillingInsideTheHandlerAndDestroyingTheWindowStopIt) {
  HWND h = Make({0, 0, 10, 10});
  int ticks = 0;
  On(h, [&](HWND w, UINT m, WPARAM id, LPARAM, bool* handled) -> LRESULT {
    // The ticks at 10 and 20 arrive; the second kills the timer from inside its own message, so
    // the remaining 80 ms add none.
    if (m == WM_TIMER && ++ticks == 2) KillTimer(w, id);
    return 0;
  });
  SetTimer(h, 3, 10, nullptr);
  pw::AdvanceTime(100);
  EXPECT_EQ(ticks, 2);
  HWND g = Make({0, 0, 10, 10});
  SetTimer(g, 3, 10, nullptr);
  DestroyWindow(g);
  ClearLog();
  pw::AdvanceTime(100);
  EXPECT_TRUE(Messages(g, {WM_TIMER}).empty());
}

// A timer procedure is a plain function and cannot capture, so it reaches the running test's
// vector through this pointer, which must be set before the clock moves.
std::vector<UINT_PTR>* g_procTicks;
void TickProc(HWND, UINT, UINT_PTR id, DWORD) { g_procTicks->push_back(id); }

TEST_F(TimerTest, TimerProcedureAndThreadTimers) {
  std::vector<UINT_PTR> ticks;
  g_procTicks = &ticks;
  HWND h = Make({0, 0, 10, 10});
  SetTimer(h, 4, 10, TickProc);
  // Without a window the system picks the id, so the returned value is the one to pass to
  // KillTimer.
  const UINT_PTR threadTimer = SetTimer(nullptr, 0, 10, TickProc);
  EXPECT_NE(threadTimer, 0u);
  ClearLog();
  pw::AdvanceTime(10);
  EXPECT_EQ(ticks.size(), 2u);
  EXPECT_TRUE(Messages(h, {WM_TIMER}).empty());  // the procedure, not the window, gets it
  KillTimer(nullptr, threadTimer);
  KillTimer(h, 4);
}

TEST_F(TimerTest, LocalTimeOverrideMovesWithTheClock) {
  // The third field, the day of the week, is given as 0 but read back as 4, so it is worked out
  // from the date. Adding 600 ms to 23:59:59.500 crosses midnight into 1 March at 00:00:00.100.
  SYSTEMTIME start{2024, 2, 0, 29, 23, 59, 59, 500};
  pw::SetLocalTimeOverride(start);
  SYSTEMTIME now;
  GetLocalTime(&now);
  EXPECT_EQ(now.wDay, 29);
  EXPECT_EQ(now.wDayOfWeek, 4);  // 29 Feb 2024 was a Thursday
  pw::AdvanceTime(600);
  GetLocalTime(&now);
  EXPECT_EQ(now.wYear, 2024);
  EXPECT_EQ(now.wMonth, 3);
  EXPECT_EQ(now.wDay, 1);
  EXPECT_EQ(now.wHour, 0);
  EXPECT_EQ(now.wSecond, 0);
  EXPECT_EQ(now.wMilliseconds, 100);
  pw::ClearLocalTimeOverride();
}

}  // namespace
