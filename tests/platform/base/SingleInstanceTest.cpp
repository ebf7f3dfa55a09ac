// The single-instance event of start-up: a second process that creates the same name learns that
// it exists; the name is free again when the first copy closes it or dies.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/CodePage.h"
#include "platform/base/LastError.h"
#include "platform/base/WaitableObjects.h"
#include "support/TestProcess.h"

namespace {

constexpr const char* kNameFlag = "ALMANAC_SINGLE_INSTANCE_NAME";
constexpr const char* kModeFlag = "ALMANAC_SINGLE_INSTANCE_MODE";
constexpr const char* kReadyFlag = "ALMANAC_SINGLE_INSTANCE_READY";

// The second process: "exists" and "free" exit 0 when the name is (is not) taken by another
// process; "hold" takes the name, writes the ready file and waits to be killed.
TEST(SingleInstancePeer, CreatesTheEvent) {
  const char* name = std::getenv(kNameFlag);
  const char* mode = std::getenv(kModeFlag);
  if (!name || !mode) GTEST_SKIP() << "runs inside the single-instance test's second process";
  HANDLE event = CreateEventW(nullptr, TRUE, FALSE, platform::Utf8ToWide(name).c_str());
  ASSERT_NE(event, nullptr);
  const bool exists = GetLastError() == static_cast<DWORD>(ERROR_ALREADY_EXISTS);
  const std::string m = mode;
  if (m == "hold") {
    ASSERT_FALSE(exists);
    std::FILE* ready = std::fopen(std::getenv(kReadyFlag), "w");
    ASSERT_NE(ready, nullptr);
    std::fclose(ready);
    for (;;) pause();
  }
  _exit(exists == (m == "exists") ? 0 : 1);
}

class SingleInstance : public ::testing::Test {
 protected:
  pid_t Start(const std::string& mode) {
    return testsupport::StartTestProcess("SingleInstancePeer.CreatesTheEvent",
                                         {std::string(kNameFlag) + "=" + platform::WideToUtf8(Name()),
                                          std::string(kModeFlag) + "=" + mode, std::string(kReadyFlag) + "=" + ReadyFile()});
  }
  int Peer(const std::string& mode) {
    const pid_t pid = Start(mode);
    return pid ? testsupport::WaitTestProcess(pid, 20000) : -2;
  }
  // A name beyond ASCII, unique to this run.
  std::wstring Name() const { return L"ParvelCalendar-" + std::to_wstring(getpid()) + L"-日历"; }
  std::string ReadyFile() const { return "/tmp/single-instance-ready-" + std::to_string(getpid()); }
};

TEST_F(SingleInstance, ASecondCopySeesTheNameWhileTheFirstHoldsIt) {
  EXPECT_EQ(Peer("free"), 0);
  HANDLE event = CreateEventW(nullptr, TRUE, FALSE, Name().c_str());
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(Peer("exists"), 0);
  CloseHandle(event);
  EXPECT_EQ(Peer("free"), 0);
}

TEST_F(SingleInstance, ACopyThatDiedLeavesTheNameFree) {
  unlink(ReadyFile().c_str());
  const pid_t holder = Start("hold");
  ASSERT_NE(holder, 0);
  for (int i = 0; i < 4000 && access(ReadyFile().c_str(), F_OK) != 0; ++i) usleep(5000);
  unlink(ReadyFile().c_str());
  HANDLE probe = CreateEventW(nullptr, TRUE, FALSE, Name().c_str());
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  CloseHandle(probe);
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  HANDLE mine = CreateEventW(nullptr, TRUE, FALSE, Name().c_str());
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  CloseHandle(mine);
}

}  // namespace
