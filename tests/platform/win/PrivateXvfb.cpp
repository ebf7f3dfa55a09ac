#include "PrivateXvfb.h"

#include <spawn.h>
#include <unistd.h>

#include <filesystem>

extern char** environ;

namespace platformtest {

PrivateXvfb StartPrivateXvfb(int first, int last) {
  namespace fs = std::filesystem;
  PrivateXvfb x;
  int display = 0;
  for (int n = first; n < last && !display; ++n) {
    if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) && !fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
      display = n;
  }
  if (!display) return x;
  x.name = ":";
  x.name += std::to_string(display);
  const char* args[] = {"Xvfb", x.name.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp", nullptr};
  if (posix_spawn(&x.pid, "/usr/bin/Xvfb", nullptr, nullptr, const_cast<char**>(args), environ) != 0) {
    x.pid = 0;
    return x;
  }
  for (int i = 0; i < 100 && !fs::exists("/tmp/.X11-unix/X" + std::to_string(display)); ++i) usleep(50000);
  return x;
}

}  // namespace platformtest
