#pragma once
// Records of the weather feed and of the per-city daily lists. Texts are GBK.
#include <string>

// A weather place (province, area or city) with its code.
struct WeatherPlaceInfo {
  std::string code;
  std::string name;
};

// The current conditions as the feed words them.
struct CurrentWeatherInfo {
  std::string temperature;  // "temp"
  std::string humidity;     // "SD"
  std::string windDirection;  // "WD"
  std::string windForce;    // "WS"
};

// One day of the forecast.
struct ForecastDayInfo {
  std::string weather;
  std::string temperature;
  std::string wind;
};

// The texts of one day of the weather strip; the per-city daily lists have no source, so none is
// ever filled.
struct WeatherDayText {
  std::string texts[5];
};
