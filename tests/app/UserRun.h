#pragma once
// The whole program as a user meets it: started from a program folder of its own on an Xvfb
// display with a window manager and a tray, driven with real pointer and key input (XTEST) and
// looked at from outside (the X windows and the pixels on the screen), against fakes of the
// program's server and of the weather service on loopback, or with nobody listening where the
// servers should be. Screenshots of each step go to build/test-artifacts/app/.
#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProgramRun.h"
#include "ProgramServers.h"
#include "desktop/OutsideView.h"
#include "desktop/XvfbSession.h"

namespace apptest {

// A rectangle of the screen as captured: its pixels 0x00RRGGBB, row by row.
struct Capture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};
// The share of pixels (0..1) that differ clearly between two captures of one size.
double ChangedShare(const Capture& a, const Capture& b);
// Whether two pixels (0x00RRGGBB) differ clearly, as ChangedShare counts them.
bool PixelsDiffer(std::uint32_t a, std::uint32_t b);
// The share of pixels that stand out from the capture's most common colour (text, pictures).
double InkShare(const Capture& c);
// The owner's name stored in the people database of the login-free account under a program folder,
// "<surname>-<given name>" (UTF-8; "" when there is none).
std::string StoredOwnerIn(const std::filesystem::path& programFolder);

class UserRun : public ::testing::Test {
 protected:
  enum class Servers { kUp, kDown };
  static constexpr int kScreenWidth = 1280, kScreenHeight = 900;

  void SetUp() override;
  void TearDown() override;

  // Writes config.ini: the fakes' addresses (the weather held back), or addresses where nobody
  // listens.
  void UseServers(Servers servers);
  // Writes the user's settings before the first start: the weather place and the panels shown.
  void WriteUserSettings(const std::wstring& lines);
  // Starts the program on the display and waits for its calendar window and the end of the
  // login-free account's sign-in (with the servers, or failed without them); no box may show
  // meanwhile.
  void StartProgram();
  // The program's shown windows of that width and more than 100 pixels tall: the calendar window,
  // and its cover while it is up.
  int ProgramWindowsOfWidth(int width) const;
  // Answers a notice box ("提示") with Return; false when none showed within timeoutMs.
  bool AnswerNotice(int timeoutMs);
  // Answers a box ("提示", or another title) with keys once it has the focus ({"Tab", "Return"}
  // says No to a question); false when none showed within timeoutMs or it did not close.
  bool AnswerBox(const std::vector<const char*>& keys, int timeoutMs, const std::wstring& title = L"提示");
  // The shown box ("提示", or another title) within timeoutMs, or 0.
  unsigned long WaitForBox(int timeoutMs, const std::wstring& title = L"提示") const;
  // True when the keyboard's focus is in the window or one of its children.
  bool HasFocus(unsigned long window) const;
  // True when the keyboard's focus is in a window that covers the screen point (x, y).
  bool FocusContains(int x, int y) const;
  // Waits for the program's end (at most timeoutMs); its exit status, or -1.
  int WaitForProgramEnd(int timeoutMs);

  // The calendar window's rectangle on the screen (empty when it is not shown); the first shown
  // window of the program of that size otherwise.
  RECT CalendarWindow() const;
  // True while the cover lies over the calendar window (a second window of the program exactly
  // over it): a step of the program that runs under the cover has not ended yet.
  bool CoverShown() const;
  RECT ProgramWindowOfSize(int width, int height) const;
  RECT WaitForProgramWindowOfSize(int width, int height, int timeoutMs) const;
  // A top-level window of the program by its title (waits up to timeoutMs); empty when none shows.
  RECT WaitForProgramWindowNamed(const std::wstring& title, int timeoutMs) const;
  // Clicks a point of a dialog given in its template's dialog units (the dialog's size in pixels
  // over its size in units gives the scale).
  void ClickDialog(RECT dialog, SIZE units, int x, int y);
  // A rectangle given in the calendar window's coordinates, captured from the screen; and one
  // given in the screen's.
  Capture Grab(RECT inWindow) const;
  Capture GrabScreen(RECT onScreen) const;
  // Clicks at a point of the calendar window.
  void ClickWindow(int x, int y);
  void Click(int x, int y) { view_->Click(x, y); }
  // Types ASCII text as key presses.
  void Type(const std::string& text);
  void PressKey(const char* keysymName) { view_->PressKey(keysymName); }
  // The screen under build/test-artifacts/app/<name>.
  void Shot(const std::string& name) const;
  // Polls until check holds (every 50 ms, at most timeoutMs).
  static bool WaitUntil(const std::function<bool()>& check, int timeoutMs);
  // Waits until the capture of a rectangle differs from before and then holds still; false when
  // it did not change within timeoutMs.
  bool WaitForChange(RECT inWindow, const Capture& before, int timeoutMs) const;
  // Polls until the capture of a rectangle holds still for two looks in a row, and returns it; of
  // the calendar window, or of the screen.
  Capture WaitForStill(RECT inWindow, int timeoutMs) const;
  Capture WaitForStillScreen(RECT onScreen, int timeoutMs) const;

  // The texts of the quick notes the program stored (UTF-8).
  std::vector<std::string> StoredNotes() const;
  // The owner's name the program stored, "<surname>-<given name>" (UTF-8; "" when there is none).
  std::string StoredOwner() const { return StoredOwnerIn(run_->ProgramFolder()); }
  // The user's settings file and a value of it.
  std::filesystem::path SettingsFile() const { return run_->ProgramFolder() / "userprofile.ini"; }
  std::string SettingValue(const std::string& section, const std::string& key) const;

  // Starts the program on the display and returns at once (a first start's dialogs come first),
  // with the fakes' environment and programEnv_ ("NAME=value").
  void Launch();
  // True while the program runs.
  bool ProgramAlive() const;
  // A shown top-level window of the program by its title and size (waits up to timeoutMs); 0 when
  // none shows.
  unsigned long WaitForProgramWindow(const std::wstring& title, int width, int height, int timeoutMs) const;
  // The calendar window's X window (0 when it is not shown).
  unsigned long CalendarWindowId() const;
  // Clicks a point of a window (window coordinates) and waits until the window has the keyboard's
  // focus; false when it did not get it within timeoutMs.
  bool FocusWindow(unsigned long window, POINT at, int timeoutMs);
  // Clicks a field of a dialog (given in dialog units), types text once the field shows that it
  // has the focus (its caret), and waits until the text shows: a click reaches the program apart
  // from the keys, and keys typed before it takes effect would go to another field. The first
  // field of a dialog that just opened has the focus already (clickFirst false): the text is
  // typed into it without a click.
  void FillField(RECT dialog, SIZE units, POINT at, const std::string& text, bool clickFirst = true);
  // A rectangle of the screen in the calendar window's coordinates.
  RECT InWindow(RECT onScreen) const;

  StartKind kind_ = StartKind::kLater;
  // The display's size; a fixture may set another one in its constructor.
  int screenWidth_ = kScreenWidth, screenHeight_ = kScreenHeight;
  std::unique_ptr<desktoptest::XvfbSession> display_;
  std::unique_ptr<desktoptest::OutsideView> view_;
  std::unique_ptr<ProgramRun> run_;
  // The fakes when the servers are up.
  std::unique_ptr<ProgramServers> servers_;
  // More of the desktop session's environment for the program (its input method).
  std::vector<std::string> programEnv_;
  pid_t program_ = 0;
  std::tm today_{};

 private:
  std::string savedDisplay_;
  bool hadDisplay_ = false;
};

}  // namespace apptest
