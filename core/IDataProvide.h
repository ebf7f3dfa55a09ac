#pragma once
// Provinces, their cities and the counties of each city, with coordinates, for the birthplace
// picker.
#include <list>
#include <string>

// A city as the birthplace picker exchanges it. The provider fills the city and the four
// coordinate numbers; the picker sets the province, the directions and the time zone.
struct CityInfo {
  int reserved = 0;
  std::wstring province;
  std::wstring city;
  std::wstring longitudeDirection;  // "E" or "W"
  std::wstring latitudeDirection;   // "N"
  int timeZone = 0;
  int longitudeDegrees = 0;
  int longitudeMinutes = 0;
  int latitudeDegrees = 0;
  int latitudeMinutes = 0;
};

class IDataProvide {
 public:
  // Replaces out with the province names; 1 on success, 0 on failure.
  virtual int GetProvinces(std::list<std::wstring>& out) = 0;
  // Replaces out with exactly the cities of the province (none for an unknown province: 1);
  // 0 on failure.
  virtual int GetCities(std::wstring province, std::list<CityInfo>& out) = 0;
  // Replaces out with the counties of a city of the province, as GetCities does for the cities;
  // each county's name differs from every city's and every other county's of the province. A
  // provider that knows no counties has none for any city.
  virtual int GetCounties(std::wstring /*province*/, std::wstring /*city*/, std::list<CityInfo>& out) {
    out.clear();
    return 1;
  }

 protected:
  ~IDataProvide() = default;
};
