// The birthplace picker's counties: the city list holds a province's cities and, indented under the
// chosen city, that city's counties; a county picked gives its own coordinates, the counties follow
// the chosen city whether it is chosen by message, arrow key or wheel, a stored county is shown
// again under its city, and a provider without counties gives the cities alone.
#include <list>
#include <map>

#include "ControlsFixture.h"
#include "controls/CityProCtrl.h"
#include "platform/base/CodePage.h"
#include "platform/win/Input.h"

using namespace controlstest;
namespace pw = platform::win;

namespace {

CityInfo Place(const wchar_t* name, int lonD, int lonM, int latD, int latM) {
  CityInfo c;
  c.city = name;
  c.longitudeDegrees = lonD, c.longitudeMinutes = lonM, c.latitudeDegrees = latD, c.latitudeMinutes = latM;
  return c;
}

// 江苏 with three of its cities and their first counties; 南通 has none here. A county question that
// fails is answered 0, as a database without counties answers.
class CountyPlaces : public IDataProvide {
 public:
  int GetProvinces(std::list<std::wstring>& out) override {
    out = {L"江苏", L"上海"};
    return 1;
  }
  int GetCities(std::wstring province, std::list<CityInfo>& out) override {
    out.clear();
    if (province == L"江苏")
      out = {Place(L"南京", 118, 48, 32, 3), Place(L"南通", 121, 4, 32, 4), Place(L"盐城", 120, 12, 33, 23)};
    if (province == L"上海") out = {Place(L"上海", 121, 29, 31, 13)};
    return 1;
  }
  int GetCounties(std::wstring province, std::wstring city, std::list<CityInfo>& out) override {
    out.clear();
    ++countyQuestions;
    if (failCounties) return 0;
    const auto found = counties.find({province, city});
    if (found != counties.end()) out = found->second;
    return 1;
  }
  std::map<std::pair<std::wstring, std::wstring>, std::list<CityInfo>> counties = {
      {{L"江苏", L"南京"}, {Place(L"玄武区", 118, 48, 32, 3), Place(L"南京鼓楼区", 118, 46, 32, 4)}},
      {{L"江苏", L"盐城"}, {Place(L"亭湖区", 120, 12, 33, 23), Place(L"东台", 120, 19, 32, 52), Place(L"滨海县", 119, 49, 33, 59)}},
      {{L"上海", L"上海"}, {Place(L"黄浦区", 121, 29, 31, 13)}},
  };
  bool failCounties = false;
  int countyQuestions = 0;
};

// The same cities from a provider that has never heard of counties.
class CitiesOnly : public IDataProvide {
 public:
  int GetProvinces(std::list<std::wstring>& out) override { return places.GetProvinces(out); }
  int GetCities(std::wstring province, std::list<CityInfo>& out) override { return places.GetCities(province, out); }
  CountyPlaces places;
};

using Strings = std::vector<std::wstring>;

class CityProCountiesTest : public ControlsTest {
 protected:
  void TearDown() override {
    picker_.DestroyWindow();
    ControlsTest::TearDown();
  }
  void Make(IDataProvide& provider) {
    ASSERT_TRUE(picker_.Create(WS_CHILD | WS_VISIBLE, CRect(10, 30, 400, 110), &host_, 1252));
    picker_.SetDataProvide(&provider);
    Pump();
  }
  void Choose(CExComboBox& combo, const std::wstring& text) {
    ASSERT_GE(combo.SelectString(0, text.c_str()), 0) << platform::WideToUtf8(text);
    picker_.SendMessage(WM_COMMAND, MAKEWPARAM(combo.GetDlgCtrlID(), CBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(combo.GetSafeHwnd()));
    Pump();
  }
  static Strings Entries(CExComboBox& combo) {
    Strings out;
    for (int i = 0; i < combo.GetCount(); ++i) {
      CStringW s;
      combo.GetLBText(i, s);
      out.emplace_back(s.GetString());
    }
    return out;
  }
  static std::wstring TextOf(CWnd& w) {
    CStringW s;
    w.GetWindowText(s);
    return s.GetString();
  }
  CityInfo Info() {
    CityInfo info;
    picker_.GetCityProCtrInfo(info);
    return info;
  }
  // The city combo's field, as the keyboard and the wheel reach it.
  POINT CityField() {
    CRect r;
    picker_.CityCombo().GetClientRect(&r);
    return ScreenPoint(picker_.CityCombo().m_hWnd, r.Width() / 3, r.Height() / 2);
  }

  CountyPlaces places_;
  CityProCtrl picker_;
};

TEST_F(CityProCountiesTest, TheCountiesOfTheChosenCityAreListedUnderIt) {
  Make(places_);
  Choose(picker_.ProvinceCombo(), L"江苏");
  // The first city is chosen, so its counties are listed.
  EXPECT_EQ(Entries(picker_.CityCombo()), (Strings{L"南京", L"  玄武区", L"  南京鼓楼区", L"南通", L"盐城"}));
  EXPECT_EQ(picker_.CityCombo().ShownText(), L"南京");

  Choose(picker_.CityCombo(), L"盐城");
  EXPECT_EQ(Entries(picker_.CityCombo()), (Strings{L"南京", L"南通", L"盐城", L"  亭湖区", L"  东台", L"  滨海县"}));
  EXPECT_EQ(picker_.CityCombo().GetCurSel(), 2);
  EXPECT_EQ(picker_.CityCombo().ShownText(), L"盐城");
  CityInfo info = Info();
  EXPECT_EQ(info.city, L"盐城");
  EXPECT_EQ(info.longitudeMinutes, 12);

  // A county gives its own place; the list stays as it is.
  Choose(picker_.CityCombo(), L"  东台");
  EXPECT_EQ(Entries(picker_.CityCombo()).size(), 6u);
  EXPECT_EQ(picker_.CityCombo().GetCurSel(), 4);
  info = Info();
  EXPECT_EQ(info.province, L"江苏");
  EXPECT_EQ(info.city, L"东台");
  EXPECT_EQ(info.longitudeDegrees, 120);
  EXPECT_EQ(info.longitudeMinutes, 19);
  EXPECT_EQ(info.latitudeDegrees, 32);
  EXPECT_EQ(info.latitudeMinutes, 52);
  EXPECT_EQ(info.latitudeDirection, L"N");
  EXPECT_EQ(TextOf(picker_.MinuteEdit()), L"19");

  // A city without counties closes the other's.
  Choose(picker_.CityCombo(), L"南通");
  EXPECT_EQ(Entries(picker_.CityCombo()), (Strings{L"南京", L"南通", L"盐城"}));
  EXPECT_EQ(Info().city, L"南通");

  // Another province: its first city with its counties.
  Choose(picker_.ProvinceCombo(), L"上海");
  EXPECT_EQ(Entries(picker_.CityCombo()), (Strings{L"上海", L"  黄浦区"}));
}

TEST_F(CityProCountiesTest, TheArrowKeysAndTheWheelWalkThroughTheCountiesToTheNextCity) {
  Make(places_);
  Choose(picker_.ProvinceCombo(), L"江苏");
  picker_.CityCombo().SetFocus();
  Pump();
  // 南京, its two counties, then 南通, whose choice closes 南京's counties.
  for (const wchar_t* expected : {L"  玄武区", L"  南京鼓楼区", L"南通"}) {
    pw::InjectKeyPress(VK_DOWN);
    Pump();
    EXPECT_EQ(picker_.CityCombo().ShownText(), expected);
  }
  EXPECT_EQ(Entries(picker_.CityCombo()), (Strings{L"南京", L"南通", L"盐城"}));
  EXPECT_EQ(Info().city, L"南通");
  // One notch down on the closed list: 盐城, its counties under it, then the first of them.
  pw::InjectMouseWheel(-WHEEL_DELTA, CityField());
  Pump();
  EXPECT_EQ(picker_.CityCombo().ShownText(), L"盐城");
  EXPECT_EQ(Entries(picker_.CityCombo()).size(), 6u);
  pw::InjectMouseWheel(-WHEEL_DELTA, CityField());
  Pump();
  EXPECT_EQ(Info().city, L"亭湖区");
  EXPECT_EQ(Info().longitudeMinutes, 12);
  // Back up to 南京: its counties come back and 盐城's go.
  for (int i = 0; i < 3; ++i) pw::InjectKeyPress(VK_UP);
  Pump();
  EXPECT_EQ(picker_.CityCombo().ShownText(), L"南京");
  EXPECT_EQ(Entries(picker_.CityCombo()), (Strings{L"南京", L"  玄武区", L"  南京鼓楼区", L"南通", L"盐城"}));
}

TEST_F(CityProCountiesTest, AStoredCountyIsShownUnderItsCity) {
  Make(places_);
  struct Case {
    const wchar_t* city;
    Strings entries;
    int selected;
  };
  const Case cases[] = {
      {L"东台", {L"南京", L"南通", L"盐城", L"  亭湖区", L"  东台", L"  滨海县"}, 4},
      {L"南通", {L"南京", L"南通", L"盐城"}, 1},
      {L"南京", {L"南京", L"  玄武区", L"  南京鼓楼区", L"南通", L"盐城"}, 0},
      // A place the lists do not hold (a name stored before they changed): nothing chosen, the
      // longitude stored still shown.
      {L"盐都", {L"南京", L"南通", L"盐城"}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::WideToUtf8(c.city));
    CityInfo stored;
    stored.province = L"江苏", stored.city = c.city, stored.longitudeDirection = L"E", stored.latitudeDirection = L"N";
    stored.longitudeDegrees = 120, stored.longitudeMinutes = 19, stored.timeZone = -8;
    picker_.SetCityProCtrInfo(stored);
    Pump();
    EXPECT_EQ(Entries(picker_.CityCombo()), c.entries);
    EXPECT_EQ(picker_.CityCombo().GetCurSel(), c.selected);
    EXPECT_EQ(TextOf(picker_.MinuteEdit()), L"19");
    const CityInfo info = Info();
    EXPECT_EQ(info.city, c.city);
    EXPECT_EQ(info.longitudeMinutes, 19);
  }
}

TEST_F(CityProCountiesTest, WithoutCountiesTheCitiesStandAlone) {
  CitiesOnly older;
  Make(older);
  Choose(picker_.ProvinceCombo(), L"江苏");
  EXPECT_EQ(Entries(picker_.CityCombo()), (Strings{L"南京", L"南通", L"盐城"}));
  Choose(picker_.CityCombo(), L"盐城");
  EXPECT_EQ(Entries(picker_.CityCombo()), (Strings{L"南京", L"南通", L"盐城"}));
  EXPECT_EQ(Info().city, L"盐城");
  picker_.DestroyWindow();

  places_.failCounties = true;
  Make(places_);
  Choose(picker_.ProvinceCombo(), L"江苏");
  Choose(picker_.CityCombo(), L"盐城");
  EXPECT_EQ(Entries(picker_.CityCombo()), (Strings{L"南京", L"南通", L"盐城"}));
  EXPECT_EQ(Info().longitudeMinutes, 12);
  EXPECT_GT(places_.countyQuestions, 0);
}

}  // namespace
