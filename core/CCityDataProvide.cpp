#include "core/CCityDataProvide.h"

#include "core/DbTypes.h"
#include "core/IDbAccessMgr.h"
#include "core/StringHelpers.h"

namespace {

constexpr const char* kProvincesQuery = "select sProName from PRO_INFO ";
constexpr const char* kCitiesQuery =
    "select a.iCode, a.sCityName, a.iJinDuD, a.iJinDuF, a.iWDuD, a.iWDuF "
    "from CITY_INFO a inner join PRO_INFO b on a.iCode = b.iCode where b.sProName = ? "
    "order by a.rowid";

}  // namespace

CCityDataProvide::CCityDataProvide(IDbAccessMgr& databases) : databases_(databases) {}

int CCityDataProvide::GetProvinces(std::list<std::wstring>& out) {
  std::lock_guard guard(lock_);
  out.clear();
  if (!provinces_.empty()) {
    out = provinces_;
    return 1;
  }
  IDbAccess* db = nullptr;
  if (!databases_.GetDbAccess(kMainResultDb, &db) || db == nullptr) return 0;
  DbRows rows;
  if (!db->Query(kProvincesQuery, {}, rows)) return 0;
  for (const auto& row : rows) out.push_back(AnsiToWideStr(row.at(0)));
  provinces_ = out;
  db->FreeRows(rows);
  return 1;
}

int CCityDataProvide::GetCities(std::wstring province, std::list<CityInfo>& out) {
  std::lock_guard guard(lock_);
  out.clear();
  if (const auto cached = cities_.find(province); cached != cities_.end()) {
    out = cached->second;
    return 1;
  }
  IDbAccess* db = nullptr;
  if (!databases_.GetDbAccess(kMainResultDb, &db) || db == nullptr) return 0;
  DbRows rows;
  if (!db->Query(kCitiesQuery, {WideToAnsiStr(province)}, rows)) return 0;
  for (const auto& row : rows) {
    CityInfo city;
    city.city = AnsiToWideStr(row.at(1));
    city.longitudeDegrees = LeadingInt(row.at(2));
    city.longitudeMinutes = LeadingInt(row.at(3));
    city.latitudeDegrees = LeadingInt(row.at(4));
    city.latitudeMinutes = LeadingInt(row.at(5));
    out.push_back(std::move(city));
  }
  cities_[province] = out;
  db->FreeRows(rows);
  return 1;
}
