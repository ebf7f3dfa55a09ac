#include <benchmark/benchmark.h>

#include <vector>

#include "calendar/DayFestivals.h"
#include "calendar/GanZhi.h"
#include "calendar/JulGregCalendar.h"
#include "calendar/LunarCalendar.h"

namespace {

std::vector<DateInfo> DaysOfYear(int year) {
  std::vector<DateInfo> days;
  for (DateInfo d(year, 1, 1); d.year == year; d = GetJulGregNextDay(d)) days.push_back(d);
  return days;
}

// The festival lists of every day of one year, as the month grid asks for them.
void BM_DayFestivalsOfAYear(benchmark::State& state) {
  const std::vector<DateInfo> days = DaysOfYear(static_cast<int>(state.range(0)));
  StringList solar, lunar, terms;
  for (auto _ : state) {
    int names = 0;
    for (const DateInfo& d : days) names += GetDayFestivals(d, solar, lunar, terms);
    benchmark::DoNotOptimize(names);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(days.size()));
}
BENCHMARK(BM_DayFestivalsOfAYear)->Arg(2015)->Arg(1850)->Unit(benchmark::kMillisecond);

// The month pillar of every day of one year at noon, from its lunar date.
void BM_MonthGanZhiOfAYear(benchmark::State& state) {
  std::vector<DateInfo> lunarDays;
  for (DateInfo d : DaysOfYear(static_cast<int>(state.range(0)))) {
    d.hour = 12;
    lunarDays.push_back(SolarToLunar(d));
  }
  for (auto _ : state) {
    size_t bytes = 0;
    for (const DateInfo& lunar : lunarDays) bytes += GetMonthGanZhi(lunar).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lunarDays.size()));
}
BENCHMARK(BM_MonthGanZhiOfAYear)->Arg(2015)->Arg(1850)->Unit(benchmark::kMillisecond);

// Gregorian to lunar alone: every day of a year before the table (the astronomical months).
void BM_SolarToLunarOfAYearBefore1901(benchmark::State& state) {
  const std::vector<DateInfo> days = DaysOfYear(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    int sum = 0;
    for (const DateInfo& d : days) sum += SolarToLunar(d).day;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(days.size()));
}
BENCHMARK(BM_SolarToLunarOfAYearBefore1901)->Arg(1850)->Arg(-500)->Unit(benchmark::kMillisecond);

}  // namespace
