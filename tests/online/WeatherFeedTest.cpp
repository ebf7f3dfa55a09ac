#include <ctime>

#include "core/SqliteDbAccess.h"
#include "online/NetWeather.h"
#include "online/ServiceSettings.h"
#include "online/WeatherReply.h"
#include "support/ReplyText.h"
#include "tests/online/ServiceFixture.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FakeHttpServer;
using testsupport::MakeReply;
using testsupport::Utf8Reply;

WeatherDate Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::wstring DateText(const WeatherDate& d) {
  return std::to_wstring(d.year) + L"年" + std::to_wstring(d.month) + L"月" + std::to_wstring(d.day) + L"日";
}

// A forecast reply: temperatures of days 1-6, and image titles 1-11 named "图1".."图11" unless given.
std::wstring ForecastJson(const std::wstring& date, const std::vector<std::wstring>& temps,
                          const std::vector<std::wstring>& titles = {}) {
  std::wstring json = L"{\"weatherinfo\":{\"city\":\"北京\",\"date_y\":\"" + date + L"\"";
  for (int d = 1; d <= 6; ++d) {
    const std::wstring n = std::to_wstring(d);
    json += L",\"temp" + n + L"\":\"" + temps[d - 1] + L"\",\"weather" + n + L"\":\"天气" + n + L"\",\"wind" + n +
            L"\":\"风" + n + L"\"";
  }
  for (int i = 1; i <= 11; ++i) {
    const std::wstring title = i <= static_cast<int>(titles.size()) ? titles[i - 1] : L"图" + std::to_wstring(i);
    json += L",\"img_title" + std::to_wstring(i) + L"\":\"" + title + L"\"";
  }
  return json + L"}}";
}

std::vector<std::wstring> Days(const std::vector<ForecastDayInfo>& days) {
  std::vector<std::wstring> out;
  for (const auto& d : days) {
    out.push_back(platform::GbkToWide(d.weather) + L"|" + platform::GbkToWide(d.temperature) + L"|" +
                  platform::GbkToWide(d.wind));
  }
  return out;
}

TEST(WeatherReplyTest, ForecastFormsAreFoldedAsTheFeedMeansThem) {
  const WeatherDate today{2026, 12, 17};
  struct Case {
    const char* what;
    std::wstring json;
    std::vector<std::wstring> expected;
  };
  const std::vector<std::wstring> dayTemps = {L"20℃~10℃", L"21℃~11℃", L"22℃~12℃",
                                              L"23℃~13℃", L"24℃~14℃", L"25℃~15℃"};
  const std::vector<std::wstring> nightTemps = {L"10℃~20℃", L"11℃~21℃", L"12℃~22℃",
                                                L"13℃~23℃", L"14℃~24℃", L"15℃~25℃"};
  const std::vector<std::wstring> sameTitles = {L"晴", L"多云", L"多云", L"雨", L"雪", L"雪", L"阴",
                                                L"阴", L"晴", L"晴", L"晴"};
  const Case cases[] = {
      {"normal form keeps the feed's own texts", ForecastJson(L"2026年12月17日", dayTemps),
       {L"天气1|20℃~10℃|风1", L"天气2|21℃~11℃|风2", L"天气3|22℃~12℃|风3", L"天气4|23℃~13℃|风4",
        L"天气5|24℃~14℃|风5", L"天气6|25℃~15℃|风6"}},
      {"evening of today pairs each night with the next day", ForecastJson(L"2026年12月17日", nightTemps),
       {L"图1|10℃|风1", L"图2转图3|20℃~11℃|风2", L"图4转图5|21℃~12℃|风3", L"图6转图7|22℃~13℃|风4",
        L"图8转图9|23℃~14℃|风5", L"图10转图11|24℃~15℃|风6"}},
      {"equal half-day titles are named once", ForecastJson(L"2026年12月17日", nightTemps, sameTitles),
       {L"晴|10℃|风1", L"多云|20℃~11℃|风2", L"雨转雪|21℃~12℃|风3", L"雪转阴|22℃~13℃|风4",
        L"阴转晴|23℃~14℃|风5", L"晴|24℃~15℃|风6"}},
      {"evening of yesterday drops the first day", ForecastJson(L"2026年12月16日", nightTemps),
       {L"图2转图3|20℃~11℃|风2", L"图4转图5|21℃~12℃|风3", L"图6转图7|22℃~13℃|风4",
        L"图8转图9|23℃~14℃|风5", L"图10转图11|24℃~15℃|风6"}},
      {"a temperature without ~ stays whole and the carried text passes on",
       ForecastJson(L"2026年12月17日", {L"-3℃~5℃", L"2℃", L"1℃~6℃", L"0℃~7℃", L"0℃~8℃", L"0℃~9℃"}),
       {L"图1|-3℃|风1", L"图2转图3|2℃|风2", L"图4转图5|5℃~1℃|风3", L"图6转图7|6℃~0℃|风4",
        L"图8转图9|7℃~0℃|风5", L"图10转图11|8℃~0℃|风6"}},
      {"an unreadable date is not today", ForecastJson(L"明天", nightTemps),
       {L"图2转图3|20℃~11℃|风2", L"图4转图5|21℃~12℃|风3", L"图6转图7|22℃~13℃|风4",
        L"图8转图9|23℃~14℃|风5", L"图10转图11|24℃~15℃|风6"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<ForecastDayInfo> days = {{"keep", "", ""}};
    ASSERT_TRUE(ReadForecastReply(platform::WideToGbk(c.json), today, days));
    std::vector<std::wstring> expected = {L"keep||"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(Days(days), expected);
  }
}

TEST(WeatherReplyTest, RepliesOfTheWrongShapeFailAndLeaveTheOutputs) {
  const WeatherDate today{2026, 12, 17};
  for (const std::wstring bad : {L"<html>busy</html>", L"[1,2]", L"\"text\"", L"{\"weatherinfo\":[1]}", L""}) {
    std::vector<ForecastDayInfo> days;
    EXPECT_FALSE(ReadForecastReply(platform::WideToGbk(bad), today, days));
    EXPECT_TRUE(days.empty());
    CurrentWeatherInfo now{"t", "h", "d", "f"};
    EXPECT_FALSE(ReadCurrentWeatherReply(platform::WideToGbk(bad), now));
    EXPECT_EQ(now.temperature, "t");
  }
  // Members of the wrong type read as empty texts; the reply still counts.
  CurrentWeatherInfo now;
  ASSERT_TRUE(ReadCurrentWeatherReply(platform::WideToGbk(L"{\"weatherinfo\":{\"temp\":12,\"SD\":\"40%\",\"WD\":[1]}}"), now));
  EXPECT_EQ(now.temperature, "");
  EXPECT_EQ(platform::GbkToWide(now.humidity), L"40%");
  EXPECT_EQ(now.windDirection, "");
  EXPECT_EQ(now.windForce, "");
  // A text whose GBK form has a backslash as second byte (淺) still reads whole.
  ASSERT_TRUE(ReadCurrentWeatherReply(platform::WideToGbk(L"{\"weatherinfo\":{\"WD\":\"淺风\\\"\"}}"), now));
  EXPECT_EQ(platform::GbkToWide(now.windDirection), L"淺风\"");
}

class NetWeatherTest : public ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    ASSERT_TRUE(db_.Open((program_ / "MainResult.db").string(), "", ""));
    std::ifstream in(fs::path(ALMANAC_SOURCE_DIR) / "data/sql/data/MainResult.db/60-weather.sql");
    const std::string sql((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(db_.BeginTransaction(), 1);
    ASSERT_TRUE(db_.Exec(platform::Utf8ToGbk(sql)));
    ASSERT_EQ(db_.Commit(), 1);
    ASSERT_TRUE(db_.Exec("insert into weather_city values ('109990101', ?, '1099901')", {Gbk(L"O'Brien镇")}));
    WriteServices("WeatherCurrent=" + current_.BaseUrl() + "\nWeatherForecast=" + forecast_.BaseUrl() + "\n");
  }
  SqliteDbAccess db_;
  FakeHttpServer current_;
  FakeHttpServer forecast_;
};

TEST_F(NetWeatherTest, PlacesComeFromTheWeatherTables) {
  NetWeather weather(&db_);
  std::vector<WeatherPlaceInfo> provinces;
  ASSERT_TRUE(weather.GetProvinces(provinces));
  ASSERT_EQ(provinces.size(), 34u);
  EXPECT_EQ(provinces[0].code, "10101");
  EXPECT_EQ(Wide(provinces[0].name), L"北京");
  std::vector<WeatherPlaceInfo> areas = {{"x", "y"}};
  ASSERT_TRUE(weather.GetAreas(provinces[18].code, areas));  // 广东, appended after what was there
  ASSERT_GT(areas.size(), 2u);
  EXPECT_EQ(areas[0].code, "x");
  EXPECT_EQ(Wide(areas[1].name), L"广州");
  std::vector<WeatherPlaceInfo> cities;
  ASSERT_TRUE(weather.GetCities(areas[2].code, cities));
  ASSERT_GT(cities.size(), 1u);
  EXPECT_EQ(Wide(cities[0].name), L"深圳");  // the area's own place first, its counties after it
  std::vector<WeatherPlaceInfo> none;
  EXPECT_TRUE(weather.GetAreas("nope", none));
  EXPECT_TRUE(none.empty());

  std::string code = "untouched";
  EXPECT_TRUE(weather.GetCityCode(Gbk(L"深圳"), code));
  EXPECT_EQ(code, cities[0].code);
  EXPECT_TRUE(weather.GetCityCode(Gbk(L"O'Brien镇"), code));
  EXPECT_EQ(code, "109990101");
  code = "untouched";
  EXPECT_FALSE(weather.GetCityCode(Gbk(L"不存在"), code));
  EXPECT_EQ(code, "untouched");
  EXPECT_FALSE(NetWeather(nullptr).GetProvinces(none));
}

TEST_F(NetWeatherTest, CurrentConditionsComeFromTheCityPage) {
  NetWeather weather(&db_);
  current_.Reply(MakeReply(200, Utf8Reply(L"{\"weatherinfo\":{\"city\":\"深圳\",\"temp\":\"21\",\"SD\":\"65%\",\"WD\":\"东南风\"}}")));
  CurrentWeatherInfo now;
  ASSERT_TRUE(weather.GetCurrentWeather("101190301", now));
  EXPECT_EQ(current_.LastRequest().method, "GET");
  EXPECT_EQ(current_.LastRequest().target, "/data/sk/101190301.html");
  EXPECT_EQ(Wide(now.temperature), L"21");
  EXPECT_EQ(Wide(now.humidity), L"65%");
  EXPECT_EQ(Wide(now.windDirection), L"东南风");
  EXPECT_EQ(now.windForce, "");  // "WS" missing

  // Asked once: a failure status is a failed call, records untouched.
  current_.Reply(MakeReply(500, "busy"));
  CurrentWeatherInfo kept{"a", "b", "c", "d"};
  EXPECT_FALSE(weather.GetCurrentWeather("101190301", kept));
  EXPECT_EQ(kept.temperature, "a");
  EXPECT_EQ(current_.RequestCount(), 2u);
  // An unknown city's empty code makes no request.
  EXPECT_FALSE(weather.GetCurrentWeather("", kept));
  EXPECT_EQ(current_.RequestCount(), 2u);
}

TEST_F(NetWeatherTest, TheForecastIsTriedFourTimesButNotAfterABadReply) {
  NetWeather weather(&db_);
  const std::wstring json = ForecastJson(DateText(Today()), {L"20℃~10℃", L"1", L"2", L"3", L"4", L"5"});
  for (int i = 0; i < 3; ++i) forecast_.Reply(MakeReply(500));
  forecast_.Reply(MakeReply(200, Utf8Reply(json)));
  std::vector<ForecastDayInfo> days;
  ASSERT_TRUE(weather.GetForecast("101010101", days));
  EXPECT_EQ(forecast_.RequestCount(), 4u);
  EXPECT_EQ(forecast_.LastRequest().target, "/data/101010101.html");
  ASSERT_EQ(days.size(), 6u);
  EXPECT_EQ(Wide(days[0].weather), L"天气1");

  for (int i = 0; i < 4; ++i) forecast_.Reply(MakeReply(503));
  days.clear();
  EXPECT_FALSE(weather.GetForecast("101010101", days));
  EXPECT_EQ(forecast_.RequestCount(), 8u);
  EXPECT_TRUE(days.empty());

  forecast_.SetDefaultReply(MakeReply(200, "<html>not json</html>"));
  EXPECT_FALSE(weather.GetForecast("101010101", days));
  EXPECT_EQ(forecast_.RequestCount(), 9u);  // a reply that is not JSON is not asked for again
  EXPECT_FALSE(weather.GetForecast("", days));
}

TEST_F(NetWeatherTest, ServiceAddressesAreSettingsWithLoopbackDefaults) {
  EXPECT_EQ(ServiceSetting(kWeatherCurrentKey, kWeatherCurrentDefault), platform::Utf8ToWide(current_.BaseUrl()));
  std::filesystem::remove(program_ / "config.ini");
  EXPECT_EQ(ServiceSetting(kWeatherCurrentKey, kWeatherCurrentDefault), kWeatherCurrentDefault);
  EXPECT_EQ(std::wstring(kWeatherForecastDefault).rfind(L"http://127.0.0.1", 0), 0u);
}

}  // namespace
