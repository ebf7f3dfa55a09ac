// What the text stack alone costs a program: text-stack-floor (TextStackFloor.cpp) started and
// run to its exit, with fontconfig's whole system configuration and with a configuration of its
// own. Counters: wall and processor time from exec to exit, and the child's resident memory,
// private dirty memory, font-file pages and shared libraries once its string is drawn.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
  double ms = 0;
  long rssKb = -1, privateDirtyKb = -1, fontKb = -1;
  int libraries = -1;
};

double NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::string FloorProgram() {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "text-stack-floor").string();
}

// One run of the child; false when it could not be run or did not report.
bool RunOnce(const std::string& mode, Run& run) {
  int out[2];
  if (pipe(out) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const std::string program = FloorProgram();
  std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(mode.c_str()), nullptr};
  const double start = NowMs();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return false;
  }
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.ms = NowMs() - start;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
         std::sscanf(text.c_str(), "%ld %ld %ld %d", &run.rssKb, &run.privateDirtyKb, &run.fontKb, &run.libraries) == 4;
}

double ChildrenCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

void BM_TextStackFloor(benchmark::State& state, const std::string& mode) {
  std::vector<double> times;
  Run last;
  const double cpuBefore = ChildrenCpuMs();
  for (auto _ : state) {
    Run run;
    if (!RunOnce(mode, run)) {
      state.SkipWithError("text-stack-floor did not run");
      return;
    }
    state.SetIterationTime(run.ms / 1e3);
    times.push_back(run.ms);
    last = run;
  }
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times[times.size() / 2];
  state.counters["cpu_ms"] = (ChildrenCpuMs() - cpuBefore) / static_cast<double>(times.size());
  state.counters["VmRSS_MB"] = static_cast<double>(last.rssKb) / 1024;
  state.counters["PrivDirty_MB"] = static_cast<double>(last.privateDirtyKb) / 1024;
  state.counters["FontFiles_MB"] = static_cast<double>(last.fontKb) / 1024;
  state.counters["libraries"] = last.libraries;
}

BENCHMARK_CAPTURE(BM_TextStackFloor, SystemConfiguration, std::string("system"))->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TextStackFloor, OwnConfiguration, std::string("own"))->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
