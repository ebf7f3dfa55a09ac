/*
 * Starts this same executable again for a single test and collects its exit status.
 * StartTestProcess builds the environment and arguments and spawns the child; WaitTestProcess
 * polls for its end and kills it when time runs out. Each started process should be waited for
 * once, as waiting also reaps it.
 */
#include "support/TestProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

extern char** environ;

namespace testsupport {

pid_t StartTestProcess(const std::string& testName, const std::vector<std::string>& extraEnv) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> envp;
  // These pointers lead into the strings of env, which must not change or grow from here until the
  // spawn.
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string exe = std::filesystem::read_symlink("/proc/self/exe");
  std::string filter = "--gtest_filter=" + testName;
  char* argv[] = {const_cast<char*>(exe.c_str()), filter.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid = 0;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// The pid must not be the 0 of a failed start: to kill, 0 means the caller's whole process group.
int WaitTestProcess(pid_t pid, int timeoutMs) {
  int status = 0;
  for (int waited = 0; waited <= timeoutMs; waited += 10) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    usleep(10000);
  }
  kill(pid, SIGKILL);
  // SIGKILL cannot be caught, so this blocking wait ends soon and leaves no zombie.
  waitpid(pid, &status, 0);
  return -1;
}

}  // namespace testsupport
