// The program's threads start under a last catch: an exception that leaves a thread's body is
// written to standard error with the thread's name, and the program goes on.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "platform/base/ThreadStart.h"

namespace {

struct NotAnException {};

TEST(ThreadStartTest, AnExceptionLeavingTheBodyIsReportedAndEndsOnlyTheThread) {
  const struct {
    const char* what;
    void (*body)();
    const char* reported;
  } cases[] = {
      {"runtime error", [] { throw std::runtime_error("reply nested too deep"); }, "reply nested too deep"},
      {"allocation failure", [] { throw std::bad_alloc(); }, "std::bad_alloc"},
      {"no std::exception", [] { throw NotAnException(); }, "an exception of unknown type"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::internal::CaptureStderr();
    bool after = false;
    std::thread thread = platform::StartThread("weather worker", [&] {
      after = !platform::RunGuarded("inner", c.body);
    });
    thread.join();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(after);  // the guarded step returned false and the body went on
    EXPECT_NE(log.find("thread \"inner\""), std::string::npos) << log;
    EXPECT_NE(log.find(c.reported), std::string::npos) << log;

    testing::internal::CaptureStderr();
    platform::StartThread("weather worker", c.body).join();
    const std::string outer = testing::internal::GetCapturedStderr();
    EXPECT_NE(outer.find("thread \"weather worker\""), std::string::npos) << outer;
  }
}

TEST(ThreadStartTest, ABodyThatReturnsLogsNothing) {
  testing::internal::CaptureStderr();
  int ran = 0;
  platform::StartThread("quiet", [&ran] { ++ran; }).join();
  EXPECT_TRUE(platform::RunGuarded("quiet", [&ran] { ++ran; }));
  EXPECT_EQ(ran, 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
