// The program's start-up as a user meets it, on an Xvfb display with a window manager and a tray:
// from the moment the program is started to the moment its calendar window shows painted on the
// screen (seen from outside, as another X client reads the screen), for a later start of a user
// whose data exist (the first start, which makes them, is run once before); and the resident
// memory (VmRSS) of the program a minute after the start, with its peak (VmHWM) and its parts.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/ProgramRun.h"
#include "desktop/OutsideView.h"
#include "desktop/XvfbSession.h"
#include "support/TestProcess.h"

namespace {

// Seconds on the monotonic clock (<chrono> has no narrow texts this build's character set takes).
double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

constexpr int kWidth = 280;        // the calendar window's width
constexpr int kStartLimitMs = 30000;

// The display, the outside view of it and the program folder, made once for every benchmark.
struct Desk {
  Desk() {
    desktoptest::XvfbSession::Options options;
    options.windowManager = true;
    options.tray = true;
    options.screen = "1280x800x24";
    display = std::make_unique<desktoptest::XvfbSession>(options);
    if (!display->Ready()) return;
    setenv("DISPLAY", display->Display().c_str(), 1);
    view = std::make_unique<desktoptest::OutsideView>();
    run = std::make_unique<apptest::ProgramRun>();
  }
  bool Ok() const { return view && view->Ok(); }

  // The calendar window's rectangle once it shows painted: a column through its middle is not
  // the black of a window not drawn yet.
  bool Painted(RECT* found) const {
    for (unsigned long w : view->FindAllByClass("KetraSolenHelp")) {
      if (!view->IsViewable(w)) continue;
      const RECT r = view->ScreenRect(w);
      if (r.right - r.left != kWidth || r.bottom - r.top < 100) continue;
      const int x = r.left + kWidth / 2;
      const std::vector<std::uint32_t> column = view->ScreenPixels(RECT{x, r.top, x + 1, r.bottom});
      std::size_t drawn = 0;
      for (std::uint32_t p : column) drawn += p != 0;
      if (column.empty() || drawn * 100 < column.size() * 95) return false;
      *found = r;
      return true;
    }
    return false;
  }

  // Starts the program and waits until its calendar window shows; the time that took, or a
  // negative time when it did not show. *cpu gets the processor time the program had used by then.
  double StartAndWaitForPaint(pid_t* pid, double* cpu = nullptr) {
    const double start = Now();
    *pid = run->StartOnDisplay(display->Display());
    RECT r{};
    while (*pid != 0 && !Painted(&r)) {
      if (Now() - start > kStartLimitMs / 1000.0) return -1;
      usleep(1000);
    }
    const double seconds = Now() - start;
    if (cpu) *cpu = CpuSeconds(*pid);
    return seconds;
  }

  // The processor time (user and system, all its threads) the process has used, from
  // /proc/<pid>/stat; 0 when it cannot be read.
  static double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(in, text);
    // The fields after the command's name, which ends at the last ")": utime and stime are the
    // 12th and 13th of them.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int i = 1; i <= 13 && fields >> field; ++i)
      if (i >= 12) ticks += std::atof(field.c_str());
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
  }

  static void End(pid_t pid) {
    kill(pid, SIGTERM);
    testsupport::WaitTestProcess(pid, kStartLimitMs);
  }

  std::unique_ptr<desktoptest::XvfbSession> display;
  std::unique_ptr<desktoptest::OutsideView> view;
  std::unique_ptr<apptest::ProgramRun> run;
  bool firstStartDone = false;
};

Desk& TheDesk() {
  static Desk desk;
  if (desk.Ok() && !desk.firstStartDone) {
    pid_t pid = 0;
    desk.StartAndWaitForPaint(&pid);
    Desk::End(pid);
    desk.firstStartDone = true;
  }
  return desk;
}

// A value in kB of a file of /proc/<pid>/ ("status", "smaps_rollup") by its key ("VmRSS"), or -1.
double ProcKb(pid_t pid, const char* file, const std::string& key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(key + ":", 0) == 0) return std::atof(line.c_str() + key.size() + 1);
  }
  return -1;
}

// Starts the program and waits for its calendar window; false (the benchmark told why) when there
// is no display or the window did not show. The seconds it took go to *seconds, the processor
// time the program used by then to *cpu.
bool StartOrSkip(benchmark::State& state, pid_t* pid, double* seconds, double* cpu = nullptr) {
  Desk& desk = TheDesk();
  if (!desk.Ok()) {
    state.SkipWithError(("no display: " + desk.display->Error()).c_str());
    return false;
  }
  *seconds = desk.StartAndWaitForPaint(pid, cpu);
  if (*seconds < 0) {
    Desk::End(*pid);
    state.SkipWithError("the calendar window did not show");
    return false;
  }
  return true;
}

// On a shared machine the mean wanders with the load: the median, the best start and the
// processor time the program used until its window showed are reported beside it.
void BM_StartToPaintedCalendarWindow(benchmark::State& state) {
  std::vector<double> times;
  double cpu = 0;
  for (auto _ : state) {
    pid_t pid = 0;
    double seconds = 0;
    double used = 0;
    if (!StartOrSkip(state, &pid, &seconds, &used)) return;
    state.SetIterationTime(seconds);
    times.push_back(seconds);
    cpu += used;
    state.PauseTiming();
    Desk::End(pid);
    state.ResumeTiming();
  }
  if (times.empty()) return;
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times[times.size() / 2] * 1000;
  state.counters["best_ms"] = times.front() * 1000;
  state.counters["cpu_ms"] = cpu / static_cast<double>(times.size()) * 1000;
}
BENCHMARK(BM_StartToPaintedCalendarWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ResidentMemoryAfterAMinute(benchmark::State& state) {
  for (auto _ : state) {
    pid_t pid = 0;
    double seconds = 0;
    if (!StartOrSkip(state, &pid, &seconds)) return;
    sleep(60);
    // The resident set, its peak, its parts (private memory, mapped files such as the fonts and
    // libraries that other programs share) and the proportional share (Pss) of the shared pages.
    state.counters["VmRSS_MB"] = ProcKb(pid, "status", "VmRSS") / 1024;
    state.counters["VmHWM_MB"] = ProcKb(pid, "status", "VmHWM") / 1024;
    state.counters["RssAnon_MB"] = ProcKb(pid, "status", "RssAnon") / 1024;
    state.counters["RssFile_MB"] = ProcKb(pid, "status", "RssFile") / 1024;
    state.counters["Pss_MB"] = ProcKb(pid, "smaps_rollup", "Pss") / 1024;
    Desk::End(pid);
  }
}
BENCHMARK(BM_ResidentMemoryAfterAMinute)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
