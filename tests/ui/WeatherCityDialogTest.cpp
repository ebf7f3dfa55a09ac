// The weather city dialog: the stored place selected on opening, and where a choice is saved or
// why it is refused: a settings file that cannot be written, an account's profile on the fake
// server (also after a failed load), no tool host. The lists chosen by a person's pointer and keys,
// the refused save's box and the round from the strip's city button are WeatherCityDialogOnScreen's.
#include <fstream>

#include "WeatherFixture.h"
#include "controls/ExMessageBoxTemplate.h"
#include "platform/base/CodePage.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"
#include "support/FakeHttpServer.h"
#include "support/DialogFoot.h"
#include "ui/CWeatherCitySetDlg.h"
#include "ui/UiMessages.h"

using namespace weathertest;
namespace pw = platform::win;

namespace {

constexpr int kUid = 123456;

POINT CentreOf(HWND window) {
  RECT r;
  ::GetWindowRect(window, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A button pressed as the user presses it.
void Click(HWND dialog, int id) { pw::InjectClick(CentreOf(::GetDlgItem(dialog, id))); }
// A button's command handled before this returns (a message box it opens is closed by its driver).
void Press(HWND dialog, int id) {
  ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

std::wstring Utf8ToWide(const std::string& utf8) { return platform::Utf8ToWide(utf8); }

class WeatherCityDialogTest : public WeatherTest {
 protected:
  // The next message box: its text into text, then answered.
  void ThenBox(std::wstring& text) {
    Then([&text](HWND box) {
      text = BoxText(box);
      Click(box, IDC_MSGBOX_FIRST);
    });
  }
  // Opens the dialog, picks 安徽, 安庆, 安庆 and saves; returns the dialog's answer. With message,
  // a message box is expected and its text kept there.
  INT_PTR ChooseAnqingAndSave(std::wstring* message = nullptr) {
    Then([](HWND window) {
      CWeatherCitySetDlg& dialog = DialogOf(window);
      Choose(dialog, IDC_WEATHER_PROVINCE, L"安徽");
      Choose(dialog, IDC_WEATHER_AREA, L"安庆");
      Choose(dialog, IDC_WEATHER_COUNTY, L"安庆");
      Press(window, IDOK);
    });
    if (message) ThenBox(*message);
    CWeatherCitySetDlg dialog(nullptr);
    return dialog.DoModal();
  }
  std::wstring ProfileCity() {
    AtRdUserRecord profile;
    host_->GetUserInfo()->GetUserInfo(profile);
    return platform::GbkToWide(profile.m_sTqCity);
  }
  std::size_t Rows(const char* statement) {
    DbRows rows;
    EXPECT_TRUE(db_.Query(statement, {}, rows));
    return rows.size();
  }
};

TEST_F(WeatherCityDialogTest, OpensWithTheStoredPlaceSelected) {
  struct Case {
    const char* what;
    const char* settings;
    const wchar_t* province;
    const wchar_t* area;
    const wchar_t* county;
    int counties;
  };
  const Case cases[] = {
      // 深圳's places: the city and its nine districts (南山区 is named with its city: 鹤岗 has one).
      {"a whole place", "[AtRdUserInfoData]\nProvince=广东\nsArea=深圳\nsCity=深圳南山区\n", L"广东", L"深圳", L"深圳南山区", 10},
      {"a province without its city", "[AtRdUserInfoData]\nProvince=广东\n", L"广东", L"广州", L"广州", 12},
      // A place found by the network address (or the fallback the weather strip shows) names the
      // county without its city: the lists open on that county, not on the province's first city.
      {"a county without its city", "[AtRdUserInfoData]\nProvince=安徽\nsCity=安庆\n", L"安徽", L"安庆", L"安庆", 11},
      {"a county of a city of several", "[AtRdUserInfoData]\nProvince=广东\nsCity=福田区\n", L"广东", L"深圳", L"福田区", 10},
      {"a province not in the list", "[AtRdUserInfoData]\nProvince=火星\nsArea=X\nsCity=Y\n", L"-", L"-", L"-", 0},
  };
  Start(Login::kFree, "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(program_ / "userprofile.ini") << c.settings;
    ASSERT_TRUE(host_->LoadUserInfo());
    Then([&](HWND window) {
      CWeatherCitySetDlg& dialog = DialogOf(window);
      EXPECT_EQ(dialog.Provinces().GetCount(), 34);
      EXPECT_EQ(Selected(dialog.Provinces()), c.province);
      EXPECT_EQ(Selected(dialog.Areas()), c.area);
      EXPECT_EQ(Selected(dialog.Counties()), c.county);
      EXPECT_EQ(dialog.Counties().GetCount(), c.counties);
      // Only the close title button stays.
      EXPECT_TRUE(dialog.CloseButton()->IsWindowVisible());
      EXPECT_FALSE(dialog.HelpButton()->IsWindowVisible());
      EXPECT_FALSE(dialog.MinimizeButton()->IsWindowVisible());
      if (&c == cases || c.settings == cases[2].settings) {
        pw::PaintPending();
        EXPECT_TRUE(pw::SaveWindowPng(window, Artifact(&c == cases ? "weather-city-dialog.png" : "weather-city-dialog-county.png")));
        EXPECT_EQ(uitest::FootFaults(window), "");
      }
      Click(window, IDCANCEL);
    });
    CWeatherCitySetDlg dialog(nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  }
}

TEST_F(WeatherCityDialogTest, ASettingsFileThatCannotBeWrittenIsSaidAndTheDialogKeepsTheChoice) {
  Start(Login::kFree, "Province=广东\nsArea=深圳\nsCity=深圳\n");
  ASSERT_TRUE(host_->LoadUserInfo());
  std::filesystem::remove(program_ / "userprofile.ini");
  std::filesystem::create_directory(program_ / "userprofile.ini");  // no file can be written there
  std::wstring message;
  bool stayed = false;
  Then([&](HWND window) {
    CWeatherCitySetDlg& dialog = DialogOf(window);
    Choose(dialog, IDC_WEATHER_PROVINCE, L"安徽");
    Choose(dialog, IDC_WEATHER_AREA, L"安庆");
    Choose(dialog, IDC_WEATHER_COUNTY, L"安庆");
    Press(window, IDOK);
    stayed = ::IsWindowVisible(window) && Selected(dialog.Counties()) == L"安庆";
    Click(window, IDCANCEL);
  });
  ThenBox(message);
  CWeatherCitySetDlg dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(message, L"天气城市没有保存：无法写入设置文件。请检查磁盘空间和文件夹权限后再点“保存”。");
}

TEST_F(WeatherCityDialogTest, WithAnAccountTheChoiceIsSavedOnTheServer) {
  Start(Login::kAccount, "");
  // The server keeps a profile under the members its download gives.
  Json::Value stored;
  stored["szProvince"] = platform::WideToUtf8(L"广东");
  stored["sArea"] = platform::WideToUtf8(L"深圳");
  stored["sTqCity"] = platform::WideToUtf8(L"深圳");
  server_->SetProfile(kUid, stored);
  ASSERT_TRUE(host_->LoadUserInfo());
  EXPECT_EQ(ProfileCity(), L"深圳");
  EXPECT_EQ(ChooseAnqingAndSave(), IDOK);
  const Json::Value uploaded = server_->Profile(kUid);
  EXPECT_EQ(Utf8ToWide(uploaded["sTqCity"].asString()), L"安庆");
  EXPECT_EQ(Utf8ToWide(uploaded["szProvince"].asString()), L"安徽");
  EXPECT_EQ(Utf8ToWide(uploaded["sArea"].asString()), L"安庆");
  EXPECT_EQ(SettingsValue(L"sCity"), L"(missing)");
}

TEST_F(WeatherCityDialogTest, AChoiceAfterAFailedProfileLoadIsSavedNotDropped) {
  Start(Login::kAccount, "");
  // The profile was set before; then reloading it from the server fails.
  AtRdUserRecord earlier;
  earlier.m_sProvince = platform::WideToGbk(L"广东");
  earlier.sArea = earlier.m_sTqCity = platform::WideToGbk(L"深圳");
  host_->GetUserInfo()->UpdateUserInfo(earlier);
  server_->Override("downloaddata", testsupport::MakeReply(500));
  ASSERT_FALSE(host_->LoadUserInfo());
  ASSERT_TRUE(host_->IsUserInfoChanged());
  EXPECT_EQ(ChooseAnqingAndSave(), IDOK);
  EXPECT_EQ(ProfileCity(), L"安庆");
  EXPECT_EQ(Utf8ToWide(server_->Profile(kUid)["sTqCity"].asString()), L"安庆");
  EXPECT_FALSE(host_->IsUserInfoChanged());
}

TEST_F(WeatherCityDialogTest, WithoutTheToolHostTheListsAreEmptyAndSavingAsksForAProvince) {
  Start(Login::kFree, "Province=广东\nsArea=深圳\nsCity=深圳\n");
  context->host = nullptr;
  std::wstring message;
  Then([&](HWND window) {
    CWeatherCitySetDlg& dialog = DialogOf(window);
    EXPECT_EQ(dialog.Provinces().GetCount(), 0);
    ThenBox(message);
    Press(window, IDOK);
    EXPECT_TRUE(::IsWindowVisible(window));  // still open for a choice
    Click(window, IDCANCEL);
  });
  CWeatherCitySetDlg dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(message, L"请选择省份");
  context->host = host_.get();
}

}  // namespace
