// A lost display on the SDL2 back end: a child run of this test program (the back end is chosen
// once per process) shows a window on an Xvfb display of its own and serves its messages; the
// display's server is then ended. The child ends with status 1 and says why, and on the way its
// window is told the session ends and is destroyed before the application's ExitInstance runs,
// as when a program's main loop ends; nothing is drawn or asked of the dead display meanwhile.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "PrivateXvfb.h"
#include "platform/win/Backend.h"
#include "platform/win/CWinApp.h"
#include "platform/win/CWnd.h"
#include "platform/win/WinUser.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Set in the child: the file it writes what happened to, one line per step.
constexpr const char* kRecordVariable = "ALMANAC_LOST_DISPLAY_RECORD";

void Record(const std::string& line) {
  if (const char* file = std::getenv(kRecordVariable)) std::ofstream(file, std::ios::app) << line << "\n";
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class RecordingWindow : public CWnd {
 protected:
  BOOL OnQueryEndSession() override {
    Record("query end session");
    return TRUE;
  }
  void OnEndSession(BOOL ending) override { Record(ending ? "end session" : "end session cancelled"); }
  void OnDestroy() override {
    Record("destroy");
    CWnd::OnDestroy();
  }
};

class RecordingApp : public CWinApp {
 public:
  int ExitInstance() override {
    Record(::IsWindow(window) ? "exit instance with the window still there" : "exit instance");
    return CWinApp::ExitInstance();
  }
  HWND window = nullptr;
};

TEST(LostDisplay, ChildShowsAWindowUntilItsDisplayGoes) {
  if (!std::getenv(kRecordVariable)) GTEST_SKIP() << "runs inside the Xvfb test's child process";
  static RecordingApp app;
  ASSERT_TRUE(platform::win::UseBackend("sdl"));
  static RecordingWindow window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, L"lost", WS_POPUP | WS_VISIBLE, 40, 40, 120, 80, nullptr, nullptr));
  app.window = window.m_hWnd;
  Record("shown");
  // The program's loop: the display's loss ends the process from inside it.
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0)) DispatchMessageW(&msg);
  Record("the loop ended");
}

TEST(LostDisplay, EndsTheProgramThroughExitInstance) {
  if (std::getenv(kRecordVariable)) GTEST_SKIP();
  ASSERT_TRUE(fs::exists("/usr/bin/Xvfb")) << "Xvfb is not installed (scripts/install-deps.sh installs it)";
  const platformtest::PrivateXvfb x = platformtest::StartPrivateXvfb();
  ASSERT_NE(x.pid, 0) << x.error;
  const pid_t xvfb = x.pid;
  const std::string& name = x.name;

  const fs::path folder = fs::temp_directory_path() / ("almanac-lost-display-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path record = folder / "record.txt", output = folder / "output.txt", supp = folder / "leaks.supp";
  // The desktop libraries SDL2 loads (D-Bus) keep one allocation to the end; that is theirs.
  std::ofstream(supp) << "leak:libdbus-1.so\n";
  const std::string command = "LSAN_OPTIONS=suppressions=" + supp.string() + " DISPLAY=" + name + " " +
                              kRecordVariable + "=" + record.string() + " ALMANAC_WINDOWS=sdl exec '" +
                              fs::read_symlink("/proc/self/exe").string() +
                              "' --gtest_filter=LostDisplay.ChildShowsAWindowUntilItsDisplayGoes >'" +
                              output.string() + "' 2>&1";
  pid_t child = 0;
  const char* shell[] = {"sh", "-c", command.c_str(), nullptr};
  ASSERT_EQ(posix_spawn(&child, "/bin/sh", nullptr, nullptr, const_cast<char**>(shell), environ), 0);
  for (int i = 0; i < 400 && ReadText(record).find("shown") == std::string::npos; ++i) usleep(50000);
  const bool shown = ReadText(record).find("shown") != std::string::npos;
  kill(xvfb, SIGTERM);
  waitpid(xvfb, nullptr, 0);

  // Bounded: a child still running after 20 s is stopped and counts as hung.
  int status = -1;
  for (int i = 0; i < 400; ++i) {
    if (waitpid(child, &status, WNOHANG) == child) break;
    status = -1;
    usleep(50000);
  }
  if (status == -1) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  const std::string steps = ReadText(record), said = ReadText(output);
  fs::remove_all(folder);
  ASSERT_TRUE(shown) << said;
  ASSERT_NE(status, -1) << "still running after its display went away\n" << said;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status << "\n" << said;
  EXPECT_NE(said.find("the X display was lost"), std::string::npos) << said;
  EXPECT_EQ(said.find("Sanitizer"), std::string::npos) << said;
  EXPECT_EQ(steps, "shown\nquery end session\nend session\ndestroy\nexit instance\n") << said;
}

}  // namespace
