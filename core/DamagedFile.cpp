#include "core/DamagedFile.h"

#include <cstdio>
#include <string>

#include "platform/base/FileApi.h"
#include "platform/base/LastError.h"
#include "platform/base/ProgramFolder.h"
#include "platform/win/Clock.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMostTries = 100;

// The program's local time, which tests may set, as YYYYMMDD-HHMMSS.
std::string Stamp() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
                now.wSecond);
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
