// The two pickers in a demo dialog over the form's background picture, saved to look at:
// pickers.png (Gregorian date with hour and minute, a city picked) and pickers-lunar.png (a lunar
// leap month, a longitude typed west, a second date picker in its colour). The owner's background
// shows through under the pickers, and closing them gives back every GDI object.
#include <memory>

#include "CalendarFixture.h"
#include "controls/CityProCtrl.h"
#include "controls/ImagePack.h"
#include "controls/SkinDraw.h"
#include "platform/win/CDialog.h"
#include "platform/win/Screen.h"
#include "platform/win/WindowDc.h"

using namespace controlstest;
namespace pw = platform::win;

namespace {

constexpr int IDD_PICKERS = 9950;
constexpr platform::win::DialogTemplate kPickers{
    IDD_PICKERS, WS_POPUP | WS_VISIBLE | DS_SETFONT, 0, 0, 0, 320, 100, L"选择器演示", L"宋体", 9, nullptr, 0};
constexpr COLORREF kFormColor = 0xCBE6F0;

class PlaceList : public IDataProvide {
 public:
  int GetProvinces(std::list<std::wstring>& out) override {
    out = {L"北京", L"安徽"};
    return 1;
  }
  int GetCities(std::wstring province, std::list<CityInfo>& out) override {
    out.clear();
    CityInfo c;
    c.city = province == L"安徽" ? L"安庆" : L"北京";
    c.longitudeDegrees = province == L"安徽" ? 117 : 116, c.longitudeMinutes = 3;
    out.push_back(c);
    return 1;
  }
};

// A dialog that draws the form's background picture into its own surface and hands it to the
// pickers as their owner background.
class PickerDialog : public CDialog {
 public:
  PickerDialog() : CDialog(IDD_PICKERS) {}
  ~PickerDialog() override {
    if (surface_.GetSafeHdc()) surface_.SelectObject(oldBitmap_);
    delete background_;
  }

  CalendarCtrl date;
  CalendarCtrl plainDate;
  CityProCtrl place;
  PlaceList places;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    background_ = LoadSkinPicture(L"Image/Normal/Dialog/子窗底版-5.png");
    CRect client;
    GetClientRect(&client);
    CClientDC dc(this);
    surface_.CreateCompatibleDC(&dc);
    bitmap_.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    oldBitmap_ = surface_.SelectObject(static_cast<HGDIOBJ>(bitmap_.GetSafeHandle()));
    Gdiplus::Graphics g(surface_.GetSafeHdc());
    skindraw::Stretch(g, background_, 0, 0, client.Width(), client.Height());
    date.SetParentDc(&surface_);
    place.SetParentDc(&surface_);
    date.Create(WS_CHILD | WS_VISIBLE, CRect(12, 12, client.Width() - 12, 40), this, 1250);
    place.Create(WS_CHILD | WS_VISIBLE, CRect(12, 44, client.Width() - 12, 100), this, 1252);
    place.SetDataProvide(&places);
    plainDate.SetBackColor(kFormColor);
    plainDate.Create(WS_CHILD | WS_VISIBLE, CRect(12, 112, client.Width() - 120, 134), this, 1251);
    plainDate.IsShowHourCtrl(FALSE);
    return TRUE;
  }
  BOOL OnEraseBkgnd(CDC* dc) override {
    CRect client;
    GetClientRect(&client);
    dc->BitBlt(0, 0, client.Width(), client.Height(), &surface_, 0, 0, SRCCOPY);
    return TRUE;
  }

 private:
  Gdiplus::Image* background_ = nullptr;
  CDC surface_;
  CBitmap bitmap_;
  HGDIOBJ oldBitmap_ = nullptr;
};

class PickerSnapshotTest : public CalendarTest {
 protected:
  void SetUp() override {
    CalendarTest::SetUp();
    pw::RegisterDialogTemplate(&kPickers);
  }
  static void Select(CWnd& owner, CExComboBox& combo, const wchar_t* text) {
    ASSERT_GE(combo.SelectString(0, text), 0);
    owner.SendMessage(WM_COMMAND, MAKEWPARAM(combo.GetDlgCtrlID(), CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(combo.GetSafeHwnd()));
  }
};

TEST_F(PickerSnapshotTest, BothPickersOverTheFormBackground) {
  auto demo = std::make_unique<PickerDialog>();
  ASSERT_TRUE(demo->Create(IDD_PICKERS, &host_));
  demo->SetWindowPos(nullptr, 200, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  Select(demo->place, demo->place.ProvinceCombo(), L"安徽");
  Pump();
  pw::PaintPending();
  ASSERT_TRUE(pw::SaveWindowPng(*demo, Artifact("pickers.png")));
  // Beside the year combo, under its label's text, each picker shows its background: the dialog's
  // picture, or its own colour.
  auto besideYear = [&](CalendarCtrl& picker) {
    CRect year;
    picker.Combo(CalendarCtrl::IDC_CAL_YEAR).GetWindowRect(&year);
    picker.ScreenToClient(&year);
    return PixelAt(picker, year.right + 1, 1);
  };
  EXPECT_FALSE(Near(besideYear(demo->date), PickerBase::kDefaultBackColor, 3));
  EXPECT_FALSE(Near(besideYear(demo->date), kFormColor, 3));
  EXPECT_TRUE(Near(besideYear(demo->plainDate), kFormColor, 3));

  // Lunar with a leap month, a longitude typed west.
  DateInfo d(2020, 6, 1, 9, 30);
  demo->date.IsGongliOrNongliChange(TRUE);
  demo->date.SetGongliDate(d);
  Select(demo->date, demo->date.Combo(CalendarCtrl::IDC_CAL_KIND), L"农历");
  demo->place.SetRadio(1);
  demo->place.DegreeEdit().SetWindowText(L"73");
  demo->place.MinuteEdit().SetWindowText(L"59");
  demo->place.SendMessage(WM_COMMAND, MAKEWPARAM(CityProCtrl::IDC_CITY_EASTWEST, BN_CLICKED),
                          reinterpret_cast<LPARAM>(demo->place.EastWestButton().GetSafeHwnd()));
  Pump();
  pw::PaintPending();
  ASSERT_TRUE(pw::SaveWindowPng(*demo, Artifact("pickers-lunar.png")));
  EXPECT_EQ(demo->date.Combo(CalendarCtrl::IDC_CAL_MONTH).ShownText(), L"闰4");

  demo->DestroyWindow();
  demo.reset();
  pw::PaintPending();
  const auto after = platform::gdi::LiveGdiObjects();
  EXPECT_EQ(after.dcs, gdiBefore_.dcs) << Describe(after);
  EXPECT_EQ(after.bitmaps, gdiBefore_.bitmaps) << Describe(after);
  EXPECT_EQ(after.fonts, gdiBefore_.fonts) << Describe(after);
}

}  // namespace
