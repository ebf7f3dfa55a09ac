#include "controls/CityCountyList.h"

#include <list>

namespace {

// A county's row starts this far in, under its city.
constexpr const wchar_t* kCountyIndent = L"  ";

std::list<CityInfo> CountiesOf(IDataProvide& provider, const std::wstring& province, const CityInfo& city) {
  std::list<CityInfo> counties;
  if (provider.GetCounties(province, city.city, counties) != 1) counties.clear();
  return counties;
}

}  // namespace

void CityCountyList::Load(IDataProvide& provider, const std::wstring& province) {
  provider_ = &provider;
  province_ = province;
  std::list<CityInfo> cities;
  provider.GetCities(province, cities);
  cities_.assign(cities.begin(), cities.end());
  Open(-1);
}

void CityCountyList::Open(int city) {
  rows_.clear();
  counties_ = 0;
  open_ = city;
  for (int i = 0; i < static_cast<int>(cities_.size()); ++i) {
    rows_.push_back(cities_[i]);
    if (i != city || !provider_) continue;
    for (CityInfo& county : CountiesOf(*provider_, province_, cities_[i])) {
      rows_.push_back(std::move(county));
      ++counties_;
    }
  }
}

int CityCountyList::OpenAt(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size()) || IsCounty(row)) return row;
  const int city = open_ >= 0 && row > open_ + counties_ ? row - counties_ : row;
  if (city != open_) Open(city);
  return city;
}

int CityCountyList::Find(const std::wstring& name) {
  for (int i = 0; i < static_cast<int>(cities_.size()); ++i) {
    if (cities_[i].city != name) continue;
    Open(i);
    return i;
  }
  for (int i = 0; i < static_cast<int>(cities_.size()); ++i) {
    if (!provider_) break;
    const std::list<CityInfo> counties = CountiesOf(*provider_, province_, cities_[i]);
    int index = 0;
    for (const CityInfo& county : counties) {
      ++index;
      if (county.city != name) continue;
      Open(i);
      return i + index;
    }
  }
  Open(-1);
  return -1;
}

std::wstring CityCountyList::Text(int row) const {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return {};
  return IsCounty(row) ? kCountyIndent + rows_[row].city : rows_[row].city;
}
