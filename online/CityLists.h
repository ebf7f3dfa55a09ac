#pragma once
// The province and city lists of "city.ini" beside the program, and the per-city daily entries,
// for which the system has no source. Texts are GBK.
#include <string>
#include <vector>

#include "online/WeatherRecords.h"

// Appends the province names (section "province", key "city", names separated by ";"; empty names
// skipped; at most 255 bytes of the value read). The list is not cleared. Always true.
bool GetProvinceList(std::vector<std::string>& out);
// Appends the cities of a province (section and key both the province name; at most 1023 bytes of
// the value read). A missing file, section or key appends nothing. Always true.
bool GetCityList(std::vector<std::string>& out, const std::string& province);

// No entry source exists: the list is emptied and the result is false.
bool GetCityDailyInfoList(const std::string& city, std::vector<WeatherDayText>& out, const std::string& province);
// No entry source exists: false, the record untouched.
bool GetCityDailyInfo(WeatherDayText& out, const std::string& province, const std::string& city);
