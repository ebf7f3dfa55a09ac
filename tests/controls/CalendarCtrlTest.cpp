// The date picker in Gregorian mode: its fixed height and today's date after creation, a creation
// that fails, the three layouts, day lists that follow the months, the year range and its bounds,
// the hour and minute reported while hidden, the true-solar-time adjuster, and a month chosen with
// the mouse from the drop list.
#include "CalendarFixture.h"
#include "platform/win/Input.h"
#include "platform/win/ListStyles.h"

using namespace controlstest;
namespace pw = platform::win;

namespace {

using C = CalendarCtrl;

TEST_F(CalendarTest, CreateMakesA22PixelLineShowingTodayInGregorian) {
  Make();
  CRect window;
  cal_.GetWindowRect(&window);
  host_.ScreenToClient(&window);
  EXPECT_EQ(window, CRect(10, 30, 400, 52));
  EXPECT_EQ(cal_.Kind(), L"公历");
  EXPECT_EQ(Shown(C::IDC_CAL_KIND), L"公历");
  EXPECT_EQ(Shown(C::IDC_CAL_YEAR), L"2026");
  EXPECT_EQ(Shown(C::IDC_CAL_MONTH), L"12");
  EXPECT_EQ(Shown(C::IDC_CAL_DAY), L"17");
  EXPECT_EQ(Shown(C::IDC_CAL_HOUR), L"14--未时");
  EXPECT_EQ(Shown(C::IDC_CAL_MINUTE), L"5");
  EXPECT_EQ(Gongli(), DateInfo(2026, 12, 17, 14, 5));
  EXPECT_EQ(Entries(C::IDC_CAL_YEAR).size(), 201u);  // 1900..2100
  EXPECT_EQ(Entries(C::IDC_CAL_MINUTE).size(), 60u);
  const std::vector<std::wstring> hours = Entries(C::IDC_CAL_HOUR);
  ASSERT_EQ(hours.size(), 24u);
  EXPECT_EQ(hours[0], L"0--子时");
  EXPECT_EQ(hours[1], L"1--丑时");
  EXPECT_EQ(hours[2], L"2--丑时");
  EXPECT_EQ(hours[11], L"11--午时");
  EXPECT_EQ(hours[23], L"23--子时");
}

TEST_F(CalendarTest, CreateReportsAFailedWindowAndLeavesNothingBehind) {
  CWnd noWindow;  // a parent object without a window: a child cannot be made
  EXPECT_FALSE(cal_.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 22), &noWindow, 1250));
  EXPECT_EQ(cal_.GetSafeHwnd(), nullptr);
  EXPECT_EQ(cal_.Combo(C::IDC_CAL_YEAR).GetSafeHwnd(), nullptr);
  // The picker is still usable: a later creation works.
  Make();
  EXPECT_EQ(Shown(C::IDC_CAL_YEAR), L"2026");
}

TEST_F(CalendarTest, TheLayoutSpreadsThreeFourOrFiveFieldsOverTheWidth) {
  Make();
  CRect client;
  cal_.GetClientRect(&client);
  const int w = client.Width();
  auto left = [&](UINT id) {
    CRect r;
    cal_.Combo(id).GetWindowRect(&r);
    cal_.ScreenToClient(&r);
    return r.left;
  };
  auto visible = [&](UINT id) { return cal_.Combo(id).IsWindowVisible() != FALSE; };
  struct Case {
    const char* name;
    std::function<void()> apply;
    double scale;
    bool hour, minute;
  };
  const Case cases[] = {
      {"date only", [&] { cal_.IsShowHourCtrl(FALSE); }, 4.15, false, false},
      {"date and hour", [&] { cal_.IsShowHourCtrl(TRUE); }, 5.45, true, false},
      {"date, hour, minute", [&] { cal_.IsShowHourAndMiteCtrl(TRUE); }, 6.45, true, true},
      {"date only again", [&] { cal_.IsShowHourAndMiteCtrl(FALSE); }, 4.15, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.apply();
    Pump();
    EXPECT_DOUBLE_EQ(cal_.LayoutScale(), c.scale);
    EXPECT_EQ(left(C::IDC_CAL_YEAR), static_cast<int>(w * (0.85 / c.scale)));
    EXPECT_EQ(left(C::IDC_CAL_DAY), static_cast<int>(w * (3.15 / c.scale)));
    EXPECT_EQ(visible(C::IDC_CAL_HOUR), c.hour);
    EXPECT_EQ(visible(C::IDC_CAL_MINUTE), c.minute);
  }
}

TEST_F(CalendarTest, TheDayListFollowsTheGregorianMonthAndTheChosenDayIsReported) {
  Make();
  struct Case {
    int year, month, days;
  };
  const Case cases[] = {{2024, 2, 29}, {2023, 2, 28}, {1900, 2, 28}, {2000, 2, 29},
                        {2100, 2, 28}, {2026, 4, 30}, {2026, 12, 31}, {1999, 11, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
    ChooseText(C::IDC_CAL_YEAR, std::to_wstring(c.year).c_str());
    ChooseText(C::IDC_CAL_MONTH, std::to_wstring(c.month).c_str());
    EXPECT_EQ(Entries(C::IDC_CAL_DAY).size(), static_cast<size_t>(c.days));
    EXPECT_EQ(Shown(C::IDC_CAL_DAY), L"1");  // a new month starts at its first day
    Choose(C::IDC_CAL_DAY, c.days - 1);
    EXPECT_EQ(Gongli(), DateInfo(c.year, c.month, c.days, 14, 5));
  }
  // A new year keeps the month and starts at day 1: 2024-02-29 becomes 2023-02-01.
  ChooseText(C::IDC_CAL_YEAR, L"2024");
  ChooseText(C::IDC_CAL_MONTH, L"2");
  Choose(C::IDC_CAL_DAY, 28);
  ChooseText(C::IDC_CAL_YEAR, L"2023");
  EXPECT_EQ(Entries(C::IDC_CAL_DAY).size(), 28u);
  EXPECT_EQ(Gongli(), DateInfo(2023, 2, 1, 14, 5));
}

TEST_F(CalendarTest, TheYearRangeBoundsWhatIsOfferedAndShown) {
  Make();
  cal_.SetDateRange(1800, 2100);
  std::vector<std::wstring> years = Entries(C::IDC_CAL_YEAR);
  ASSERT_EQ(years.size(), 301u);
  EXPECT_EQ(years.front(), L"1800");
  EXPECT_EQ(years.back(), L"2100");
  EXPECT_EQ(Gongli(), DateInfo(2026, 12, 17, 14, 5));  // today shown again
  // Ranges the calendar cannot convert, or turned round, are refused.
  for (auto [first, last] : {std::pair{2100, 1800}, {-900, 2000}, {1900, 2200}}) {
    cal_.SetDateRange(first, last);
    EXPECT_EQ(cal_.FirstYear(), 1800);
    EXPECT_EQ(cal_.LastYear(), 2100);
  }
  // Dates outside the range show the nearest day of the range; impossible days the month's last.
  struct Case {
    DateInfo in, shown;
  };
  const Case cases[] = {{{1700, 6, 6, 8, 30}, {1800, 1, 1, 8, 30}},
                        {{2300, 6, 6, 8, 30}, {2100, 12, 31, 8, 30}},
                        {{2023, 2, 30, 8, 30}, {2023, 2, 28, 8, 30}},
                        {{2100, 12, 31, 23, 59}, {2100, 12, 31, 23, 59}},
                        {{1800, 1, 1, 0, 0}, {1800, 1, 1, 0, 0}}};
  for (const Case& c : cases) {
    DateInfo in = c.in;
    cal_.SetGongliDate(in);
    EXPECT_EQ(Gongli(), c.shown);
    EXPECT_EQ(Shown(C::IDC_CAL_YEAR), std::to_wstring(c.shown.year));
    EXPECT_EQ(Shown(C::IDC_CAL_DAY), std::to_wstring(c.shown.day));
  }
}

TEST_F(CalendarTest, HourAndMinuteAreReportedFromTheirCombosEvenWhileHidden) {
  Make();
  cal_.IsShowHourCtrl(FALSE);
  Choose(C::IDC_CAL_HOUR, 23);
  Choose(C::IDC_CAL_MINUTE, 59);
  EXPECT_EQ(Gongli(), DateInfo(2026, 12, 17, 23, 59));
  EXPECT_EQ(Nongli().hour, 23);
  EXPECT_EQ(Nongli().minute, 59);
  cal_.Combo(C::IDC_CAL_MINUTE).SetCurSel(-1);
  EXPECT_EQ(Gongli().minute, -1);
}

// Moves the date by a fixed correction, as a true-solar-time adjuster does.
class ShiftBack : public IZhengTaiYang {
 public:
  void GetRealDate(DateInfo& date) override {
    seen = date;
    date.hour -= 1;
    date.minute = 44;
  }
  DateInfo seen;
};

TEST_F(CalendarTest, TheAdjusterRewritesThePickedDateAndNullIsRefused) {
  Make();
  cal_.SetZhenTaiYang(nullptr);
  EXPECT_EQ(Gongli(), DateInfo(2026, 12, 17, 14, 5));
  Choose(C::IDC_CAL_HOUR, 9);
  ShiftBack adjuster;
  cal_.SetZhenTaiYang(&adjuster);
  EXPECT_EQ(adjuster.seen, DateInfo(2026, 12, 17, 9, 5));  // the hour as picked, not as created
  EXPECT_EQ(Gongli(), DateInfo(2026, 12, 17, 8, 44));
  EXPECT_EQ(Shown(C::IDC_CAL_HOUR), L"8--辰时");
}

TEST_F(CalendarTest, EnableWindowSwitchesAllSixCombos) {
  Make();
  cal_.EnableWindow(FALSE);
  for (UINT id = C::IDC_CAL_KIND; id <= C::IDC_CAL_MINUTE; ++id) EXPECT_FALSE(Enabled(id)) << id;
  cal_.EnableWindow(TRUE);
  for (UINT id = C::IDC_CAL_KIND; id <= C::IDC_CAL_MINUTE; ++id) EXPECT_TRUE(Enabled(id)) << id;
}

TEST_F(CalendarTest, TheDateChecksFollowTheMonthLengths) {
  Make();
  EXPECT_TRUE(cal_.IsGongliDateRight(2024, 2, 29));
  EXPECT_FALSE(cal_.IsGongliDateRight(2023, 2, 29));
  EXPECT_FALSE(cal_.IsGongliDateRight(2023, 13, 1));
  EXPECT_FALSE(cal_.IsGongliDateRight(2023, 4, 0));
  EXPECT_TRUE(cal_.IsNongliDateRight(2020, 4, 29));
}

TEST_F(CalendarTest, AMonthChosenWithTheMouseRefillsTheDays) {
  Make();
  CExComboBox& month = cal_.Combo(C::IDC_CAL_MONTH);
  CRect r;
  month.GetClientRect(&r);
  pw::InjectClick(ScreenPoint(month, 8, r.Height() / 2));
  Pump();
  ASSERT_TRUE(month.GetDroppedState());
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  month.GetComboBoxInfo(&info);
  // The second entry, "2", wherever the list shows it.
  RECT item{};
  ASSERT_NE(::SendMessageW(info.hwndList, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item)), LB_ERR);
  ASSERT_GE(item.top, 0);
  pw::InjectClick(ScreenPoint(info.hwndList, 8, (item.top + item.bottom) / 2));
  Pump();
  EXPECT_EQ(Shown(C::IDC_CAL_MONTH), L"2");
  EXPECT_EQ(Entries(C::IDC_CAL_DAY).size(), 28u);
  EXPECT_EQ(Gongli(), DateInfo(2026, 2, 1, 14, 5));
}

}  // namespace
