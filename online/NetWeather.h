#pragma once
// The weather of the program: weather places (provinces, areas, cities and their codes) from the
// weather tables of the main result database, and the current conditions and six-day forecast of
// a city code from a public weather service over plain HTTP. Every operation answers true or
// false only; a failed one leaves its outputs as they were. Lists are appended to, never cleared.
#include <string>
#include <vector>

#include "online/WeatherRecords.h"

class IDbAccess;

class NetWeather {
 public:
  // Takes the main result database from the application context (not owned; may be null, then
  // every lookup fails).
  NetWeather();
  // For callers that hold the database themselves.
  explicit NetWeather(IDbAccess* mainResult);
  virtual ~NetWeather();

  // The code of the first city of that exact name. False, code untouched, for an unknown city.
  bool GetCityCode(std::string cityName, std::string& code);
  // Every province, ordered by code. True when the query ran, also with no row.
  bool GetProvinces(std::vector<WeatherPlaceInfo>& out);
  // The areas of a province, ordered by code.
  bool GetAreas(std::string provinceCode, std::vector<WeatherPlaceInfo>& out);
  // The cities of an area, ordered by code.
  bool GetCities(std::string areaCode, std::vector<WeatherPlaceInfo>& out);
  // The body (GBK) of a GET answered with status 200; false otherwise, reply untouched.
  bool HttpGet(std::string url, std::string& reply);
  // The current conditions of a city code. An empty code is refused without a request.
  bool GetCurrentWeather(std::string cityCode, CurrentWeatherInfo& out);
  // Up to six forecast days of a city code, appended in day order (evening replies are folded as
  // ReadForecastReply says). An empty code is refused without a request.
  bool GetForecast(std::string cityCode, std::vector<ForecastDayInfo>& out);

 private:
  bool QueryPlaces(const char* statement, const std::string* key, std::vector<WeatherPlaceInfo>& out);

  IDbAccess* db_ = nullptr;
};
