#include "platform/win/Clock.h"

#include <ctime>
#include <mutex>

#include "platform/win/Desktop.h"

namespace platform::win {
namespace {

class SteadyClock : public Clock {
 public:
  std::uint64_t NowMs() const override {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::uint64_t>(ts.tv_sec) * 1000 + static_cast<std::uint64_t>(ts.tv_nsec / 1000000);
  }
  bool IsVirtual() const override { return false; }
};

std::mutex g_clockMutex;
std::shared_ptr<Clock> g_clock = std::make_shared<SteadyClock>();

struct LocalOverride {
  bool active = false;
  std::int64_t startSeconds = 0;  // seconds since the epoch, as if UTC
  int startMs = 0;
  std::uint64_t clockAtSet = 0;
};
LocalOverride g_local;

// Days from civil date (proleptic Gregorian), for the override arithmetic.
std::int64_t DaysFromCivil(int y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

SYSTEMTIME FromSeconds(std::int64_t secs, int ms) {
  std::time_t t = static_cast<std::time_t>(secs);
  std::tm tm{};
  gmtime_r(&t, &tm);
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(tm.tm_year + 1900);
  st.wMonth = static_cast<WORD>(tm.tm_mon + 1);
  st.wDayOfWeek = static_cast<WORD>(tm.tm_wday);
  st.wDay = static_cast<WORD>(tm.tm_mday);
  st.wHour = static_cast<WORD>(tm.tm_hour);
  st.wMinute = static_cast<WORD>(tm.tm_min);
  st.wSecond = static_cast<WORD>(tm.tm_sec);
  st.wMilliseconds = static_cast<WORD>(ms);
  return st;
}

}  // namespace

void VirtualClock::Set(std::uint64_t ms) {
  if (ms > now_.load()) now_.store(ms);
  detail::Desktop::Get().WakeAllQueues();
}

Clock& CurrentClock() {
  std::lock_guard lock(g_clockMutex);
  return *g_clock;
}

void SetClock(std::shared_ptr<Clock> clock) {
  std::lock_guard lock(g_clockMutex);
  g_clock = clock ? std::move(clock) : std::make_shared<SteadyClock>();
}

std::shared_ptr<VirtualClock> UseVirtualClock() {
  auto clock = std::make_shared<VirtualClock>();
  SetClock(clock);
  return clock;
}

void SetLocalTimeOverride(const SYSTEMTIME& start) {
  const std::uint64_t now = CurrentClock().NowMs();
  std::lock_guard lock(g_clockMutex);
  g_local.active = true;
  g_local.startSeconds = DaysFromCivil(start.wYear, start.wMonth, start.wDay) * 86400 + start.wHour * 3600 +
                         start.wMinute * 60 + start.wSecond;
  g_local.startMs = start.wMilliseconds;
  g_local.clockAtSet = now;
}

void ClearLocalTimeOverride() {
  std::lock_guard lock(g_clockMutex);
  g_local.active = false;
}

}  // namespace platform::win

DWORD GetTickCount() { return static_cast<DWORD>(platform::win::CurrentClock().NowMs()); }
ULONGLONG GetTickCount64() { return platform::win::CurrentClock().NowMs(); }

void GetLocalTime(SYSTEMTIME* out) {
  using namespace platform::win;
  if (!out) return;
  const std::uint64_t now = CurrentClock().NowMs();
  std::unique_lock lock(g_clockMutex);
  if (g_local.active) {
    const std::uint64_t totalMs = static_cast<std::uint64_t>(g_local.startMs) + (now - g_local.clockAtSet);
    *out = FromSeconds(g_local.startSeconds + static_cast<std::int64_t>(totalMs / 1000),
                       static_cast<int>(totalMs % 1000));
    return;
  }
  lock.unlock();
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  const std::time_t t = ts.tv_sec;
  const int ms = static_cast<int>(ts.tv_nsec / 1000000);
  std::tm tm{};
  localtime_r(&t, &tm);
  *out = FromSeconds(DaysFromCivil(tm.tm_year + 1900, static_cast<unsigned>(tm.tm_mon + 1),
                                   static_cast<unsigned>(tm.tm_mday)) * 86400 +
                         tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec,
                     ms);
}
