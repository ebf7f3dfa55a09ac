// The weather strip against the fake weather service: day and evening replies, failures of the
// service, slow replies with the strip closed meanwhile, the later days by forecast length, a
// first line too long for the strip.
#include "WeatherFixture.h"
#include "controls/SkinDraw.h"
#include "platform/base/CodePage.h"
#include "platform/win/Screen.h"
#include "ui/UiMessages.h"
#include "ui/WeatherIconName.h"

using namespace weathertest;
namespace pw = platform::win;

namespace {

constexpr const char* kShenzhen = "Province=广东\nsArea=深圳\nsCity=深圳\n";
constexpr const char* kShenzhenCode = "101190201";

std::wstring Text(const CStringW& text) { return text.GetString(); }

ForecastReply DayReply() {
  return {L"",
          {L"30℃/22℃", L"28℃~20℃", L"27℃~19℃", L"26℃~18℃", L"25℃~17℃", L"24℃~16℃"},
          {L"多云转晴", L"小雨", L"阵风", L"晴", L"晴", L"阴"},
          {}};
}

// The day reply with today's temperatures joined by a full-width tilde.
ForecastReply FullWidthTildeReply() {
  ForecastReply reply = DayReply();
  reply.temperatures[0] = L"30℃～22℃";
  return reply;
}

ForecastReply EveningReply() {
  return {L"",
          {L"10℃~20℃", L"11℃~21℃", L"12℃~22℃", L"13℃~23℃", L"14℃~24℃", L"15℃~25℃"},
          {},
          {L"晴", L"多云", L"阴", L"小雨", L"雨夹雪", L"阴", L"阴", L"晴", L"晴", L"晴", L"晴"}};
}

// The picture drawn on a fresh surface of its size.
std::unique_ptr<Gdiplus::Bitmap> Rendered(Gdiplus::Image* picture) {
  const int w = skindraw::Width(picture), h = skindraw::Height(picture);
  if (w == 0) return nullptr;
  auto out = std::make_unique<Gdiplus::Bitmap>(w, h, PixelFormat32bppARGB);
  Gdiplus::Graphics g(out.get());
  g.DrawImage(picture, 0, 0, w, h);
  return out;
}

// The strip's picture is the skin's picture of that name.
bool ShowsPicture(WeatherStripData& data, const CStringW& pictureName) {
  std::unique_ptr<Gdiplus::Image> expectedPicture(ui::LoadPicture(pictureName));
  const auto expected = Rendered(expectedPicture.get());
  const auto shown = Rendered(data.picture.get());
  if (!expected || !shown || shown->GetWidth() != expected->GetWidth() || shown->GetHeight() != expected->GetHeight())
    return false;
  for (int y = 0; y < static_cast<int>(expected->GetHeight()); y += 3)
    for (int x = 0; x < static_cast<int>(expected->GetWidth()); x += 3) {
      Gdiplus::Color a, b;
      expected->GetPixel(x, y, &a);
      shown->GetPixel(x, y, &b);
      if (a.GetValue() != b.GetValue()) return false;
    }
  return true;
}

class WeatherStripTest : public WeatherTest {};

TEST_F(WeatherStripTest, DayAndEveningRepliesFillTheThreeDaysWithTheirIcons) {
  struct Case {
    const char* what;
    ForecastReply forecast;
    const wchar_t* current;
    const wchar_t* line1;
    const wchar_t* day1;
    const wchar_t* temperature1;
    const wchar_t* day2;
    const wchar_t* temperature2;
    const wchar_t* now;
    const wchar_t* icon;
  };
  const Case cases[] = {
      {"day", DayReply(), L"21", L"多云转晴 30℃~22℃", L"明天 小雨", L"28℃~20℃", L"后天 阵风", L"27℃~19℃", L"21℃",
       L"多云"},
      {"full-width-tilde", FullWidthTildeReply(), L"21", L"多云转晴 30℃~22℃", L"明天 小雨", L"28℃~20℃", L"后天 阵风",
       L"27℃~19℃", L"21℃", L"多云"},
      {"evening", EveningReply(), L" 9 ", L"晴 10℃", L"明天 多云转阴", L"20℃~11℃", L"后天 小雨转雨夹雪", L"21℃~12℃",
       L"9℃", L"晴"},
  };
  Start(Login::kFree, kShenzhen);
  CWeatherAndDayInfoWnd& strip = OpenStrip();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ServeWeather(ForecastJson(c.forecast), CurrentJson(c.current));
    strip.SendMessage(ui::UM_DATE_CHANGED, ui::kDateChangedAll, 0);
    WaitForWorkers();
    pw::PaintPending();
    const auto& shown = strip.LastShown();
    EXPECT_EQ(Text(shown.line1), c.line1);
    EXPECT_EQ(Text(shown.day1), c.day1);
    EXPECT_EQ(Text(shown.temperature1), c.temperature1);
    EXPECT_EQ(Text(shown.day2), c.day2);
    EXPECT_EQ(Text(shown.temperature2), c.temperature2);
    EXPECT_EQ(Text(shown.now), c.now);
    EXPECT_EQ(Text(shown.city), L"深圳");
    EXPECT_TRUE(strip.Data()->found);
    EXPECT_TRUE(ShowsPicture(*strip.Data(), ui::WeatherPictureName(platform::WideToGbk(c.icon))));
    // The city button follows the first line and is enabled again; the arrow sits at its end.
    CEngComButton& city = strip.CityButton();
    EXPECT_EQ(wintest::TextOfWindow(city.m_hWnd), L"深圳");
    EXPECT_TRUE(city.IsWindowVisible());
    EXPECT_TRUE(city.IsWindowEnabled());
    RECT cityRect, arrowRect, stripRect;
    city.GetWindowRect(&cityRect);
    strip.ArrowButton().GetWindowRect(&arrowRect);
    strip.GetWindowRect(&stripRect);
    EXPECT_EQ(cityRect.top - stripRect.top, 10);
    EXPECT_EQ(arrowRect.left, cityRect.right - 8);
    EXPECT_LE(arrowRect.right, stripRect.right);
    const std::string name = std::string("weather-strip-") + c.what + ".png";
    EXPECT_TRUE(pw::SaveWindowPng(parent_->m_hWnd, Artifact(name.c_str())));
  }
  const auto requests = weather_.Requests();
  ASSERT_EQ(requests.size(), 2 * std::size(cases));
  EXPECT_EQ(requests[0].target, std::string("/data/sk/") + kShenzhenCode + ".html");
  EXPECT_EQ(requests[1].target, std::string("/data/") + kShenzhenCode + ".html");
}

// How wide the text under the weather picture is drawn (its light pixels, from the first column to
// the last), in the temperature's place from the strip's left to its text column.
int NowTextWidth(CWeatherAndDayInfoWnd& strip) {
  const int top = skindraw::Height(strip.Data()->picture.get());
  int first = -1, last = -1;
  for (int x = 0; x < 65; ++x)
    for (int y = top; y < top + 15; ++y) {
      POINT p{x, y};
      strip.ClientToScreen(&p);
      const COLORREF c = pw::ScreenPixel(p);
      if (std::min({GetRValue(c), GetGValue(c), GetBValue(c)}) < 150) continue;
      if (first < 0) first = x;
      last = x;
      break;
    }
  return first < 0 ? 0 : last - first + 1;
}

TEST_F(WeatherStripTest, ServiceFailuresShowNoDataAndKeepTheStripUsable) {
  ForecastReply unknown = DayReply();
  unknown.weathers[0] = L"晴间";  // no picture, none of the characters that name a kind
  struct Case {
    const char* what;
    std::wstring forecast;
    int status;
    std::wstring current;
    const wchar_t* line1;
    const wchar_t* now;
    bool found;
  };
  const Case cases[] = {
      {"the service fails", ForecastJson(DayReply()), 500, CurrentJson(L"21"), L"暂无数据", L"暂无数据", false},
      {"a reply of the wrong shape", L"<html>busy</html>", 200, L"<html>busy</html>", L"暂无数据", L"暂无数据", false},
      {"a weather without a picture", ForecastJson(unknown), 200, CurrentJson(L"21"), L"暂无数据", L"暂无数据", false},
      {"no current temperature", ForecastJson(DayReply()), 200, CurrentJson(L""), L"多云转晴 30℃~22℃", L" 暂无",
       true},
  };
  Start(Login::kFree, kShenzhen);
  CWeatherAndDayInfoWnd& strip = OpenStrip();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ServeWeather(c.forecast, c.current, 0, c.status);
    strip.SendMessage(ui::UM_DATE_CHANGED, ui::kDateChangedHour, 0);
    WaitForWorkers();
    EXPECT_EQ(Text(strip.LastShown().line1), c.line1);
    EXPECT_EQ(Text(strip.LastShown().now), c.now);
    EXPECT_EQ(strip.Data()->found, c.found);
    if (!c.found) {
      EXPECT_TRUE(ShowsPicture(*strip.Data(), ui::NoWeatherPictureName()));
      // A later repaint of the whole strip keeps saying so.
      strip.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(284, 157));
      EXPECT_EQ(Text(strip.LastShown().line1), L"暂无数据");
      // Under the picture too the four characters show whole, not cut to "暂无...".
      pw::PaintPending();
      EXPECT_GE(NowTextWidth(strip), 44);
    }
    EXPECT_TRUE(strip.CityButton().IsWindowEnabled());
  }
  pw::PaintPending();
  EXPECT_TRUE(pw::SaveWindowPng(parent_->m_hWnd, Artifact("weather-strip-no-current.png")));
}

TEST_F(WeatherStripTest, ASlowReplyNeitherBlocksPaintingNorOutlivesTheStripWithHarm) {
  Start(Login::kFree, kShenzhen);
  ServeWeather(ForecastJson(DayReply()), CurrentJson(L"21"), 300);
  CWeatherAndDayInfoWnd& strip = OpenStrip();
  strip.SendMessage(ui::UM_DATE_CHANGED, ui::kDateChangedAll, 0);
  EXPECT_EQ(Text(strip.LastShown().line1), L"加载天气信息...");
  // An hourly refresh overlaps the reload; both wait for the lock in turn.
  strip.SendMessage(ui::UM_DATE_CHANGED, ui::kDateChangedHour, 0);
  // Waited for without serving the queue, which would take the workers' results too early.
  const long long deadline = NowMs() + kPumpBoundMs;
  while (weather_.RequestCount() == 0 && NowMs() < deadline) std::this_thread::yield();
  ASSERT_GT(weather_.RequestCount(), 0u) << "the weather service was not asked";
  // While a worker fetches, painting is skipped rather than blocked.
  strip.DrawWeather(nullptr);
  EXPECT_EQ(Text(strip.LastShown().line1), L"加载天气信息...");

  // The strip goes while both workers still wait for the service.
  const std::shared_ptr<WeatherStripData> data = strip.Data();
  const HWND gone = strip.m_hWnd;
  strip_.reset();
  EXPECT_FALSE(::IsWindow(gone));
  WaitForWorkers();
  // The workers finished on the shared data, which outlived the strip.
  EXPECT_TRUE(data->loaded);
  EXPECT_EQ(data->forecast.size(), 6u);
  EXPECT_EQ(platform::GbkToWide(data->texts.texts[0]), L"深圳");
  EXPECT_EQ(data.use_count(), 1);

  // A new strip gets a new handle and its own data.
  ServeWeather(ForecastJson(EveningReply()), CurrentJson(L"8"));
  CWeatherAndDayInfoWnd& again = OpenStrip();
  EXPECT_NE(again.m_hWnd, gone);
  again.SendMessage(ui::UM_DATE_CHANGED, ui::kDateChangedAll, 0);
  WaitForWorkers();
  EXPECT_EQ(Text(again.LastShown().line1), L"晴 10℃");
  EXPECT_EQ(Text(again.LastShown().now), L"8℃");
}

TEST_F(WeatherStripTest, OtherDateChangesLeaveTheWeatherAlone) {
  Start(Login::kFree, kShenzhen);
  ServeWeather(ForecastJson(DayReply()), CurrentJson(L"21"));
  CWeatherAndDayInfoWnd& strip = OpenStrip();
  for (const WPARAM what : {ui::kDateChangedMinute, ui::kDateChangedDay})
    EXPECT_EQ(strip.SendMessage(ui::UM_DATE_CHANGED, what, 0), static_cast<LRESULT>(what));
  WaitForWorkers();
  EXPECT_EQ(weather_.RequestCount(), 0u);
  EXPECT_FALSE(strip.Data()->loaded);
}

// The strip's own data, set as a worker sets it, for layouts the weather service cannot produce.
class WeatherStripLayoutTest : public WeatherTest {
 protected:
  void Install(const std::vector<ForecastDayInfo>& forecast, const std::string& city) {
    WeatherStripData& data = *strip_->Data();
    EnterCriticalSection(&data.lock);
    data.forecast = forecast;
    if (!forecast.empty()) {
      data.texts.texts[1] = forecast[0].weather;
      data.texts.texts[2] = forecast[0].temperature;
    }
    data.texts.texts[0] = city;
    data.current.temperature = "17";
    data.picture.reset(ui::LoadWeatherPicture(platform::WideToGbk(L"晴")));
    data.found = true;
    data.loaded = true;
    LeaveCriticalSection(&data.lock);
    strip_->DrawWeather(nullptr);
  }
  static ForecastDayInfo Day(const wchar_t* weather, const wchar_t* temperature) {
    return {platform::WideToGbk(weather), platform::WideToGbk(temperature), ""};
  }
};

TEST_F(WeatherStripLayoutTest, EachLaterDayShowsWhenTheForecastHasIt) {
  OpenStrip();
  const std::vector<ForecastDayInfo> days = {Day(L"晴", L"20℃~10℃"), Day(L"多云", L"21℃~11℃"),
                                             Day(L"阴", L"22℃~12℃"), Day(L"小雨", L"23℃~13℃")};
  struct Case {
    std::size_t entries;
    const wchar_t* day1;
    const wchar_t* day2;
  };
  for (const Case& c : {Case{1, L"", L""}, Case{2, L"明天 多云", L""}, Case{3, L"明天 多云", L"后天 阴"},
                        Case{4, L"明天 多云", L"后天 阴"}}) {
    Install({days.begin(), days.begin() + static_cast<long>(c.entries)}, platform::WideToGbk(L"北京"));
    EXPECT_EQ(Text(strip_->LastShown().day1), c.day1) << c.entries;
    EXPECT_EQ(Text(strip_->LastShown().day2), c.day2) << c.entries;
    EXPECT_EQ(Text(strip_->LastShown().temperature2), c.entries >= 3 ? L"22℃~12℃" : L"") << c.entries;
  }
  pw::PaintPending();
  EXPECT_TRUE(pw::SaveWindowPng(parent_->m_hWnd, Artifact("weather-strip-three-days.png")));
}

TEST_F(WeatherStripLayoutTest, ALongFirstLineIsCutKeepsTheCityInsideAndShowsItsTip) {
  OpenStrip();
  Install({Day(L"雷阵雨并伴有冰雹转大到暴雨转中到大雨", L"30℃~22℃"), Day(L"大到暴雨转中到大雨转阵雨", L"28℃~20℃"),
           Day(L"晴", L"27℃~19℃")},
          platform::WideToGbk(L"乌鲁木齐"));
  const auto& shown = strip_->LastShown();
  EXPECT_TRUE(shown.line1Cut);
  RECT strip, city, arrow;
  strip_->GetWindowRect(&strip);
  strip_->CityButton().GetWindowRect(&city);
  strip_->ArrowButton().GetWindowRect(&arrow);
  EXPECT_LE(city.right, strip.right);
  EXPECT_LE(arrow.right, strip.right);
  ASSERT_NE(strip_->ToolTip(), nullptr);
  CStringW tip;
  strip_->ToolTip()->GetText(tip, strip_.get(), 3);
  EXPECT_EQ(Text(tip), Text(shown.line1));
  strip_->ToolTip()->GetText(tip, strip_.get(), 1);
  EXPECT_EQ(Text(tip), L"明天 大到暴雨转中到大雨转阵雨");
  pw::PaintPending();
  EXPECT_TRUE(pw::SaveWindowPng(parent_->m_hWnd, Artifact("weather-strip-long-line.png")));

  // A short line again: no cut and no stale tip.
  Install({Day(L"晴", L"27℃~19℃")}, platform::WideToGbk(L"北京"));
  EXPECT_FALSE(strip_->LastShown().line1Cut);
  strip_->ToolTip()->GetText(tip, strip_.get(), 3);
  EXPECT_TRUE(tip.IsEmpty());
}

}  // namespace
