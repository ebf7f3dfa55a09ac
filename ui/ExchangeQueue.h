#pragma once
// A window's network exchanges, run one after another on a worker thread of the window's own so
// that the window's message loop never waits for a server. A job runs on the worker and gives back
// what the window does with its outcome (its finish); the worker keeps the finish and posts
// UM_EXCHANGE_DONE to the window, whose handler calls RunFinished on the UI thread (a job with
// nothing to show gives back an empty finish, and nothing is posted for it). Jobs run and
// finish in the order they were queued, so a later change never overtakes an earlier one.
//
// Close (and the destructor) lets the jobs already queued run, since they carry what the user
// asked for, hands nothing more back and joins the worker; no finish runs after it.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/base/WinTypes.h"

namespace ui {

class ExchangeQueue {
 public:
  using Finish = std::function<void()>;  // runs on the UI thread
  using Job = std::function<Finish()>;   // runs on the worker; must not touch the window

  ExchangeQueue() = default;
  ~ExchangeQueue();
  ExchangeQueue(const ExchangeQueue&) = delete;
  ExchangeQueue& operator=(const ExchangeQueue&) = delete;

  // The window that receives UM_EXCHANGE_DONE (until one is set, finishes wait).
  void SetNotifyWindow(HWND notify);
  // Queues job behind every job queued before; false (job not taken) after Close.
  bool Run(Job job);
  // On the UI thread: runs the finishes of the jobs that have ended, in their order.
  void RunFinished();
  // Waits until every queued job has ended (their finishes may still wait for RunFinished).
  void WaitIdle();
  // Runs the queued jobs, drops their finishes and joins the worker.
  void Close();

 private:
  void WorkerBody();

  std::mutex lock_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> queued_;
  std::deque<Finish> finished_;
  bool busy_ = false;  // a job runs
  bool closed_ = false;
  bool finishing_ = false;  // RunFinished runs (UI thread only)
  HWND notify_ = nullptr;
  std::thread worker_;
};

}  // namespace ui
