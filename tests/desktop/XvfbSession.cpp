#include "XvfbSession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

extern char** environ;

namespace desktoptest {
namespace {

constexpr const char* kChildFlag = "ALMANAC_DESKTOP_CHILD";
constexpr const char* kXvfb = "/usr/bin/Xvfb";
// How long the display, the window manager and the tray may take to come up on a busy machine.
constexpr int kUpMs = 20000;
// How long the display and its helpers may take to end once asked.
constexpr int kEndMs = 10000;
// The bound of a child's run: its own waits have deadlines; this one ends a child that hangs.
constexpr int kChildSeconds = 300;

long long MonotonicMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// The display number Xvfb writes to its -displayfd pipe once it listens (a line); empty when
// nothing came before the deadline or the server ended first.
std::string ReadDisplayNumber(int fd, int timeoutMs) {
  const long long deadline = MonotonicMs() + timeoutMs;
  std::string number;
  for (long long left; (left = deadline - MonotonicMs()) > 0;) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) break;
    char c = 0;
    if (::read(fd, &c, 1) != 1) break;
    if (c == '\n') return number;
    number += c;
  }
  return {};
}

bool Announced(::Display* d, const char* what) {
  if (std::string(what) == "display") return true;
  if (std::string(what) == "tray") return XGetSelectionOwner(d, XInternAtom(d, "_NET_SYSTEM_TRAY_S0", False)) != None;
  Atom actual;
  int format;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool ok = XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False), 0, 1,
                                     False, XA_WINDOW, &actual, &format, &count, &after, &data) == Success &&
                  count == 1;
  if (data) XFree(data);
  return ok;
}

}  // namespace

bool IsChild() { return std::getenv(kChildFlag) != nullptr; }

std::string XvfbSession::MissingPrograms(const Options& options) {
  std::string missing;
  auto need = [&](const char* path) {
    if (access(path, X_OK) != 0) missing += std::string(missing.empty() ? "" : " ") + path;
  };
  need(kXvfb);
  if (options.windowManager) need("/usr/bin/openbox");
  if (options.tray) need("/usr/bin/trayer");
  return missing;
}

XvfbSession::XvfbSession(Options options) {
  // On a machine where many sessions start and end displays, a server now and then gives up on the
  // number it chose (another server's socket): the whole desktop is started once more.
  for (int attempt = 0; attempt < 2 && !ready_; ++attempt) {
    if (attempt > 0) {
      std::fprintf(stderr, "starting the display again: %s\n", error_.c_str());
      Stop();
    }
    Start(options);
  }
}

void XvfbSession::Stop() {
  for (auto it = pids_.rbegin(); it != pids_.rend(); ++it)
    if (*it > 0) EndProgram(*it);
  pids_.clear();
  helpers_.clear();
  display_.clear();
  error_.clear();
}

void XvfbSession::Start(const Options& options) {
  // Xvfb picks a free display number itself and tells it once it listens: no other session can
  // take the number between a look and the server's start.
  int numberPipe[2];
  if (pipe2(numberPipe, O_CLOEXEC) != 0) {
    error_ = "no pipe for the display number";
    return;
  }
  pids_.push_back(
      Spawn({kXvfb, "-displayfd", "3", "-screen", "0", options.screen, "-nolisten", "tcp"}, numberPipe[1]));
  close(numberPipe[1]);
  const std::string number = ReadDisplayNumber(numberPipe[0], kUpMs);
  close(numberPipe[0]);
  if (number.empty()) {
    error_ = "Xvfb told no display number";
    return;
  }
  // Built a character at a time: g++ 12 warns falsely (-Wrestrict) on ":" + string and on
  // assigning ":" before appending.
  display_.push_back(':');
  display_ += number;
  if (!WaitFor("display", kUpMs)) return;
  if (options.windowManager) {
    helpers_.push_back({"openbox", "--sm-disable"});
    pids_.push_back(Spawn(helpers_.back()));
    if (!WaitFor("window manager", kUpMs)) return;
  }
  if (options.tray) {
    helpers_.push_back({"trayer", "--edge", "bottom", "--align", "right", "--widthtype", "request", "--height", "24",
                        "--SetDockType", "true", "--SetPartialStrut", "true", "--transparent", "false"});
    pids_.push_back(Spawn(helpers_.back()));
    if (!WaitFor("tray", kUpMs)) return;
  }
  ready_ = true;
}

XvfbSession::~XvfbSession() { Stop(); }

void XvfbSession::EndProgram(pid_t pid) {
  kill(pid, SIGTERM);
  const long long deadline = MonotonicMs() + kEndMs;
  while (waitpid(pid, nullptr, WNOHANG) == 0) {
    if (MonotonicMs() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);  // a killed process is reaped at once
      return;
    }
    usleep(10000);
  }
}

pid_t XvfbSession::Spawn(const std::vector<std::string>& argv, int passFd) const {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("DISPLAY=", 0) != 0) env.emplace_back(*e);
  env.push_back("DISPLAY=" + display_);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  if (passFd >= 0) posix_spawn_file_actions_adddup2(&files, passFd, 3);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], &files, nullptr, args.data(), envp.data()) != 0) pid = 0;
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

bool XvfbSession::WaitFor(const char* what, int timeoutMs) {
  // Measured on the clock: on a loaded machine a call to the display can take long itself.
  const long long deadline = MonotonicMs() + timeoutMs;
  int restarts = 0;
  while (MonotonicMs() < deadline) {
    if (::Display* d = XOpenDisplay(display_.c_str())) {
      const bool ok = Announced(d, what);
      XCloseDisplay(d);
      if (ok) return true;
    }
    // A helper (window manager, tray) that ended before announcing itself is started again: on a
    // busy machine openbox now and then gives up at once.
    pid_t& helper = pids_.back();
    if (pids_.size() > 1 && helper > 0 && restarts < 3 && waitpid(helper, nullptr, WNOHANG) == helper) {
      helper = Spawn(helpers_.back());
      ++restarts;
    }
    usleep(20000);
  }
  error_ = std::string("the ") + what + " did not come up on " + display_;
  return false;
}

int XvfbSession::RunChild(const std::string& testName, std::string* output) const {
  const std::string exe = std::filesystem::read_symlink("/proc/self/exe");
  // Libraries that SDL2 and Xlib load keep a few allocations to the end; they are theirs.
  const std::string supp = "/tmp/almanac-desktop-" + std::to_string(getpid()) + ".supp";
  if (FILE* f = std::fopen(supp.c_str(), "w")) {
    std::fputs("leak:libdbus-1.so\nleak:libX11.so\nleak:libSDL2\n", f);
    std::fclose(f);
  }
  const std::string command = "LSAN_OPTIONS=suppressions=" + supp + " DISPLAY=" + display_ + " " + kChildFlag +
                              "=1 ALMANAC_WINDOWS=sdl timeout --kill-after=10 " + std::to_string(kChildSeconds) +
                              " '" + exe + "' --gtest_filter=" + testName + " 2>&1";
  FILE* p = popen(command.c_str(), "r");
  char buf[512];
  while (p && fgets(buf, sizeof buf, p)) *output += buf;
  const int status = p ? pclose(p) : -1;
  std::remove(supp.c_str());
  return status;
}

}  // namespace desktoptest
