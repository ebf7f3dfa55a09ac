// The drop-down lists of the date and place pickers used with the pointer and the keys: typing a
// year jumps to it and the picker takes the date, the wheel scrolls the open list, and the
// province list of a form without a place opens at its first province; and the open lists as
// they look: drawn in the skin of their combo box.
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

constexpr const wchar_t* kFramePicture = L"Image/Normal/Parvel/输入框.png";
constexpr const wchar_t* kHighlightPicture = L"Image/Normal/Dialog/menuhover.png";
constexpr const wchar_t* kUpArrowPicture = L"Image/Normal/Controls/SkinScrollbar/滚动条-上-1.png";
constexpr const wchar_t* kDownArrowPicture = L"Image/Normal/Controls/SkinScrollbar/滚动条-下-1.png";
constexpr const wchar_t* kTrackPicture = L"Image/Normal/Controls/SkinScrollbar/滚动条-底图.png";
constexpr const wchar_t* kThumbPicture = L"Image/Normal/Dialog/huakuai-1.png";

class PickerDropDownTest : public CalendarTest {
 protected:
  // An open list drawn in its combo box's skin: rows on the paper of the combo's frame picture, the
  // chosen row, which is the row under the pointer, on the menus' highlight, a border of the frame's
  // rim, and the skinned scroll bar's pictures where the bar's clicks land.
  void ExpectSkinnedList(CExComboBox& combo, int chosen, const char* snapshot) {
    SCOPED_TRACE(snapshot);
    HWND list = DropListOf(combo);
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF paper = combo.ListPaper();
    EXPECT_TRUE(Near(paper, PictureOver(kFramePicture, 60, 12, white), 2)) << "the paper of the field";
    EXPECT_FALSE(Near(paper, white, 2)) << "plain white";
    RECT client;
    ::GetClientRect(list, &client);
    // A point of a row clear of its text, and what the highlight shows there (the picture stretched
    // over the row: 3/4 across, the middle row).
    auto rowPixel = [&](int index) {
      RECT r;
      ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
      return PixelAt(list, r.left + 3 * (r.right - r.left) / 4, r.top + (r.bottom - r.top) / 2);
    };
    const COLORREF lit = PictureOver(kHighlightPicture, 105, 12, paper);
    const int top = static_cast<int>(::SendMessageW(list, LB_GETTOPINDEX, 0, 0));
    const int rows = client.bottom / CExComboBox::kItemHeight;
    ASSERT_GE(rows, 3);
    const int other = chosen + 1 < top + rows ? chosen + 1 : chosen - 1;
    EXPECT_TRUE(Near(rowPixel(chosen), lit, 8)) << "the chosen row lit";
    EXPECT_EQ(rowPixel(other), paper);
    // The pointer over another row lights that one instead.
    RECT r;
    ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(other), reinterpret_cast<LPARAM>(&r));
    pw::InjectMouseMove(ScreenPoint(list, r.left + 5, r.top + 5));
    pw::PumpPending();
    EXPECT_TRUE(Near(rowPixel(other), lit, 8)) << "the row under the pointer lit";
    EXPECT_EQ(rowPixel(chosen), paper);
    // The border.
    RECT window;
    ::GetWindowRect(list, &window);
    const COLORREF rim = pw::ScreenPixel(POINT{window.left, (window.top + window.bottom) / 2});
    EXPECT_TRUE(Near(rim, PictureOver(kFramePicture, 0, 12, paper), 2)) << "the field's rim";
    EXPECT_EQ(pw::ScreenPixel(POINT{window.right - 1, window.bottom - 1}), rim);
    // The scroll bar: arrows at their own size, the track, the thumb where the system has it.
    SCROLLBARINFO bar{sizeof bar, {}, 0, 0, 0, 0, {}};
    ASSERT_TRUE(::GetScrollBarInfo(list, OBJID_VSCROLL, &bar));
    ASSERT_EQ(bar.rgstate[0], 0u) << "the list shows a bar";
    const RECT& b = bar.rcScrollBar;
    ASSERT_EQ(bar.dxyLineButton, 17);
    auto barPixel = [&](int x, int y) { return pw::ScreenPixel(POINT{b.left + x, b.top + y}); };
    const int length = b.bottom - b.top;
    EXPECT_TRUE(Near(barPixel(8, 8), PictureOver(kUpArrowPicture, 8, 8, paper), 2)) << "the up arrow";
    EXPECT_TRUE(Near(barPixel(8, length - 9), PictureOver(kDownArrowPicture, 8, 8, paper), 2)) << "the down arrow";
    // Left of the grip the thumb's face is the same at every height of the picture.
    const int thumbMiddle = (bar.xyThumbTop + bar.xyThumbBottom) / 2;
    EXPECT_TRUE(Near(barPixel(2, thumbMiddle), PictureOver(kThumbPicture, 2, 10, paper), 2)) << "the thumb at " << thumbMiddle;
    // The translucent track lies over the paper twice: tiled over the bar, stretched over the page.
    const int trackY = bar.xyThumbTop > bar.dxyLineButton + 2 ? bar.dxyLineButton + 1 : bar.xyThumbBottom + 1;
    const COLORREF track = PictureOver(kTrackPicture, 4, 0, PictureOver(kTrackPicture, 4, 0, paper));
    EXPECT_TRUE(Near(barPixel(4, trackY), track, 2)) << "the track at " << trackY;
    RECT area{window.left - 20, window.top - 60, window.right + 120, window.bottom + 10};
    ASSERT_TRUE(pw::SaveScreenPng(Artifact(snapshot), &area));
  }
};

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

TEST_F(PickerDropDownTest, TheOpenYearListIsDrawnInTheSkinOfItsComboBox) {
  Make();
  CExComboBox& year = cal_.Combo(CalendarCtrl::IDC_CAL_YEAR);
  OpenByClick(year);
  ASSERT_TRUE(year.GetDroppedState());
  ExpectSkinnedList(year, 2026 - 1900, "combo-list-years.png");
  pw::InjectKeyPress(VK_ESCAPE);
  Pump();
}

TEST_F(PickerDropDownTest, TheOpenPlaceListsAreDrawnInTheSkinOfTheirComboBoxes) {
  Provinces places;
  CityProCtrl picker;
  ASSERT_TRUE(picker.Create(WS_CHILD | WS_VISIBLE, CRect(10, 30, 400, 110), &host_, 1252));
  picker.SetDataProvide(&places);
  Pump();
  CExComboBox& province = picker.ProvinceCombo();
  province.SetCurSel(2);  // 河北
  OpenByClick(province);
  ASSERT_TRUE(province.GetDroppedState());
  ExpectSkinnedList(province, 2, "combo-list-provinces.png");
  pw::InjectKeyPress(VK_ESCAPE);
  Pump();
  // A list without rows (the cities before a province is chosen) is paper too.
  CExComboBox& city = picker.CityCombo();
  ASSERT_EQ(city.GetCount(), 0);
  OpenByClick(city);
  ASSERT_TRUE(city.GetDroppedState());
  EXPECT_EQ(PixelAt(DropListOf(city), 3, 3), city.ListPaper());
  pw::InjectKeyPress(VK_ESCAPE);
  Pump();
  picker.DestroyWindow();
}

}  // namespace
