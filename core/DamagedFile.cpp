#include "core/DamagedFile.h"

#include <ctime>
#include <string>

#include "platform/base/FileApi.h"
#include "platform/base/LastError.h"
#include "platform/base/ProgramFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMostTries = 100;

std::string Stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

fs::path SetAsideDamagedFile(const fs::path& file) {
  const std::string base = file.filename().string() + ".damaged-" + Stamp();
  for (int n = 1; n <= kMostTries; ++n) {
    const fs::path aside = file.parent_path() / (n == 1 ? base : base + "-" + std::to_string(n));
    if (MoveFileW(platform::PathToWide(file).c_str(), platform::PathToWide(aside).c_str())) return aside;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return {};
  }
  return {};
}
