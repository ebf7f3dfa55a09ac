// The local almanac commands as the desktop meets them: through the local facade's JSON route, over
// the shipped CustomResult.db. The day page (4002) for 365 consecutive days, each run a different
// year so no run repeats the last one's days; the day search (4003) over one month.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/DbAccessMgr.h"
#include "core/DbTypes.h"
#include "core/UserFolders.h"
#include "core/commands/CAstroApiMgr.h"

namespace {

// The context's databases over the built program folder, as the program opens them.
struct ProgramDatabases {
  CUserFolders folders{ALMANAC_APP_DIR};
  CDbAccessMgr databases{folders, std::string(kShippedResultDbKey)};
};

Json::Value DateJson(int year, int month, int day) {
  Json::Value date;
  date["year"] = year;
  date["month"] = month;
  date["day"] = day;
  date["hour"] = 9;
  date["minute"] = 0;
  date["isRunYue"] = false;
  return date;
}

// 365 consecutive days from 1 March of the year, as JSON parameters.
std::vector<Json::Value> YearOfDays(int year) {
  std::vector<Json::Value> days;
  int month = 3, day = 1;
  const int lengths[12] = {
      31, year % 4 == 0 && (year % 100 != 0 || year % 400 == 0) ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30,
      31};
  for (int i = 0; i < 365; ++i) {
    days.push_back(DateJson(year, month, day));
    if (++day > lengths[month - 1]) {
      day = 1;
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
  }
  return days;
}

void BM_DayPage365Days(benchmark::State& state) {
  ProgramDatabases program;
  CAstroApiMgr facade(&program.databases);
  facade.Init();
  int year = 1900;
  std::size_t pages = 0;
  for (auto _ : state) {
    state.PauseTiming();
    year = year >= 2098 ? 1901 : year + 1;
    const std::vector<Json::Value> days = YearOfDays(year);
    state.ResumeTiming();
    for (const Json::Value& day : days) {
      Json::Value page;
      if (!facade.CallJson(4002, day, page)) state.SkipWithError("4002 failed");
      benchmark::DoNotOptimize(page);
      ++pages;
    }
  }
  state.counters["per_day"] = benchmark::Counter(static_cast<double>(pages),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  facade.Uninit();
}
BENCHMARK(BM_DayPage365Days)->Unit(benchmark::kMillisecond);

void BM_SearchOneMonth(benchmark::State& state) {
  ProgramDatabases program;
  CAstroApiMgr facade(&program.databases);
  facade.Init();
  const char* activities[] = {"嫁娶", "祭祀", "出行", "开市", "安葬", "移徙"};
  int month = 0;
  std::size_t days = 0;
  for (auto _ : state) {
    ++month;
    const int year = 1901 + (month / 12) % 198;
    const int m = 1 + month % 12;
    Json::Value search;
    search["beginDate"] = DateJson(year, m, 1);
    search["endDate"] = DateJson(year, m, 28);
    search["bAppropriate"] = month % 2 == 0;
    search["sContent"] = activities[month % 6];
    Json::Value found;
    if (!facade.CallJson(4003, search, found)) state.SkipWithError("4003 failed");
    benchmark::DoNotOptimize(found);
    days += 28;
  }
  state.counters["per_day"] = benchmark::Counter(static_cast<double>(days),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  facade.Uninit();
}
BENCHMARK(BM_SearchOneMonth)->Unit(benchmark::kMicrosecond);

void BM_GoodHours(benchmark::State& state) {
  ProgramDatabases program;
  CAstroApiMgr facade(&program.databases);
  facade.Init();
  const std::vector<Json::Value> days = YearOfDays(2024);
  std::size_t i = 0;
  for (auto _ : state) {
    Json::Value hours;
    facade.CallJson(4004, days[i++ % days.size()], hours);
    benchmark::DoNotOptimize(hours);
  }
  facade.Uninit();
}
BENCHMARK(BM_GoodHours);

}  // namespace
