// The drop-down lists of the date and place pickers used with the pointer and the keys: typing a
// year jumps to it and the picker takes the date, the wheel scrolls the open list, and the
// province list of a form without a place opens at its first province.
#include <list>
#include <string>

#include "CalendarFixture.h"
#include "controls/CityProCtrl.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"

using namespace controlstest;
namespace pw = platform::win;

namespace {

HWND DropListOf(CExComboBox& combo) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  GetComboBoxInfo(combo, &info);
  return info.hwndList;
}

void OpenByClick(CExComboBox& combo) {
  CRect r;
  combo.GetClientRect(&r);
  pw::AdvanceTime(1000);  // never a double click
  POINT at{r.Width() / 2, r.Height() / 2};
  combo.ClientToScreen(&at);
  pw::InjectClick(at);
  pw::PumpPending();
}

using PickerDropDownTest = CalendarTest;

TEST_F(PickerDropDownTest, TypingAYearInTheOpenYearListChoosesItForThePicker) {
  Make();
  CExComboBox& year = cal_.Combo(CalendarCtrl::IDC_CAL_YEAR);
  OpenByClick(year);
  ASSERT_TRUE(year.GetDroppedState());
  HWND list = DropListOf(year);
  const int top = static_cast<int>(::SendMessageW(list, LB_GETTOPINDEX, 0, 0));
  const int today = 2026 - 1900;
  EXPECT_LE(top, today);
  RECT client;
  ::GetClientRect(list, &client);
  EXPECT_LT(today, top + client.bottom / CExComboBox::kItemHeight) << "this year is in view";
  EXPECT_EQ(client.bottom % CExComboBox::kItemHeight, 0) << "a row cut at the bottom";
  // The wheel scrolls the list towards the 1980s; typing 1985 chooses it.
  RECT lr;
  ::GetWindowRect(list, &lr);
  for (int i = 0; i < 4; ++i) pw::InjectMouseWheel(WHEEL_DELTA, POINT{lr.left + 10, lr.top + 10});
  Pump();
  EXPECT_EQ(::SendMessageW(list, LB_GETTOPINDEX, 0, 0), top - 12);
  for (wchar_t digit : std::wstring(L"1985")) {
    pw::AdvanceTime(100);
    pw::InjectText(std::wstring(1, digit));
  }
  Pump();
  pw::PaintPending();
  ASSERT_TRUE(pw::SaveWindowPng(list, Artifact("combo-years-typed.png")));
  pw::InjectKeyPress(VK_RETURN);
  Pump();
  EXPECT_FALSE(year.GetDroppedState());
  EXPECT_EQ(Shown(CalendarCtrl::IDC_CAL_YEAR), L"1985");
  EXPECT_EQ(Gongli().year, 1985);
  // Closed, PageUp goes a page of years back.
  pw::InjectKeyPress(VK_PRIOR);
  Pump();
  EXPECT_LT(Gongli().year, 1985);
}

// The provinces as the shipped city data lists them.
class Provinces : public IDataProvide {
 public:
  int GetProvinces(std::list<std::wstring>& out) override {
    out = {L"北京", L"天津", L"河北", L"山西", L"内蒙古", L"辽宁", L"吉林", L"黑龙江", L"上海", L"江苏", L"浙江", L"安徽",
           L"福建", L"江西", L"山东", L"河南", L"湖北", L"湖南", L"广东", L"广西", L"海南", L"重庆", L"四川", L"贵州",
           L"云南", L"西藏", L"陕西", L"甘肃", L"青海", L"宁夏", L"新疆", L"台湾", L"香港", L"澳门"};
    return 1;
  }
  int GetCities(std::wstring, std::list<CityInfo>& out) override {
    out.clear();
    return 1;
  }
};

TEST_F(ControlsTest, TheProvinceListOfAFormWithoutAPlaceOpensAtTheFirstProvince) {
  Provinces places;
  CityProCtrl picker;
  ASSERT_TRUE(picker.Create(WS_CHILD | WS_VISIBLE, CRect(10, 30, 400, 110), &host_, 1252));
  picker.SetDataProvide(&places);
  CityInfo none;  // what the owner dialog shows for a person without a place
  none.longitudeDirection = L"E";
  picker.SetCityProCtrInfo(none);
  Pump();
  CExComboBox& province = picker.ProvinceCombo();
  EXPECT_EQ(province.GetCurSel(), -1) << "no province chosen";
  OpenByClick(province);
  ASSERT_TRUE(province.GetDroppedState());
  EXPECT_EQ(::SendMessageW(DropListOf(province), LB_GETTOPINDEX, 0, 0), 0) << "北京 in view";
  pw::PaintPending();
  ASSERT_TRUE(pw::SaveWindowPng(DropListOf(province), Artifact("combo-provinces.png")));
  pw::InjectKeyPress(VK_ESCAPE);
  Pump();
  picker.DestroyWindow();
}

}  // namespace
