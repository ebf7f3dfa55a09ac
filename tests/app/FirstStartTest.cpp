// A user's first start on a real desktop: a private Xvfb screen with a window manager (openbox),
// the program on the SDL2 back end, driven with real X input (xdotool). The login-mode dialog
// appears; choosing the login-free mode brings the first-run guide; the filled guide leads to
// the calendar window, and the next start goes straight there. A session end (SIGTERM) while the
// login-mode dialog is up ends the program cleanly and stores no choice; a lost X server ends it
// too, through its shutdown, and keeps what the user did (at a later start's calendar window: the
// window put on top from the menu) and what was stored before. Screenshots of each step go to
// build/test-artifacts/app/first-start-*.png.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <time.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "ProgramRun.h"
#include "core/SqliteDbAccess.h"
#include "platform/base/CodePage.h"
#include "support/TestProcess.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;

// Sanitizer builds start slowly; these bound waits that normally take a few seconds.
constexpr int kShowMs = 60000;
constexpr int kEndMs = 20000;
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

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const fs::path& output) {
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
    for (int tries = 0; tries < 100; ++tries) {
      const int n = 90 + static_cast<int>((getpid() * 7 + tries * 131) % 800);
      if (!fs::exists("/tmp/.X" + std::to_string(n) + "-lock") && !fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) {
        display_ = ":" + std::to_string(n);
        break;
      }
    }
    server_ = Spawn({"Xvfb", display_, "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, env, log_);
    if (!WaitFor([&] { return Run("xdpyinfo >/dev/null 2>&1 && echo up") == "up\n"; }, 10000)) return;
    env.push_back("DISPLAY=" + display_);
    manager_ = Spawn({"openbox", "--sm-disable"}, env, log_);
    up_ = WaitFor([&] { return Run("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos; },
                  10000);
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
    const std::string line = "LC_ALL=C.UTF-8 DISPLAY=" + display_ + " " + command + " 2>/dev/null";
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
  // Answers the program's notices ("提示": servers not reachable, offline) as a user does.
  void AnswerNotices() const {
    for (const auto& [t, w] : ProgramWindows())
      if (t == kNoticeTitle) Run("xdotool windowactivate --sync " + w.id + " key Return");
  }
  // Waits for a window, answering notices meanwhile.
  std::optional<XWindow> WaitFor(const std::string& title, int width, int height) const {
    std::optional<XWindow> found;
    WaitFor(
        [&] {
          found = Find(title, width, height);
          if (!found) AnswerNotices();
          return found.has_value();
        },
        kShowMs);
    return found;
  }
  void Click(const XWindow& w, int x, int y) const {
    Run("xdotool mousemove " + std::to_string(w.x + x) + " " + std::to_string(w.y + y) + " click 1");
    usleep(300000);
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
    for (const char* program : {"Xvfb", "openbox", "xdotool", "xwininfo", "import"}) {
      if (!Installed(program)) GTEST_SKIP() << program << " is not installed";
    }
    run_ = std::make_unique<ProgramRun>(kind_);
    screen_ = std::make_unique<XScreen>(run_->ProgramFolder().parent_path(), run_->ChildEnvironment(false));
    ASSERT_TRUE(screen_->Up()) << ReadText(run_->ProgramFolder().parent_path() / "x-screen.txt");
  }
  void TearDown() override {
    if (program_ > 0) {
      kill(program_, SIGKILL);
      testsupport::WaitTestProcess(program_, kEndMs);
    }
    screen_.reset();
    run_.reset();
  }
  fs::path ErrorsFile() const { return run_->ProgramFolder().parent_path() / "program-errors.txt"; }
  void StartProgram() {
    std::vector<std::string> env = run_->ChildEnvironment(false);
    env.push_back("DISPLAY=" + screen_->Display());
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
  std::string StoredOwner() const {
    SqliteDbAccess db;
    DbRows rows;
    if (!db.Open((run_->ProgramFolder() / "parvel" / "mybook.db").string(), "", "") ||
        !db.Query("SELECT sPersonName FROM PEOPLE_LIST WHERE bIsHost = 1", {}, rows) || rows.size() != 1 ||
        rows[0].empty())
      return {};
    return platform::GbkToUtf8(rows[0][0]);
  }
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

  StartKind kind_ = StartKind::kFirst;
  std::unique_ptr<ProgramRun> run_;
  std::unique_ptr<XScreen> screen_;
  pid_t program_ = 0;
};

// A later start: the login-free mode and the owner are stored, the calendar window comes first.
class LaterStart : public FirstStart {
 protected:
  LaterStart() { kind_ = StartKind::kLater; }
};

TEST_F(FirstStart, TheLoginFreeChoiceAndTheGuideLeadToTheCalendarWindowAndTheNextStartGoesThere) {
  StartProgram();
  const auto mode = WaitForModeDialog();
  ASSERT_TRUE(mode) << ReadText(ErrorsFile());
  screen_->Screenshot("first-start-login-mode.png");
  screen_->Click(*mode, 344, 219);  // "免登录"

  // The login-free account cannot reach its server (notices answered), then the guide asks for the
  // owner: surname, given name and a birth place (the first province and its first city).
  const auto guide = screen_->WaitFor(kTitle, 591, 390);
  ASSERT_TRUE(guide) << ReadText(ErrorsFile());
  EXPECT_NE(Settings().find("LoginMode=600"), std::string::npos);
  screen_->Click(*guide, 124, 183);
  screen_->Run("xdotool key ctrl+a BackSpace type --delay 80 " + Utf8(u8"王"));
  screen_->Click(*guide, 274, 183);
  screen_->Run("xdotool key ctrl+a BackSpace type --delay 80 " + Utf8(u8"小明"));
  screen_->Click(*guide, 336, 291);
  screen_->Run("xdotool key Down Return");
  screen_->Click(*guide, 506, 291);
  screen_->Run("xdotool key Down Return");
  screen_->Screenshot("first-start-guide.png");
  screen_->Click(*guide, 296, 371);  // "完成"

  ASSERT_TRUE(XScreen::WaitFor(
      [&] {
        screen_->AnswerNotices();
        return !screen_->Find(kTitle, 591, 390) && screen_->Find("", 280, 651);
      },
      kShowMs))
      << ReadText(ErrorsFile());
  screen_->Screenshot("first-start-calendar.png");
  EXPECT_EQ(EndProgram(), 0) << ReadText(ErrorsFile());

  // The next start: the calendar window, and the login-free account's notice that its server is
  // not reachable (its login runs only once no dialog waits), with no login-mode dialog or guide.
  StartProgram();
  ASSERT_TRUE(XScreen::WaitFor(
      [&] {
        for (const auto& [t, w] : screen_->ProgramWindows())
          if (t == kNoticeTitle) return true;
        return false;
      },
      kShowMs))
      << ReadText(ErrorsFile());
  EXPECT_TRUE(screen_->Find("", 280, 651));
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
  // The calendar window, once the login-free account's notices (its server is not reachable) are
  // answered and none has come for a while.
  std::optional<XWindow> calendar;
  long quietSince = NowMs();
  ASSERT_TRUE(XScreen::WaitFor(
      [&] {
        for (const auto& [t, w] : screen_->ProgramWindows())
          if (t == kNoticeTitle) quietSince = NowMs();
        screen_->AnswerNotices();
        calendar = screen_->Find("", 280, 651);
        return calendar && NowMs() - quietSince > 3000;
      },
      kShowMs))
      << ReadText(ErrorsFile());
  const std::string owner = StoredOwner();
  ASSERT_FALSE(owner.empty());
  // The menu's "置顶" (below "关闭Dorrin", "设置" and "修改主人") keeps the window on top.
  EXPECT_EQ(Settings().find("IsCalZD=1"), std::string::npos) << Settings();
  // The menu button opens the menu, a window of its own over the calendar window's top (asked
  // again while it does not show: a late notice may take the click); keys go to it once it shows.
  long clickedAt = 0;
  const bool menu = XScreen::WaitFor(
      [&] {
        for (const auto& [t, w] : screen_->ProgramWindows())
          if (w.width < calendar->width && w.x >= calendar->x && w.y < calendar->y + 60) return true;
        if (NowMs() - clickedAt > 3000) {
          screen_->AnswerNotices();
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
