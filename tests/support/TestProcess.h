#pragma once
// A second process for tests that need one: this test program started again to run one test,
// with extra environment entries that tell that test what to do (and that it is the second
// process). Its standard output goes to /dev/null.
#include <sys/types.h>

#include <string>
#include <vector>

namespace testsupport {

// Starts the test program running only testName ("Suite.Test"); 0 when it could not be started.
pid_t StartTestProcess(const std::string& testName, const std::vector<std::string>& extraEnv);
// The exit status of a process started above once it has ended (-1 when it was killed, or when it
// had not ended within timeoutMs and was then killed).
int WaitTestProcess(pid_t pid, int timeoutMs);

}  // namespace testsupport
