#pragma once
// The reminder panel's loads: each load runs on a worker thread of its own, the workers one after
// another (the load lock), each asking the server with the query code current when its turn
// comes. A worker puts its records in place under the list lock and posts the list-ready message;
// it never waits for the UI thread, so the UI thread may wait for the workers. After Close no
// worker touches the records or posts anything.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "online/AtRdDateInfo.h"
#include "platform/base/WinTypes.h"

class IAtRdTimeInfo;

namespace ui {

class ReminderLoader {
 public:
  // The window that receives UM_REMIND_LIST_READY.
  explicit ReminderLoader(HWND notify = nullptr);
  ~ReminderLoader();
  ReminderLoader(const ReminderLoader&) = delete;
  ReminderLoader& operator=(const ReminderLoader&) = delete;

  void SetNotifyWindow(HWND notify);
  // The query code (105, 106, 107) the next worker to load asks for; any other loads nothing.
  void SetQueryCode(int code);
  // Starts a worker over reminders (not owned; must outlive the worker, see Close).
  void Start(IAtRdTimeInfo* reminders);
  // Runs f with the records last put in place, under the list lock.
  template <typename F>
  void WithRecords(F f) {
    std::lock_guard guard(state_->listLock);
    f(static_cast<const std::vector<AtRdDateInfo>&>(state_->records));
  }
  // Waits until no worker runs.
  void WaitIdle();
  // From now on workers hand nothing back; waits for the running ones.
  void Close();

 private:
  struct State {
    std::mutex loadLock;
    std::mutex listLock;
    std::mutex runLock;
    std::condition_variable idle;
    int running = 0;
    bool closed = false;
    int queryCode = 0;
    HWND notify = nullptr;
    std::vector<AtRdDateInfo> records;
  };
  // The body of each worker: one load under the load lock.
  static void ReminderRefreshThreadProc(const std::shared_ptr<State>& state, IAtRdTimeInfo* reminders);

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace ui
