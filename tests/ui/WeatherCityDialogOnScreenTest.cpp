// The weather city dialog under a person's pointer and keyboard, on a display of its own: a list is
// opened with a click, scrolled with the wheel and its entry clicked (once chosen with the arrow
// keys in the open list and Return instead); the city and county lists follow the province; 关闭
// changes nothing, 保存 stores the choice, and a refused save is told in a box answered with a
// click; the weather strip's city button opens the dialog and the strip loads the chosen city.
#include <algorithm>

#include "OnScreen.h"
#include "WeatherFixture.h"
#include "controls/ExMessageBoxTemplate.h"
#include "platform/base/CodePage.h"
#include "support/FakeHttpServer.h"
#include "support/FolderLimits.h"
#include "ui/CWeatherCitySetDlg.h"
#include "ui/DataWorker.h"
#include "ui/UiMessages.h"

namespace weathertest {
namespace {

using uitest::ScreenInput;

class WeatherCityDialogOnScreen : public uitest::OnScreen<WeatherTest> {
 protected:
  ScreenInput& Input() { return *input_; }
  void PickWithPointer(CExComboBox& combo, const wchar_t* text) {
    ASSERT_TRUE(Input().PickWithPointer(combo.m_hWnd, text)) << platform::WideToUtf8(text);
  }
  void PickWithKeys(CExComboBox& combo, const wchar_t* text) {
    ASSERT_TRUE(Input().PickWithKeys(combo.m_hWnd, text)) << platform::WideToUtf8(text);
  }
  // Clicks a button of a running dialog and waits until the dialog has gone (a box it opens is
  // answered by its own driver meanwhile).
  void ClickToEnd(HWND dialog, int id) { Input().ClickToClose(::GetDlgItem(dialog, id)); }
  // The next message box: its text kept, answered with a click on its button.
  void ThenBoxClicked(std::wstring& text) {
    Then([this, &text](HWND box) {
      if (!Input().WaitShown(box)) return;
      text = BoxText(box);
      Shot("weather-city-box.png");
      ClickToEnd(box, IDC_MSGBOX_FIRST);
    });
  }
  void Shot(const char* name) { EXPECT_TRUE(Input().View().SaveScreen(Artifact(name))) << name; }
  std::wstring ProfileCity() {
    AtRdUserRecord profile;
    host_->GetUserInfo()->GetUserInfo(profile);
    return platform::GbkToWide(profile.m_sTqCity);
  }
  // The weather strip on the screen for 深圳, its first load ended.
  CWeatherAndDayInfoWnd* ShenzhenStripLoaded() {
    Start(Login::kFree, "Province=广东\nsArea=深圳\nsCity=深圳\n");
    ServeWeather(ForecastJson({L"", {L"30℃/22℃", L"28℃~20℃", L"27℃~19℃"}, {L"晴", L"晴", L"阴"}, {}}), CurrentJson(L"25"));
    CWeatherAndDayInfoWnd& strip = OpenStrip();
    if (!Input().WaitShown(parent_->m_hWnd)) return nullptr;
    strip.SendMessage(ui::UM_DATE_CHANGED, ui::kDateChangedAll, 0);
    if (!Input().ServeUntil([&] { return std::wstring(strip.LastShown().city.GetString()) == L"深圳"; },
                            "the strip showing 深圳") ||
        !Input().ServeUntil([] { return ui::RunningDataWorkers() == 0; }, "the first load's end"))
      return nullptr;
    return &strip;
  }
};

TEST_F(WeatherCityDialogOnScreen, TheListsChosenWithThePointerFollowEachOtherAndClosingChangesNothing) {
  ON_SCREEN_ONLY();
  Start(Login::kFree, "Province=广东\nsArea=深圳\nsCity=福田区\n");
  ASSERT_TRUE(host_->LoadUserInfo());
  DbRows anhui;
  ASSERT_TRUE(db_.Query("select areacode from weather_area where provcode = '10112'", {}, anhui));
  Then([&](HWND window) {
    if (!Input().WaitShown(window)) return;
    CWeatherCitySetDlg& dialog = DialogOf(window);
    EXPECT_EQ(Selected(dialog.Counties()), L"福田区");
    PickWithPointer(dialog.Provinces(), L"安徽");
    EXPECT_EQ(static_cast<std::size_t>(dialog.Areas().GetCount()), anhui.size());
    EXPECT_EQ(Selected(dialog.Areas()), L"合肥");
    EXPECT_EQ(Selected(dialog.Counties()), L"合肥");
    EXPECT_EQ(dialog.Counties().GetCount(), 10);  // the city and its nine counties
    PickWithPointer(dialog.Areas(), L"安庆");
    EXPECT_EQ(Selected(dialog.Counties()), L"安庆");
    PickWithPointer(dialog.Provinces(), L"广东");
    PickWithPointer(dialog.Areas(), L"深圳");
    EXPECT_EQ(dialog.Counties().GetCount(), 10);
    EXPECT_EQ(Selected(dialog.Counties()), L"深圳");
    PickWithPointer(dialog.Counties(), L"深圳南山区");
    // Each field shows what its list holds selected.
    EXPECT_EQ(dialog.Provinces().ShownText().str(), L"广东");
    EXPECT_EQ(dialog.Areas().ShownText().str(), L"深圳");
    EXPECT_EQ(dialog.Counties().ShownText().str(), L"深圳南山区");
    // A city query that fails keeps the city list as it was, its entries still sound.
    ASSERT_TRUE(db_.Exec("drop table weather_area"));
    PickWithPointer(dialog.Provinces(), L"安徽");
    EXPECT_EQ(Selected(dialog.Areas()), L"深圳");
    EXPECT_EQ(dialog.Counties().GetCount(), 10);
    PickWithPointer(dialog.Areas(), L"广州");
    EXPECT_EQ(Selected(dialog.Counties()), L"广州");
    ASSERT_TRUE(Input().OpenList(dialog.Provinces().m_hWnd));
    Shot("weather-city-list-open.png");
    Input().PressKey("Escape");
    ASSERT_TRUE(Input().ServeUntil([&] { return !ScreenInput::ListOpen(dialog.Provinces().m_hWnd); }, "the list closed by Escape"));
    Shot("weather-city-chosen.png");
    ClickToEnd(window, IDCANCEL);
  });
  CWeatherCitySetDlg dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(ProfileCity(), L"福田区");  // closing changes nothing, the lists' changes included
  EXPECT_EQ(SettingsValue(L"sCity"), L"福田区");
}

TEST_F(WeatherCityDialogOnScreen, APlaceChosenWithTheKeysIsStoredBySave) {
  ON_SCREEN_ONLY();
  Start(Login::kFree, "Province=广东\nsArea=深圳\nsCity=深圳\n");
  ASSERT_TRUE(host_->LoadUserInfo());
  Then([&](HWND window) {
    if (!Input().WaitShown(window)) return;
    CWeatherCitySetDlg& dialog = DialogOf(window);
    PickWithKeys(dialog.Provinces(), L"安徽");
    EXPECT_EQ(Selected(dialog.Areas()), L"合肥");
    PickWithKeys(dialog.Areas(), L"安庆");
    EXPECT_EQ(Selected(dialog.Counties()), L"安庆");
    ClickToEnd(window, IDOK);
  });
  CWeatherCitySetDlg dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(SettingsValue(L"Province"), L"安徽");
  EXPECT_EQ(SettingsValue(L"sArea"), L"安庆");
  EXPECT_EQ(SettingsValue(L"sCity"), L"安庆");
  EXPECT_EQ(ProfileCity(), L"安庆");
  EXPECT_TRUE(server_->Requests("uploaddata").empty());  // without an account: the settings file only
}

// A full disk in the login-free mode: 保存 says the place was not saved and the dialog stays with
// the person's choice; once the disk has room, the same 保存 stores it.
TEST_F(WeatherCityDialogOnScreen, OnAFullDiskASaveIsToldAndTheDialogKeepsTheChoice) {
  ON_SCREEN_ONLY();
  Start(Login::kFree, "Province=广东\nsArea=深圳\nsCity=深圳\n");
  ASSERT_TRUE(host_->LoadUserInfo());
  std::wstring message;
  Then([&](HWND window) {
    if (!Input().WaitShown(window)) return;
    CWeatherCitySetDlg& dialog = DialogOf(window);
    PickWithPointer(dialog.Provinces(), L"安徽");
    PickWithPointer(dialog.Areas(), L"安庆");
    {
      testsupport::FullDisk full(program_);
      Input().Click(::GetDlgItem(window, IDOK));
      ASSERT_TRUE(Input().ServeUntil([&] { return !message.empty(); }, "the box of the refused save"));
      EXPECT_TRUE(::IsWindowVisible(window));
      EXPECT_EQ(Selected(dialog.Provinces()), L"安徽");
      EXPECT_EQ(Selected(dialog.Areas()), L"安庆");
      EXPECT_EQ(Selected(dialog.Counties()), L"安庆");
      EXPECT_EQ(SettingsValue(L"sCity"), L"深圳");
    }
    ClickToEnd(window, IDOK);
  });
  // Answered without a screenshot: where no disk can be mounted, no file of the test is written
  // while the disk is full.
  Then([this, &message](HWND box) {
    if (!Input().WaitShown(box)) return;
    message = BoxText(box);
    ClickToEnd(box, IDC_MSGBOX_FIRST);
  });
  CWeatherCitySetDlg dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(message, L"天气城市没有保存：无法写入设置文件。请检查磁盘空间和文件夹权限后再点“保存”。");
  EXPECT_EQ(SettingsValue(L"sCity"), L"安庆");
  EXPECT_EQ(SettingsValue(L"Province"), L"安徽");
}

TEST_F(WeatherCityDialogOnScreen, ASaveTheServerRefusesIsToldAndTheDialogEnds) {
  ON_SCREEN_ONLY();
  Start(Login::kAccount, "");
  server_->Override("uploaddata", testsupport::MakeReply(500));
  std::wstring message;
  Then([&](HWND window) {
    if (!Input().WaitShown(window)) return;
    CWeatherCitySetDlg& dialog = DialogOf(window);
    PickWithPointer(dialog.Provinces(), L"安徽");
    PickWithPointer(dialog.Areas(), L"安庆");
    ClickToEnd(window, IDOK);
  });
  ThenBoxClicked(message);
  CWeatherCitySetDlg dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(message, L"保存到服务端失败");
  EXPECT_EQ(ProfileCity(), L"安庆");  // kept in memory for the next save
}

TEST_F(WeatherCityDialogOnScreen, TheStripsCityButtonChoosesAndTheStripLoadsTheNewCity) {
  ON_SCREEN_ONLY();
  CWeatherAndDayInfoWnd* shown = ShenzhenStripLoaded();
  ASSERT_NE(shown, nullptr);
  CWeatherAndDayInfoWnd& strip = *shown;
  bool chosen = false;
  Then([&](HWND window) {
    if (!Input().WaitShown(window)) return;
    EXPECT_FALSE(strip.CityButton().IsWindowEnabled());
    CWeatherCitySetDlg& dialog = DialogOf(window);
    PickWithPointer(dialog.Provinces(), L"安徽");
    PickWithPointer(dialog.Areas(), L"安庆");
    ClickToEnd(window, IDOK);
    chosen = true;
  });
  Input().Click(strip.CityButton().m_hWnd);
  ASSERT_TRUE(Input().ServeUntil(
      [&] { return chosen && std::wstring(strip.LastShown().city.GetString()) == L"安庆"; }, "the strip showing 安庆"));
  ASSERT_TRUE(Input().ServeUntil([&] { return strip.CityButton().IsWindowEnabled(); }, "the city button enabled again"));
  std::string anqing;
  ASSERT_TRUE(host_->GetCityCode(platform::WideToGbk(L"安庆"), anqing));
  std::vector<std::string> targets;
  for (const auto& request : weather_.Requests()) targets.push_back(request.target);
  EXPECT_NE(std::find(targets.begin(), targets.end(), "/data/" + anqing + ".html"), targets.end());
  EXPECT_EQ(SettingsValue(L"sCity"), L"安庆");
  Shot("weather-strip-new-city-on-screen.png");
}

// Every prefecture-level city of a province is a weather area, and the county list under one holds
// the city itself and each of its counties: a county chosen with the pointer is the strip's place,
// asked for by its own code in its city's area.
TEST_F(WeatherCityDialogOnScreen, EveryCityOfAProvinceAndEachOfItsCountiesCanBeChosen) {
  ON_SCREEN_ONLY();
  CWeatherAndDayInfoWnd* shown = ShenzhenStripLoaded();
  ASSERT_NE(shown, nullptr);
  CWeatherAndDayInfoWnd& strip = *shown;
  std::vector<std::wstring> areas, counties;
  Then([&](HWND window) {
    if (!Input().WaitShown(window)) return;
    CWeatherCitySetDlg& dialog = DialogOf(window);
    PickWithPointer(dialog.Provinces(), L"江苏");
    for (int i = 0; i < dialog.Areas().GetCount(); ++i) areas.push_back(Entry(dialog.Areas(), i));
    PickWithPointer(dialog.Areas(), L"盐城");
    for (int i = 0; i < dialog.Counties().GetCount(); ++i) counties.push_back(Entry(dialog.Counties(), i));
    ASSERT_TRUE(Input().OpenList(dialog.Counties().m_hWnd));
    Shot("weather-city-counties-on-screen.png");
    Input().PressKey("Escape");
    ASSERT_TRUE(Input().ServeUntil([&] { return !ScreenInput::ListOpen(dialog.Counties().m_hWnd); }, "the list closed"));
    PickWithPointer(dialog.Counties(), L"东台");
    ClickToEnd(window, IDOK);
  });
  Input().Click(strip.CityButton().m_hWnd);
  ASSERT_TRUE(Input().ServeUntil([&] { return std::wstring(strip.LastShown().city.GetString()) == L"东台"; },
                                 "the strip showing 东台"));
  ASSERT_TRUE(Input().ServeUntil([] { return ui::RunningDataWorkers() == 0; }, "the load's end"));
  EXPECT_EQ(areas.size(), 13u);
  for (const wchar_t* city : {L"南京", L"苏州", L"淮安", L"盐城", L"泰州", L"宿迁"})
    EXPECT_NE(std::find(areas.begin(), areas.end(), city), areas.end()) << platform::WideToUtf8(city);
  EXPECT_EQ(counties, (std::vector<std::wstring>{L"盐城", L"亭湖区", L"盐都区", L"大丰区", L"响水县", L"滨海县",
                                                 L"阜宁县", L"射阳县", L"建湖县", L"东台"}));
  DbRows yancheng;
  ASSERT_TRUE(db_.Query("select areacode from weather_area where areaname = ?", {platform::WideToGbk(L"盐城")}, yancheng));
  ASSERT_EQ(yancheng.size(), 1u);
  std::string dongtai;
  ASSERT_TRUE(host_->GetCityCode(platform::WideToGbk(L"东台"), dongtai));
  EXPECT_EQ(dongtai.substr(0, 7), yancheng[0][0]);
  std::vector<std::string> targets;
  for (const auto& request : weather_.Requests()) targets.push_back(request.target);
  EXPECT_NE(std::find(targets.begin(), targets.end(), "/data/" + dongtai + ".html"), targets.end());
  EXPECT_EQ(SettingsValue(L"sArea"), L"盐城");
  EXPECT_EQ(SettingsValue(L"sCity"), L"东台");
}

}  // namespace
}  // namespace weathertest
