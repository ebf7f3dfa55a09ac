#include "online/WeatherReply.h"

#include <cwchar>

#include "core/StringHelpers.h"
#include "core/commands/JsonFields.h"
#include "online/ReplyJson.h"
#include "platform/base/CodePage.h"

namespace {

constexpr int kForecastDays = 6;

// The reply's "weatherinfo" object (UTF-8 texts), or false when the reply is not a JSON object (text
// that is no JSON, nested too deep, too large to hold) or its "weatherinfo" is neither an object
// nor absent.
bool ParseWeatherInfo(const std::string& gbkReply, Json::Value& info) {
  Json::Value root;
  if (!ParseReplyJsonUtf8(ReplyGbkToUtf8(gbkReply), root) || !root.isObject()) return false;
  info = root.get("weatherinfo", Json::Value());
  if (info.isNull()) info = Json::Value(Json::objectValue);
  return info.isObject();
}

// A member as UTF-8 text: a string as it stands, anything else (missing, a number, a list) empty.
std::string Utf8Member(const Json::Value& info, const std::string& key) {
  return ReadJsonText(info.get(key, Json::Value()), nullptr);
}

std::string Numbered(const char* stem, int n) { return stem + std::to_string(n); }

// "date_y" as "%d年%d月%d日"; a field that cannot be read counts as 0.
WeatherDate ReadFeedDate(const std::string& utf8) {
  const std::wstring text = platform::Utf8ToWide(utf8);
  WeatherDate date;
  std::swscanf(text.c_str(), L"%d年%d月%d日", &date.year, &date.month, &date.day);
  return date;
}

// The first temperature "low~high" read low first marks an evening reply.
bool IsEveningForm(const std::string& firstTemperature) {
  const std::size_t tilde = firstTemperature.find('~');
  if (tilde == std::string::npos) return false;
  return LeadingInt(firstTemperature.substr(0, tilde)) < LeadingInt(firstTemperature.substr(tilde + 1));
}

ForecastDayInfo ToGbk(const std::string& weather, const std::string& temperature, const std::string& wind) {
  return {platform::Utf8ToGbk(weather), platform::Utf8ToGbk(temperature), platform::Utf8ToGbk(wind)};
}

}  // namespace

bool ReadCurrentWeatherReply(const std::string& gbkReply, CurrentWeatherInfo& out) {
  Json::Value info;
  if (!ParseWeatherInfo(gbkReply, info)) return false;
  out.temperature = platform::Utf8ToGbk(Utf8Member(info, "temp"));
  out.humidity = platform::Utf8ToGbk(Utf8Member(info, "SD"));
  out.windDirection = platform::Utf8ToGbk(Utf8Member(info, "WD"));
  out.windForce = platform::Utf8ToGbk(Utf8Member(info, "WS"));
  return true;
}

bool ReadForecastReply(const std::string& gbkReply, const WeatherDate& today, std::vector<ForecastDayInfo>& out) {
  Json::Value info;
  if (!ParseWeatherInfo(gbkReply, info)) return false;
  const bool evening = IsEveningForm(Utf8Member(info, "temp1"));
  const WeatherDate dated = ReadFeedDate(Utf8Member(info, "date_y"));
  bool todayFlag = dated.year == today.year && dated.month == today.month && dated.day == today.day;
  std::string carried;
  int image = 1;
  // One working record keeps its texts from day to day, as the feed's days are folded into it.
  std::string weather, temperature, wind;
  for (int day = 1; day <= kForecastDays; ++day) {
    temperature = Utf8Member(info, Numbered("temp", day));
    wind = Utf8Member(info, Numbered("wind", day));
    if (!evening) {
      weather = Utf8Member(info, Numbered("weather", day));
      out.push_back(ToGbk(weather, temperature, wind));
      continue;
    }
    if (const std::size_t tilde = temperature.find('~'); tilde != std::string::npos) {
      const std::string night = temperature.substr(0, tilde);
      const std::string next = temperature.substr(tilde + 1);
      temperature = carried.empty() ? night : carried + "~" + night;
      carried = next;
    }
    if (!todayFlag) {
      // A reply of an earlier date: its first day is over.
      todayFlag = true;
      ++image;
      continue;
    }
    const std::string first = Utf8Member(info, Numbered("img_title", image++));
    if (day == 1) {
      weather = first;
    } else {
      const std::string second = Utf8Member(info, Numbered("img_title", image++));
      weather = first == second ? first : first + platform::WideToUtf8(L"转") + second;
    }
    out.push_back(ToGbk(weather, temperature, wind));
  }
  return true;
}
