// The program on a desktop without a display, as `make run` runs it: scripts/run-app.sh starts it
// on a private Xvfb screen with a window manager and a tray, saves a screenshot of the whole
// screen, ends the program as a session end does, and the program ends cleanly. The screenshot
// shows the calendar window at the top right and nothing elsewhere.
#include <gtest/gtest.h>
#include <unistd.h>

#include "ProgramRun.h"
#include "platform/base/ProgramFolder.h"
#include "platform/gdi/GdiPlus.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;

bool Installed(const char* program) {
  for (const char* folder : {"/usr/bin/", "/usr/local/bin/"}) {
    if (access((std::string(folder) + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

TEST(ProgramScreenshot, TheCalendarWindowStandsAtTheTopRightOfTheScreen) {
  for (const char* program : {"Xvfb", "openbox", "trayer", "xwininfo", "xprop", "import"}) {
    ASSERT_TRUE(Installed(program)) << program << " is not installed (scripts/install-deps.sh installs it)";
  }
  ProgramRun run;
  const fs::path shot = fs::path(ALMANAC_TEST_ARTIFACTS) / "app" / "screen.png";
  fs::remove(shot);
  std::string output;
  const int status = run.RunToEnd((fs::path(ALMANAC_SOURCE_DIR) / "scripts" / "run-app.sh").string(),
                                  {run.ProgramFolder().string()},
                                  {"SHOT=" + shot.string(), "RUN_SECONDS=3", "SCREEN_SIZE=1024x768", std::string("SEED_TOOL=") + ALMANAC_SEED_TOOL}, 180000, &output);
  ASSERT_EQ(status, 0) << output;

  Gdiplus::Bitmap screen(platform::PathToWide(shot).c_str());
  ASSERT_EQ(screen.GetWidth(), 1024u);
  ASSERT_EQ(screen.GetHeight(), 768u);
  auto lit = [&](int x, int y) {
    Gdiplus::Color c;
    screen.GetPixel(x, y, &c);
    return c.GetR() + c.GetG() + c.GetB() > 60;
  };
  // The calendar window: 280 wide at the right edge, from the top, 651 high with the default panels.
  for (int y : {5, 100, 300, 640}) {
    EXPECT_TRUE(lit(1024 - 140, y)) << y;
    EXPECT_TRUE(lit(1024 - 270, y)) << y;
    EXPECT_FALSE(lit(1024 - 300, y)) << y;
  }
  EXPECT_FALSE(lit(1024 - 140, 700));
  EXPECT_FALSE(lit(10, 10));  // the hidden host dialog shows nothing at the top left
}

}  // namespace
}  // namespace apptest
