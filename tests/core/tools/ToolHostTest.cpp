// The tool host interface: observers, readiness, the profile from the server, the weather city
// step against fake services, and the day counters with a fixed today.
#include <gtest/gtest.h>

#include <fstream>

#include "core/CAtRdApiManage.h"
#include "core/SqliteDbAccess.h"
#include "online/NetWeather.h"
#include "online/OnlineFixture.h"
#include "platform/base/CodePage.h"
#include "support/ReplyText.h"

namespace {

using testsupport::FakeHttpServer;
using testsupport::MakeReply;

// Counts its updates, so a test can tell which notifications reached it.
struct CountingObserver : IObserver {
  void Update() override { ++calls; }
  int calls = 0;
};

TEST(ToolHostSubject, AttachDetachAndNotifyInOrder) {
  CAtRdApiManage host(std::make_unique<NetWeather>(nullptr));
  CountingObserver a, b;
  // Notifying succeeds even while nobody is attached.
  EXPECT_TRUE(host.Notify());
  EXPECT_TRUE(host.Attach(&a));
  EXPECT_FALSE(host.Attach(&a));
  EXPECT_TRUE(host.Attach(&b));
  EXPECT_TRUE(host.Notify());
  EXPECT_TRUE(host.Detach(&a));
  EXPECT_FALSE(host.Detach(&a));
  EXPECT_TRUE(host.Notify());
  // Of the three notifications, the first found no observer, the second reached both, and the
  // third came after a was detached. The refused second Attach must not make a count twice.
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(b.calls, 2);
  // Without Init the host refuses its work instead of failing hard. GetCityDayList also clears the
  // caller's list when it fails, so the two entries passed in do not remain as stale data.
  EXPECT_FALSE(host.IsReady());
  EXPECT_FALSE(host.LoadUserInfo());
  EXPECT_FALSE(host.SaveUserInfo(0));
  std::vector<WeatherDayText> days(2);
  EXPECT_FALSE(host.GetCityDayList(days));
  EXPECT_TRUE(days.empty());
}

TEST(ToolHostDays, CountsFromAFixedToday) {
  struct Case {
    DateInfo today;
    int month, day;
    bool wrap;
    int days;
  };
  // Without wrap, a day already past gives a negative count: 10 March to 1 March is -9. With wrap,
  // the count runs to next year's date and includes a leap day lying in between: from 10 March
  // 2023 it is 366 - 9 = 357, but from 10 March 2024 it is 365 - 9 = 356. A day still to come
  // gives 10 either way.
  const Case cases[] = {
      {DateInfo(2023, 3, 10), 3, 1, false, -9}, {DateInfo(2023, 3, 10), 3, 1, true, 357},
      {DateInfo(2023, 3, 10), 3, 20, false, 10}, {DateInfo(2023, 3, 10), 3, 20, true, 10},
      {DateInfo(2024, 3, 10), 3, 1, true, 356},  {DateInfo(2024, 2, 20), 2, 10, true, 356},
  };
  CAtRdApiManage host(std::make_unique<NetWeather>(nullptr));
  for (const Case& c : cases) {
    host.SetToday(c.today);
    std::int32_t days = 0;
    // The year 1900 plays no part in the result; only the month and day of the target are used.
    ASSERT_TRUE(host.GetDaysUntil(DateInfo(1900, c.month, c.day), days, c.wrap));
    EXPECT_EQ(days, c.days) << c.today.year << "-" << c.today.month << " to " << c.month << "-" << c.day;
  }
  // GetToday replaces the date but keeps the time already in the solar argument, here 7:30. 10
  // February 2024 is the lunar new year, hence month 1 and day 1.
  DateInfo solar(0, 0, 0, 7, 30), lunar;
  host.SetToday(DateInfo(2024, 2, 10));
  ASSERT_TRUE(host.GetToday(solar, lunar));
  EXPECT_EQ(solar, DateInfo(2024, 2, 10, 7, 30));
  EXPECT_EQ(lunar.month, 1);
  EXPECT_EQ(lunar.day, 1);
}

TEST(ToolHostDays, ReminderEventsAndLeadTimes) {
  CAtRdApiManage host(std::make_unique<NetWeather>(nullptr));
  AtRdDateInfo birthday;
  birthday.m_iSubjectType = 6;
  birthday.m_dateRm[0] = 1980;
  birthday.m_dateRm[1] = 8;
  birthday.m_dateRm[2] = 15;
  struct Case {
    int kind, early, day;
  };
  // The remind type decides how the early days count. Type 0 falls seven days ahead, on the 8th,
  // though the early days are 0; type 2 subtracts them, 15 - 3 = 12; type 1 ignores them and stays
  // on the 15th.
  for (const Case& c : {Case{0, 0, 8}, Case{2, 3, 12}, Case{1, 3, 15}, Case{2, 0, 15}}) {
    birthday.m_iRemindType = c.kind;
    birthday.m_iEarlyDay = c.early;
    DateInfo due;
    EXPECT_EQ(host.GetNextOccurrence(birthday, DateInfo(2024, 1, 1), due), 2024);
    EXPECT_EQ(due, DateInfo(2024, 8, c.day)) << c.kind << "/" << c.early;
  }
  // The loop leaves the birthday with type 2 and no early days, so it counts to 15 August itself.
  // From the 20th the next one is a year later: 365 - 5 = 360.
  EXPECT_EQ(host.GetDateTimeDiff(birthday, DateInfo(2024, 8, 10)), 5);
  EXPECT_EQ(host.GetDateTimeDiff(birthday, DateInfo(2024, 8, 20)), 360);  // next year's
  // Subject type 8 does not repeat each year: once its date has passed, the difference turns
  // negative instead of moving on to 2025.
  AtRdDateInfo memo = birthday;
  memo.m_iSubjectType = 8;
  memo.m_dateRm[0] = 2024;
  EXPECT_EQ(host.GetDateTimeDiff(memo, DateInfo(2024, 8, 20)), -5);
}

// A context signed in to the fake program server, weather tables in a main result database, and
// fake weather and location services.
class ToolHostOnline : public OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    // The file is opened for appending, so settings already written by the base class are kept.
    std::ofstream(ConfigPath(), std::ios::app)
        << "WeatherCurrent=" << weather_.BaseUrl() << "\nWeatherForecast=" << weather_.BaseUrl()
        << "\nIpLocationScript=" << locator_.BaseUrl() << "/ipaddress\nIpAddressPage=" << locator_.BaseUrl()
        << "/page\nIpAddressService=" << locator_.BaseUrl() << "/service\n";
    // By default every location request fails, so a lookup through the connection finds no place
    // and the host has to use its fixed city.
    locator_.SetDefaultReply(MakeReply(404));
    weather_.SetDefaultReply(MakeReply(200, testsupport::Utf8Reply(L"{\"weatherinfo\":{\"temp\":\"21\"}}")));
    ASSERT_TRUE(db_.Open((program_ / "MainResult.db").string(), "", ""));
    std::ifstream in(std::filesystem::path(ALMANAC_SOURCE_DIR) / "data/sql/data/MainResult.db/60-weather.sql");
    const std::string sql((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(db_.BeginTransaction(), 1);
    // The SQL source is converted from UTF-8 to GBK first, because city names are looked up in
    // GBK.
    ASSERT_TRUE(db_.Exec(platform::Utf8ToGbk(sql)));
    ASSERT_EQ(db_.Commit(), 1);
    context_ = std::make_unique<CAstroContext>();
    server_->AddSession("S1", kUid);
    ASSERT_EQ(context_->LoginByJson("{\"UserTabName\":\"T123456\",\"User\":\"alice\",\"uid\":123456,\"sid\":\"S1\"}"),
              1);
    host_ = std::make_unique<CAtRdApiManage>(std::make_unique<NetWeather>(&db_));
  }
  void TearDown() override {
    // The host was given a bare pointer to the context by Init, so it goes first.
    host_.reset();
    context_.reset();
    OnlineTest::TearDown();
  }
  SqliteDbAccess db_;
  FakeHttpServer weather_;
  FakeHttpServer locator_;
  std::unique_ptr<CAstroContext> context_;
  std::unique_ptr<CAtRdApiManage> host_;
};

TEST_F(ToolHostOnline, TheSettingsNameTheWeatherCity) {
  std::ofstream(program_ / "userprofile.ini") << "[AtRdUserInfoData]\nProvince=广东\nsArea=A\nsCity=深圳\n";
  ASSERT_EQ(context_->InitContext(), 1);
  host_->Init(context_.get());
  ASSERT_TRUE(host_->IsReady());
  CurrentWeatherInfo now;
  ASSERT_TRUE(host_->GetCurrentWeather(now));
  EXPECT_EQ(now.temperature, "21");
  std::string code;
  // The expected code is looked up in the same tables, which keeps the test valid if the data
  // gives the city another code.
  ASSERT_TRUE(host_->GetCityCode(platform::WideToGbk(L"深圳"), code));
  EXPECT_EQ(weather_.LastRequest().target, "/data/sk/" + code + ".html");
  // A city named in the settings is enough; the location services must not be asked at all.
  EXPECT_EQ(locator_.RequestCount(), 0u);
  EXPECT_FALSE(host_->IsUserInfoChanged());
  AtRdUserRecord record;
  host_->GetUserInfo()->GetUserInfo(record);
  EXPECT_EQ(record.m_sLoginID, "alice");
  EXPECT_EQ(platform::GbkToWide(record.m_sProvince), L"广东");
  EXPECT_EQ(record.sArea, "A");

  host_->Release();
  EXPECT_FALSE(host_->IsReady());
  EXPECT_FALSE(host_->GetCurrentWeather(now));
  EXPECT_FALSE(host_->LoadUserInfo());
  EXPECT_EQ(context_->ShutdownContext(), 1);
}

TEST_F(ToolHostOnline, MissingPlacesFallBackToTheConnectionThenTheFixedCity) {
  struct Case {
    const char* what;
    const char* ini;
    bool missing;
  };
  const Case cases[] = {{"no section", "[other]\nx=1\n", true},
                        {"a province without a city", "[AtRdUserInfoData]\nProvince=广东\n", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(program_ / "userprofile.ini") << c.ini;
    // True for the first element only, so the context is initialised once for both cases. The
    // second case rewrites the settings file after that, and its new host still has to see the new
    // content.
    if (&c == cases) {
      ASSERT_EQ(context_->InitContext(), 1);
    }
    CAtRdApiManage host(std::make_unique<NetWeather>(&db_));
    host.Init(context_.get());
    // The two cases differ in how they load: without the section, loading fails and the profile is
    // marked as changed, while a province alone counts as loaded and unchanged. Both end up with
    // no city.
    EXPECT_EQ(host.LoadUserInfo(), !c.missing);
    EXPECT_EQ(host.IsUserInfoChanged(), c.missing);
    AtRdUserRecord record;
    host.GetUserInfo()->GetUserInfo(record);
    EXPECT_EQ(record.m_sTqCity, "");  // never the missing-value text
    const std::size_t located = locator_.RequestCount();
    CurrentWeatherInfo now;
    ASSERT_TRUE(host.GetCurrentWeather(now));
    // The location services are tried before the fixed city is used, and the place found is
    // written back into the profile, as the next lines show.
    EXPECT_GT(locator_.RequestCount(), located);
    host.GetUserInfo()->GetUserInfo(record);
    EXPECT_EQ(platform::GbkToWide(record.m_sProvince), L"安徽");
    EXPECT_EQ(platform::GbkToWide(record.m_sTqCity), L"安庆");
    EXPECT_EQ(record.m_sLoginID, "alice");

    // A city the weather tables lack is never asked for with an empty code.
    record.m_sTqCity = "nowhere";
    host.GetUserInfo()->UpdateUserInfo(record);
    const std::size_t asked = weather_.RequestCount();
    std::vector<ForecastDayInfo> days;
    EXPECT_FALSE(host.GetForecast(days));
    EXPECT_EQ(weather_.RequestCount(), asked);
    host.Release();
  }
}

}  // namespace
