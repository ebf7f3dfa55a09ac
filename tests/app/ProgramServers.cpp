#include "ProgramServers.h"

#include <json/writer.h>
#include <unistd.h>


#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"
#include "platform/base/ProgramFolder.h"
#include "support/TestCertificates.h"

namespace apptest {

namespace fs = std::filesystem;

namespace {

// Texts of the replies are UTF-8; narrow literals of this build are GBK.
std::string U(const wchar_t* text) { return platform::WideToUtf8(text); }

// The login-free account of the program (its password is config.ini's default).
constexpr const char* kLoginFreeUser = "parvel";
constexpr const char* kLoginFreePassword = "rumaxil";
// A held weather answer waits at most this long.
constexpr int kHoldMs = 30000;

std::string Utf8Json(const Json::Value& value) {
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  writer["emitUTF8"] = true;
  return Json::writeString(writer, value);
}

// A six-day forecast of the weather feed for today.
std::string ForecastBody(const std::tm& today) {
  Json::Value info;
  info["city"] = U(L"深圳");
  info["date_y"] = std::to_string(today.tm_year + 1900) + U(L"年") + std::to_string(today.tm_mon + 1) + U(L"月") +
                   std::to_string(today.tm_mday) + U(L"日");
  const wchar_t* weathers[] = {L"多云转晴", L"小雨", L"阵雨", L"晴", L"多云", L"阴"};
  for (int d = 0; d < 6; ++d) {
    const std::string n = std::to_string(d + 1);
    info["temp" + n] = std::to_string(30 - d) + U(L"℃~") + std::to_string(22 - d) + U(L"℃");
    info["weather" + n] = U(weathers[d]);
    info["wind" + n] = U(L"微风");
  }
  for (int i = 1; i <= 11; ++i) info["img_title" + std::to_string(i)] = i % 2 ? U(L"多云") : U(L"晴");
  Json::Value reply;
  reply["weatherinfo"] = info;
  return Utf8Json(reply);
}

// The current conditions.
std::string CurrentBody() {
  Json::Value info;
  info["city"] = U(L"深圳");
  info["temp"] = "21";
  info["SD"] = "40%";
  Json::Value reply;
  reply["weatherinfo"] = info;
  return Utf8Json(reply);
}

// The owner of the user's account as the server stores a person (UTF-8 texts).
Json::Value AccountOwner() {
  Json::Value p;
  p["dGuid"] = "{5A0C2F1E-7D44-4E0B-9C61-2B7F3A8E1D90}";
  p["sPersonName"] = U(L"王-小明");
  p["sPersonTitle"] = U(L"先生");
  p["sSex"] = U(L"男");
  p["sBirthplace"] = U(L"否|A|北京|北京");
  p["sTimeZone"] = "E";
  p["sWdZone"] = "N";
  p["iTimeZone"] = -8;
  p["iLongitude"] = 116;
  p["iLongitude_ex"] = 24;
  p["iLatitude"] = 39;
  p["iLatitude_ex"] = 54;
  p["iYear"] = 1988;
  p["iMonth"] = 3;
  p["iDay"] = 14;
  p["iHour"] = 9;
  p["iMinute"] = 0;
  p["iLlYear"] = 1988;
  p["iLlMonth"] = 1;
  p["iLlDay"] = 27;
  p["sLlHour"] = U(L"巳");
  p["iVerType"] = 1;
  p["bIsHost"] = 1;
  p["iVersion"] = 1;
  p["iDelFlag"] = 0;
  return p;
}

// A reminder of the user's account as the server lists it, days after today.
Json::Value Reminder(int code, int kind, const wchar_t* title, const wchar_t* relation, const std::tm& today, int days) {
  std::tm day = today;
  day.tm_mday += days;
  day.tm_hour = 12;
  mktime(&day);
  Json::Value r;
  r["code"] = code;
  r["iSubjectType"] = kind;
  r["szTitle"] = U(title);
  r["szSex"] = "";
  r["szRelation"] = U(relation);
  r["dateRm"] = std::to_string(day.tm_year + 1900) + "-" + std::to_string(day.tm_mon + 1) + "-" +
                std::to_string(day.tm_mday);
  r["toToDay"] = days;
  return r;
}

void SetIni(const fs::path& file, const wchar_t* section, const wchar_t* key, const std::string& value) {
  WritePrivateProfileStringW(section, key, platform::Utf8ToWide(value).c_str(), platform::PathToWide(file).c_str());
}

}  // namespace

Json::Value FortuneAnswer(std::uint32_t code, int year, int month, int day) {
  struct Day {
    const wchar_t* title;
    const wchar_t* explanation;
    int life;
    const char* number;
    const wchar_t* colour;
    const wchar_t* direction;
  };
  static const Day kDays[] = {
      {L"小吉", L"今日宜静不宜动，诸事稳中求进，午后有贵人相助。", 80, "7", L"红色", L"东南"},
      {L"中平", L"出行顺利，宜与旧友叙谈，钱财往来须多留心。", 55, "3", L"蓝色", L"正北"},
      {L"大吉", L"百事顺遂，所谋易成，宜早做打算、把握良机。", 95, "9", L"金色", L"西南"},
  };
  const Day& d = kDays[static_cast<unsigned>(year * 372 + month * 31 + day) % std::size(kDays)];
  Json::Value v;
  switch (code) {
    case 5022:
      v["sTitle"] = U(d.title);
      v["sExplain"] = U(d.explanation);
      break;
    case 5018:
      v["iFlowMingGValue"] = d.life;
      v["iFlowCaiBoGValue"] = 40;
      break;
    case 5025:
      v["iKyType"] = 1;
      v["sLuckyNumber"] = d.number;
      v["sLuckyColor"] = U(d.colour);
      v["sLuckyPosition"] = U(d.direction);
      break;
    default: break;
  }
  return v;
}

ProgramServers::ProgramServers(const std::tm& today, bool holdWeather)
    : platform_(std::make_unique<testsupport::FakeAccountPlatform>()),
      server_(std::make_unique<testsupport::FakeProgramServer>(platform_.get())),
      weather_(std::make_unique<testsupport::FakeHttpServer>()),
      proxy_(std::make_unique<testsupport::FakeTunnelProxy>()) {
  // The hosts as config.ini names them; the proxy resolves them, the child does not.
  proxy_->Route("reg.fake.test:443", platform_->Registration().Port());
  proxy_->Route("acct.fake.test:443", platform_->AccountService().Port());
  proxy_->Route("127.0.0.1:443", server_->Tls().Port());
  platform_->AddAccount(kLoginFreeUser, kLoginFreePassword, kLoginFreeUid);
  platform_->AddAccount(kUser, kPassword, kUserUid);
  server_->SetAstroHandler([](std::uint32_t code, const Json::Value& param) {
    const Json::Value& date = param["dateInfo"];
    testsupport::FakeProgramServer::AstroAnswer answer;
    answer.result = FortuneAnswer(code, date["year"].asInt(), date["month"].asInt(), date["day"].asInt());
    if (answer.result.empty()) answer.result = Json::Value();
    return answer;
  });
  server_->SetSuggestLink(U(L"周末踏青好去处"), "http://127.0.0.1:1/suggest");
  server_->SetToday(today.tm_year + 1900, today.tm_mon + 1, today.tm_mday);
  // The user's account has an owner and reminders of its own (a birthday, an anniversary, a memo).
  server_->SetPeople(std::to_string(kUserUid).insert(0, 1, 'T'), {AccountOwner()});
  server_->SetReminders(kUserUid, {Reminder(1, 6, L"张三", L"家人", today, 1), Reminder(2, 7, L"婚礼", L"朋友", today, 4),
                                   Reminder(3, 8, L"交报告", L"工作", today, 6)});
  *weatherGate_ = !holdWeather;
  const std::string forecast = ForecastBody(today), current = CurrentBody();
  weather_->SetHandler([=, gate = weatherGate_](const testsupport::RecordedRequest& request) {
    for (int waited = 0; !gate->load() && waited < kHoldMs; waited += 20) usleep(20000);
    const bool now = request.target.rfind("/data/sk/", 0) == 0;
    testsupport::FakeReply reply = testsupport::MakeReply(200, now ? current : forecast);
    reply.contentType = "application/json; charset=utf-8";
    return reply;
  });
}

ProgramServers::~ProgramServers() {
  // A held answer must not keep the server's stop waiting.
  *weatherGate_ = true;
}

void ProgramServers::WriteConfig(const fs::path& config) const {
  const std::string serverUrl = "http://127.0.0.1:" + std::to_string(server_->Port());
  SetIni(config, L"KivClient", L"server", "127.0.0.1");
  SetIni(config, L"KivClient", L"port", std::to_string(server_->Port()));
  SetIni(config, L"KivClient", L"url", "/svc/");
  const testsupport::FakeAccountKeys& keys = platform_->Keys();
  SetIni(config, L"Account", L"InitKey", keys.initKey);
  SetIni(config, L"Account", L"PasswordSalt", platform::GbkToUtf8(keys.passwordSalt));
  SetIni(config, L"Account", L"ProductId", std::to_string(keys.productId));
  SetIni(config, L"Account", L"AppId", keys.appId);
  SetIni(config, L"Account", L"TimeoutMs", "5000");
  SetIni(config, L"Services", L"AccountRegistration", platform::WideToUtf8(platform_->RegistrationUrl()));
  SetIni(config, L"Services", L"AccountService", platform::WideToUtf8(platform_->AccountUrl()));
  SetIni(config, L"Services", L"VersionService", serverUrl);
  SetIni(config, L"Services", L"WeatherCurrent", weather_->BaseUrl());
  SetIni(config, L"Services", L"WeatherForecast", weather_->BaseUrl());
}

void ProgramServers::WriteDownConfig(const fs::path& config) {
  const std::string port = std::to_string(testsupport::RefusedPort());
  const std::string nobody = "http://127.0.0.1:" + std::to_string(testsupport::RefusedPort());
  SetIni(config, L"KivClient", L"server", "127.0.0.1");
  SetIni(config, L"KivClient", L"port", port);
  SetIni(config, L"Account", L"TimeoutMs", "2000");
  SetIni(config, L"Services", L"AccountRegistration", "https://127.0.0.1:" + std::to_string(testsupport::RefusedPort()));
  SetIni(config, L"Services", L"VersionService", "http://127.0.0.1:" + port);
  SetIni(config, L"Services", L"WeatherCurrent", nobody);
  SetIni(config, L"Services", L"WeatherForecast", nobody);
}

std::vector<std::string> ProgramServers::ChildEnvironment() const {
  // Only HTTPS goes through the proxy, whatever the machine's settings name.
  return {"SSL_CERT_FILE=" + testsupport::TestCertificates::Get().caFile, "https_proxy=" + proxy_->Url(),
          "HTTPS_PROXY=" + proxy_->Url(), "no_proxy=", "NO_PROXY=", "http_proxy=", "HTTP_PROXY=", "all_proxy=",
          "ALL_PROXY="};
}


std::string ProgramServers::Log() const {
  std::string log;
  const std::pair<const char*, testsupport::FakeHttpServer*> fakes[] = {
      {"registration", &platform_->Registration()},
      {"account", &platform_->AccountService()},
      {"server", &server_->Http()},
      {"server tls", &server_->Tls()},
      {"weather", weather_.get()}};
  for (const auto& [name, fake] : fakes) {
    for (const testsupport::RecordedRequest& r : fake->Requests()) log += std::string(name) + ": " + r.method + " " + r.target + "\n";
  }
  for (const std::string& target : proxy_->Targets()) log += "proxy: CONNECT " + target + "\n";
  for (const testsupport::SeenPacket& p : platform_->Packets()) {
    log += "packet " + std::to_string(p.command) + (p.checkOk ? " good" : " bad") + "\n";
  }
  return log;
}

std::size_t ProgramServers::GoodPackets() const {
  std::size_t good = 0;
  for (const testsupport::SeenPacket& p : platform_->Packets()) good += p.checkOk;
  return good;
}

}  // namespace apptest
