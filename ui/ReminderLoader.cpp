#include "ui/ReminderLoader.h"

#include <thread>

#include "core/IAtRdTimeInfo.h"
#include "platform/base/ThreadStart.h"
#include "platform/win/WinUser.h"
#include "ui/UiMessages.h"

namespace ui {

namespace {
constexpr int kFirstCode = 105, kLastCode = 107;
}  // namespace

ReminderLoader::ReminderLoader(HWND notify) { state_->notify = notify; }

ReminderLoader::~ReminderLoader() { Close(); }

void ReminderLoader::SetNotifyWindow(HWND notify) {
  std::lock_guard guard(state_->runLock);
  state_->notify = notify;
}

void ReminderLoader::SetQueryCode(int code) {
  std::lock_guard guard(state_->runLock);
  state_->queryCode = code;
}

void ReminderLoader::Start(IAtRdTimeInfo* reminders) {
  if (!reminders) return;
  {
    std::lock_guard guard(state_->runLock);
    if (state_->closed) return;
    ++state_->running;
  }
  platform::StartThread("reminder loader", [state = state_, reminders] {
    ReminderRefreshThreadProc(state, reminders);
  }).detach();
}

void ReminderLoader::ReminderRefreshThreadProc(const std::shared_ptr<State>& state, IAtRdTimeInfo* reminders) {
  {
    std::lock_guard loading(state->loadLock);
    int code = 0;
    {
      std::lock_guard guard(state->runLock);
      code = state->closed ? 0 : state->queryCode;
    }
    std::vector<AtRdDateInfo> loaded;
    // A failed download leaves what arrived before the failure.
    if (code >= kFirstCode && code <= kLastCode) reminders->GetReminders(loaded, code);
    HWND notify = nullptr;
    {
      std::scoped_lock guard(state->runLock, state->listLock);
      if (!state->closed) {
        state->records = std::move(loaded);
        notify = state->notify;
      }
    }
    if (notify) ::PostMessageW(notify, UM_REMIND_LIST_READY, 0, 0);
  }
  std::lock_guard guard(state->runLock);
  if (--state->running == 0) state->idle.notify_all();
}

void ReminderLoader::WaitIdle() {
  std::unique_lock guard(state_->runLock);
  state_->idle.wait(guard, [&] { return state_->running == 0; });
}

void ReminderLoader::Close() {
  {
    std::lock_guard guard(state_->runLock);
    state_->closed = true;
    state_->notify = nullptr;
  }
  WaitIdle();
}

}  // namespace ui
