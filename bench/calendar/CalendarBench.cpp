// Conversion speed over every day of the table years; the counter "time_per_day" is in seconds
// (shown with an SI prefix, "n" for nanoseconds).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "calendar/LunarCalendar.h"
#include "calendar/SolarTerms.h"

namespace {

const std::vector<DateInfo>& SolarDays() {
  static const std::vector<DateInfo> days = [] {
    std::vector<DateInfo> v;
    for (DateInfo d(1901, 1, 1); d.year <= 2199; d = GetNextDay(d)) v.push_back(d);
    return v;
  }();
  return days;
}

const std::vector<DateInfo>& LunarDays() {
  static const std::vector<DateInfo> days = [] {
    std::vector<DateInfo> v;
    for (const DateInfo& d : SolarDays()) v.push_back(SolarToLunar(d));
    return v;
  }();
  return days;
}

// The same days in a fixed random order, as a user jumping between dates meets them.
std::vector<DateInfo> Shuffled(std::vector<DateInfo> days) {
  std::shuffle(days.begin(), days.end(), std::mt19937(20151001));
  return days;
}

// Converts every day of the list once per iteration; the counter is the time of one conversion.
void ConvertEach(benchmark::State& state, const std::vector<DateInfo>& days, DateInfo (*convert)(const DateInfo&)) {
  for (auto _ : state) {
    for (const DateInfo& d : days) benchmark::DoNotOptimize(convert(d));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * days.size()));
  state.counters["time_per_day"] = benchmark::Counter(static_cast<double>(state.iterations() * days.size()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SolarToLunarEveryDay(benchmark::State& state) { ConvertEach(state, SolarDays(), &SolarToLunar); }
BENCHMARK(BM_SolarToLunarEveryDay)->Unit(benchmark::kMillisecond);

// The same conversions with the dates made on the way, as a caller holding one date at a time has
// them: the lists above are 3.5 MB of dates read once per run, which under a loaded machine weighs
// as much as the conversions. Day order walks the months of the years; random order reads the
// shuffled days packed in four bytes each.
void CountPerDay(benchmark::State& state, std::size_t days) {
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * days));
  state.counters["time_per_day"] = benchmark::Counter(static_cast<double>(state.iterations() * days),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SolarToLunarDayOrderMadeOnTheWay(benchmark::State& state) {
  for (auto _ : state) {
    for (int year = 1901; year <= 2199; ++year) {
      for (int month = 1; month <= 12; ++month) {
        const int length = GetMonthDays(month - 1, year);
        for (int day = 1; day <= length; ++day) benchmark::DoNotOptimize(SolarToLunar(DateInfo(year, month, day)));
      }
    }
  }
  CountPerDay(state, SolarDays().size());
}
BENCHMARK(BM_SolarToLunarDayOrderMadeOnTheWay)->Unit(benchmark::kMillisecond);

void BM_SolarToLunarRandomOrderPacked(benchmark::State& state) {
  static const std::vector<std::uint32_t> packed = [] {
    std::vector<std::uint32_t> v;
    for (const DateInfo& d : Shuffled(SolarDays()))
      v.push_back(static_cast<std::uint32_t>(d.year) << 9 | static_cast<std::uint32_t>(d.month) << 5 | static_cast<std::uint32_t>(d.day));
    return v;
  }();
  for (auto _ : state) {
    for (std::uint32_t p : packed) {
      benchmark::DoNotOptimize(SolarToLunar(DateInfo(static_cast<int>(p >> 9), static_cast<int>(p >> 5 & 15), static_cast<int>(p & 31))));
    }
  }
  CountPerDay(state, packed.size());
}
BENCHMARK(BM_SolarToLunarRandomOrderPacked)->Unit(benchmark::kMillisecond);

void BM_LunarToSolarEveryDay(benchmark::State& state) { ConvertEach(state, LunarDays(), &LunarToSolar); }
BENCHMARK(BM_LunarToSolarEveryDay)->Unit(benchmark::kMillisecond);

void BM_SolarToLunarRandomOrder(benchmark::State& state) {
  static const std::vector<DateInfo> days = Shuffled(SolarDays());
  ConvertEach(state, days, &SolarToLunar);
}
BENCHMARK(BM_SolarToLunarRandomOrder)->Unit(benchmark::kMillisecond);

void BM_LunarToSolarRandomOrder(benchmark::State& state) {
  static const std::vector<DateInfo> days = Shuffled(LunarDays());
  ConvertEach(state, days, &LunarToSolar);
}
BENCHMARK(BM_LunarToSolarRandomOrder)->Unit(benchmark::kMillisecond);

// Lunar dates before the year table, in random order over -849..1899 (one a year, so that the
// benchmark of the slow search of earlier builds stays short).
void BM_LunarToSolarBefore1900(benchmark::State& state) {
  static const std::vector<DateInfo> days = [] {
    std::vector<DateInfo> v;
    std::mt19937 random(18500101);
    for (int year = -849; year <= 1899; ++year) {
      if (year == 0) continue;
      v.push_back(DateInfo(year, 1 + static_cast<int>(random() % 12), 1 + static_cast<int>(random() % 29)));
    }
    return Shuffled(v);
  }();
  ConvertEach(state, days, &LunarToSolar);
}
BENCHMARK(BM_LunarToSolarBefore1900)->Unit(benchmark::kMillisecond);

void BM_SolarToLunarBefore1901RandomOrder(benchmark::State& state) {
  static const std::vector<DateInfo> days = [] {
    std::vector<DateInfo> v;
    for (DateInfo d(1700, 1, 1); d.year <= 1900; d = GetNextDay(d)) v.push_back(d);
    return Shuffled(v);
  }();
  ConvertEach(state, days, &SolarToLunar);
}
BENCHMARK(BM_SolarToLunarBefore1901RandomOrder)->Unit(benchmark::kMillisecond);

// Every term of a year: by the formula (2000) and from the stored moments (2014).
void BM_GetSolarTermTime(benchmark::State& state) {
  const int year = static_cast<int>(state.range(0));
  int term = 0;
  for (auto _ : state) {
    int month = 0, day = 0, hour = 0, minute = 0;
    benchmark::DoNotOptimize(GetSolarTermTime(year, term, month, day, hour, minute));
    benchmark::DoNotOptimize(minute);
    term = term == 23 ? 0 : term + 1;
  }
}
BENCHMARK(BM_GetSolarTermTime)->Arg(2000)->Arg(2014);

}  // namespace
