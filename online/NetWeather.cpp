/*
 * Looks up weather places in the database and fetches weather by city code over HTTP. The place
 * lists share QueryPlaces, while the two weather calls build an address with FeedUrl, fetch it
 * with HttpGet and leave the parsing to the reply readers. A caller normally gets a city code from
 * the lookups first and then asks for its weather. The only state kept between calls is the
 * database pointer.
 */
#include "online/NetWeather.h"

#include <ctime>

#include "core/AstroContextHelpers.h"
#include "core/DbTypes.h"
#include "core/IDbAccess.h"
#include "online/HttpRequests.h"
#include "online/ReplyLimits.h"
#include "online/ServiceSettings.h"
#include "online/WeatherReply.h"
#include "platform/base/CodePage.h"

namespace {

constexpr DWORD kFeedTimeoutMs = 30000;
// The total number of tries, including the first.
constexpr int kForecastAttempts = 4;

WeatherDate LocalToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0, so 126, 0, 5 becomes 2026, 1, 5.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string FeedUrl(const wchar_t* key, const wchar_t* fallback, const char* path, const std::string& code) {
  // The setting supplies the start of the address and fallback is its default. The path begins
  // with a slash and code is inserted as it is, without escaping.
  return platform::WideToGbk(ServiceSetting(key, fallback)) + path + code + ".html";
}

}  // namespace

NetWeather::NetWeather() : db_(GetDbAccessByType(kMainResultDb)) {}
NetWeather::NetWeather(IDbAccess* mainResult) : db_(mainResult) {}
NetWeather::~NetWeather() = default;

bool NetWeather::GetCityCode(std::string cityName, std::string& code) {
  DbRows rows;
  // The name is bound as a parameter, so quotes in it cannot change the statement. No row counts
  // as failure here, unlike in QueryPlaces.
  if (db_ == nullptr ||
      !db_->Query("select citycode, cityname from weather_city where cityname = ?", {cityName}, rows) ||
      rows.empty() || rows[0].empty()) {
    return false;
  }
  code = rows[0][0];
  return true;
}

bool NetWeather::QueryPlaces(const char* statement, const std::string* key, std::vector<WeatherPlaceInfo>& out) {
  DbRows rows;
  // key must be given exactly when the statement has a "?". The statement must select the code
  // first and the name second, as the rows are read by position.
  if (db_ == nullptr || !db_->Query(statement, key ? DbParams{*key} : DbParams{}, rows)) return false;
  for (const DbRow& row : rows) {
    if (row.size() >= 2) out.push_back({row[0], row[1]});
  }
  return true;
}

bool NetWeather::GetProvinces(std::vector<WeatherPlaceInfo>& out) {
  return QueryPlaces("select provcode, provname from weather_prov order by provcode", nullptr, out);
}

bool NetWeather::GetAreas(std::string provinceCode, std::vector<WeatherPlaceInfo>& out) {
  return QueryPlaces("select areacode, areaname from weather_area where provcode = ? order by areacode",
                     &provinceCode, out);
}

bool NetWeather::GetCities(std::string areaCode, std::vector<WeatherPlaceInfo>& out) {
  return QueryPlaces("select citycode, cityname from weather_city where areacode = ? order by citycode", &areaCode,
                     out);
}

bool NetWeather::HttpGet(std::string url, std::string& reply) {
  const std::wstring wide = platform::GbkToWide(url);
  WCHAR host[kUrlPartChars];
  WCHAR path[kUrlPartChars];
  WORD port = 0;
  if (!CrackUrl(wide.c_str(), host, path, port)) return false;
  WinHttpConnector connector(host, port);
  int status = 0;
  CStringA body;
  // A completed request with another status, such as 404, also fails, so an error page never
  // reaches the weather readers.
  if (!SendRequestA(nullptr, status, connector, path, L"GET", false, kFeedTimeoutMs, kPublicReplyLimit, body) || status != 200) {
    return false;
  }
  reply = body.str();
  return true;
}

bool NetWeather::GetCurrentWeather(std::string cityCode, CurrentWeatherInfo& out) {
  // A city without a code must not become a request for "/data/sk/.html".
  if (cityCode.empty()) return false;
  std::string reply;
  if (!HttpGet(FeedUrl(kWeatherCurrentKey, kWeatherCurrentDefault, "/data/sk/", cityCode), reply)) return false;
  return ReadCurrentWeatherReply(reply, out);
}

bool NetWeather::GetForecast(std::string cityCode, std::vector<ForecastDayInfo>& out) {
  if (cityCode.empty()) return false;
  const std::string url = FeedUrl(kWeatherForecastKey, kWeatherForecastDefault, "/data/", cityCode);
  std::string reply;
  bool fetched = false;
  // Only a failed fetch is repeated, at once and with its own timeout each time. A status 200
  // reply that cannot be read ends the loop and is not fetched again.
  for (int attempt = 0; attempt < kForecastAttempts && !fetched; ++attempt) fetched = HttpGet(url, reply);
  if (!fetched) return false;
  // Today's date is taken after the download, so retries that run past midnight use the new day.
  return ReadForecastReply(reply, LocalToday(), out);
}
