#pragma once
// Provinces, cities and counties for the birthplace picker, read from the main result database
// (tables PRO_INFO, CITY_INFO and COUNTY_INFO) and kept for the life of the program once read.
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "core/IDataProvide.h"
#include "core/IDbAccess.h"

class IDbAccessMgr;

class CCityDataProvide : public IDataProvide {
 public:
  explicit CCityDataProvide(IDbAccessMgr& databases);

  // A failed read (no database, failing query) gives 0, leaves the caches as they were, and is
  // tried again at the next call.
  int GetProvinces(std::list<std::wstring>& out) override;
  // The province name is bound to the query, never pasted into it. A province without cities is
  // cached as such.
  int GetCities(std::wstring province, std::list<CityInfo>& out) override;
  // The counties of a city of the province; as GetCities, both names bound. A database without
  // counties (no COUNTY_INFO) fails, as a failing query does.
  int GetCounties(std::wstring province, std::wstring city, std::list<CityInfo>& out) override;

 private:
  // The places a query of the main result database gives (rows of code, name and the four
  // coordinate numbers) into out; false without the database or when the query fails.
  bool ReadPlaces(const char* query, const DbParams& params, std::list<CityInfo>& out);

  IDbAccessMgr& databases_;
  std::mutex lock_;
  std::list<std::wstring> provinces_;
  std::map<std::wstring, std::list<CityInfo>> cities_;
  std::map<std::pair<std::wstring, std::wstring>, std::list<CityInfo>> counties_;
};
