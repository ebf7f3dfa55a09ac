#include "ui/DataWorker.h"

#include <atomic>
#include <memory>

#include "core/AstroContextHelpers.h"
#include "platform/win/CWinApp.h"

namespace ui {

namespace {

std::atomic<int> g_running{0};

UINT RunWork(LPVOID param) {
  std::unique_ptr<std::function<void()>> work(static_cast<std::function<void()>*>(param));
  (*work)();
  work.reset();
  --g_running;
  return 0;
}

}  // namespace

void StartDataWorker(std::function<void()> work) {
  ++g_running;
  AfxBeginThread(&RunWork, new std::function<void()>(std::move(work)));
}

void StartOwnerDayWorker(HWND window, std::uint32_t request, OwnerDayWorker worker) {
  DateInfo day;
  PeopleInfo owner;
  if (IAstroContext* context = GetAppContext()) {
    day = context->GetCurrentDate();
    context->GetOptPerson(&owner);
  }
  StartDataWorker([window, request, worker, day, owner] { worker(window, request, day, owner); });
}

int RunningDataWorkers() { return g_running.load(); }

}  // namespace ui
