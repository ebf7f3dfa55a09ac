// The birthplace picker's place lists as the person form meets them: a fresh city provider over the
// shipped main result database asked for the provinces, the cities of the province with the most
// places (四川: 21 cities, 183 counties) and the counties of each of them, as choosing the province
// and then each of its cities does; and the same questions answered again from what it kept.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <list>
#include <sstream>
#include <string>

#include "core/CCityDataProvide.h"
#include "core/DbAccessMgr.h"
#include "core/DbTypes.h"
#include "core/SqliteDbAccess.h"
#include "core/UserFolders.h"
#include "platform/base/CodePage.h"

namespace {

namespace fs = std::filesystem;

// A program folder whose main result database holds the shipped place lists.
class PlaceFolder {
 public:
  PlaceFolder() : root_(fs::temp_directory_path() / ("bench-places-" + std::to_string(::getpid()))) {
    fs::create_directories(root_ / "data");
    std::ifstream in(fs::path(ALMANAC_SOURCE_DIR) / "data/sql/data/MainResult.db/50-city.sql");
    std::stringstream sql;
    sql << in.rdbuf();
    SqliteDbAccess db;
    db.Open((root_ / "data" / "MainResult.db").string(), "", "");
    db.BeginTransaction();
    db.Exec(platform::Utf8ToGbk(sql.str()));
    db.Commit();
  }
  ~PlaceFolder() { fs::remove_all(root_); }
  const fs::path& Path() const { return root_; }

 private:
  fs::path root_;
};

// Every question of choosing 四川 and then each of its cities; the number of places read.
std::size_t AskForSichuan(CCityDataProvide& provider) {
  std::list<std::wstring> provinces;
  provider.GetProvinces(provinces);
  std::list<CityInfo> cities, counties;
  provider.GetCities(L"四川", cities);
  std::size_t places = cities.size();
  for (const CityInfo& city : cities) {
    provider.GetCounties(L"四川", city.city, counties);
    places += counties.size();
  }
  return places;
}

void BM_SichuanFirstTime(benchmark::State& state) {
  PlaceFolder folder;
  CUserFolders folders(folder.Path());
  std::size_t places = 0;
  for (auto _ : state) {
    CDbAccessMgr databases(folders, std::string(kShippedResultDbKey));
    CCityDataProvide provider(databases);
    places = AskForSichuan(provider);
    benchmark::DoNotOptimize(places);
  }
  state.counters["places"] = static_cast<double>(places);
}
BENCHMARK(BM_SichuanFirstTime)->Unit(benchmark::kMillisecond);

void BM_SichuanKept(benchmark::State& state) {
  PlaceFolder folder;
  CUserFolders folders(folder.Path());
  CDbAccessMgr databases(folders, std::string(kShippedResultDbKey));
  CCityDataProvide provider(databases);
  AskForSichuan(provider);
  for (auto _ : state) benchmark::DoNotOptimize(AskForSichuan(provider));
}
BENCHMARK(BM_SichuanKept)->Unit(benchmark::kMicrosecond);

}  // namespace
