/*
 * Times WriteJson on one person-sized record that is built before the loop, so only the
 * serialisation is measured. The sizes of the texts it returns are summed, which lets the
 * benchmark report bytes per second beside the time per record.
 */
#include <benchmark/benchmark.h>

#include "core/JsonWriter.h"

namespace {

// A record-sized object: about the members of a person record, with GBK and ASCII texts.
Json::Value PersonSizedRecord() {
  Json::Value v;
  v["sGuid"] = "{6F9619FF-8B86-D011-B42D-00C04FC964FF}";
  v["sName"] = "\xD5\xC5\xC8\xFD";
  v["sNickName"] = "zhang \"san\"";
  v["iSex"] = 1;
  v["sProvince"] = "\xB1\xB1\xBE\xA9";
  v["sCity"] = "\xB1\xB1\xBE\xA9\xCA\xD0";
  v["iLongitude"] = 116;
  v["iLatitude"] = 39;
  // JSON requires the newline and the backslash to be escaped, like the quotes in sNickName, so
  // the writer meets more than plain copying.
  v["sMemo"] = "line one\nline two\\path";
  for (const char* key : {"glBirth", "lnBirth"}) {
    Json::Value d;
    d["year"] = 1990;
    d["month"] = 5;
    d["day"] = 17;
    d["hour"] = 8;
    d["minute"] = 30;
    d["isRunYue"] = false;
    v[key] = d;
  }
  for (int i = 0; i < 6; ++i) v["vecTags"][i] = "\xB1\xEA\xC7\xA9";
  return v;
}

void BM_WriteRecord(benchmark::State& state) {
  const Json::Value record = PersonSizedRecord();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = WriteJson(record);
    bytes += text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_WriteRecord);

}  // namespace
