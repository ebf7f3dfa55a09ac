#include <benchmark/benchmark.h>

#include "core/JsonWriter.h"
#include "core/commands/LoveRecords.h"
#include "core/commands/PeopleInfoOpt.h"

namespace {

// A marriage match of twelve charts of four pillars: the largest record the server sends.
CDzHeHunResult LargeMatch() {
  CDzHeHunResult r;
  MingZhuInfo chart;
  Json::Value pillar;
  pillar["sGan"] = "甲";
  pillar["sZhi"] = "子";
  pillar["vecsCangGan"][0] = "癸";
  pillar["vecsCGShiShen"][0] = "正印";
  pillar["sNaYin"] = "海中金";
  chart.vecZhu.assign(4, PillarInfo(pillar));
  chart.vecsWwx = {"金", "木", "水", "火", "土"};
  chart.sName = "张三";
  r.mingZhuInfo = chart;
  r.vecHeHunInfo.assign(12, chart);
  r.veciSum = {60, 70, 80};
  r.vecsSummarize.assign(4, "天作之合，白头偕老");
  return r;
}

void BM_WriteLargeRecord(benchmark::State& state) {
  const CDzHeHunResult record = LargeMatch();
  for (auto _ : state) benchmark::DoNotOptimize(WriteJson(record.ToJson()));
}
BENCHMARK(BM_WriteLargeRecord);

void BM_ReadLargeRecord(benchmark::State& state) {
  const Json::Value json = LargeMatch().ToJson();
  for (auto _ : state) {
    JsonReadError error;
    CDzHeHunResult record(json, &error);
    benchmark::DoNotOptimize(record);
  }
}
BENCHMARK(BM_ReadLargeRecord);

// The people list compares persons one by one when an import meets a stored GUID.
void BM_ComparePersons(benchmark::State& state) {
  PeopleInfo a;
  a.sPersonName = "张-三";
  a.sSaveUserInput = "1980-2-29-23-5";
  a.dGuid = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  PeopleInfoOpt b = MakePeopleInfoOpt(a);
  for (auto _ : state) benchmark::DoNotOptimize(a == b);
}
BENCHMARK(BM_ComparePersons);

}  // namespace
