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
constexpr const char* kCountiesQuery =
    "select a.iCode, a.sCountyName, a.iJinDuD, a.iJinDuF, a.iWDuD, a.iWDuF "
    "from COUNTY_INFO a inner join PRO_INFO b on a.iCode = b.iCode where b.sProName = ? and a.sCityName = ? "
    "order by a.rowid";

// Places from rows whose second to sixth columns are the name and the four coordinate numbers.
std::list<CityInfo> PlacesOf(const DbRows& rows) {
  std::list<CityInfo> places;
  for (const auto& row : rows) {
    CityInfo place;
    place.city = AnsiToWideStr(row.at(1));
    place.longitudeDegrees = LeadingInt(row.at(2));
    place.longitudeMinutes = LeadingInt(row.at(3));
    place.latitudeDegrees = LeadingInt(row.at(4));
    place.latitudeMinutes = LeadingInt(row.at(5));
    places.push_back(std::move(place));
  }
  return places;
}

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
  if (!ReadPlaces(kCitiesQuery, {WideToAnsiStr(province)}, out)) return 0;
  cities_[province] = out;
  return 1;
}

int CCityDataProvide::GetCounties(std::wstring province, std::wstring city, std::list<CityInfo>& out) {
  std::lock_guard guard(lock_);
  out.clear();
  auto key = std::make_pair(std::move(province), std::move(city));
  if (const auto cached = counties_.find(key); cached != counties_.end()) {
    out = cached->second;
    return 1;
  }
  if (!ReadPlaces(kCountiesQuery, {WideToAnsiStr(key.first), WideToAnsiStr(key.second)}, out)) return 0;
  counties_[std::move(key)] = out;
  return 1;
}

bool CCityDataProvide::ReadPlaces(const char* query, const DbParams& params, std::list<CityInfo>& out) {
  IDbAccess* db = nullptr;
  if (!databases_.GetDbAccess(kMainResultDb, &db) || db == nullptr) return false;
  DbRows rows;
  if (!db->Query(query, params, rows)) return false;
  out = PlacesOf(rows);
  db->FreeRows(rows);
  return true;
}
