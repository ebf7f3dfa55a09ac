#include "platform/win/ComposeCache.h"

#include <cstdlib>

#include "platform/base/PrivateFolder.h"

namespace platform::win {
namespace {

constexpr const char* kVariable = "XCOMPOSECACHE";

}  // namespace

std::filesystem::path ComposeCacheFolder() { return PrivateRuntimeFolder("compose-cache"); }

ComposeCacheScope::ComposeCacheScope() {
  if (std::getenv(kVariable)) return;
  const std::filesystem::path folder = ComposeCacheFolder();
  named_ = !folder.empty() && setenv(kVariable, folder.c_str(), 0) == 0;
}

ComposeCacheScope::~ComposeCacheScope() {
  if (named_) unsetenv(kVariable);
}

}  // namespace platform::win
