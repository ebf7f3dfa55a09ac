/*
 * Spawns an X server of its own and learns over a pipe which display number the server picked, so
 * the caller gets a server that already listens. The returned struct carries the outcome: a
 * non-zero pid with a name, or pid 0 with an error text. On success the caller owns the process
 * and has to end and reap it.
 */
#include "PrivateXvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace platformtest {
namespace {

// How long the server may take to listen on a busy machine.
constexpr int kUpMs = 20000;

long long MonotonicMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

}  // namespace

PrivateXvfb StartPrivateXvfb(XvfbMemory memory) {
  PrivateXvfb x;
  int numberPipe[2];
  if (pipe2(numberPipe, O_CLOEXEC) != 0) {
    x.error = "no pipe for the display number";
    return x;
  }
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, numberPipe[1], 3);
  const char* args[] = {"Xvfb", "-displayfd", "3", "-screen", "0", "640x480x24", "-nolisten", "tcp",
                        memory == XvfbMemory::kNoShared ? "-extension" : nullptr, "MIT-SHM", nullptr};
  const bool spawned =
      posix_spawn(&x.pid, "/usr/bin/Xvfb", &files, nullptr, const_cast<char**>(args), environ) == 0;
  posix_spawn_file_actions_destroy(&files);
  // With the parent's write end closed, a server that exits early gives end of file at once
  // instead of using up the whole wait.
  close(numberPipe[1]);
  if (!spawned) {
    close(numberPipe[0]);
    x.pid = 0;
    x.error = "Xvfb did not start";
    return x;
  }
  // The number comes as a line once the server listens.
  std::string number;
  bool told = false;
  const long long deadline = MonotonicMs() + kUpMs;
  for (long long left; !told && (left = deadline - MonotonicMs()) > 0;) {
    pollfd p{numberPipe[0], POLLIN, 0};
    char c = 0;
    if (::poll(&p, 1, static_cast<int>(left)) <= 0 || ::read(numberPipe[0], &c, 1) != 1) break;
    if (c == '\n')
      told = !number.empty();
    else
      number += c;
  }
  close(numberPipe[0]);
  if (!told) {
    kill(x.pid, SIGKILL);
    waitpid(x.pid, nullptr, 0);
    x.pid = 0;
    x.error = "Xvfb told no display number within " + std::to_string(kUpMs) + " ms";
    return x;
  }
  x.name.push_back(':');
  x.name += number;
  return x;
}

}  // namespace platformtest
