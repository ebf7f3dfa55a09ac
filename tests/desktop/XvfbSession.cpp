#include "XvfbSession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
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

int FreeDisplayNumber() {
  // Spread over a range by process id, so that parallel test programs rarely pick the same one.
  const int start = 120 + static_cast<int>(getpid() % 300);
  for (int k = 0; k < 400; ++k) {
    const int n = 120 + (start - 120 + k) % 400;
    if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
        !std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
      return n;
  }
  return 0;
}

long long MonotonicMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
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

bool XvfbSession::Missing() { return !std::filesystem::exists(kXvfb); }

XvfbSession::XvfbSession(Options options) {
  const int n = FreeDisplayNumber();
  if (!n) {
    error_ = "no free display number";
    return;
  }
  display_ = ":";  // appended, not added up: g++ 12 warns falsely (-Wrestrict) on ":" + string
  display_ += std::to_string(n);
  pids_.push_back(Spawn({kXvfb, display_, "-screen", "0", options.screen, "-nolisten", "tcp"}));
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

XvfbSession::~XvfbSession() {
  for (auto it = pids_.rbegin(); it != pids_.rend(); ++it) {
    if (*it <= 0) continue;
    kill(*it, SIGTERM);
    waitpid(*it, nullptr, 0);
  }
}

pid_t XvfbSession::Spawn(const std::vector<std::string>& argv) const {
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
                              "=1 ALMANAC_WINDOWS=sdl '" + exe + "' --gtest_filter=" + testName + " 2>&1";
  FILE* p = popen(command.c_str(), "r");
  char buf[512];
  while (p && fgets(buf, sizeof buf, p)) *output += buf;
  const int status = p ? pclose(p) : -1;
  std::remove(supp.c_str());
  return status;
}

}  // namespace desktoptest
