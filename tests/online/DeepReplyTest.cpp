// Replies nested deeper than any reply needs (the JSON library throws past its own limit): every
// reader of outside JSON, served such a reply over loopback, gives its ordinary "no data" result
// and the program goes on. Replies nested a little less still read.
#include <gtest/gtest.h>

#include <string>

#include "OnlineFixture.h"
#include "core/commands/AstroCommandProtocol.h"
#include "online/IpCityLocator.h"
#include "online/NetWeather.h"
#include "online/ReplyJson.h"
#include "online/WeatherReply.h"
#include "support/ReplyText.h"
#include "tests/online/ServiceFixture.h"

namespace {

using testsupport::FakeHttpServer;
using testsupport::GbkReply;
using testsupport::MakeReply;

// open, repeated depth times, then the matching closes.
std::string Nested(int depth, const std::string& open = "[", const std::string& close = "]",
                   const std::string& inner = "") {
  // Nested(2, "[", "]", "1") gives "[[1]]". The closing texts are not mirrored, so each open text
  // must pair with one whole close text.
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += inner;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

// The 2 KB reply that ended the program: 1025 brackets deep, then closed.
const std::string kDeepList = Nested(1025);

// The same texts go through all three entry points, since each takes its input in another form and
// a limit handled in only one would leave the others throwing.
TEST(DeepReplyTest, TheReplyReaderRefusesNestingPastItsLimitInEveryForm) {
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"lists", kDeepList},
      {"objects", Nested(1025, "{\"a\":", "}", "1")},
      {"unclosed", std::string(4000, '[')},
      {"inside a member", "{\"weatherinfo\":" + kDeepList + "}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A value set beforehand shows that a refused reply leaves the caller's output untouched, with
    // no half-read tree in it.
    Json::Value out = "kept";
    EXPECT_FALSE(ParseReplyJsonA(c.text, out));
    EXPECT_FALSE(ParseReplyJson(platform::GbkToWide(c.text), out));
    EXPECT_FALSE(ParseReplyJsonUtf8(c.text, out));
    EXPECT_EQ(out, Json::Value("kept"));
  }
  Json::Value out;
  EXPECT_TRUE(ParseReplyJsonA(Nested(150), out));
  // 150 lists inside two objects make 152 levels, still read.
  EXPECT_TRUE(ParseReplyJsonUtf8("{\"weatherinfo\":{\"temp\":\"1\",\"x\":" + Nested(150) + "}}", out));
}

class DeepPublicReplyTest : public ServiceTest {
 protected:
  // The base set-up runs first, as the services are written for the environment it prepares. The
  // three servers are members and so exist before SetUp runs, which lets their addresses be used
  // here. Both weather settings share one server, so a single default reply serves the current
  // weather and the forecast.
  void SetUp() override {
    ServiceTest::SetUp();
    WriteServices("WeatherCurrent=" + weather_.BaseUrl() + "\nWeatherForecast=" + weather_.BaseUrl() +
                  "\nIpLocationScript=" + script_.BaseUrl() + "/ipaddress\nIpAddressPage=" + page_.BaseUrl() +
                  "/ip2city.asp\n");
  }
  FakeHttpServer weather_;
  FakeHttpServer script_;
  FakeHttpServer page_;
};

TEST_F(DeepPublicReplyTest, TheWeatherFeedGivesNoWeather) {
  NetWeather weather(nullptr);
  // The depth is tried as the whole reply and inside the member that holds the weather, so neither
  // position gets past the reader.
  for (const std::string& reply : {kDeepList, "{\"weatherinfo\":" + kDeepList + "}"}) {
    weather_.SetDefaultReply(MakeReply(200, reply));
    CurrentWeatherInfo now{"kept", "kept", "kept", "kept"};
    EXPECT_FALSE(weather.GetCurrentWeather("101010100", now));
    EXPECT_EQ(now.temperature, "kept");
    std::vector<ForecastDayInfo> days;
    EXPECT_FALSE(weather.GetForecast("101010100", days));
    EXPECT_TRUE(days.empty());
  }
  // Nesting that a feed could carry still reads.
  weather_.SetDefaultReply(MakeReply(200, "{\"weatherinfo\":{\"temp\":\"21\",\"extra\":" + Nested(150) + "}}"));
  CurrentWeatherInfo now;
  EXPECT_TRUE(weather.GetCurrentWeather("101010100", now));
  EXPECT_EQ(now.temperature, "21");
}

TEST_F(DeepPublicReplyTest, TheLocatorFallsBackFromADeepScript) {
  script_.SetDefaultReply(MakeReply(200, "var r = f(" + kDeepList + ");"));
  // The fallback page has no address either, so the whole lookup must fail; a usable page would
  // hide how the script was handled.
  page_.SetDefaultReply(MakeReply(200, GbkReply(L"<html>no address</html>")));
  std::string province = "kept", city = "kept";
  EXPECT_FALSE(LocateCityByIp(province, city));
  EXPECT_EQ(script_.RequestCount(), 1u);  // read and refused, not fetched again
  EXPECT_EQ(page_.RequestCount(), 1u);    // the fallback ran

  std::wstring p = L"kept", c = L"kept";
  EXPECT_FALSE(ReadScriptNames(L"f(" + platform::GbkToWide(kDeepList) + L")", p, c));
  EXPECT_EQ(p, L"kept");
  // The province and city are the third and fourth arguments; a nested argument after them, within
  // the limit, does not stop them from being read.
  EXPECT_TRUE(ReadScriptNames(L"f(1,\"CN\",\"广东省\",\"深圳市\"," + platform::GbkToWide(Nested(150)) + L");", p, c));
  EXPECT_EQ(c, L"深圳市");
}

class DeepServerReplyTest : public SignedInTest {};

TEST_F(DeepServerReplyTest, TheProgramServersRepliesAreFailedRequests) {
  // These three replies answer the people, reminder and version requests made below, in that
  // order.
  for (const char* name : {"downloaddata", "downatrdrcddata", "getverinfo"}) {
    server_->Override(name, MakeReply(200, kDeepList));
  }
  PeopleInfoList people;
  EXPECT_EQ(client_->DownloadPeopleList(&people, 0), 0);
  EXPECT_TRUE(people.vecPeople.empty());
  std::vector<AtRdDateInfo> reminders;
  EXPECT_EQ(client_->DownloadRemindersByOp(&reminders, 105), 0);
  // No version number can be mistaken for -1 here, so finding it again shows that the failed
  // request wrote nothing.
  int update = -1;
  EXPECT_EQ(client_->GetVerInfo(1, &update, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(update, -1);
  Json::Value reply;
  EXPECT_FALSE(ParseAstroCommandReply(kDeepList, reply));
  // Here the outer object is shallow and parses; the depth sits in the text of its member, so the
  // refusal has to come from reading that text as JSON in turn. The list is only brackets and
  // needs no escaping inside the quotes.
  EXPECT_FALSE(ParseAstroCommandReply("{\"sresponbuf\":\"" + kDeepList + "\"}", reply));
  std::wstring value = L"kept";
  EXPECT_FALSE(client_->GetKivClient()->GetJsonKeyValue(platform::GbkToWide(kDeepList), L"msg", value));
  EXPECT_EQ(value, L"kept");
}

}  // namespace
