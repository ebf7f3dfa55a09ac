#include "UserRun.h"

#include <json/writer.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>

#include "core/SqliteDbAccess.h"
#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"
#include "platform/base/ProgramFolder.h"
#include "support/TestProcess.h"

namespace apptest {

namespace fs = std::filesystem;

namespace {

// Texts of the replies are UTF-8; narrow literals of this build are GBK.
std::string U(const wchar_t* text) { return platform::WideToUtf8(text); }

// Sanitizer builds start slowly; these bound waits that normally take a fraction of a second.
constexpr int kStartMs = 30000;
constexpr int kPollMs = 50;
constexpr const char* kProgramClass = "KetraSolenHelp";
constexpr int kCalendarWidth = 280;

int Channel(std::uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

int Distance(std::uint32_t a, std::uint32_t b) {
  return std::abs(Channel(a, 16) - Channel(b, 16)) + std::abs(Channel(a, 8) - Channel(b, 8)) +
         std::abs(Channel(a, 0) - Channel(b, 0));
}

std::string Utf8Json(const Json::Value& value) {
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  writer["emitUTF8"] = true;
  return Json::writeString(writer, value);
}

// A six-day forecast of the weather feed for today, and the current conditions.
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

std::string CurrentBody() {
  Json::Value info;
  info["city"] = U(L"深圳");
  info["temp"] = "21";
  info["SD"] = "40%";
  Json::Value reply;
  reply["weatherinfo"] = info;
  return Utf8Json(reply);
}

// The fortune commands: the day's headline (5022), the palace scores (5018), the luck (5025).
Json::Value FortuneAnswer(std::uint32_t code) {
  Json::Value v;
  switch (code) {
    case 5022:
      v["sTitle"] = U(L"小吉");
      v["sExplain"] = U(L"今日宜静不宜动，诸事稳中求进。");
      break;
    case 5018:
      v["iFlowMingGValue"] = 80;
      v["iFlowCaiBoGValue"] = 40;
      break;
    case 5025:
      v["iKyType"] = 1;
      v["sLuckyNumber"] = "7";
      v["sLuckyColor"] = U(L"红色");
      v["sLuckyPosition"] = U(L"东南");
      break;
    default: break;
  }
  return v;
}

void SetIni(const fs::path& file, const wchar_t* section, const wchar_t* key, const std::string& value) {
  WritePrivateProfileStringW(section, key, platform::Utf8ToWide(value).c_str(), platform::PathToWide(file).c_str());
}

}  // namespace

double ChangedShare(const Capture& a, const Capture& b) {
  if (a.pixels.size() != b.pixels.size() || a.pixels.empty()) return 1;
  std::size_t changed = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) changed += Distance(a.pixels[i], b.pixels[i]) > 60;
  return static_cast<double>(changed) / static_cast<double>(a.pixels.size());
}

double InkShare(const Capture& c) {
  if (c.pixels.empty()) return 0;
  std::map<std::uint32_t, std::size_t> counts;
  for (std::uint32_t p : c.pixels) ++counts[p & 0xF0F0F0];
  const std::uint32_t common =
      std::max_element(counts.begin(), counts.end(), [](auto& x, auto& y) { return x.second < y.second; })->first;
  std::size_t ink = 0;
  for (std::uint32_t p : c.pixels) ink += Distance(p & 0xF0F0F0, common) > 150;
  return static_cast<double>(ink) / static_cast<double>(c.pixels.size());
}

void UserRun::SetUp() {
  if (desktoptest::XvfbSession::Missing()) GTEST_SKIP() << "Xvfb is not installed";
  for (const char* tool : {"/usr/bin/openbox", "/usr/bin/trayer"}) {
    if (access(tool, X_OK) != 0) GTEST_SKIP() << tool << " is not installed";
  }
  const std::time_t now = std::time(nullptr);
  localtime_r(&now, &today_);
  desktoptest::XvfbSession::Options options;
  options.windowManager = true;
  options.tray = true;
  options.screen = std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
  display_ = std::make_unique<desktoptest::XvfbSession>(options);
  ASSERT_TRUE(display_->Ready()) << display_->Error();
  // The outside view connects to the display named in the environment.
  const char* old = std::getenv("DISPLAY");
  hadDisplay_ = old != nullptr;
  if (old) savedDisplay_ = old;
  setenv("DISPLAY", display_->Display().c_str(), 1);
  view_ = std::make_unique<desktoptest::OutsideView>();
  ASSERT_TRUE(view_->Ok());
  run_ = std::make_unique<ProgramRun>();
}

void UserRun::TearDown() {
  if (program_ != 0) {
    kill(program_, SIGKILL);
    testsupport::WaitTestProcess(program_, kStartMs);
  }
  view_.reset();
  display_.reset();
  run_.reset();
  server_.reset();
  weather_.reset();
  if (hadDisplay_) {
    setenv("DISPLAY", savedDisplay_.c_str(), 1);
  } else {
    unsetenv("DISPLAY");
  }
}

void UserRun::UseServers(Servers servers) {
  const fs::path config = run_->ProgramFolder() / "config.ini";
  std::string serverPort, weatherUrl;
  if (servers == Servers::kUp) {
    server_ = std::make_unique<testsupport::FakeProgramServer>(nullptr);
    server_->SetAstroHandler([](std::uint32_t code, const Json::Value&) {
      testsupport::FakeProgramServer::AstroAnswer answer;
      answer.result = FortuneAnswer(code);
      if (answer.result.empty()) answer.result = Json::Value();
      return answer;
    });
    weather_ = std::make_unique<testsupport::FakeHttpServer>();
    const std::string forecast = ForecastBody(today_), current = CurrentBody();
    // Held back until the test lets them go, so that the strip is seen before and after its data.
    weather_->SetHandler([=, gate = weatherGate_](const testsupport::RecordedRequest& request) {
      WaitUntil([&] { return gate->load(); }, kStartMs);
      const bool now = request.target.rfind("/data/sk/", 0) == 0;
      testsupport::FakeReply reply = testsupport::MakeReply(200, now ? current : forecast);
      reply.contentType = "application/json; charset=utf-8";
      return reply;
    });
    serverPort = std::to_string(server_->Port());
    weatherUrl = weather_->BaseUrl();
    SetIni(config, L"KivClient", L"url", "/svc/");
  } else {
    serverPort = std::to_string(testsupport::RefusedPort());
    weatherUrl = "http://127.0.0.1:" + std::to_string(testsupport::RefusedPort());
  }
  SetIni(config, L"KivClient", L"server", "127.0.0.1");
  SetIni(config, L"KivClient", L"port", serverPort);
  SetIni(config, L"Account", L"TimeoutMs", "2000");
  SetIni(config, L"Services", L"VersionService", "http://127.0.0.1:" + serverPort);
  SetIni(config, L"Services", L"WeatherCurrent", weatherUrl);
  SetIni(config, L"Services", L"WeatherForecast", weatherUrl);
}

void UserRun::WriteUserSettings(const std::wstring& lines) {
  std::ofstream(SettingsFile(), std::ios::app) << platform::WideToUtf8(lines);
}

void UserRun::StartProgram() {
  program_ = run_->StartOnDisplay(display_->Display());
  ASSERT_NE(program_, 0);
  const RECT shown = WaitForProgramWindowOfSize(kCalendarWidth, 0, kStartMs);
  ASSERT_GT(shown.right, shown.left) << run_->Errors(0);
  // The login-free sign-in failed: the error, then that the program goes on offline.
  for (int notice = 0; notice < 2; ++notice) EXPECT_TRUE(AnswerNotice(kStartMs)) << "notice " << notice;
}

bool UserRun::AnswerNotice(int timeoutMs) {
  const std::string title = platform::WideToUtf8(L"提示");
  unsigned long box = 0;
  if (!WaitUntil(
          [&] {
            box = view_->FindByName(title);
            return box != 0 && view_->IsViewable(box);
          },
          timeoutMs))
    return false;
  // The box has the focus once it shows; a click on its caption gives it the focus otherwise.
  const RECT r = view_->ScreenRect(box);
  for (int attempt = 0; attempt < 3; ++attempt) {
    usleep(200000);
    if (attempt > 0) view_->Click((r.left + r.right) / 2, r.top + 10);
    view_->PressKey("Return");
    if (WaitUntil([&] { return !view_->IsViewable(box); }, 3000)) return true;
  }
  return false;
}

int UserRun::WaitForProgramEnd(int timeoutMs) {
  const int status = testsupport::WaitTestProcess(program_, timeoutMs);
  program_ = 0;
  return status;
}

RECT UserRun::ProgramWindowOfSize(int width, int height) const {
  for (unsigned long w : view_->FindAllByClass(kProgramClass)) {
    if (!view_->IsViewable(w)) continue;
    const RECT r = view_->ScreenRect(w);
    if (r.right - r.left == width && (height == 0 ? r.bottom - r.top > 100 : r.bottom - r.top == height)) return r;
  }
  return RECT{};
}

RECT UserRun::WaitForProgramWindowOfSize(int width, int height, int timeoutMs) const {
  RECT found{};
  WaitUntil(
      [&] {
        found = ProgramWindowOfSize(width, height);
        return found.right > found.left;
      },
      timeoutMs);
  return found;
}

RECT UserRun::WaitForProgramWindowNamed(const std::wstring& title, int timeoutMs) const {
  RECT found{};
  WaitUntil(
      [&] {
        const unsigned long w = view_->FindByName(platform::WideToUtf8(title));
        if (w == 0 || !view_->IsViewable(w)) return false;
        found = view_->ScreenRect(w);
        return found.right > found.left;
      },
      timeoutMs);
  return found;
}

void UserRun::ClickDialog(RECT dialog, SIZE units, int x, int y) {
  view_->Click(dialog.left + x * (dialog.right - dialog.left) / units.cx,
               dialog.top + y * (dialog.bottom - dialog.top) / units.cy);
}

RECT UserRun::CalendarWindow() const { return ProgramWindowOfSize(kCalendarWidth, 0); }

Capture UserRun::Grab(RECT inWindow) const {
  // Only what lies on the screen can be read.
  const RECT window = CalendarWindow();
  const RECT r{std::max<LONG>(window.left + inWindow.left, 0), std::max<LONG>(window.top + inWindow.top, 0),
               std::min<LONG>(window.left + inWindow.right, kScreenWidth),
               std::min<LONG>(window.top + inWindow.bottom, kScreenHeight)};
  Capture c;
  c.width = r.right - r.left;
  c.height = r.bottom - r.top;
  c.pixels = view_->ScreenPixels(r);
  return c;
}

void UserRun::ClickWindow(int x, int y) {
  const RECT window = CalendarWindow();
  view_->Click(window.left + x, window.top + y);
}

void UserRun::Type(const std::string& text) {
  // Letters, digits and blanks have keys of their own on the display's keyboard.
  for (char c : text) view_->PressKey(c == ' ' ? "space" : std::string(1, c).c_str());
}

void UserRun::Shot(const std::string& name) const {
  EXPECT_TRUE(view_->SaveScreen(fs::path(ALMANAC_TEST_ARTIFACTS) / "app" / name)) << name;
}

bool UserRun::WaitUntil(const std::function<bool()>& check, int timeoutMs) {
  for (int waited = 0;; waited += kPollMs) {
    if (check()) return true;
    if (waited >= timeoutMs) return false;
    usleep(kPollMs * 1000);
  }
}

Capture UserRun::WaitForStill(RECT inWindow, int timeoutMs) const {
  Capture last = Grab(inWindow);
  WaitUntil(
      [&] {
        usleep(150000);
        Capture next = Grab(inWindow);
        const bool still = ChangedShare(last, next) == 0;
        last = std::move(next);
        return still;
      },
      timeoutMs);
  return last;
}

bool UserRun::WaitForChange(RECT inWindow, const Capture& before, int timeoutMs) const {
  if (!WaitUntil([&] { return ChangedShare(Grab(inWindow), before) > 0.01; }, timeoutMs)) return false;
  WaitForStill(inWindow, timeoutMs);
  return true;
}

std::vector<std::string> UserRun::StoredNotes() const {
  SqliteDbAccess db;
  std::vector<std::string> notes;
  if (!db.Open((run_->ProgramFolder() / "parvel" / "mybook.db").string(), "", "")) return notes;
  DbRows rows;
  if (db.Query("SELECT content FROM stenography", {}, rows)) {
    for (const DbRow& row : rows) notes.push_back(row.empty() ? std::string() : platform::GbkToUtf8(row[0]));
  }
  return notes;
}

std::string UserRun::SettingValue(const std::string& section, const std::string& key) const {
  wchar_t buffer[256] = {};
  GetPrivateProfileStringW(platform::Utf8ToWide(section).c_str(), platform::Utf8ToWide(key).c_str(), L"", buffer,
                           256, platform::PathToWide(SettingsFile()).c_str());
  return platform::WideToUtf8(buffer);
}

}  // namespace apptest
