#pragma once
// The program run as a child process from a program folder of its own under a temporary folder:
// the program file is copied (the program folder is the folder of the running file), everything
// else of the build's program folder is linked, and the runtime, data and configuration folders
// are the temporary folder's. This process uses the same runtime folder, so it sees the child's
// windows and can send them WM_COPYDATA. The build's config.ini names servers nobody answers, so
// the program runs offline. A later start (the default) has the login-free mode and an owner
// stored (tools/laterstart), so the program goes straight to the calendar window and says that
// the login-free account could not reach its server; a first start opens the login-mode dialog.
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/TempFolder.h"

namespace apptest {

enum class StartKind { kLater, kFirst };

class ProgramRun {
 public:
  explicit ProgramRun(StartKind kind = StartKind::kLater);
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  const std::filesystem::path& ProgramFolder() const { return program_; }
  std::filesystem::path DataHome() const { return temp_.Path() / "local"; }
  // The environment of a child: this process's, with the private folders, without a display and
  // (offscreen) on the offscreen desktop.
  std::vector<std::string> ChildEnvironment(bool offscreen) const;

  // Starts the program (on the offscreen desktop) from a working folder outside the program
  // folder, with args and extra environment entries (as StartOnDisplay takes them); its standard
  // error goes to a file of its own. 0 when it could not start.
  pid_t Start(const std::vector<std::string>& args = {}, const std::vector<std::string>& extraEnv = {});
  // Starts the program as Start does, but on the X display (the SDL2 back end), with extra
  // environment entries ("NAME=value" replaces the variable, "NAME=" removes it).
  pid_t StartOnDisplay(const std::string& display, const std::vector<std::string>& extraEnv = {});
  // Standard error of the n-th start, and of the last one.
  std::string Errors(size_t start) const;
  std::string LastErrors() const { return starts_ == 0 ? std::string() : Errors(static_cast<size_t>(starts_ - 1)); }
  // Runs a program with arguments and extra environment entries to its end (killed after
  // timeoutMs), free to choose its own desktop; its exit status, or -1.
  int RunToEnd(const std::string& program, const std::vector<std::string>& args,
               const std::vector<std::string>& extraEnv, int timeoutMs, std::string* output) const;

 private:
  TempFolder temp_;
  std::filesystem::path program_;
  std::filesystem::path runtime_;
  std::vector<std::string> savedEnv_;
  int starts_ = 0;
};

// Sets entries of an environment: "NAME=value" replaces the variable, "NAME=" removes it.
void SetEnvironmentEntries(std::vector<std::string>& env, const std::vector<std::string>& entries);

// True once a top-level window of another process has the host dialog's title (waits up to
// timeoutMs).
bool WaitForHostWindow(int timeoutMs);

}  // namespace apptest
