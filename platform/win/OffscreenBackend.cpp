// The offscreen back end: top-level windows exist only as images (see Screen.h).
#include "platform/win/Backend.h"

namespace platform::win {
namespace {
class OffscreenBackend : public Backend {
 public:
  const char* Name() const override { return "offscreen"; }
  void TopLevelChanged(HWND) override {}
  void TopLevelDestroyed(HWND) override {}
  void Present(HWND, const RECT*) override {}
  bool ReadsDesktopEvents() const override { return false; }
  void PumpEvents() override {}
};
}  // namespace

std::unique_ptr<Backend> MakeOffscreenBackend() { return std::make_unique<OffscreenBackend>(); }

}  // namespace platform::win
