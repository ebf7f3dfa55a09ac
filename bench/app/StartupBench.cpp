// The program's start-up as a user meets it, on an Xvfb display with a window manager and a tray:
// from the moment the program is started to the moment its calendar window shows painted on the
// screen (seen from outside, as another X client reads the screen), for a later start of a user
// whose data exist (the first start, which makes them, is run once before); and the resident
// memory (VmRSS) of the program a minute after the start, with its peak (VmHWM) and its parts,
// and the processor time it uses in an idle minute with its clock ticking. A small calendar of
// the desktop (gsimplecal, installed for this benchmark when missing) is started on the same
// desktop in the same runs, alternating with the program, and measured the same way.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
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
constexpr const char* kReference = "/usr/bin/gsimplecal";
constexpr unsigned kSettleSeconds = 10;  // after the window shows, before the idle minute

extern "C" char** environ;

// The reference calendar, installed for the benchmark when missing; false when it cannot be had.
bool HaveReference() {
  static const bool have = [] {
    if (access(kReference, X_OK) == 0) return true;
    const int status = std::system("apt-get install -y -q gsimplecal >/dev/null 2>&1");
    return status == 0 && access(kReference, X_OK) == 0;
  }();
  return have;
}

// Where a window of a class shows painted: a column through its middle is not the black of a
// window not drawn yet.
bool ColumnDrawn(const desktoptest::OutsideView& view, const RECT& r) {
  const int x = (r.left + r.right) / 2;
  const std::vector<std::uint32_t> column = view.ScreenPixels(RECT{x, r.top, x + 1, r.bottom});
  std::size_t drawn = 0;
  for (std::uint32_t p : column) drawn += p != 0;
  return !column.empty() && drawn * 100 >= column.size() * 95;
}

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
      if (!ColumnDrawn(*view, r)) return false;
      *found = r;
      return true;
    }
    return false;
  }

  bool ReferencePainted(const char* windowClass) const {
    for (unsigned long w : view->FindAllByClass(windowClass)) {
      if (!view->IsViewable(w)) continue;
      const RECT r = view->ScreenRect(w);
      if (r.right - r.left < 50 || r.bottom - r.top < 50) continue;
      return ColumnDrawn(*view, r);
    }
    return false;
  }

  // Starts the reference calendar (or another program whose window has that class, with one
  // argument when given) and waits until its window shows, as StartAndWaitForPaint.
  double StartReferenceAndWaitForPaint(pid_t* pid, double* cpu = nullptr, const char* program = kReference,
                                       const char* windowClass = "Gsimplecal", const char* argument = nullptr) {
    const std::string displayVar = "DISPLAY=" + display->Display();
    std::vector<std::string> env{displayVar};
    for (char** e = environ; *e; ++e)
      if (std::string(*e).rfind("DISPLAY=", 0) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program), const_cast<char*>(argument), nullptr};
    const double start = Now();
    if (posix_spawn(pid, program, nullptr, nullptr, argv, envp.data()) != 0) {
      *pid = 0;
      return -1;
    }
    while (!ReferencePainted(windowClass)) {
      if (Now() - start > kStartLimitMs / 1000.0) return -1;
      usleep(1000);
    }
    const double seconds = Now() - start;
    if (cpu) *cpu = CpuSeconds(*pid);
    return seconds;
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
    if (pid <= 0) return;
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

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// On a shared machine the mean wanders with the load: the median, the best start and the
// processor time the program used until its window showed are reported beside it. Each start of
// the program is followed by one of the reference calendar, so both meet the same load; their
// ratio (program / reference) is reported for the median time and the processor time.
void BM_StartToPaintedCalendarWindow(benchmark::State& state) {
  std::vector<double> times, cpus, refTimes, refCpus;
  const bool reference = HaveReference();
  for (auto _ : state) {
    pid_t pid = 0;
    double seconds = 0;
    double used = 0;
    if (!StartOrSkip(state, &pid, &seconds, &used)) return;
    state.SetIterationTime(seconds);
    times.push_back(seconds);
    cpus.push_back(used);
    state.PauseTiming();
    Desk::End(pid);
    if (reference) {
      pid_t ref = 0;
      double refUsed = 0;
      const double refSeconds = TheDesk().StartReferenceAndWaitForPaint(&ref, &refUsed);
      Desk::End(ref);
      if (refSeconds >= 0) {
        refTimes.push_back(refSeconds);
        refCpus.push_back(refUsed);
      }
    }
    state.ResumeTiming();
  }
  if (times.empty()) return;
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = Median(times) * 1000;
  state.counters["best_ms"] = times.front() * 1000;
  state.counters["cpu_ms"] = Median(cpus) * 1000;
  if (refTimes.empty()) {
    state.SetLabel("no reference calendar");
    return;
  }
  state.counters["ref_median_ms"] = Median(refTimes) * 1000;
  state.counters["ref_cpu_ms"] = Median(refCpus) * 1000;
  state.counters["ratio_time"] = Median(times) / Median(refTimes);
  state.counters["ratio_cpu"] = Median(cpus) / std::max(Median(refCpus), 1e-3);
}
BENCHMARK(BM_StartToPaintedCalendarWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The program and the reference calendar run side by side: each settles, then idles a minute
// (the program's clock ticking every second); the processor time that minute took, and the
// memory at its end.
void BM_IdleMinuteAndMemory(benchmark::State& state) {
  for (auto _ : state) {
    pid_t pid = 0;
    double seconds = 0;
    if (!StartOrSkip(state, &pid, &seconds)) return;
    pid_t ref = 0;
    if (HaveReference() && TheDesk().StartReferenceAndWaitForPaint(&ref) < 0) {
      Desk::End(ref);
      ref = 0;
    }
    sleep(kSettleSeconds);
    const double cpu0 = Desk::CpuSeconds(pid), refCpu0 = ref ? Desk::CpuSeconds(ref) : 0;
    sleep(60);
    state.counters["idle_cpu_s_per_min"] = Desk::CpuSeconds(pid) - cpu0;
    // The resident set, its peak, its parts (private memory, mapped files such as the fonts and
    // libraries that other programs share), the proportional share (Pss) of the shared pages and
    // the private pages written (Private_Dirty).
    state.counters["VmRSS_MB"] = ProcKb(pid, "status", "VmRSS") / 1024;
    state.counters["VmHWM_MB"] = ProcKb(pid, "status", "VmHWM") / 1024;
    state.counters["RssAnon_MB"] = ProcKb(pid, "status", "RssAnon") / 1024;
    state.counters["RssFile_MB"] = ProcKb(pid, "status", "RssFile") / 1024;
    state.counters["Pss_MB"] = ProcKb(pid, "smaps_rollup", "Pss") / 1024;
    state.counters["PrivDirty_MB"] = ProcKb(pid, "smaps_rollup", "Private_Dirty") / 1024;
    if (ref) {
      state.counters["ref_idle_cpu_s_per_min"] = Desk::CpuSeconds(ref) - refCpu0;
      state.counters["ref_VmRSS_MB"] = ProcKb(ref, "status", "VmRSS") / 1024;
      state.counters["ref_PrivDirty_MB"] = ProcKb(ref, "smaps_rollup", "Private_Dirty") / 1024;
      Desk::End(ref);
    } else {
      state.SetLabel("no reference calendar");
    }
    Desk::End(pid);
  }
}
BENCHMARK(BM_IdleMinuteAndMemory)->Unit(benchmark::kSecond)->Iterations(1);

// The floor of a start (FloorWindow.cpp): a window of SDL2 alone (0), with every outside library
// the program links (1), with those and one line of text drawn (2), and with the network stack
// loaded after that (3). Timed as the program is, alternating with the reference calendar; then
// its memory after the settling time (nothing in it ticks, so a minute more would change nothing).
// Its name matches neither the "Start" nor the "Idle" filter: those measure the program.
struct Floor {
  std::string program;
  const char* windowClass;
  const char* argument;
};
Floor FloorOf(int variant) {
  const std::string folder = ALMANAC_FLOOR_DIR;
  if (variant == 0) return {folder + "/almanac_floor_sdl", "almanac_floor_sdl", nullptr};
  return {folder + "/almanac_floor_libs", "almanac_floor_libs", variant == 1 ? nullptr : variant == 2 ? "text" : "net"};
}

void BM_FloorWindowAndMemory(benchmark::State& state) {
  Desk& desk = TheDesk();
  if (!desk.Ok()) {
    state.SkipWithError("no display");
    return;
  }
  const Floor floor = FloorOf(static_cast<int>(state.range(0)));
  auto startFloor = [&](pid_t* pid, double* used) {
    const double seconds =
        desk.StartReferenceAndWaitForPaint(pid, used, floor.program.c_str(), floor.windowClass, floor.argument);
    if (seconds < 0) {
      Desk::End(*pid);
      state.SkipWithError("the floor's window did not show");
    }
    return seconds;
  };
  std::vector<double> times, cpus, refTimes, refCpus;
  for (auto _ : state) {
    pid_t pid = 0;
    double used = 0;
    const double seconds = startFloor(&pid, &used);
    if (seconds < 0) return;
    state.SetIterationTime(seconds);
    times.push_back(seconds);
    cpus.push_back(used);
    state.PauseTiming();
    Desk::End(pid);
    if (HaveReference()) {
      pid_t ref = 0;
      double refUsed = 0;
      const double refSeconds = desk.StartReferenceAndWaitForPaint(&ref, &refUsed);
      Desk::End(ref);
      if (refSeconds >= 0) {
        refTimes.push_back(refSeconds);
        refCpus.push_back(refUsed);
      }
    }
    state.ResumeTiming();
  }
  pid_t pid = 0;
  double used = 0;
  if (startFloor(&pid, &used) < 0) return;
  sleep(kSettleSeconds);
  state.counters["VmRSS_MB"] = ProcKb(pid, "status", "VmRSS") / 1024;
  state.counters["RssAnon_MB"] = ProcKb(pid, "status", "RssAnon") / 1024;
  state.counters["RssFile_MB"] = ProcKb(pid, "status", "RssFile") / 1024;
  state.counters["PrivDirty_MB"] = ProcKb(pid, "smaps_rollup", "Private_Dirty") / 1024;
  Desk::End(pid);
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = Median(times) * 1000;
  state.counters["best_ms"] = times.front() * 1000;
  state.counters["cpu_ms"] = Median(cpus) * 1000;
  if (refTimes.empty()) return;
  state.counters["ref_median_ms"] = Median(refTimes) * 1000;
  state.counters["ref_cpu_ms"] = Median(refCpus) * 1000;
  state.counters["ratio_time"] = Median(times) / Median(refTimes);
  state.counters["ratio_cpu"] = Median(cpus) / std::max(Median(refCpus), 1e-3);
}
BENCHMARK(BM_FloorWindowAndMemory)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
