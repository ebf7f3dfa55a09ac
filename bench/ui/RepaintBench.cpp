// Repaints of the calendar window as the user meets them, in the offscreen desktop with the
// build's skin and the real panels over the shipped result databases: the whole window painted
// again (as when it is uncovered), the clock's repaint within a second (what each tick draws), and
// a second of the ticking clock with everything its tick sets off (a new minute every sixty).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <memory>
#include <string>

#include "CalendarScene.h"
#include "core/AstroContextHelpers.h"
#include "core/TempFolder.h"
#include "platform/win/Backend.h"
#include "platform/win/Clock.h"
#include "platform/win/Monitors.h"
#include "platform/win/Screen.h"
#include "platform/win/UiThread.h"
#include "platform/win/WinUser.h"
#include "ui/CTimeWnd.h"
#include "ui/DataWorker.h"

namespace {

namespace pw = platform::win;

// The calendar window, opened as at start-up, with its panels' first data drawn.
class Scene {
 public:
  Scene() {
    pw::UseBackend("offscreen");
    pw::MarkUiThread();
    clock_ = pw::UseVirtualClock();
    pw::SetMonitors({});
    folder_ = std::make_unique<uiscene::ProgramFolder>(temp_.Path());
    context_ = std::make_unique<uiscene::ProgramContext>();
    SetAppContext(context_.get());
    uiscene::RegisterCalendarWindowTemplates();
    failed_ = uiscene::OpenCalendarWindow(*context_, folder_->Path(), wnd_, nullptr);
    Settle();
  }
  ~Scene() {
    if (wnd_.GetSafeHwnd()) wnd_.DestroyWindow();
    Settle();
    context_->ShutdownContext();
    SetAppContext(nullptr);
  }
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // False (and the benchmark skipped) when the window could not be opened.
  bool Usable(benchmark::State& state) {
    if (failed_.empty()) return true;
    state.SkipWithError(failed_.c_str());
    return false;
  }
  CParvelCalendarWnd& Window() { return wnd_; }
  CClockWnd& Clock() { return static_cast<CTimeWnd&>(wnd_.TimePanel()).Clock(); }

  // Serves the UI thread until the panels' workers have handed over what they fetched and all
  // is painted (bounded: a worker that never ends leaves the benchmark as it is).
  static void Settle() {
    for (int i = 0; i < 6000 && ui::RunningDataWorkers() > 0; ++i) {
      pw::PumpPending();
      usleep(5000);
    }
    pw::PumpPending();
    pw::PaintPending();
  }

 private:
  TempFolder temp_;
  std::shared_ptr<pw::VirtualClock> clock_;
  std::unique_ptr<uiscene::ProgramFolder> folder_;
  std::unique_ptr<uiscene::ProgramContext> context_;
  CParvelCalendarWnd wnd_;
  std::string failed_;
};

// Everything the window shows painted again: each panel erases (copies out its surface, or draws
// what it draws on every erase, as the clock does) and paints.
void BM_CalendarWindowFullRepaint(benchmark::State& state) {
  Scene scene;
  if (!scene.Usable(state)) return;
  HWND window = scene.Window().GetSafeHwnd();
  for (auto _ : state) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    pw::PaintPending();
  }
}
BENCHMARK(BM_CalendarWindowFullRepaint)->Unit(benchmark::kMillisecond);

// What the clock paints on a tick within a minute.
void BM_ClockPanelRepaint(benchmark::State& state) {
  Scene scene;
  if (!scene.Usable(state)) return;
  CClockWnd& clock = scene.Clock();
  for (auto _ : state) {
    clock.Invalidate();
    pw::PaintPending();
  }
}
BENCHMARK(BM_ClockPanelRepaint)->Unit(benchmark::kMillisecond);

// A second on the clock: the tick, its messages (the calendar window's at a new minute) and the
// repaint.
void BM_ClockSecond(benchmark::State& state) {
  Scene scene;
  if (!scene.Usable(state)) return;
  for (auto _ : state) {
    pw::AdvanceTime(1000);
    pw::PumpPending();
    pw::PaintPending();
  }
  Scene::Settle();
}
BENCHMARK(BM_ClockSecond)->Unit(benchmark::kMillisecond);

}  // namespace
