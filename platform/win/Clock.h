#pragma once
// The clock behind timers, hover tracking, double clicks and message times, and the local time the
// windows read. Tests replace it with a VirtualClock and move time on explicitly, so timers fire
// deterministically; the real clock is a monotonic millisecond counter.
#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/base/WinTypes.h"

namespace platform::win {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start; never goes backwards.
  virtual std::uint64_t NowMs() const = 0;
  // True when time moves only through Advance (waits for timers then never time out by themselves).
  virtual bool IsVirtual() const = 0;
};

class VirtualClock : public Clock {
 public:
  std::uint64_t NowMs() const override { return now_.load(); }
  bool IsVirtual() const override { return true; }
  // Moves time forward and wakes every message loop so it can see its due timers.
  void Set(std::uint64_t ms);

 private:
  std::atomic<std::uint64_t> now_{1000};
};

// The clock in use; the real one unless a test installed another.
Clock& CurrentClock();
// Installs a clock (null: back to the real one). Call while no timer is pending.
void SetClock(std::shared_ptr<Clock> clock);
// Installs a fresh virtual clock and returns it.
std::shared_ptr<VirtualClock> UseVirtualClock();

// Moves the virtual clock forward by ms on the calling (UI) thread, stopping at every due timer
// of this thread in order and dispatching what is pending there, so each timer fires at its time.
void AdvanceTime(std::uint64_t ms);
// Dispatches every message pending on the calling thread (sent, posted, input, paint, due timers)
// without waiting; returns the number dispatched.
int PumpPending();

// Local time: the system's, or a fixed starting point that then moves with the clock.
void SetLocalTimeOverride(const SYSTEMTIME& start);
void ClearLocalTimeOverride();

}  // namespace platform::win

DWORD GetTickCount();
ULONGLONG GetTickCount64();
void GetLocalTime(SYSTEMTIME* out);
