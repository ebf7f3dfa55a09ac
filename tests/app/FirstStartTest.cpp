// A user's first start on a real desktop: a private Xvfb screen with a window manager (openbox),
// the program on the SDL2 back end, driven with real X input (xdotool), against the fake servers.
// The login-mode dialog appears; choosing the login-free mode signs in and brings the first-run
// guide; the filled guide leads to the calendar window with the owner's fortune and luck guide
// filled, and the next start goes straight there. A session end (SIGTERM) while the
// login-mode dialog is up ends the program cleanly and stores no choice; a lost X server ends it
// too, through its shutdown, and keeps what the user did (at a later start's calendar window: the
// window put on top from the menu) and what was stored before. Screenshots of each step go to
// build/test-artifacts/app/first-start-*.png.
#include <fcntl.h>
#include <poll.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>

#include "ProgramRun.h"
#include "ProgramServers.h"
#include "UserRun.h"
#include "desktop/OutsideView.h"
#include "support/TestProcess.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;

// Sanitizer builds start slowly; these bound waits that normally take a few seconds.
constexpr int kShowMs = 60000;
constexpr int kEndMs = 60000;
// What the X tools print and type is UTF-8 (narrow literals of this program are not).
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }
const std::string kTitle = Utf8(u8"Movo每日Kelvaro");
const std::string kNoticeTitle = Utf8(u8"提示");

long NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

bool Installed(const char* program) {
  for (const char* folder : {"/usr/bin/", "/usr/local/bin/"}) {
    if (access((std::string(folder) + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

// Starts a program with its output appended to a file; passFd, when given, becomes its fd 3.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const fs::path& output,
            int passFd = -1) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> envp;
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  if (passFd >= 0) posix_spawn_file_actions_adddup2(&actions, passFd, 3);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid = 0;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A top-level window of the program as the X server lists it.
struct XWindow {
  std::string id;
  int width = 0, height = 0;
  int x = 0, y = 0;  // on the screen
};

// A private X screen with a window manager; the program and the X tools run on it.
class XScreen {
 public:
  XScreen(const fs::path& folder, std::vector<std::string> env) : log_(folder / "x-screen.txt") {
    // Xvfb picks a free display number itself and writes it to a pipe once it listens: no other
    // session can take the number between a look at the lock files and the server's start.
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) return;
    server_ = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, env, log_, ready[1]);
    close(ready[1]);
    std::string number;
    WaitFor(
        [&] {
          pollfd p{ready[0], POLLIN, 0};
          char c = 0;
          while (::poll(&p, 1, 0) > 0 && ::read(ready[0], &c, 1) == 1 && c != '\n') number += c;
          return c == '\n' || (p.revents & POLLHUP);
        },
        kShowMs);
    close(ready[0]);
    if (number.empty()) return;
    display_ = ":" + number;
    env.push_back("DISPLAY=" + display_);
    manager_ = Spawn({"openbox", "--sm-disable"}, env, log_);
    up_ = WaitFor([&] { return Run("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos; },
                  kShowMs);
  }
  ~XScreen() {
    for (pid_t pid : {manager_, server_}) StopServer(pid);
  }
  bool Up() const { return up_; }
  const std::string& Display() const { return display_; }
  void StopServer() {
    StopServer(manager_);
    StopServer(server_);
    manager_ = server_ = 0;
  }

  // A shell command on this screen; its standard output.
  std::string Run(const std::string& command) const {
    std::string out;
    // Window titles are UTF-8 text to the tools only in a UTF-8 locale.
    // Bounded: a tool that hangs (a display gone away) ends and the test fails on its output.
    const std::string line = "LC_ALL=C.UTF-8 DISPLAY=" + display_ + " timeout 60 " + command + " 2>/dev/null";
    if (FILE* pipe = popen(line.c_str(), "r")) {
      char buffer[4096];
      size_t n;
      while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
      pclose(pipe);
    }
    return out;
  }

  // The program's shown top-level windows (title empty when it has none), from lines such as
  //   0x40000d "title": ("KetraSolenHelp" "KetraSolenHelp")  551x236+0+0  +236+266
  std::vector<std::pair<std::string, XWindow>> ProgramWindows() const {
    static const std::string kClass = ": (\"KetraSolenHelp\" \"KetraSolenHelp\")";
    std::vector<std::pair<std::string, XWindow>> out;
    std::istringstream tree(Run("xwininfo -root -tree"));
    for (std::string text; std::getline(tree, text);) {
      const size_t cls = text.find(kClass);
      const size_t id = text.find("0x");
      if (cls == std::string::npos || id == std::string::npos || id > cls) continue;
      XWindow w;
      w.id = text.substr(id, text.find(' ', id) - id);
      const size_t quote = text.find('"', id);
      const std::string title = quote < cls ? text.substr(quote + 1, cls - quote - 2) : std::string();
      int relX, relY;
      if (std::sscanf(text.c_str() + cls + kClass.size(), " %dx%d%d%d %d%d", &w.width, &w.height, &relX, &relY,
                      &w.x, &w.y) != 6)
        continue;
      if (w.width <= 1 || w.height <= 1) continue;  // hidden helpers
      if (Run("xwininfo -id " + w.id).find("IsViewable") == std::string::npos) continue;
      out.emplace_back(title, w);
    }
    return out;
  }
  std::optional<XWindow> Find(const std::string& title, int width, int height) const {
    for (const auto& [t, w] : ProgramWindows())
      if (t == title && w.width == width && w.height == height) return w;
    return std::nullopt;
  }
  // Answers the program's notices ("提示", such as the guide's refusal of an empty name) as a user does.
  void AnswerNotices() const {
    for (const auto& [t, w] : ProgramWindows())
      if (t == kNoticeTitle) Run("xdotool windowactivate --sync " + w.id + " key Return");
  }
  // Waits for a window.
  std::optional<XWindow> WaitFor(const std::string& title, int width, int height) const {
    std::optional<XWindow> found;
    WaitFor(
        [&] {
          found = Find(title, width, height);
          return found.has_value();
        },
        kShowMs);
    return found;
  }
  // A click; its effect is waited for by the caller.
  void Click(const XWindow& w, int x, int y) const {
    Run("xdotool mousemove " + std::to_string(w.x + x) + " " + std::to_string(w.y + y) + " click 1");
  }
  void Screenshot(const std::string& name) const {
    const fs::path folder = fs::path(ALMANAC_TEST_ARTIFACTS) / "app";
    fs::create_directories(folder);
    Run("import -window root " + (folder / name).string());
  }

  template <typename Test>
  static bool WaitFor(Test test, int timeoutMs) {
    const long end = NowMs() + timeoutMs;
    do {
      if (test()) return true;
      usleep(100000);
    } while (NowMs() < end);
    return false;
  }

 private:
  static void StopServer(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    testsupport::WaitTestProcess(pid, kEndMs);
  }

  fs::path log_;
  std::string display_;
  pid_t server_ = 0;
  pid_t manager_ = 0;
  bool up_ = false;
};

class FirstStart : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* program : {"Xvfb", "openbox", "xdotool", "xwininfo", "xprop", "import"}) {
      ASSERT_TRUE(Installed(program)) << program << " is not installed (scripts/install-deps.sh installs it)";
    }
    run_ = std::make_unique<ProgramRun>(kind_);
    // A server that gives up on the number it chose (another session's socket, on a busy machine)
    // is started once more.
    for (int attempt = 0; attempt < 2 && (!screen_ || !screen_->Up()); ++attempt) {
      screen_.reset();
      screen_ = std::make_unique<XScreen>(run_->ProgramFolder().parent_path(), run_->ChildEnvironment(false));
    }
    ASSERT_TRUE(screen_->Up()) << ReadText(run_->ProgramFolder().parent_path() / "x-screen.txt");
  }
  void TearDown() override {
    if (program_ > 0) {
      kill(program_, SIGKILL);
      testsupport::WaitTestProcess(program_, kEndMs);
    }
    view_.reset();
    screen_.reset();
    run_.reset();
  }
  fs::path ErrorsFile() const { return run_->ProgramFolder().parent_path() / "program-errors.txt"; }
  void StartProgram() {
    std::vector<std::string> env = run_->ChildEnvironment(false);
    env.push_back("DISPLAY=" + screen_->Display());
    if (servers_) SetEnvironmentEntries(env, servers_->ChildEnvironment());
    program_ = Spawn({(run_->ProgramFolder() / "KetraSolenHelp").string()}, env, ErrorsFile());
    ASSERT_NE(program_, 0);
  }
  // Ends the program as a session end does; its exit status.
  int EndProgram() {
    kill(program_, SIGTERM);
    const int status = testsupport::WaitTestProcess(program_, kEndMs);
    program_ = 0;
    return status;
  }
  std::optional<XWindow> WaitForModeDialog() const { return screen_->WaitFor(kTitle, 551, 236); }
  std::string Settings() const { return ReadText(run_->ProgramFolder() / "userprofile.ini"); }
  // The owner's name in the user's people database, "<surname>-<given name>" ("" when there is
  // none).
  std::string StoredOwner() const { return StoredOwnerIn(run_->ProgramFolder()); }
  // After the X server went away: the program ends with status 1 (not killed after kEndMs), says
  // why, and its shutdown met no fault the sanitizers see.
  void ExpectEndForTheLostDisplay() {
    EXPECT_EQ(testsupport::WaitTestProcess(program_, kEndMs), 1) << ReadText(ErrorsFile());
    program_ = 0;
    const std::string errors = ReadText(ErrorsFile());
    EXPECT_NE(errors.find("the X display was lost"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("runtime error"), std::string::npos) << errors;
  }

  // Starts the fake servers and names them in the program's config.ini.
  void UseServers() {
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &today_);
    servers_ = std::make_unique<ProgramServers>(today_, false);
    servers_->WriteConfig(run_->ProgramFolder() / "config.ini");
  }
  std::string Today() const {
    return std::to_string(today_.tm_year + 1900) + "-" + std::to_string(today_.tm_mon + 1) + "-" +
           std::to_string(today_.tm_mday);
  }
  // True once the server was asked a fortune command for today.
  bool AskedToday(std::uint32_t code) const {
    const std::vector<std::string> dates = servers_->Server().AstroDates(code);
    return std::find(dates.begin(), dates.end(), Today()) != dates.end();
  }
  // A rectangle of a window as it stands on the screen.
  Capture Grab(const XWindow& w, RECT r) {
    if (!view_) {
      const char* old = std::getenv("DISPLAY");
      const std::string saved = old ? old : "";
      setenv("DISPLAY", screen_->Display().c_str(), 1);
      view_ = std::make_unique<desktoptest::OutsideView>();
      if (old) {
        setenv("DISPLAY", saved.c_str(), 1);
      } else {
        unsetenv("DISPLAY");
      }
    }
    Capture c;
    c.width = r.right - r.left;
    c.height = r.bottom - r.top;
    c.pixels = view_->ScreenPixels(RECT{w.x + r.left, w.y + r.top, w.x + r.right, w.y + r.bottom});
    return c;
  }
  double InkIn(const XWindow& w, RECT r) { return InkShare(Grab(w, r)); }
  // Clicks a control of a window and waits (up to timeoutMs) until the rectangle around it shows
  // the click's effect (a caret, an opened list): the program takes a click apart from the keys,
  // and keys typed before the click takes effect would go elsewhere. False when nothing changed.
  bool ClickAndWait(const XWindow& w, int x, int y, RECT around, int timeoutMs = kShowMs) {
    const Capture before = Grab(w, around);
    screen_->Click(w, x, y);
    return XScreen::WaitFor([&] { return ChangedShare(Grab(w, around), before) > 0; }, timeoutMs);
  }
  // True when a notice ("提示") shows.
  bool NoticeShown() const {
    for (const auto& [t, w] : screen_->ProgramWindows())
      if (t == kNoticeTitle) return true;
    return false;
  }

  StartKind kind_ = StartKind::kFirst;
  std::unique_ptr<ProgramRun> run_;
  std::unique_ptr<ProgramServers> servers_;
  std::unique_ptr<XScreen> screen_;
  std::unique_ptr<desktoptest::OutsideView> view_;
  pid_t program_ = 0;
  std::tm today_{};
};

// A later start: the login-free mode and the owner are stored, the calendar window comes first.
class LaterStart : public FirstStart {
 protected:
  LaterStart() { kind_ = StartKind::kLater; }
};

TEST_F(FirstStart, TheLoginFreeChoiceAndTheGuideLeadToAFilledCalendarWindowAndTheNextStartGoesThere) {
  UseServers();
  StartProgram();
  const auto mode = WaitForModeDialog();
  ASSERT_TRUE(mode) << ReadText(ErrorsFile());
  screen_->Screenshot("first-start-login-mode.png");
  screen_->Click(*mode, 344, 219);  // "免登录"

  // The login-free account signs in, then the guide asks for the owner: surname, given name and a
  // birth place (the first province and its first city).
  const auto guide = screen_->WaitFor(kTitle, 591, 390);
  ASSERT_TRUE(guide) << ReadText(ErrorsFile());
  EXPECT_NE(Settings().find("LoginMode=600"), std::string::npos);
  EXPECT_EQ(servers_->GoodPackets(), 2u) << servers_->Log();
  EXPECT_FALSE(NoticeShown()) << servers_->Log();
  EXPECT_TRUE(ClickAndWait(*guide, 336, 291, RECT{216, 150, 456, 389})) << "the province list did not open";
  screen_->Run("xdotool key Down Return");
  EXPECT_TRUE(ClickAndWait(*guide, 506, 291, RECT{386, 150, 590, 389})) << "the city list did not open";
  screen_->Run("xdotool key Down Return");
  // xdotool types a character that has no key of its own through a spare key mapped to it for the
  // moment; a loaded program may read the key after the mapping changed back, and the character
  // is lost. The guide then refuses an empty name with a notice: it is answered and the names are
  // typed again.
  std::optional<XWindow> calendar;
  for (int attempt = 0; attempt < 3 && !calendar; ++attempt) {
    // After a refusal the refused field has the focus already: its click changes nothing.
    EXPECT_TRUE(ClickAndWait(*guide, 124, 183, RECT{78, 174, 166, 192}, attempt == 0 ? kShowMs : 2000) || attempt > 0)
        << "the surname took no focus";
    screen_->Run("xdotool key ctrl+a BackSpace type --delay 80 " + Utf8(u8"王"));
    EXPECT_TRUE(ClickAndWait(*guide, 274, 183, RECT{222, 174, 322, 192})) << "the given name took no focus";
    screen_->Run("xdotool key ctrl+a BackSpace type --delay 80 " + Utf8(u8"小明"));
    screen_->Screenshot("first-start-guide.png");
    screen_->Click(*guide, 296, 371);  // "完成"
    XScreen::WaitFor(
        [&] {
          calendar = screen_->Find("", 280, 651);
          return (!screen_->Find(kTitle, 591, 390) && calendar) || NoticeShown();
        },
        kShowMs);
    if (screen_->Find(kTitle, 591, 390)) calendar.reset();
    if (!calendar) {
      screen_->AnswerNotices();
      XScreen::WaitFor([&] { return !NoticeShown(); }, kShowMs);
    }
  }
  ASSERT_TRUE(calendar) << ReadText(ErrorsFile());
  // The owner's day: the fortune's stars (window 10,360 to 110,376) and the luck guide's lines.
  EXPECT_TRUE(XScreen::WaitFor([&] { return AskedToday(5022) && AskedToday(5018) && AskedToday(5025); }, kShowMs))
      << servers_->Log();
  EXPECT_TRUE(XScreen::WaitFor(
      [&] { return InkIn(*calendar, RECT{10, 360, 110, 376}) > 0.05 && InkIn(*calendar, RECT{8, 437, 279, 472}) > 0.02; },
      kShowMs))
      << "the fortune or the luck guide is empty";
  EXPECT_FALSE(NoticeShown());
  screen_->Screenshot("first-start-calendar.png");
  EXPECT_EQ(EndProgram(), 0) << ReadText(ErrorsFile());

  // The next start: the calendar window signed in again, with no login-mode dialog or guide.
  const std::size_t signIns = servers_->Server().Requests("userinit").size();
  StartProgram();
  ASSERT_TRUE(XScreen::WaitFor([&] { return servers_->Server().Requests("userinit").size() > signIns; }, kShowMs))
      << ReadText(ErrorsFile()) << servers_->Log();
  EXPECT_TRUE(XScreen::WaitFor([&] { return screen_->Find("", 280, 651).has_value(); }, kShowMs));
  EXPECT_FALSE(NoticeShown());
  EXPECT_FALSE(screen_->Find(kTitle, 551, 236));
  EXPECT_FALSE(screen_->Find(kTitle, 591, 390));
  EXPECT_EQ(EndProgram(), 0) << ReadText(ErrorsFile());
}

TEST_F(FirstStart, ASessionEndWhileTheLoginModeDialogIsUpEndsTheProgramAndStoresNoChoice) {
  StartProgram();
  ASSERT_TRUE(WaitForModeDialog()) << ReadText(ErrorsFile());
  EXPECT_EQ(EndProgram(), 0) << ReadText(ErrorsFile());
  EXPECT_EQ(Settings().find("LoginMode=6"), std::string::npos) << Settings();
}

TEST_F(FirstStart, ALostXServerEndsTheProgram) {
  StartProgram();
  ASSERT_TRUE(WaitForModeDialog()) << ReadText(ErrorsFile());
  screen_->StopServer();
  ExpectEndForTheLostDisplay();
}

TEST_F(LaterStart, ALostXServerEndsTheProgramThroughItsShutdownAndKeepsTheUsersData) {
  StartProgram();
  // The calendar window, once the login-free account's sign-in has failed (its server is not
  // reachable; only standard error says so) and the cover is gone; no notice shows.
  std::optional<XWindow> calendar;
  bool noticeShown = false;
  ASSERT_TRUE(XScreen::WaitFor(
      [&] {
        noticeShown = noticeShown || NoticeShown();
        int wide = 0;
        for (const auto& [t, w] : screen_->ProgramWindows()) wide += w.width == 280;
        calendar = screen_->Find("", 280, 651);
        return calendar && wide == 1 && ReadText(ErrorsFile()).find("works offline") != std::string::npos;
      },
      kShowMs))
      << ReadText(ErrorsFile());
  EXPECT_FALSE(noticeShown);
  const std::string owner = StoredOwner();
  ASSERT_FALSE(owner.empty());
  // The menu's "置顶" (below "关闭Dorrin", "设置" and "修改主人") keeps the window on top.
  EXPECT_EQ(Settings().find("IsCalZD=1"), std::string::npos) << Settings();
  // The menu button opens the menu, a window of its own over the calendar window's top (asked
  // again while it does not show: a loaded program may still be painting); keys go to it once it
  // shows.
  long clickedAt = 0;
  const bool menu = XScreen::WaitFor(
      [&] {
        for (const auto& [t, w] : screen_->ProgramWindows())
          if (w.width < calendar->width && w.x >= calendar->x && w.y < calendar->y + 60) return true;
        if (NowMs() - clickedAt > 3000) {
          screen_->Click(*calendar, 262, 11);
          clickedAt = NowMs();
        }
        return false;
      },
      kShowMs);
  if (!menu) screen_->Screenshot("lost-display-no-menu.png");
  ASSERT_TRUE(menu) << "the menu did not open";
  screen_->Run("xdotool key --delay 100 Down Down Down Down Return");
  EXPECT_TRUE(XScreen::WaitFor([&] { return Settings().find("IsCalZD=1") != std::string::npos; }, kShowMs))
      << Settings();
  screen_->StopServer();
  ExpectEndForTheLostDisplay();
  EXPECT_NE(Settings().find("IsCalZD=1"), std::string::npos) << Settings();
  EXPECT_NE(Settings().find("LoginMode=600"), std::string::npos) << Settings();
  EXPECT_EQ(StoredOwner(), owner);
}

}  // namespace
}  // namespace apptest
