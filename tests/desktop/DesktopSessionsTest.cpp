// Runs each desktop test in a child of this program on a private Xvfb display: one display with
// a window manager and a system tray shared by the tests that need them, one bare display (no
// window manager, no tray) for the tests that everything still works there.
#include <gtest/gtest.h>

#include <memory>

#include "XvfbSession.h"

namespace desktoptest {
namespace {

// Each parameter is the full name of a test that a child process runs. The fixture only starts the
// display, launches the child and judges its exit status and output.
class DesktopSession : public ::testing::TestWithParam<const char*> {
 protected:
  void RunInChild(std::unique_ptr<XvfbSession>& session, XvfbSession::Options options) {
    // Without this skip, a child that reached this test would start children of its own.
    if (IsChild()) GTEST_SKIP() << "the child runs its own test only";
    ASSERT_EQ(XvfbSession::MissingPrograms(options), "") << "not installed (scripts/install-deps.sh installs them)";
    // The first test of a suite fills the caller's pointer and later ones reuse the display. A
    // session that did not become ready stays in the pointer too, so the following tests check
    // that one again and do not start another.
    if (!session) session = std::make_unique<XvfbSession>(options);
    ASSERT_TRUE(session->Ready()) << session->Error();
    std::string out;
    const int status = session->RunChild(GetParam(), &out);
    EXPECT_EQ(status, 0) << out;
    // Exit status 0 is not enough: googletest also returns 0 when the test was skipped or no test
    // matched, and then reports 0 tests passed. Asking for "1 test" turns both cases into
    // failures.
    EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
  }
};

// One display per kind of desktop, started by the first test of the suite.
template <bool kFullDesktop>
class OnDisplay : public DesktopSession {
 public:
  // Runs after the last test of the suite. The display is released here and not during static
  // destruction at program exit.
  static void TearDownTestSuite() { session_.reset(); }

 protected:
  void Run() { RunInChild(session_, {.windowManager = kFullDesktop, .tray = kFullDesktop}); }
  // Each value of kFullDesktop has its own copy, so the two suites never share a display.
  static inline std::unique_ptr<XvfbSession> session_;
};
using UnderWindowManager = OnDisplay<true>;
using OnBareDisplay = OnDisplay<false>;

TEST_P(UnderWindowManager, Runs) { Run(); }
TEST_P(OnBareDisplay, Runs) { Run(); }

// Googletest accepts only letters, digits and underscores in a parameter's name, so
// "Bare.IconDocksWhenATrayStartsLater" becomes "Bare_IconDocksWhenATrayStartsLater".
std::string Name(const ::testing::TestParamInfo<const char*>& info) {
  std::string n = info.param;
  for (auto& c : n)
    if (c == '.') c = '_';
  return n;
}

// A desktop test gets a display from this program only if it is listed here or in the bare list
// below, spelled as suite, dot, name. Choose the list by whether the test needs a window manager
// or tray.
INSTANTIATE_TEST_SUITE_P(Desktop, UnderWindowManager,
                         ::testing::Values("WindowShape.RoundRectangleCutsTheCorners",
                                           "Stacking.TopmostChangesAfterCreation",
                                           "Stacking.ToolWindowLeavesTheTaskbar",
                                           "Stacking.OwnedWindowStandsAboveItsTopmostOwner",
                                           "Stacking.OwnedWindowFollowsItsOwnerIntoTheTopmostBand",
                                           "Stacking.ABoxWithoutAParentBelongsToTheActiveDialog",
                                           "Stacking.TheCoverOfAWindowWhoseDialogRunsTakesNeitherTheKeyboardNorTheFront",
                                           "Activation.PopupHidesWhenAnotherProgramIsActivated",
                                           "Activation.ClickActivatesAndRestoresFocus",
                                           "Tray.IconDocksAndClicksReachTheOwner",
                                           "Pointer.LeaveWhenThePointerGoesToTheDesktop",
                                           "Pointer.ClickOutsideClosesTheMenu",
                                           "Pointer.CursorFollowsTheWindowUnderIt",
                                           "Pointer.DropDownListTakesTheWheelTypedDigitsAndKeys",
                                           "Text.InputMethodTextReachesTheEdit",
                                           "Text.ADeadKeyAndALetterComposeOneAccentedLetter",
                                           "Text.EveryPressOfAKeyTypedInQuickSuccessionComesWithItsRelease",
                                           "Text.CopyReachesTheDesktopClipboard",
                                           "Text.PasteTakesAnotherProgramsText",
                                           "Screen.WorkAreaLeavesOutThePanel",
                                           "Screen.DesktopWindowAndScreenCopy",
                                           "Screen.TheScreenSaverStillStartsWhileTheProgramRuns",
                                           "Translucent.TheWindowBelowShowsThroughWithoutACompositor",
                                           "Caret.ItLeavesTheTransparentFieldThatLosesTheFocus"),
                         Name);
INSTANTIATE_TEST_SUITE_P(Desktop, OnBareDisplay,
                         ::testing::Values("Bare.EverythingStartsWithoutTrayOrWindowManager",
                                           "Bare.IconDocksWhenATrayStartsLater"),
                         Name);

}  // namespace
}  // namespace desktoptest
