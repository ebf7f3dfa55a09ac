// Costs of the utility library's per-call work: an ini read parses the whole file, a write rewrites
// it through a temporary file, and every true-solar-time correction reloads the SHICHA table.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/SqliteDbAccess.h"
#include "platform/base/Profile.h"
#include "platform/base/ProgramFolder.h"
#include "util/TimeZone.h"
#include "util/VqHelp.h"

namespace fs = std::filesystem;

namespace {

// A folder of the run's own, removed when the program ends.
struct BenchFolderHolder {
  // The process id in the name keeps runs going on at the same time apart: process 4321 works in
  // almanac-util-bench-4321.
  BenchFolderHolder() : path(fs::temp_directory_path() / ("almanac-util-bench-" + std::to_string(::getpid()))) {
    fs::create_directories(path);
  }
  ~BenchFolderHolder() {
    std::error_code ec;
    // The error_code overload reports failure through ec; the throwing one could let an exception
    // out of the destructor, which ends the program.
    fs::remove_all(path, ec);
  }
  fs::path path;
};

fs::path BenchFolder() {
  // Built on the first call and kept until exit, so the benchmarks share one folder and files left
  // by one call are still there at the next.
  static const BenchFolderHolder holder;
  return holder.path;
}

// A settings file the size of userprofile.ini: one section of 21 keys, plus a few others.
std::wstring SettingsFile() {
  const fs::path path = BenchFolder() / "userprofile.ini";
  std::ofstream out(path);
  for (int s = 0; s < 4; ++s) {
    out << "[section" << s << "]\r\n";
    for (int k = 0; k < 21; ++k) out << k << "=" << (k * 37 + s) << "\r\n";
  }
  // This section comes last, so key 20 is on the file's final line. The same key stands in the
  // four sections before it with other values, such as 740 in section0 (20 * 37 + 0).
  out << "[userprofile]\r\n";
  for (int k = 0; k < 21; ++k) out << k << "=" << k << "\r\n";
  // The stream closes as the function returns, so its buffer is on disk before the caller uses the
  // path.
  return platform::PathToWide(path);
}

void BM_ProfileReadInt(benchmark::State& state) {
  const std::wstring file = SettingsFile();
  for (auto _ : state) benchmark::DoNotOptimize(GetPrivateProfileIntW(L"userprofile", L"20", -9999, file.c_str()));
}
BENCHMARK(BM_ProfileReadInt);

void BM_ProfileWrite(benchmark::State& state) {
  const std::wstring file = SettingsFile();
  int value = 0;
  for (auto _ : state) {
    // The value grows on each pass, so no write repeats the text of the one before.
    const std::wstring text = std::to_wstring(++value);
    benchmark::DoNotOptimize(WritePrivateProfileStringW(L"userprofile", L"7", text.c_str(), file.c_str()));
  }
}
BENCHMARK(BM_ProfileWrite);

void BM_TrueSolarTimeCorrection(benchmark::State& state) {
  std::ifstream in(std::string(ALMANAC_SOURCE_DIR) + "/data/sql/data/MainResult.db/30-shicha.sql");
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string sql((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const fs::path dbPath = BenchFolder() / "MainResult.db";
  // The library may enter this function several times in one process, so the last entry's database
  // is deleted and the script starts on an empty one.
  fs::remove(dbPath);
  SqliteDbAccess db;
  if (!db.Open(dbPath.string(), "", "") || !db.Exec(sql)) {
    state.SkipWithError("cannot build the SHICHA table");
    return;
  }
  TimeZone zone;
  zone.SetDbAccess(&db);
  for (auto _ : state) {
    UserBirthInfo info;
    info.month = 2;
    info.day = 11;
    info.longitudeDirection = "E";
    info.longitudeDegrees = 116;
    info.longitudeMinutes = 23;
    benchmark::DoNotOptimize(zone.GetUserRealTimeInfo(info));
  }
}
BENCHMARK(BM_TrueSolarTimeCorrection);

void BM_DateCheck(benchmark::State& state) {
  // Built outside the loop, so the timing leaves out making these strings.
  const VqHelp::DATA_INFO date{L"2020", L"4", L"29", L"12", false};
  for (auto _ : state) {
    int field = 0;
    CStringW message;
    benchmark::DoNotOptimize(VqHelp::IsYearMonDayLegality(field, message, date, true));
  }
}
BENCHMARK(BM_DateCheck);

void BM_EmailCheck(benchmark::State& state) {
  for (auto _ : state) {
    CStringW message;
    benchmark::DoNotOptimize(VqHelp::IsEmailLegality(L"someone.name@example-mail.com.cn", message));
  }
}
BENCHMARK(BM_EmailCheck);

}  // namespace
