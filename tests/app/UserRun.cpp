#include "UserRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

#include "core/SqliteDbAccess.h"
#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"
#include "platform/base/ProgramFolder.h"
#include "support/TestProcess.h"

namespace apptest {

namespace fs = std::filesystem;

namespace {

// Sanitizer builds start slowly; these bound waits that normally take a fraction of a second.
constexpr int kStartMs = 60000;
constexpr int kPollMs = 50;
// A shown box has the focus, and closes on its key, well within this.
constexpr int kFocusMs = 10000;
constexpr const char* kProgramClass = "KetraSolenHelp";
constexpr int kCalendarWidth = 280;
const std::string kNoticeTitle = platform::WideToUtf8(L"提示");

int Channel(std::uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

int Distance(std::uint32_t a, std::uint32_t b) {
  return std::abs(Channel(a, 16) - Channel(b, 16)) + std::abs(Channel(a, 8) - Channel(b, 8)) +
         std::abs(Channel(a, 0) - Channel(b, 0));
}

}  // namespace

bool PixelsDiffer(std::uint32_t a, std::uint32_t b) { return Distance(a, b) > 60; }

double ChangedShare(const Capture& a, const Capture& b) {
  if (a.pixels.size() != b.pixels.size() || a.pixels.empty()) return 1;
  std::size_t changed = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) changed += PixelsDiffer(a.pixels[i], b.pixels[i]);
  return static_cast<double>(changed) / static_cast<double>(a.pixels.size());
}

double InkShare(const Capture& c) {
  if (c.pixels.empty()) return 0;
  std::map<std::uint32_t, std::size_t> counts;
  for (std::uint32_t p : c.pixels) ++counts[p & 0xF0F0F0];
  const std::uint32_t common =
      std::max_element(counts.begin(), counts.end(), [](auto& x, auto& y) { return x.second < y.second; })->first;
  std::size_t ink = 0;
  for (std::uint32_t p : c.pixels) ink += Distance(p & 0xF0F0F0, common) > 150;
  return static_cast<double>(ink) / static_cast<double>(c.pixels.size());
}

std::string StoredOwnerIn(const fs::path& programFolder) {
  SqliteDbAccess db;
  DbRows rows;
  if (!db.Open((programFolder / "parvel" / "mybook.db").string(), "", "") ||
      !db.Query("SELECT sPersonName FROM PEOPLE_LIST WHERE bIsHost = 1", {}, rows) || rows.size() != 1 ||
      rows[0].empty())
    return {};
  return platform::GbkToUtf8(rows[0][0]);
}

void UserRun::SetUp() {
  desktoptest::XvfbSession::Options options;
  options.windowManager = true;
  options.tray = true;
  ASSERT_EQ(desktoptest::XvfbSession::MissingPrograms(options), "")
      << "not installed (scripts/install-deps.sh installs them)";
  const std::time_t now = std::time(nullptr);
  localtime_r(&now, &today_);
  options.screen = std::to_string(screenWidth_) + "x" + std::to_string(screenHeight_) + "x24";
  // A display or window manager that does not come up (another session may have taken the
  // display number at the same moment) is tried once more on a display of its own.
  for (int attempt = 0; attempt < 2 && (!display_ || !display_->Ready()); ++attempt) {
    if (display_) std::fprintf(stderr, "retrying the display: %s\n", display_->Error().c_str());
    display_.reset();
    display_ = std::make_unique<desktoptest::XvfbSession>(options);
  }
  ASSERT_TRUE(display_->Ready()) << display_->Error();
  // The outside view connects to the display named in the environment.
  const char* old = std::getenv("DISPLAY");
  hadDisplay_ = old != nullptr;
  if (old) savedDisplay_ = old;
  setenv("DISPLAY", display_->Display().c_str(), 1);
  view_ = std::make_unique<desktoptest::OutsideView>();
  ASSERT_TRUE(view_->Ok());
  run_ = std::make_unique<ProgramRun>(kind_);
}

void UserRun::TearDown() {
  if (program_ != 0) {
    kill(program_, SIGKILL);
    testsupport::WaitTestProcess(program_, kStartMs);
  }
  view_.reset();
  display_.reset();
  run_.reset();
  servers_.reset();
  if (hadDisplay_) {
    setenv("DISPLAY", savedDisplay_.c_str(), 1);
  } else {
    unsetenv("DISPLAY");
  }
}

void UserRun::UseServers(Servers servers) {
  const fs::path config = run_->ProgramFolder() / "config.ini";
  if (servers == Servers::kUp) {
    // The weather service holds its answers back until the test lets them go, so that the strip
    // is seen before and after its data.
    servers_ = std::make_unique<ProgramServers>(today_, true);
    servers_->WriteConfig(config);
  } else {
    ProgramServers::WriteDownConfig(config);
  }
}

void UserRun::WriteUserSettings(const std::wstring& lines) {
  std::ofstream(SettingsFile(), std::ios::app) << platform::WideToUtf8(lines);
}

void UserRun::Launch() {
  std::vector<std::string> env = servers_ ? servers_->ChildEnvironment() : std::vector<std::string>{};
  env.insert(env.end(), programEnv_.begin(), programEnv_.end());
  program_ = run_->StartOnDisplay(display_->Display(), env);
  ASSERT_NE(program_, 0);
}

bool UserRun::ProgramAlive() const { return program_ != 0 && waitpid(program_, nullptr, WNOHANG) == 0; }

unsigned long UserRun::WaitForProgramWindow(const std::wstring& title, int width, int height, int timeoutMs) const {
  const std::string name = platform::WideToUtf8(title);
  unsigned long found = 0;
  WaitUntil(
      [&] {
        for (unsigned long w : view_->FindAllByClass(kProgramClass)) {
          if (!view_->IsViewable(w) || view_->NameOf(w) != name) continue;
          const RECT r = view_->ScreenRect(w);
          if (r.right - r.left == width && r.bottom - r.top == height) found = w;
        }
        return found != 0;
      },
      timeoutMs);
  return found;
}

unsigned long UserRun::CalendarWindowId() const {
  for (unsigned long w : view_->FindAllByClass(kProgramClass)) {
    if (!view_->IsViewable(w)) continue;
    const RECT r = view_->ScreenRect(w);
    if (r.right - r.left == kCalendarWidth && r.bottom - r.top > 100) return w;
  }
  return 0;
}

bool UserRun::FocusWindow(unsigned long window, POINT at, int timeoutMs) {
  const RECT r = view_->ScreenRect(window);
  view_->Click(r.left + at.x, r.top + at.y);
  return WaitUntil([&] { return HasFocus(window); }, timeoutMs);
}

void UserRun::FillField(RECT dialog, SIZE units, POINT at, const std::string& text, bool clickFirst) {
  const int x = dialog.left + at.x * (dialog.right - dialog.left) / units.cx;
  const int y = dialog.top + at.y * (dialog.bottom - dialog.top) / units.cy;
  // The whole height of the field: a password's stars stand high in its line.
  const RECT field{x - 74, y - 10, x + 74, y + 8};
  const Capture before = GrabScreen(field);
  if (clickFirst) {
    Click(x, y);
    EXPECT_TRUE(WaitUntil([&] { return ChangedShare(GrabScreen(field), before) > 0; }, kStartMs)) << "no focus at " << x;
  }
  // Keys go to the window the X server gives them to: under load the window manager may hand the
  // focus to the dialog only after the field has drawn its caret.
  EXPECT_TRUE(WaitUntil([&] { return FocusContains(x, y); }, kStartMs)) << "the dialog has no keyboard focus";
  const double ink = InkShare(before);
  Type(text);
  const bool typed = WaitUntil([&] { return InkShare(GrabScreen(field)) > ink + 0.02; }, kStartMs);
  EXPECT_TRUE(typed) << "no text at " << x << "," << y << " ink " << ink << " now " << InkShare(GrabScreen(field));
  if (!typed) Shot("no-text-at-" + std::to_string(y) + ".png");
}

RECT UserRun::InWindow(RECT onScreen) const {
  const RECT window = CalendarWindow();
  return RECT{onScreen.left - window.left, onScreen.top - window.top, onScreen.right - window.left,
              onScreen.bottom - window.top};
}

void UserRun::StartProgram() {
  const std::size_t signIns = servers_ ? servers_->Server().Requests("userinit").size() : 0;
  Launch();
  if (program_ == 0) return;
  // A start asks nothing of the user: no box shows on the way to the calendar window, nor once
  // the login-free account's sign-in has ended, with the servers or without them.
  bool boxShown = false;
  auto lookForBoxes = [&] {
    if (const unsigned long box = view_->FindByName(kNoticeTitle); box != 0 && view_->IsViewable(box)) boxShown = true;
  };
  RECT shown{};
  WaitUntil(
      [&] {
        lookForBoxes();
        shown = CalendarWindow();
        return shown.right > shown.left;
      },
      kStartMs);
  ASSERT_GT(shown.right, shown.left) << run_->LastErrors();
  EXPECT_FALSE(boxShown) << "a box showed before the calendar window";
  if (servers_) {
    // The login-free sign-in reaches its server (its last step asks for the user's table).
    EXPECT_TRUE(WaitUntil(
        [&] {
          lookForBoxes();
          return servers_->Server().Requests("userinit").size() > signIns;
        },
        kStartMs))
        << servers_->Log() << run_->LastErrors();
  } else {
    // Without servers the sign-in fails, which the program notes on standard error only.
    EXPECT_TRUE(WaitUntil(
        [&] {
          lookForBoxes();
          return run_->LastErrors().find("works offline") != std::string::npos;
        },
        kStartMs))
        << run_->LastErrors();
  }
  // The login worker's last step takes the cover away.
  EXPECT_TRUE(WaitUntil(
      [&] {
        lookForBoxes();
        return ProgramWindowsOfWidth(kCalendarWidth) == 1;
      },
      kStartMs))
      << "the cover stayed over the calendar window";
  lookForBoxes();
  EXPECT_FALSE(boxShown) << "a box showed at the start" << run_->LastErrors();
}

int UserRun::ProgramWindowsOfWidth(int width) const {
  int count = 0;
  for (unsigned long w : view_->FindAllByClass(kProgramClass)) {
    if (!view_->IsViewable(w)) continue;
    const RECT r = view_->ScreenRect(w);
    count += r.right - r.left == width && r.bottom - r.top > 100;
  }
  return count;
}

bool UserRun::AnswerNotice(int timeoutMs) { return AnswerBox({"Return"}, timeoutMs); }

unsigned long UserRun::WaitForBox(int timeoutMs, const std::wstring& title) const {
  const std::string name = platform::WideToUtf8(title);
  unsigned long box = 0;
  WaitUntil(
      [&] {
        box = view_->FindByName(name);
        return box != 0 && view_->IsViewable(box);
      },
      timeoutMs);
  return box != 0 && view_->IsViewable(box) ? box : 0;
}

bool UserRun::FocusContains(int x, int y) const {
  const unsigned long root = view_->Root();
  for (unsigned long w = view_->InputFocus(); w > 1 && w != root; w = view_->ParentOf(w)) {
    const RECT r = view_->ScreenRect(w);
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  }
  return false;
}

bool UserRun::HasFocus(unsigned long window) const {
  for (unsigned long w = view_->InputFocus(); w > 1; w = view_->ParentOf(w))
    if (w == window) return true;
  return false;
}

bool UserRun::AnswerBox(const std::vector<const char*>& keys, int timeoutMs, const std::wstring& title) {
  const unsigned long box = WaitForBox(timeoutMs, title);
  if (box == 0) return false;
  // The keys go to the box once it has the focus. Where the window manager did not give it the
  // focus, the box is activated as a taskbar would (a box that opened under another window is no
  // concern of the tests that answer it; WindowChecks test where boxes stand).
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (!WaitUntil([&] { return HasFocus(box); }, kFocusMs)) {
      view_->RequestActivation(box);
      continue;
    }
    for (const char* key : keys) view_->PressKey(key);
    if (WaitUntil([&] { return !view_->IsViewable(box); }, kFocusMs)) return true;
  }
  return false;
}

int UserRun::WaitForProgramEnd(int timeoutMs) {
  const int status = testsupport::WaitTestProcess(program_, timeoutMs);
  program_ = 0;
  return status;
}

RECT UserRun::ProgramWindowOfSize(int width, int height) const {
  for (unsigned long w : view_->FindAllByClass(kProgramClass)) {
    if (!view_->IsViewable(w)) continue;
    const RECT r = view_->ScreenRect(w);
    if (r.right - r.left == width && (height == 0 ? r.bottom - r.top > 100 : r.bottom - r.top == height)) return r;
  }
  return RECT{};
}

RECT UserRun::WaitForProgramWindowOfSize(int width, int height, int timeoutMs) const {
  RECT found{};
  WaitUntil(
      [&] {
        found = ProgramWindowOfSize(width, height);
        return found.right > found.left;
      },
      timeoutMs);
  return found;
}

RECT UserRun::WaitForProgramWindowNamed(const std::wstring& title, int timeoutMs) const {
  RECT found{};
  WaitUntil(
      [&] {
        const unsigned long w = view_->FindByName(platform::WideToUtf8(title));
        if (w == 0 || !view_->IsViewable(w)) return false;
        found = view_->ScreenRect(w);
        return found.right > found.left;
      },
      timeoutMs);
  return found;
}

void UserRun::ClickDialog(RECT dialog, SIZE units, int x, int y) {
  view_->Click(dialog.left + x * (dialog.right - dialog.left) / units.cx,
               dialog.top + y * (dialog.bottom - dialog.top) / units.cy);
}

RECT UserRun::CalendarWindow() const { return ProgramWindowOfSize(kCalendarWidth, 0); }

bool UserRun::CoverShown() const {
  const RECT calendar = CalendarWindow();
  int over = 0;
  for (unsigned long w : view_->FindAllByClass(kProgramClass)) {
    if (!view_->IsViewable(w)) continue;
    const RECT r = view_->ScreenRect(w);
    over += r.left == calendar.left && r.top == calendar.top && r.right == calendar.right && r.bottom == calendar.bottom;
  }
  return over > 1;
}

Capture UserRun::Grab(RECT inWindow) const {
  const RECT window = CalendarWindow();
  return GrabScreen(RECT{window.left + inWindow.left, window.top + inWindow.top, window.left + inWindow.right,
                         window.top + inWindow.bottom});
}

Capture UserRun::GrabScreen(RECT onScreen) const {
  // Only what lies on the screen can be read.
  const RECT r{std::max<LONG>(onScreen.left, 0), std::max<LONG>(onScreen.top, 0),
               std::min<LONG>(onScreen.right, screenWidth_), std::min<LONG>(onScreen.bottom, screenHeight_)};
  Capture c;
  c.width = r.right - r.left;
  c.height = r.bottom - r.top;
  c.pixels = view_->ScreenPixels(r);
  return c;
}

void UserRun::ClickWindow(int x, int y) {
  const RECT window = CalendarWindow();
  view_->Click(window.left + x, window.top + y);
}

void UserRun::Type(const std::string& text) {
  // Letters, digits and blanks have keys of their own on the display's keyboard.
  for (char c : text) view_->PressKey(c == ' ' ? "space" : std::string(1, c).c_str());
}

void UserRun::Shot(const std::string& name) const {
  EXPECT_TRUE(view_->SaveScreen(fs::path(ALMANAC_TEST_ARTIFACTS) / "app" / name)) << name;
}

bool UserRun::WaitUntil(const std::function<bool()>& check, int timeoutMs) {
  for (int waited = 0;; waited += kPollMs) {
    if (check()) return true;
    if (waited >= timeoutMs) return false;
    usleep(kPollMs * 1000);
  }
}

Capture UserRun::WaitForStill(RECT inWindow, int timeoutMs) const {
  const RECT window = CalendarWindow();
  return WaitForStillScreen(RECT{window.left + inWindow.left, window.top + inWindow.top, window.left + inWindow.right,
                                 window.top + inWindow.bottom},
                            timeoutMs);
}

Capture UserRun::WaitForStillScreen(RECT onScreen, int timeoutMs) const {
  Capture last = GrabScreen(onScreen);
  WaitUntil(
      [&] {
        usleep(150000);
        Capture next = GrabScreen(onScreen);
        const bool still = ChangedShare(last, next) == 0;
        last = std::move(next);
        return still;
      },
      timeoutMs);
  return last;
}

bool UserRun::WaitForChange(RECT inWindow, const Capture& before, int timeoutMs) const {
  if (!WaitUntil([&] { return ChangedShare(Grab(inWindow), before) > 0.01; }, timeoutMs)) return false;
  WaitForStill(inWindow, timeoutMs);
  return true;
}

std::vector<std::string> UserRun::StoredNotes() const {
  SqliteDbAccess db;
  std::vector<std::string> notes;
  if (!db.Open((run_->ProgramFolder() / "parvel" / "mybook.db").string(), "", "")) return notes;
  DbRows rows;
  if (db.Query("SELECT content FROM stenography", {}, rows)) {
    for (const DbRow& row : rows) notes.push_back(row.empty() ? std::string() : platform::GbkToUtf8(row[0]));
  }
  return notes;
}

std::string UserRun::SettingValue(const std::string& section, const std::string& key) const {
  wchar_t buffer[256] = {};
  GetPrivateProfileStringW(platform::Utf8ToWide(section).c_str(), platform::Utf8ToWide(key).c_str(), L"", buffer,
                           256, platform::PathToWide(SettingsFile()).c_str());
  return platform::WideToUtf8(buffer);
}

}  // namespace apptest
