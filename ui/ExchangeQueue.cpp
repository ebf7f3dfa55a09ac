#include "ui/ExchangeQueue.h"

#include "platform/base/ThreadStart.h"
#include "platform/win/WinUser.h"
#include "ui/UiMessages.h"

namespace ui {

namespace {
constexpr const char* kThreadName = "window exchanges";
}  // namespace

ExchangeQueue::~ExchangeQueue() { Close(); }

void ExchangeQueue::SetNotifyWindow(HWND notify) {
  std::lock_guard guard(lock_);
  notify_ = closed_ ? nullptr : notify;
  if (notify_ && !finished_.empty()) ::PostMessageW(notify_, UM_EXCHANGE_DONE, 0, 0);
}

bool ExchangeQueue::Run(Job job) {
  if (!job) return false;
  std::lock_guard guard(lock_);
  if (closed_) return false;
  queued_.push_back(std::move(job));
  if (!worker_.joinable()) worker_ = platform::StartThread(kThreadName, [this] { WorkerBody(); });
  wake_.notify_one();
  return true;
}

void ExchangeQueue::WorkerBody() {
  std::unique_lock guard(lock_);
  for (;;) {
    wake_.wait(guard, [this] { return closed_ || !queued_.empty(); });
    if (queued_.empty()) return;  // closed and nothing left to send
    Job job = std::move(queued_.front());
    queued_.pop_front();
    busy_ = true;
    guard.unlock();
    Finish finish;
    // A job that throws hands nothing back; the ones after it still run.
    platform::RunGuarded(kThreadName, [&] { finish = job(); });
    job = nullptr;
    guard.lock();
    busy_ = false;
    if (!closed_ && finish) {
      finished_.push_back(std::move(finish));
      // Posted under the lock: Close forgets the window before the window can go away.
      if (notify_) ::PostMessageW(notify_, UM_EXCHANGE_DONE, 0, 0);
    }
    if (queued_.empty()) idle_.notify_all();
  }
}

void ExchangeQueue::RunFinished() {
  // A finish that shows a box runs a message loop, where the next notice arrives: the finishes
  // after it wait for it to return, and this loop runs them.
  if (finishing_) return;
  finishing_ = true;
  for (;;) {
    Finish finish;
    {
      std::lock_guard guard(lock_);
      if (finished_.empty()) break;
      finish = std::move(finished_.front());
      finished_.pop_front();
    }
    // Outside the lock: a finish may queue the next job or run a modal box.
    if (finish) finish();
  }
  finishing_ = false;
}

void ExchangeQueue::WaitIdle() {
  std::unique_lock guard(lock_);
  idle_.wait(guard, [this] { return queued_.empty() && !busy_; });
}

void ExchangeQueue::Close() {
  std::thread worker;
  std::deque<Finish> dropped;
  {
    std::lock_guard guard(lock_);
    closed_ = true;
    notify_ = nullptr;
    dropped.swap(finished_);
    worker = std::move(worker_);
    wake_.notify_all();
  }
  if (worker.joinable()) worker.join();
}

}  // namespace ui
