#include "WeatherFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "controls/ExMessageBoxTemplate.h"
#include "controls/CExMessageBoxDlg.h"
#include "core/AstroContextHelpers.h"
#include "online/NetWeather.h"
#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"
#include "platform/base/ProgramFolder.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"
#include "platform/win/ListStyles.h"
#include "support/ReplyText.h"
#include "ui/CWeatherAndDayInfoWndTemplate.h"
#include "ui/CWeatherCitySetDlg.h"
#include "ui/CWeatherCitySetDlgTemplate.h"
#include "ui/DataWorker.h"

namespace weathertest {

namespace {

namespace fs = std::filesystem;
namespace pw = platform::win;

constexpr UINT UM_DRIVE = WM_APP + 31;
constexpr int kUid = 123456;
constexpr int kWorkerWaitMs = 20000;
WeatherTest* g_test = nullptr;

// The dark lacquer the calendar window gives its panels.
class DarkParent : public CJiuGongBaseDlg {
 public:
  DarkParent() : CJiuGongBaseDlg(uitest::kTestDialogId, nullptr) {}
  void LoadSkin() override { SetCenterImage(L"Image/Normal/ZeRurid/主窗底版-2.png"); }
};


}  // namespace

int WeatherContext::GetAtRdApiManage(IAtRdApiManage** out) {
  if (!host) return 0;
  if (out) *out = host;
  return 1;
}

int WeatherContext::GetUserProfileMgr(IUserProfileMgr** out) {
  if (out) *out = settings;
  return settings ? 1 : 0;
}

std::wstring ForecastJson(const ForecastReply& reply) {
  std::wstring date = reply.date;
  if (date.empty()) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    date = std::to_wstring(local.tm_year + 1900) + L"年" + std::to_wstring(local.tm_mon + 1) + L"月" +
           std::to_wstring(local.tm_mday) + L"日";
  }
  std::wstring json = L"{\"weatherinfo\":{\"city\":\"深圳\",\"date_y\":\"" + date + L"\"";
  for (int d = 0; d < 6; ++d) {
    const std::wstring n = std::to_wstring(d + 1);
    json += L",\"temp" + n + L"\":\"" + reply.temperatures[d] + L"\",\"weather" + n + L"\":\"" + reply.weathers[d] +
            L"\",\"wind" + n + L"\":\"微风\"";
  }
  for (int i = 0; i < 11; ++i) json += L",\"img_title" + std::to_wstring(i + 1) + L"\":\"" + reply.titles[i] + L"\"";
  return json + L"}}";
}

std::wstring CurrentJson(const std::wstring& temperature) {
  return L"{\"weatherinfo\":{\"city\":\"深圳\",\"temp\":\"" + temperature + L"\",\"SD\":\"40%\"}}";
}

void WeatherTest::SetUp() {
  UiTest::SetUp();
  g_test = this;
  program_ = temp_.Path() / "app";
  fs::create_directories(program_);
  for (const char* shared : {"Image", "skin"})
    fs::create_directory_symlink(fs::path(ALMANAC_APP_DIR) / shared, program_ / shared);
  fs::create_directories(temp_.Path() / "run");
  chmod((temp_.Path() / "run").c_str(), 0700);
  for (auto [name, folder] : {std::pair{"XDG_RUNTIME_DIR", "run"}, std::pair{"XDG_DATA_HOME", "local"},
                              std::pair{"XDG_CONFIG_HOME", "config"}}) {
    const char* old = std::getenv(name);
    savedEnv_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    setenv(name, (temp_.Path() / folder).c_str(), 1);
  }
  platform::SetProgramFolderForTesting(program_);

  // A context made in this program folder replaces the base fixture's.
  SetAppContext(nullptr);
  context_.reset();
  context = new WeatherContext;
  context_.reset(context);
  context->SetBackgroundImage(L"skin/BG3.jpg");
  SetAppContext(context);

  ui::RegisterWeatherStripTemplates();
  ui::RegisterWeatherCityTemplates();
  RegisterExMessageBoxTemplate();

  accounts_ = std::make_unique<testsupport::FakeAccountPlatform>();
  accounts_->AddAccount("alice", "secret", kUid);
  server_ = std::make_unique<testsupport::FakeProgramServer>(accounts_.get());
  server_->WriteConfig((program_ / "config.ini").string());
  std::ofstream(program_ / "config.ini", std::ios::app)
      << "WeatherCurrent=" << weather_.BaseUrl() << "\nWeatherForecast=" << weather_.BaseUrl() << "\n";

  ASSERT_TRUE(db_.Open((program_ / "MainResult.db").string(), "", ""));
  std::ifstream in(fs::path(ALMANAC_SOURCE_DIR) / "data/sql/data/MainResult.db/60-weather.sql");
  const std::string sql((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(db_.BeginTransaction(), 1);
  ASSERT_TRUE(db_.Exec(platform::Utf8ToGbk(sql)));
  ASSERT_EQ(db_.Commit(), 1);

  driverWnd_ = Make({0, 0, 1, 1}, nullptr, 0);
  On(driverWnd_, [this](HWND, UINT msg, WPARAM, LPARAM lParam, bool* handled) -> LRESULT {
    if (msg != UM_DRIVE) return 0;
    *handled = true;
    const HWND window = reinterpret_cast<HWND>(lParam);
    if (drivers_.empty()) {
      ADD_FAILURE() << "a dialog opened that no driver expected";
      ::PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
      return 0;
    }
    Driver next = std::move(drivers_.front());
    drivers_.pop_front();
    pw::PaintPending();
    next(window);
    return 0;
  });
  hook_ = SetWindowsHookExW(WH_CALLWNDPROC, &WeatherTest::SeeDialogs, nullptr, GetCurrentThreadId());
}

void WeatherTest::TearDown() {
  WaitForWorkers();
  strip_.reset();
  parent_.reset();
  UnhookWindowsHookEx(hook_);
  EXPECT_TRUE(drivers_.empty()) << drivers_.size() << " drivers were not used";
  if (host_) host_->Release();
  context->host = nullptr;
  context->settings = nullptr;
  UiTest::TearDown();
  host_.reset();
  settings_.reset();
  server_.reset();
  accounts_.reset();
  g_test = nullptr;
  for (const auto& [name, value] : savedEnv_) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
}

void WeatherTest::Start(Login login, const std::string& placeLines) {
  if (!placeLines.empty()) std::ofstream(program_ / "userprofile.ini") << "[AtRdUserInfoData]\n" << placeLines;
  settings_ = std::make_unique<CUserProfileMgr>();
  ASSERT_TRUE(settings_->Init());
  context->settings = settings_.get();
  std::wstring error;
  if (login == Login::kFree) {
    ASSERT_EQ(context->LoginUser(L"parvel", L"", L"", 0, &error, nullptr, 1), 1);
  } else {
    context->SetLoginInfo(L"alice", L"", L"", L"", false);
    int flag = -1;
    ASSERT_EQ(context->LoginUser(L"alice", L"secret", L"", 1, &error, &flag, 0), 1) << platform::WideToUtf8(error);
  }
  host_ = std::make_unique<CAtRdApiManage>(std::make_unique<NetWeather>(&db_));
  host_->Init(context);
  context->host = host_.get();
}

void WeatherTest::ServeWeather(const std::wstring& forecast, const std::wstring& current, int delayMs, int status) {
  const std::string forecastBody = testsupport::Utf8Reply(forecast), currentBody = testsupport::Utf8Reply(current);
  weather_.SetHandler([=](const testsupport::RecordedRequest& request) {
    const bool now = request.target.rfind("/data/sk/", 0) == 0;
    return testsupport::MakeReply(status, now ? currentBody : forecastBody, delayMs);
  });
}

CWeatherAndDayInfoWnd& WeatherTest::OpenStrip() {
  parent_ = std::make_unique<DarkParent>();
  EXPECT_TRUE(parent_->Create(uitest::kTestDialogId, nullptr));
  parent_->SetWindowPos(nullptr, 100, 100, 300, 172, SWP_NOZORDER | SWP_SHOWWINDOW);
  strip_ = std::make_unique<CWeatherAndDayInfoWnd>(parent_.get());
  strip_->SetParentMemoryDC(parent_->GetMemoryDC());
  EXPECT_TRUE(strip_->Create(IDD_WEATHER_STRIP, parent_.get()));
  strip_->SetWindowPos(nullptr, 8, 8, 284, 157, SWP_NOZORDER | SWP_SHOWWINDOW);
  return *strip_;
}

void WeatherTest::WaitForWorkers() {
  for (int waited = 0; ui::RunningDataWorkers() > 0; ++waited) {
    if (waited > kWorkerWaitMs) {
      ADD_FAILURE() << "a weather worker did not end";
      return;
    }
    Pump();
    usleep(1000);
  }
  Pump();
}

void WeatherTest::Then(Driver driver) { drivers_.push_back(std::move(driver)); }

LRESULT WeatherTest::SeeDialogs(int code, WPARAM wParam, LPARAM lParam) {
  auto* cwp = reinterpret_cast<CWPSTRUCT*>(lParam);
  if (g_test && cwp->message == WM_INITDIALOG &&
      (GetDlgItem(cwp->hwnd, IDC_MSGBOX_FIRST) || GetDlgItem(cwp->hwnd, IDC_WEATHER_PROVINCE)))
    PostMessageW(g_test->driverWnd_, UM_DRIVE, 0, reinterpret_cast<LPARAM>(cwp->hwnd));
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

std::wstring WeatherTest::BoxText(HWND box) {
  auto* dialog = dynamic_cast<CExMessageBoxDlg*>(CWnd::FromHandlePermanent(box));
  if (!dialog) return L"(not a message box)";
  std::wstring text;
  for (const CStringW& line : dialog->Lines()) text += line.GetString();
  return text;
}

void WeatherTest::Choose(CWnd& dialog, int listId, const wchar_t* text) {
  const HWND list = ::GetDlgItem(dialog.m_hWnd, listId);
  const auto index = ::SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
  ASSERT_GE(index, 0) << platform::WideToUtf8(text);
  ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(listId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

std::wstring WeatherTest::SettingsValue(const wchar_t* key) const {
  wchar_t buffer[256] = {};
  const std::wstring file = platform::PathToWide(program_ / "userprofile.ini");
  GetPrivateProfileStringW(L"AtRdUserInfoData", key, L"(missing)", buffer, 256, file.c_str());
  return buffer;
}

}  // namespace weathertest
