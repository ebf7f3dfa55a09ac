#pragma once
// The data workers of the panels: each runs once on a thread of its own and hands its result to its
// window with SendMessage of a private message, holding only the window's handle (a handle is never
// reused, so a report to a window that has gone is simply lost). A window numbers its requests on the
// UI thread and takes only the answer to the newest one: workers of quick date changes overlap and
// may finish in any order.
#include <cstdint>
#include <functional>

#include "calendar/DateInfo.h"
#include "core/commands/PeopleInfo.h"
#include "platform/base/WinTypes.h"

namespace ui {

// What a worker of a day of the owner asked about: the day (year, month and day) and the owner. Its
// answer holds for these only; a panel that keeps an answer when a later request fails keeps it
// only for the same day and owner.
struct OwnerDay {
  DateInfo day;
  PeopleInfo owner;
  OwnerDay() = default;
  OwnerDay(const DateInfo& date, const PeopleInfo& person) : day(date.year, date.month, date.day), owner(person) {}
  friend bool operator==(const OwnerDay& a, const OwnerDay& b) { return a.day == b.day && a.owner == b.owner; }
};

// Runs work once on a new worker thread (AfxBeginThread).
void StartDataWorker(std::function<void()> work);
// A worker that asks about one day of the owner, reporting to window under a request number.
using OwnerDayWorker = void (*)(HWND window, std::uint32_t request, const DateInfo& day, const PeopleInfo& owner);
// Starts worker for the context's current date and owner record, both read now on the UI thread.
void StartOwnerDayWorker(HWND window, std::uint32_t request, OwnerDayWorker worker);
// Workers started and not yet ended; tests wait for 0 before they take the context down.
int RunningDataWorkers();

// The request numbers of one window; used on the UI thread only.
class RequestSequence {
 public:
  // A new request, the newest from now on.
  std::uint32_t Next() { return ++m_last; }
  bool IsLatest(std::uint32_t request) const { return request != 0 && request == m_last; }

 private:
  std::uint32_t m_last = 0;
};

}  // namespace ui
