#pragma once
// Reading the weather feed's replies: JSON objects with one member "weatherinfo". Replies are
// GBK text (as the HTTP request hands them back); they are decoded before parsing, so a character
// whose second byte is a backslash cannot break the JSON.
#include <string>
#include <vector>

#include "online/WeatherRecords.h"

// The date the evening check compares "date_y" with.
struct WeatherDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

// Fills out from "temp", "SD", "WD" and "WS" (a missing member is an empty text). False, out
// untouched, when the reply is not a JSON object.
bool ReadCurrentWeatherReply(const std::string& gbkReply, CurrentWeatherInfo& out);

// Appends the forecast days. Normal form: six days with the feed's own weather, temperature and
// wind. Evening form (the first temperature's low end read first, "10℃~20℃"): each night's value is
// paired with the next day's, weathers come from the half-day image titles, and a reply not dated
// today drops its first day. False, out untouched, when the reply is not a JSON object.
bool ReadForecastReply(const std::string& gbkReply, const WeatherDate& today, std::vector<ForecastDayInfo>& out);
