// The program's start-up and shutdown as a whole: a start without config.ini ends at once and
// says why on standard error; a second copy ends while the first runs; a full start reaches the
// host dialog's loop, takes the quit command of another process over WM_COPYDATA and shuts down,
// leaving the usage count, the user's data and a free single-instance name behind; a session end
// (SIGTERM) shuts it down too.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "ProgramRun.h"
#include "core/CProcessSendMegMgr.h"
#include "platform/base/CodePage.h"
#include "platform/ulvast/ReportInterface.h"
#include "platform/win/Backend.h"
#include "platform/win/CrossProcess.h"
#include "platform/win/UiThread.h"
#include "support/TestProcess.h"
#include "ui/CParvelCalendarApp.h"
#include "ui/CParvelCalendarDlg.h"
#include "ui/UiMessages.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;

// Sanitizer builds start slowly, and more so on a loaded machine; these bound waits (polls) that
// normally take a fraction of a second.
constexpr int kStartMs = 60000;
constexpr int kEndMs = 60000;
constexpr DWORD kDefaultSendMs = 5000;

class ProgramStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::win::UseBackend("offscreen"));
    platform::win::MarkUiThread();
    // The program answers a command from its modal loop, which a sanitizer build on a loaded
    // machine may serve later than the five seconds a program waits by default.
    platform::win::SetCrossProcessSendTimeout(kEndMs);
    run_ = std::make_unique<ProgramRun>();
  }
  void TearDown() override {
    for (pid_t pid : running_) {
      kill(pid, SIGKILL);
      testsupport::WaitTestProcess(pid, kEndMs);
    }
    run_.reset();
    platform::win::SetCrossProcessSendTimeout(kDefaultSendMs);
  }
  pid_t StartAndWaitForTheLoop(const std::vector<std::string>& args = {}) {
    const pid_t pid = run_->Start(args);
    EXPECT_NE(pid, 0);
    running_.push_back(pid);
    EXPECT_TRUE(WaitForHostWindow(kStartMs)) << run_->Errors(running_.size() - 1);
    return pid;
  }
  int WaitForEnd(pid_t pid) {
    const int status = testsupport::WaitTestProcess(pid, kEndMs);
    std::erase(running_, pid);
    return status;
  }
  void WaitForCountedStarts(long count) {
    for (int waited = 0; waited < kStartMs && CountedStarts() < count; waited += 20) usleep(20000);
    EXPECT_GE(CountedStarts(), count) << "the start was not counted";
  }
  long CountedStarts() const {
    CReportInterface counts;
    EXPECT_TRUE(counts.Init(4, L"1.11.0", 900000));
    return counts.ModuleCount(ui::kUsageProgramStart);
  }

  std::unique_ptr<ProgramRun> run_;
  std::vector<pid_t> running_;
};

TEST_F(ProgramStartTest, WithoutConfigIniTheStartEndsAtOnceAndSaysWhy) {
  fs::remove(run_->ProgramFolder() / "config.ini");
  const pid_t pid = run_->Start();
  ASSERT_NE(pid, 0);
  EXPECT_EQ(testsupport::WaitTestProcess(pid, kEndMs), CParvelCalendarApp::kStartFailed);
  EXPECT_NE(run_->Errors(0).find(platform::WideToUtf8(L"KetraSolenHelp: the local user could not be signed in: 读取配置信息失败")),
            std::string::npos)
      << run_->Errors(0);
  EXPECT_FALSE(fs::exists(CReportInterface::CountsFile()));  // the host dialog never ran
}

TEST_F(ProgramStartTest, AFullStartReachesTheLoopAndAnotherProcessQuitsIt) {
  // Started from another working folder, with a command line that changes nothing; the start is
  // counted once the login flow has begun (a quit arriving before ends the start uncounted).
  const pid_t pid = StartAndWaitForTheLoop({"--ignored", "text"});
  WaitForCountedStarts(1);

  // What another process of the user sends: the quit command to the calendar window.
  CProcessSendMegMgr messenger;
  messenger.SetTargetWindowTitle(kHostWindowTitle);
  EXPECT_EQ(messenger.Send(static_cast<std::int32_t>(ui::kProcessCommandQuit), "", "CParvelCalendarWnd"), TRUE);
  EXPECT_EQ(WaitForEnd(pid), 0) << run_->Errors(0);

  // The shutdown ran: the start is counted, the user's data lies in the program folder (not in the
  // working folder), and the single-instance name is free again.
  EXPECT_EQ(CountedStarts(), 1) << run_->Errors(0);
  EXPECT_TRUE(fs::exists(run_->ProgramFolder() / "parvel" / "mybook.db"));
  EXPECT_TRUE(fs::exists(run_->ProgramFolder() / "userprofile.ini"));
  const pid_t again = StartAndWaitForTheLoop();
  WaitForCountedStarts(2);
  kill(again, SIGTERM);
  EXPECT_EQ(WaitForEnd(again), 0) << run_->Errors(1);
  EXPECT_EQ(CountedStarts(), 2);
}

// Libraries the program maps, from /proc/<pid>/maps (one path a line, with repeats).
std::string MappedFiles(pid_t pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  return std::string((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
}

// The saved-login cipher's crypto library is the largest the program could load: a start that
// reads no saved login (the login-free start) runs its login flow without it.
TEST_F(ProgramStartTest, ALaterStartWithoutSavedLoginsLeavesTheCipherModuleUnloaded) {
  const pid_t pid = StartAndWaitForTheLoop();
  WaitForCountedStarts(1);
  const std::string mapped = MappedFiles(pid);
  EXPECT_NE(mapped.find("libplatform_win.so"), std::string::npos) << mapped;
  EXPECT_EQ(mapped.find("libCredentialCipher.so"), std::string::npos);
  EXPECT_EQ(mapped.find("libcrypto++"), std::string::npos);
  kill(pid, SIGTERM);
  EXPECT_EQ(WaitForEnd(pid), 0) << run_->Errors(0);
}

TEST_F(ProgramStartTest, AFirstStartWaitsForTheLoginChoiceAndStillTakesTheQuitCommand) {
  run_.reset();  // its folders and environment go first
  run_ = std::make_unique<ProgramRun>(StartKind::kFirst);
  const pid_t pid = StartAndWaitForTheLoop();
  CProcessSendMegMgr messenger;
  messenger.SetTargetWindowTitle(kHostWindowTitle);
  EXPECT_EQ(messenger.Send(static_cast<std::int32_t>(ui::kProcessCommandQuit), "", "CParvelCalendarWnd"), TRUE);
  EXPECT_EQ(WaitForEnd(pid), 0) << run_->Errors(0);
  // Nothing was chosen: no login mode is stored, so the next start asks again.
  std::ifstream settings(run_->ProgramFolder() / "userprofile.ini");
  const std::string text((std::istreambuf_iterator<char>(settings)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find("LoginMode=6"), std::string::npos) << text;
}

TEST_F(ProgramStartTest, ASecondCopyEndsWhileTheFirstRuns) {
  const pid_t first = StartAndWaitForTheLoop();
  const pid_t second = run_->Start();
  ASSERT_NE(second, 0);
  EXPECT_EQ(testsupport::WaitTestProcess(second, kEndMs), CParvelCalendarApp::kStartFailed);
  EXPECT_NE(run_->Errors(1).find("KetraSolenHelp: another copy is running"), std::string::npos) << run_->Errors(1);
  EXPECT_EQ(kill(first, 0), 0);  // the first goes on

  // Commands the program does not send itself change nothing.
  CProcessSendMegMgr messenger;
  messenger.SetTargetWindowTitle(kHostWindowTitle);
  messenger.Send(static_cast<std::int32_t>(ui::kProcessCommandQuit), "", "CParvelCalendarDlg");
  messenger.Send(12345, "", "CParvelCalendarWnd");
  EXPECT_EQ(kill(first, 0), 0);

  kill(first, SIGTERM);  // the desktop session ends
  EXPECT_EQ(WaitForEnd(first), 0) << run_->Errors(0);
  EXPECT_EQ(CountedStarts(), 1);  // the second copy counted nothing
}

// The single-instance name guards the user's data: a copy started with another runtime folder
// (another session's environment, or none set) finds the first copy in the data folder and ends,
// so two copies never work on one people database and one settings file.
TEST_F(ProgramStartTest, ACopyWithAnotherRuntimeFolderEndsWhileTheFirstRunsOnTheSameData) {
  const pid_t first = StartAndWaitForTheLoop();
  WaitForCountedStarts(1);
  char other[] = "/tmp/almanac-other-run-XXXXXX";
  ASSERT_NE(mkdtemp(other), nullptr);
  const pid_t second = run_->Start({}, {std::string("XDG_RUNTIME_DIR=") + other});
  ASSERT_NE(second, 0);
  running_.push_back(second);
  EXPECT_EQ(WaitForEnd(second), CParvelCalendarApp::kStartFailed) << run_->Errors(1);
  EXPECT_NE(run_->Errors(1).find("KetraSolenHelp: another copy is running on the same data"), std::string::npos)
      << run_->Errors(1);
  EXPECT_EQ(kill(first, 0), 0);
  kill(first, SIGTERM);
  EXPECT_EQ(WaitForEnd(first), 0) << run_->Errors(0);
  // The name went with the first copy: a copy of the other runtime folder runs now.
  const pid_t third = run_->Start({}, {std::string("XDG_RUNTIME_DIR=") + other});
  running_.push_back(third);
  WaitForCountedStarts(2);
  kill(third, SIGTERM);
  EXPECT_EQ(WaitForEnd(third), 0) << run_->Errors(2);
  fs::remove_all(other);
}

}  // namespace
}  // namespace apptest
