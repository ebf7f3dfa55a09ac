#pragma once
// The calendar window as the program makes it, for the desktop interface's tests and benchmarks:
// the context, the windows' dialog templates, and a program folder of its own that holds the
// skin and the result databases of the build, a userprofile.ini, and a config.ini naming a server
// nobody answers (so the server client can be made for a sign-in without a request).
#include <filesystem>
#include <string>

#include "core/CAstroContext.h"
#include "ui/CParvelCalendarWnd.h"

namespace uiscene {

// The real context, with the program folder taken as writable (the build's folder has no
// userprofile.ini, which the context's own check looks for).
class ProgramContext : public CAstroContext {
 public:
  int IsProgramFolderWritable() override { return 1; }
  // The folder whose config.ini the server client reads: a test's own when set.
  std::wstring GetAppFolder() override { return configFolder.empty() ? CAstroContext::GetAppFolder() : configFolder; }

  std::wstring configFolder;
};

// The dialog templates of the calendar window, its panels, pop-ups and dialogs: the panels' own
// first, as the calendar window fills only the slots left with placeholders.
void RegisterCalendarWindowTemplates();

// A program folder made under root (a fresh folder), with a runtime folder of its own
// (XDG_RUNTIME_DIR, where the window's start looks for windows of other processes, so that no
// program of another run answers), both in use while this lives.
class ProgramFolder {
 public:
  explicit ProgramFolder(const std::filesystem::path& root);
  ~ProgramFolder();
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  const std::filesystem::path& Path() const { return program_; }

 private:
  std::filesystem::path program_;
  std::string savedRuntime_;
  bool hadRuntime_ = false;
};

// As at start-up: starts the context and loads the login-free user's data (with it the tool host
// the side panels use), then creates the window, gives it its host (may be null), places it as
// the host does and shows it. Returns what failed, or an empty string.
std::string OpenCalendarWindow(CAstroContext& context, const std::filesystem::path& program, CParvelCalendarWnd& wnd,
                               ICalendarHost* host);
// The height the window computes, applied as the host applies it: top right of the 1920 x 1080
// monitor.
void PlaceCalendarWindow(CParvelCalendarWnd& wnd);

}  // namespace uiscene
