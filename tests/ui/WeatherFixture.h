#pragma once
// The weather strip and the weather city dialog against fakes of the weather service and the
// program's server: a program folder of its own (the build's skin linked in) whose config.ini names
// the fakes, the weather tables in a main result database, the real tool host and settings store
// reached through the context, signed in without an account or with one. Modal dialogs and message
// boxes are driven from their own loops, one driver each, in the order they open.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "UiFixture.h"
#include "core/CAtRdApiManage.h"
#include "core/CUserProfileMgr.h"
#include "core/SqliteDbAccess.h"
#include "core/TempFolder.h"
#include "support/FakeAccountPlatform.h"
#include "support/FakeHttpServer.h"
#include "support/FakeProgramServer.h"
#include "ui/CWeatherAndDayInfoWnd.h"
#include "ui/CWeatherCitySetDlg.h"

namespace weathertest {

// The real context, whose tool host and settings store are the test's.
class WeatherContext : public uitest::TestContext {
 public:
  int GetAtRdApiManage(IAtRdApiManage** out) override;
  int GetUserProfileMgr(IUserProfileMgr** out) override;

  IAtRdApiManage* host = nullptr;
  IUserProfileMgr* settings = nullptr;
};

// A forecast reply of six days. Evening replies give the low temperature first.
struct ForecastReply {
  std::wstring date;  // "%d年%d月%d日"; empty: today
  std::wstring temperatures[6];
  std::wstring weathers[6];
  std::wstring titles[11];  // half-day picture titles, read by evening replies
};
std::wstring ForecastJson(const ForecastReply& reply);
std::wstring CurrentJson(const std::wstring& temperature);

class WeatherTest : public uitest::UiTest {
 protected:
  enum class Login { kFree, kAccount };
  using Driver = std::function<void(HWND window)>;

  void SetUp() override;
  void TearDown() override;

  // Writes the user settings' weather place (lines of [AtRdUserInfoData], UTF-8), signs in and
  // makes the tool host. With an account the profile comes from the fake server instead.
  void Start(Login login, const std::string& placeLines);
  // Every forecast request gets forecast, every current-conditions request current, held back
  // delayMs; a status other than 200 fails them.
  void ServeWeather(const std::wstring& forecast, const std::wstring& current, int delayMs = 0, int status = 200);
  // The strip in a dark parent, created and laid out.
  CWeatherAndDayInfoWnd& OpenStrip();
  // Pumps until every data worker has ended.
  void WaitForWorkers();

  // The next dialog or message box that opens on this thread gets driver, run from its own loop.
  void Then(Driver driver);
  // The lines of a skinned message box.
  static std::wstring BoxText(HWND box);
  // Chooses the entry of that text in a combo box as the user does (a selection change notice).
  static void Choose(CWnd& dialog, int listId, const wchar_t* text);
  // The weather place of the user settings file.
  std::wstring SettingsValue(const wchar_t* key) const;

  std::filesystem::path program_;
  TempFolder temp_;
  std::unique_ptr<testsupport::FakeAccountPlatform> accounts_;
  std::unique_ptr<testsupport::FakeProgramServer> server_;
  testsupport::FakeHttpServer weather_;
  SqliteDbAccess db_;
  std::unique_ptr<CUserProfileMgr> settings_;
  std::unique_ptr<CAtRdApiManage> host_;
  WeatherContext* context = nullptr;  // owned by the base fixture
  std::unique_ptr<CJiuGongBaseDlg> parent_;
  std::unique_ptr<CWeatherAndDayInfoWnd> strip_;

 private:
  static LRESULT SeeDialogs(int code, WPARAM wParam, LPARAM lParam);

  HWND driverWnd_ = nullptr;
  HHOOK hook_ = nullptr;
  std::deque<Driver> drivers_;
  std::vector<std::pair<std::string, std::optional<std::string>>> savedEnv_;
};

// The city dialog a driver is handed.
inline CWeatherCitySetDlg& DialogOf(HWND window) {
  auto* dialog = dynamic_cast<CWeatherCitySetDlg*>(CWnd::FromHandlePermanent(window));
  EXPECT_NE(dialog, nullptr);
  return *dialog;
}

// The text of an entry of one of its lists.
inline std::wstring Entry(CExComboBox& list, int index) {
  CStringW text;
  list.GetLBText(index, text);
  return text.GetString();
}

// The selected entry's text of one of its lists, "-" for none.
inline std::wstring Selected(CExComboBox& list) {
  const int index = list.GetCurSel();
  return index < 0 ? L"-" : Entry(list, index);
}

}  // namespace weathertest
