// The local almanac commands over the shipped CustomResult.db. The day page
// (CMD_GET_EVY_DAY_ADVICE) as the desktop asks for it (the record route of the local facade) on a
// random walk over the days of 1901..2098, and through the JSON route for 365 consecutive days,
// each run a different year so no run repeats the last one's days, also with a fresh facade for
// each run (no day row read before); the day search (CMD_SEARCH_DAYS_FOR_MATTER) over one month,
// and over a year as the common-term window asks it.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "calendar/LunarCalendar.h"
#include "core/DbAccessMgr.h"
#include "core/DbTypes.h"
#include "core/UserFolders.h"
#include "core/commands/AlmanacDayRecords.h"
#include "core/commands/CAstroApiMgr.h"
#include "core/commands/CommandCodes.h"
#include "core/commands/ListTextRecords.h"

namespace {

// The context's databases over the built program folder, as the program opens them.
struct ProgramDatabases {
  CUserFolders folders{ALMANAC_APP_DIR};
  CDbAccessMgr databases{folders, std::string(kShippedResultDbKey)};
};

// The local facade over those databases, made and released as the context does.
class LocalFacade {
 public:
  explicit LocalFacade(ProgramDatabases& program) : facade_(&program.databases) { facade_.Init(); }
  ~LocalFacade() { facade_.Uninit(); }
  CAstroApiMgr* operator->() { return &facade_; }

 private:
  CAstroApiMgr facade_;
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

// 365 pages through the JSON route; with freshFacade each run on a new facade, which has read no
// day row yet.
void DayPages365Days(benchmark::State& state, bool freshFacade) {
  ProgramDatabases program;
  auto facade = std::make_unique<LocalFacade>(program);
  int year = 1900;
  std::size_t pages = 0;
  for (auto _ : state) {
    state.PauseTiming();
    year = year >= 2098 ? 1901 : year + 1;
    const std::vector<Json::Value> days = YearOfDays(year);
    if (freshFacade) {
      facade.reset();
      facade = std::make_unique<LocalFacade>(program);
    }
    state.ResumeTiming();
    for (const Json::Value& day : days) {
      Json::Value page;
      if (!(*facade)->CallJson(CMD_GET_EVY_DAY_ADVICE, day, page)) state.SkipWithError("the day page failed");
      benchmark::DoNotOptimize(page);
      ++pages;
    }
  }
  state.counters["per_day"] = benchmark::Counter(static_cast<double>(pages),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DayPage365Days(benchmark::State& state) { DayPages365Days(state, false); }
BENCHMARK(BM_DayPage365Days)->Unit(benchmark::kMillisecond);

void BM_DayPage365DaysFreshFacade(benchmark::State& state) { DayPages365Days(state, true); }
BENCHMARK(BM_DayPage365DaysFreshFacade)->Unit(benchmark::kMillisecond);

// 4096 days of a random walk over 1901..2098 (a year's search from any of them stays in range): steps of 1 to 400 days forward or back, so that the
// walk meets many different days, never the same day twice in a row.
const std::vector<DateInfo>& RandomWalkOfDays() {
  static const std::vector<DateInfo> walk = [] {
    std::vector<DateInfo> days;
    for (DateInfo d(1901, 1, 1); d.year <= 2098; d = GetNextDay(d)) days.push_back(d);
    std::mt19937 random(49);
    std::vector<DateInfo> v;
    long long at = static_cast<long long>(days.size() / 2);
    for (int i = 0; i < 4096; ++i) {
      const long long step = 1 + static_cast<long long>(random() % 400);
      at += (random() % 2 != 0 && at - step >= 0) || at + step >= static_cast<long long>(days.size()) ? -step : step;
      v.push_back(days[static_cast<std::size_t>(at)]);
    }
    return v;
  }();
  return walk;
}

void BM_DayPageRandomWalk(benchmark::State& state) {
  ProgramDatabases program;
  LocalFacade facade(program);
  const std::vector<DateInfo>& walk = RandomWalkOfDays();
  std::size_t i = 0;
  for (auto _ : state) {
    DateInfo day = walk[i++ % walk.size()];
    CEvyDayAdviceInfo page;
    if (!facade->Call(CMD_GET_EVY_DAY_ADVICE, &day, &page)) state.SkipWithError("the day page failed");
    benchmark::DoNotOptimize(page.sAppropriate.data());
  }
}
BENCHMARK(BM_DayPageRandomWalk)->Unit(benchmark::kMicrosecond);


void BM_SearchOneYear(benchmark::State& state) {
  ProgramDatabases program;
  LocalFacade facade(program);
  const std::vector<DateInfo>& walk = RandomWalkOfDays();
  std::size_t i = 0;
  for (auto _ : state) {
    CZxJrParam search;
    search.beginDate = walk[i++ % walk.size()];
    search.endDate = search.beginDate;
    for (int d = 0; d < 365; ++d) search.endDate = GetNextDay(search.endDate);
    search.sContent = "祭祀";
    DateInfoList found;
    if (!facade->Call(CMD_SEARCH_DAYS_FOR_MATTER, &search, &found)) state.SkipWithError("the day search failed");
    benchmark::DoNotOptimize(found.vecDataInfoList.data());
  }
}
BENCHMARK(BM_SearchOneYear)->Unit(benchmark::kMicrosecond);

void BM_SearchOneMonth(benchmark::State& state) {
  ProgramDatabases program;
  LocalFacade facade(program);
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
    if (!facade->CallJson(CMD_SEARCH_DAYS_FOR_MATTER, search, found)) state.SkipWithError("the day search failed");
    benchmark::DoNotOptimize(found);
    days += 28;
  }
  state.counters["per_day"] = benchmark::Counter(static_cast<double>(days),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SearchOneMonth)->Unit(benchmark::kMicrosecond);

void BM_GoodHours(benchmark::State& state) {
  ProgramDatabases program;
  LocalFacade facade(program);
  const std::vector<Json::Value> days = YearOfDays(2024);
  std::size_t i = 0;
  for (auto _ : state) {
    Json::Value hours;
    facade->CallJson(CMD_GET_GOOD_TIMES, days[i++ % days.size()], hours);
    benchmark::DoNotOptimize(hours);
  }
}
BENCHMARK(BM_GoodHours);

}  // namespace
