// The birthplace picker: its two rows, the by-region and by-longitude states, the province and
// city cascade from a place provider, the east/west button, the longitude texts it accepts, a
// stored place shown again, the one-row layouts, and the refusals before a provider is set.
#include <list>
#include <map>

#include "ControlsFixture.h"
#include "controls/CityProCtrl.h"
#include "platform/base/CodePage.h"
#include "platform/win/Input.h"

using namespace controlstest;
namespace pw = platform::win;

namespace {

using P = CityProCtrl;

// Provinces and cities with their coordinates, counting the city questions.
class PlaceList : public IDataProvide {
 public:
  // The list's order is the order the province combo is expected to show, so the tests compare it
  // entry by entry.
  int GetProvinces(std::list<std::wstring>& out) override {
    out = {L"北京", L"安徽", L"新疆"};
    return 1;
  }
  int GetCities(std::wstring province, std::list<CityInfo>& out) override {
    ++cityQuestions;
    out.clear();
    // This sets only the name and the four numbers. Province, directions and time zone stay as
    // CityInfo constructs them, so a test that expects values there is not reading them from this
    // list.
    auto add = [&](const wchar_t* name, int lonD, int lonM, int latD, int latM) {
      CityInfo c;
      c.city = name;
      c.longitudeDegrees = lonD, c.longitudeMinutes = lonM, c.latitudeDegrees = latD, c.latitudeMinutes = latM;
      out.push_back(c);
    };
    if (province == L"北京") add(L"北京", 116, 20, 39, 56);
    // Both cities share 117 degrees and differ in the minutes, 16 against 3, so a test can tell
    // from the minutes alone that the second city was really taken over.
    if (province == L"安徽") add(L"合肥", 117, 16, 31, 52), add(L"安庆", 117, 3, 30, 31);
    if (province == L"新疆") add(L"乌鲁木齐", 87, 36, 43, 48);
    return 1;
  }
  int cityQuestions = 0;
};

// Each test gets its own provider and picker. The constructor creates no window, so a test must
// call Make before it uses the picker's children.
class CityProTest : public ControlsTest {
 protected:
  // The picker is a child of host_, so it is destroyed first, while its parent still exists; the
  // base then destroys the host. This also runs after the test whose Create fails, when the picker
  // has no window handle.
  void TearDown() override {
    picker_.DestroyWindow();
    ControlsTest::TearDown();
  }
  // Pass false to test the state before SetDataProvide. A failed assertion here only leaves this
  // helper, so the calling test would still go on.
  void Make(bool withProvider = true) {
    // The rectangle is 390 wide and 80 tall in host client coordinates. The layout tests build on
    // the width and the top left corner; the height is the control's own choice.
    ASSERT_TRUE(picker_.Create(WS_CHILD | WS_VISIBLE, CRect(10, 30, 400, 110), &host_, 1252));
    if (withProvider) picker_.SetDataProvide(&places_);
    Pump();
  }
  // Picks an entry as a user would. Selecting from code sends the parent no CBN_SELCHANGE, so the
  // notification is sent by hand, with the id in the low word, the code in the high word and the
  // combo's handle in lParam. If the text is not in the list, the assertion returns before the
  // message is sent.
  void Choose(CExComboBox& combo, const wchar_t* text) {
    ASSERT_GE(combo.SelectString(0, text), 0) << platform::WideToUtf8(text);
    picker_.SendMessage(WM_COMMAND, MAKEWPARAM(combo.GetDlgCtrlID(), CBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(combo.GetSafeHwnd()));
    Pump();
  }
  // Clicks the middle of the child through injected mouse input rather than a direct message, so
  // the child has to be visible and enabled to react. The tests therefore switch to the longitude
  // state before they click the east/west button.
  void Click(CWnd& child) {
    CRect r;
    child.GetClientRect(&r);
    pw::InjectClick(ScreenPoint(child, r.Width() / 2, r.Height() / 2));
    Pump();
  }
  // Sets the texts directly and so bypasses the filtering of typed keys. That is how tests get an
  // empty text, or blanks and letters, into the edits.
  void Type(const wchar_t* degrees, const wchar_t* minutes) {
    picker_.DegreeEdit().SetWindowText(degrees);
    picker_.MinuteEdit().SetWindowText(minutes);
  }
  static std::wstring TextOf(CWnd& w) {
    CStringW s;
    w.GetWindowText(s);
    return s.GetString();
  }
  std::vector<std::wstring> Entries(CExComboBox& combo) {
    std::vector<std::wstring> out;
    for (int i = 0; i < combo.GetCount(); ++i) {
      CStringW s;
      combo.GetLBText(i, s);
      out.emplace_back(s.GetString());
    }
    return out;
  }
  // Starts from a fresh CityInfo, so a field the picker does not fill shows its constructed value
  // and nothing from an earlier call.
  CityInfo Info() {
    CityInfo info;
    picker_.GetCityProCtrInfo(info);
    return info;
  }
  // The child's rectangle is converted from screen to picker client coordinates, so the expected
  // positions do not depend on where the host or the picker stands.
  CRect InPicker(CWnd& child) {
    CRect r;
    child.GetWindowRect(&r);
    picker_.ScreenToClient(&r);
    return r;
  }

  // Declared before picker_ so that it is destroyed after it: the picker is given this object's
  // address and asks it for cities long after SetDataProvide has returned.
  PlaceList places_;
  CityProCtrl picker_;
};

using Strings = std::vector<std::wstring>;

TEST_F(CityProTest, CreateMakesTwo32PixelRowsInTheByRegionState) {
  Make(false);
  CRect window;
  picker_.GetWindowRect(&window);
  host_.ScreenToClient(&window);
  // The requested bottom of 110 is not kept: the picker stays at its left, top and right edges but
  // becomes 65 pixels tall, 30 + 65 = 95.
  EXPECT_EQ(window, CRect(10, 30, 400, 95));
  // The second row starts at y = 32. The button sits 2 pixels and the edit 9 pixels below that
  // line.
  EXPECT_EQ(InPicker(picker_.LongitudeRadio()).top, 32);
  EXPECT_EQ(InPicker(picker_.EastWestButton()).top, 34);
  EXPECT_EQ(InPicker(picker_.DegreeEdit()).top, 41);
  EXPECT_EQ(picker_.GetRadio(), 0);
  EXPECT_FALSE(picker_.EastWestButton().IsWindowEnabled());
  EXPECT_FALSE(picker_.DegreeEdit().IsWindowEnabled());
  EXPECT_TRUE(picker_.ProvinceCombo().IsWindowEnabled());
  EXPECT_EQ(TextOf(picker_.EastWestButton()), L"东经");
}

TEST_F(CityProTest, CreateReportsAFailedWindow) {
  // It has no window handle, so it cannot be the parent of a WS_CHILD window and creation has to
  // fail.
  CWnd noWindow;
  EXPECT_FALSE(picker_.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 65), &noWindow, 1252));
  EXPECT_EQ(picker_.GetSafeHwnd(), nullptr);
  EXPECT_EQ(picker_.ProvinceCombo().GetSafeHwnd(), nullptr);
}

TEST_F(CityProTest, BeforeAProviderIsSetThePlaceListsAreRefusedWithoutHarm) {
  Make(false);
  CityInfo stored;
  // West is chosen on purpose: the button starts as east, so any part of this place that got
  // through would show in its text.
  stored.province = L"安徽", stored.city = L"安庆", stored.longitudeDirection = L"W";
  stored.longitudeDegrees = 117, stored.longitudeMinutes = 3;
  picker_.SetCityProCtrInfo(stored);
  picker_.SetDataProvide(nullptr);
  // With empty lists a user could not cause a selection change, so both notifications are sent by
  // hand to reach the handlers without a provider.
  picker_.SendMessage(WM_COMMAND, MAKEWPARAM(P::IDC_CITY_PROVINCE, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(picker_.ProvinceCombo().GetSafeHwnd()));
  picker_.SendMessage(WM_COMMAND, MAKEWPARAM(P::IDC_CITY_CITY, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(picker_.CityCombo().GetSafeHwnd()));
  Pump();
  EXPECT_EQ(picker_.CityCombo().GetCount(), 0);
  EXPECT_EQ(TextOf(picker_.EastWestButton()), L"东经");
  // A longitude typed in still comes back.
  picker_.SetRadio(1);
  Type(L"120", L"0");
  const CityInfo info = Info();
  EXPECT_EQ(info.longitudeDegrees, 120);
  EXPECT_EQ(info.longitudeDirection, L"E");
  EXPECT_EQ(info.province, L"");
}

TEST_F(CityProTest, TheProviderFillsTheProvincesAndAProviceFillsItsCities) {
  Make();
  EXPECT_EQ(Entries(picker_.ProvinceCombo()), (Strings{L"北京", L"安徽", L"新疆"}));
  // Cities are filled only once a province is chosen; setting the provider alone leaves this list
  // empty.
  EXPECT_EQ(picker_.CityCombo().GetCount(), 0);
  EXPECT_EQ(TextOf(picker_.DegreeEdit()), L"0");
  EXPECT_EQ(TextOf(picker_.MinuteEdit()), L"0");
  EXPECT_EQ(picker_.GetRadio(), 0);
  EXPECT_FALSE(picker_.EastWestButton().IsWindowEnabled());

  Choose(picker_.ProvinceCombo(), L"安徽");
  EXPECT_EQ(Entries(picker_.CityCombo()), (Strings{L"合肥", L"安庆"}));
  // Choosing the province also selects its first city, which is why the full coordinates can be
  // read below without a choice in the city combo.
  EXPECT_EQ(picker_.CityCombo().ShownText(), L"合肥");
  CityInfo info = Info();
  EXPECT_EQ(info.province, L"安徽");
  EXPECT_EQ(info.city, L"合肥");
  EXPECT_EQ(info.longitudeDegrees, 117);
  EXPECT_EQ(info.longitudeMinutes, 16);
  EXPECT_EQ(info.longitudeDirection, L"E");
  EXPECT_EQ(info.latitudeDegrees, 31);
  EXPECT_EQ(info.latitudeMinutes, 52);
  EXPECT_EQ(info.latitudeDirection, L"N");
  // The zone goes with an east longitude here, so hours east of Greenwich count as negative.
  EXPECT_EQ(info.timeZone, -8);

  Choose(picker_.CityCombo(), L"安庆");
  info = Info();
  EXPECT_EQ(info.city, L"安庆");
  EXPECT_EQ(info.longitudeMinutes, 3);
  EXPECT_EQ(TextOf(picker_.MinuteEdit()), L"3");

  // Another province replaces the cities.
  Choose(picker_.ProvinceCombo(), L"新疆");
  // One entry and not three: the cities of the previous province were removed before the new one
  // was added.
  EXPECT_EQ(Entries(picker_.CityCombo()), (Strings{L"乌鲁木齐"}));
  EXPECT_EQ(Info().longitudeDegrees, 87);
}

TEST_F(CityProTest, ACityPickedUnderWestShowsItsOwnEastLongitude) {
  Make();
  // The east/west button is disabled in the by-region state, so the click below needs the
  // longitude state first.
  picker_.SetRadio(1);
  Click(picker_.EastWestButton());
  EXPECT_EQ(TextOf(picker_.EastWestButton()), L"西经");
  // West is still set when the region state returns; only the choice of a place below turns the
  // button back to east.
  picker_.SetRadio(0);
  Choose(picker_.ProvinceCombo(), L"北京");
  EXPECT_EQ(TextOf(picker_.EastWestButton()), L"东经");
  EXPECT_EQ(TextOf(picker_.DegreeEdit()), L"116");
  EXPECT_EQ(TextOf(picker_.MinuteEdit()), L"20");
  EXPECT_EQ(Info().longitudeDirection, L"E");
}

TEST_F(CityProTest, TheEastWestButtonChangesOnlyTheHemisphere) {
  Make();
  // Goes through a click where other tests call SetRadio, so the radio's own notification has to
  // switch the enabled controls.
  Click(picker_.LongitudeRadio());
  EXPECT_EQ(picker_.GetRadio(), 1);
  EXPECT_TRUE(picker_.EastWestButton().IsWindowEnabled());
  EXPECT_FALSE(picker_.ProvinceCombo().IsWindowEnabled());
  struct Case {
    const wchar_t *degrees, *minutes;
  };
  // The pairs include both ends, 0°0' and 179°59', and two values between them. A button that
  // recalculated the longitude instead of only changing its side would alter at least one of these
  // texts.
  for (const Case& c : {Case{L"116", L"20"}, Case{L"0", L"0"}, Case{L"179", L"59"}, Case{L"120", L"0"}}) {
    SCOPED_TRACE(platform::WideToUtf8(c.degrees));
    Type(c.degrees, c.minutes);
    Click(picker_.EastWestButton());
    EXPECT_EQ(TextOf(picker_.EastWestButton()), L"西经");
    EXPECT_EQ(TextOf(picker_.DegreeEdit()), c.degrees);
    EXPECT_EQ(TextOf(picker_.MinuteEdit()), c.minutes);
    CityInfo info = Info();
    EXPECT_EQ(info.longitudeDirection, L"W");
    // Comparing the number as text works because no case has leading zeros or blanks.
    EXPECT_EQ(std::to_wstring(info.longitudeDegrees), c.degrees);
    EXPECT_EQ(std::to_wstring(info.longitudeMinutes), c.minutes);
    // The second click restores east, so each case starts from the same side.
    Click(picker_.EastWestButton());
    EXPECT_EQ(TextOf(picker_.EastWestButton()), L"东经");
    EXPECT_EQ(TextOf(picker_.DegreeEdit()), c.degrees);
    EXPECT_EQ(TextOf(picker_.MinuteEdit()), c.minutes);
    EXPECT_EQ(Info().longitudeDirection, L"E");
  }
}

TEST_F(CityProTest, OnlyDigitLongitudesAreReportedAndTheMinutesEditTakesDigitsOnly) {
  Make();
  picker_.SetRadio(1);
  struct Case {
    const wchar_t *degrees, *minutes;
    bool filled;
    int d, m;
  };
  // When filled is false, the picker must leave both numbers alone, even if only one of the texts
  // is bad. Blanks around the digits are accepted, as in " 116 ", but not between them, as in "1
  // 16", and a text of blanks alone counts as no number.
  const Case cases[] = {
      {L" 116 ", L"20", true, 116, 20}, {L"0", L"0", true, 0, 0},     {L"179", L"59", true, 179, 59},
      {L"180", L"60", true, 180, 60},  // the owner checks the ranges
      {L"1a6", L"20", false, 0, 0},     {L"116", L"", false, 0, 0},   {L"", L"20", false, 0, 0},
      {L"-5", L"3", false, 0, 0},       {L"1 16", L"3", false, 0, 0}, {L"   ", L"3", false, 0, 0},
  };
  for (const Case& c : cases) {
    // Built step by step: GCC 12 misreports "'" + string as overlapping copies in optimised builds.
    std::string trace(1, '\'');
    trace += platform::WideToUtf8(c.degrees) + "' '" + platform::WideToUtf8(c.minutes) + "'";
    SCOPED_TRACE(trace);
    Type(c.degrees, c.minutes);
    CityInfo info;
    // No accepted text gives -1, so a value left untouched can be told from the accepted "0".
    info.longitudeDegrees = -1, info.longitudeMinutes = -1;
    picker_.GetCityProCtrInfo(info);
    EXPECT_EQ(info.longitudeDegrees, c.filled ? c.d : -1);
    EXPECT_EQ(info.longitudeMinutes, c.filled ? c.m : -1);
  }
  Type(L"116", L"");
  picker_.MinuteEdit().SetFocus();
  // These characters arrive as typed input, so the edit's own filter applies: the x is dropped and
  // "42" remains.
  pw::InjectText(L"4x2");
  Pump();
  EXPECT_EQ(TextOf(picker_.MinuteEdit()), L"42");
}

TEST_F(CityProTest, BackToRegionClearsOutOfRangeNumbersAndRefillsEmptyEdits) {
  Make();
  picker_.SetRadio(1);
  struct Case {
    const wchar_t *degrees, *minutes, *shownDegrees, *shownMinutes;
  };
  // The rows depend on their order. 200 degrees becomes 0 while its 20 minutes stay, and 60
  // minutes become 0 while 179 degrees stay, so each number is judged alone. The last row gets 179
  // and 59 back from the row before it.
  const Case cases[] = {{L"200", L"20", L"0", L"20"},
                        {L"179", L"60", L"179", L"0"},
                        {L"179", L"59", L"179", L"59"},
                        {L"", L"", L"179", L"59"}};  // empty edits get the numbers back
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::WideToUtf8(c.degrees) + " " + platform::WideToUtf8(c.minutes));
    // Each pass ends in the by-region state, so the longitude state is set again before the edits
    // are filled.
    picker_.SetRadio(1);
    Type(c.degrees, c.minutes);
    Click(picker_.RegionRadio());
    EXPECT_EQ(picker_.GetRadio(), 0);
    EXPECT_EQ(TextOf(picker_.DegreeEdit()), c.shownDegrees);
    EXPECT_EQ(TextOf(picker_.MinuteEdit()), c.shownMinutes);
    EXPECT_FALSE(picker_.DegreeEdit().IsWindowEnabled());
  }
}

TEST_F(CityProTest, AStoredPlaceIsShownAgainWithOneProvincesCities) {
  Make();
  CityInfo stored;
  stored.province = L"安徽", stored.city = L"安庆", stored.longitudeDirection = L"W", stored.latitudeDirection = L"N";
  stored.longitudeDegrees = 117, stored.longitudeMinutes = 3, stored.latitudeDegrees = 30, stored.latitudeMinutes = 31;
  stored.timeZone = -8;
  // The second call must not add the cities again; the list below still has two entries, not four.
  for (int i = 0; i < 2; ++i) picker_.SetCityProCtrInfo(stored);
  EXPECT_EQ(Entries(picker_.CityCombo()), (Strings{L"合肥", L"安庆"}));
  EXPECT_EQ(picker_.ProvinceCombo().ShownText(), L"安徽");
  EXPECT_EQ(picker_.CityCombo().ShownText(), L"安庆");
  EXPECT_EQ(TextOf(picker_.EastWestButton()), L"西经");
  EXPECT_EQ(TextOf(picker_.DegreeEdit()), L"117");  // no mirroring
  EXPECT_EQ(picker_.GetRadio(), 0);                 // the radios are the owner's to set
  const CityInfo info = Info();
  EXPECT_EQ(info.province, stored.province);
  EXPECT_EQ(info.city, stored.city);
  EXPECT_EQ(info.longitudeDirection, L"W");
  EXPECT_EQ(info.longitudeDegrees, 117);
  EXPECT_EQ(info.latitudeMinutes, 31);
}

TEST_F(CityProTest, GetRadioIsMinusOneWhenNeitherRadioIsChecked) {
  Make();
  // Unchecking the button directly reaches a state that SetRadio(0) and SetRadio(1) do not
  // produce.
  picker_.RegionRadio().SetCheck(BST_UNCHECKED);
  EXPECT_EQ(picker_.GetRadio(), -1);
  picker_.SetRadio(1);
  EXPECT_EQ(picker_.GetRadio(), 1);
  EXPECT_EQ(picker_.RegionRadio().GetCheck(), BST_UNCHECKED);
}

TEST_F(CityProTest, OneRowLayoutsShowTheRegionRowAlone) {
  Make();
  picker_.IsShowJingDu(0);
  Pump();
  CRect window;
  picker_.GetWindowRect(&window);
  EXPECT_EQ(window.Height(), 23);
  EXPECT_FALSE(picker_.RegionRadio().IsWindowVisible());
  // The picker is 390 wide, so 1.5 * 390 / 3.0 is 195 and 0.3 of that is 58.5, cut to 58. With the
  // city hidden below, the margin is 0.3 of the whole width, 117.
  EXPECT_EQ(InPicker(picker_.ProvinceCombo()).left, static_cast<int>(0.3 * (1.5 * 390 / 3.0)));
  EXPECT_TRUE(picker_.CityCombo().IsWindowVisible());
  picker_.IsShowCity(0);
  Pump();
  EXPECT_FALSE(picker_.CityCombo().IsWindowVisible());
  EXPECT_EQ(InPicker(picker_.ProvinceCombo()).left, static_cast<int>(0.3 * 390));
  // This one call also brings the city combo back, although IsShowCity(0) had hidden it.
  picker_.IsShowJingDu(1);
  Pump();
  picker_.GetWindowRect(&window);
  EXPECT_EQ(window.Height(), 65);
  EXPECT_TRUE(picker_.RegionRadio().IsWindowVisible());
  EXPECT_TRUE(picker_.CityCombo().IsWindowVisible());
}

}  // namespace
