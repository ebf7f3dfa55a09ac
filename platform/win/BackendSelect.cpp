#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/win/Backend.h"
#include "platform/win/Desktop.h"

namespace platform::win {
namespace {
std::mutex g_backendMutex;
std::unique_ptr<Backend> g_backend;

void Install(std::unique_ptr<Backend> b) {
  g_backend = std::move(b);
  auto& d = detail::Desktop::Get();
  std::lock_guard guard(d.lock);
  d.backend = g_backend.get();
}
}  // namespace

bool UseBackend(const std::string& name) {
  std::lock_guard lock(g_backendMutex);
  if (g_backend) return name == g_backend->Name();
  std::unique_ptr<Backend> b;
  if (name == "sdl") b = MakeSdlBackend();
  const bool ok = b != nullptr || name == "offscreen";
  if (!b) b = MakeOffscreenBackend();
  Install(std::move(b));
  return ok;
}

Backend& CurrentBackend() {
  {
    std::lock_guard lock(g_backendMutex);
    if (g_backend) return *g_backend;
  }
  const char* choice = std::getenv("ALMANAC_WINDOWS");
  std::string name;
  if (choice && *choice)
    name = choice;
  else
    name = (std::getenv("DISPLAY") && *std::getenv("DISPLAY")) ? "sdl" : "offscreen";
  UseBackend(name);
  std::lock_guard lock(g_backendMutex);
  return *g_backend;
}

}  // namespace platform::win
