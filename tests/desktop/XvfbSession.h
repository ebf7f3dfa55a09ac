#pragma once
// A private X display for the desktop tests: Xvfb on the display number it chose itself (told
// through -displayfd), optionally with a window manager (openbox) and a stand-alone system tray
// (trayer) that have announced themselves, and the test program run again on it to carry out one
// test.
#include <sys/types.h>

#include <string>
#include <vector>

namespace desktoptest {

class XvfbSession {
 public:
  struct Options {
    bool windowManager = false;
    bool tray = false;
    std::string screen = "640x480x24";  // width x height x depth
  };
  // Starts the display; Ready() tells whether it came up.
  explicit XvfbSession(Options options);
  ~XvfbSession();
  XvfbSession(const XvfbSession&) = delete;
  XvfbSession& operator=(const XvfbSession&) = delete;

  // The programs a session with these options needs that are not installed, blank-separated
  // (empty when all are): a test fails on them, as the set-up installs them.
  static std::string MissingPrograms(const Options& options);
  bool Ready() const { return ready_; }
  const std::string& Error() const { return error_; }
  const std::string& Display() const { return display_; }

  // Asks a program to end (SIGTERM) and waits for it; after the bound it is killed.
  static void EndProgram(pid_t pid);

  // Runs this test program on the display with only testName ("Suite.Test"); returns its exit
  // status and its output.
  int RunChild(const std::string& testName, std::string* output) const;

 private:
  // Starts a program on the display; passFd, when given, becomes its descriptor 3.
  pid_t Spawn(const std::vector<std::string>& argv, int passFd = -1) const;
  // Starts the display and its helpers (ready_ when all came up); Stop ends whatever runs.
  void Start(const Options& options);
  void Stop();
  bool WaitFor(const char* what, int timeoutMs);

  std::string display_;
  std::vector<pid_t> pids_;  // Xvfb first
  std::vector<std::vector<std::string>> helpers_;  // command lines of the programs after Xvfb
  bool ready_ = false;
  std::string error_;
};

// True inside the child run; the child tests skip themselves elsewhere.
bool IsChild();

}  // namespace desktoptest
