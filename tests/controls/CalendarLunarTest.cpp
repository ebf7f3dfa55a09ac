// The date picker in lunar mode: leap months offered as entries of their own and round-tripped,
// switching between the calendars with and without conversion, day lists of 29 or 30 days, and
// the lunar year before the range and the last year.
#include "CalendarFixture.h"
#include "calendar/LunarCalendar.h"
#include "platform/base/CodePage.h"

using namespace controlstest;

namespace {

using C = CalendarCtrl;

std::wstring Text(int n) { return std::to_wstring(n); }

TEST_F(CalendarTest, EveryLeapMonthIsOfferedAfterItsMonthAndRoundTripsThroughThePicker) {
  Make();
  struct Case {
    int year, leapMonth;
  };
  // Leap months of the published lunar calendar.
  const Case cases[] = {{2001, 4}, {2004, 2}, {2006, 7}, {2009, 5},  {2012, 4},
                        {2014, 9}, {2017, 6}, {2020, 4}, {2023, 2}, {2025, 6}, {2028, 5}, {2033, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    const int n = c.leapMonth;
    ShowLunarOf(DateInfo(c.year, 7, 1, 14, 5));
    ChooseText(C::IDC_CAL_YEAR, Text(c.year).c_str());
    const std::vector<std::wstring> months = Entries(C::IDC_CAL_MONTH);
    ASSERT_EQ(months.size(), 13u);
    EXPECT_EQ(months[n - 1], Text(n));
    EXPECT_EQ(months[n], L"闰" + Text(n));
    EXPECT_EQ(months[n + 1], Text(n + 1));
    EXPECT_EQ(cal_.LeapEntryIndex(), n);

    Choose(C::IDC_CAL_MONTH, n);
    const int days = LunarMonthLengthByConversion(c.year, n, true);
    ASSERT_EQ(Entries(C::IDC_CAL_DAY).size(), static_cast<size_t>(days));
    Choose(C::IDC_CAL_DAY, days - 1);
    const DateInfo lunar(c.year, n, days, 14, 5, true);
    EXPECT_EQ(Nongli(), lunar);
    const DateInfo gregorian = Gongli();
    EXPECT_EQ(gregorian, LunarToSolar(lunar));

    // Back in as a Gregorian date, the leap month is found again.
    DateInfo again = gregorian;
    cal_.SetGongliDate(again);
    EXPECT_EQ(Entries(C::IDC_CAL_MONTH).size(), 12u);
    ChooseLunar();
    EXPECT_EQ(Shown(C::IDC_CAL_MONTH), L"闰" + Text(n));
    EXPECT_EQ(cal_.Combo(C::IDC_CAL_MONTH).GetCurSel(), n);
    EXPECT_EQ(Shown(C::IDC_CAL_DAY), Text(days));
    EXPECT_EQ(Nongli(), lunar);

    // The month after the leap entry is the regular month n + 1.
    Choose(C::IDC_CAL_MONTH, n + 1);
    EXPECT_EQ(Nongli(), DateInfo(c.year, n + 1, 1, 14, 5, false));
  }
}

TEST_F(CalendarTest, SwitchingWithConversionKeepsTheSameDay) {
  Make();
  struct Case {
    DateInfo gregorian;
    DateInfo lunar;  // hour and minute as picked
  };
  const Case cases[] = {
      {{2020, 5, 23, 14, 5}, {2020, 4, 1, 14, 5, true}},   // first day of the leap fourth month
      {{2020, 6, 20, 14, 5}, {2020, 4, 29, 14, 5, true}},  // its last day
      {{2023, 3, 22, 14, 5}, {2023, 2, 1, 14, 5, true}},
      {{2033, 12, 22, 14, 5}, {2033, 11, 1, 14, 5, true}},
      {{2000, 2, 29, 14, 5}, {2000, 1, 25, 14, 5}},
      {{2026, 2, 17, 14, 5}, {2026, 1, 1, 14, 5}},  // a new year's day
      {{2026, 2, 16, 14, 5}, {2025, 12, 29, 14, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.gregorian.year) + "-" + std::to_string(c.gregorian.month) + "-" +
                 std::to_string(c.gregorian.day));
    ShowLunarOf(c.gregorian);
    EXPECT_EQ(cal_.Kind(), L"农历");
    EXPECT_EQ(Nongli(), c.lunar);
    EXPECT_EQ(Gongli(), c.gregorian);
    EXPECT_EQ(Shown(C::IDC_CAL_YEAR), Text(c.lunar.year));
    EXPECT_EQ(Shown(C::IDC_CAL_DAY), Text(c.lunar.day));
    EXPECT_EQ(Entries(C::IDC_CAL_MONTH).size(), c.lunar.year == 2025 || c.lunar.isRunYue ? 13u : 12u);
    ChooseGregorian();
    EXPECT_EQ(cal_.Kind(), L"公历");
    EXPECT_EQ(Gongli(), c.gregorian);
    EXPECT_EQ(Entries(C::IDC_CAL_MONTH).size(), 12u);
    EXPECT_EQ(Shown(C::IDC_CAL_MONTH), Text(c.gregorian.month));
    EXPECT_EQ(Shown(C::IDC_CAL_DAY), Text(c.gregorian.day));
  }
}

TEST_F(CalendarTest, LunarDayListsHave29Or30DaysAsTheMonthHas) {
  Make();
  ShowLunarOf(DateInfo(2023, 7, 1, 14, 5));
  const std::vector<std::wstring> months = Entries(C::IDC_CAL_MONTH);
  ASSERT_EQ(months.size(), 13u);
  for (int i = 0; i < 13; ++i) {
    SCOPED_TRACE(platform::WideToUtf8(months[i]));
    Choose(C::IDC_CAL_MONTH, i);
    const bool leap = i == 2;
    const int month = i <= 2 ? (leap ? 2 : i + 1) : i;
    const int days = LunarMonthLengthByConversion(2023, month, leap);
    EXPECT_TRUE(days == 29 || days == 30) << days;
    EXPECT_EQ(Entries(C::IDC_CAL_DAY).size(), static_cast<size_t>(days));
    EXPECT_EQ(Nongli(), DateInfo(2023, month, 1, 14, 5, leap));
  }
}

TEST_F(CalendarTest, WithoutConversionTheNumbersStayAndADayTheMonthLacksBecomesTheFirst) {
  Make();
  cal_.IsGongliOrNongliChange(FALSE);
  DateInfo d(2026, 3, 15, 14, 5);
  cal_.SetGongliDate(d);
  ChooseLunar();
  EXPECT_EQ(Nongli(), DateInfo(2026, 3, 15, 14, 5));
  d = DateInfo(2026, 1, 31, 14, 5);
  cal_.SetGongliDate(d);
  ChooseLunar();
  EXPECT_EQ(Nongli(), DateInfo(2026, 1, 1, 14, 5));
  EXPECT_EQ(Shown(C::IDC_CAL_DAY), L"1");

  // A lunar second month of 30 days: its 30th has no Gregorian February day.
  int year = 2000;
  while (LunarMonthLengthByConversion(year, 2, false) != 30) ++year;
  ChooseText(C::IDC_CAL_YEAR, Text(year).c_str());
  ChooseText(C::IDC_CAL_MONTH, L"2");
  Choose(C::IDC_CAL_DAY, 29);
  EXPECT_EQ(Nongli(), DateInfo(year, 2, 30, 14, 5));
  ChooseGregorian();
  EXPECT_EQ(Gongli(), DateInfo(year, 2, 1, 14, 5));
}

TEST_F(CalendarTest, TheLunarYearBeforeTheRangeIsOnlyShownAndTheLastYearLocksTheFields) {
  Make();
  ShowLunarOf(DateInfo(1900, 1, 15, 14, 5));
  const DateInfo lunar = Nongli();
  EXPECT_EQ(lunar.year, 1899);
  EXPECT_EQ(lunar.month, 12);
  EXPECT_EQ(Shown(C::IDC_CAL_YEAR), L"1899");
  EXPECT_TRUE(Enabled(C::IDC_CAL_KIND));
  for (UINT id = C::IDC_CAL_YEAR; id <= C::IDC_CAL_MINUTE; ++id) EXPECT_FALSE(Enabled(id)) << id;
  ChooseGregorian();
  EXPECT_EQ(Gongli(), DateInfo(1900, 1, 15, 14, 5));
  for (UINT id = C::IDC_CAL_YEAR; id <= C::IDC_CAL_MINUTE; ++id) EXPECT_TRUE(Enabled(id)) << id;

  // In lunar mode the last year of the range cannot be edited: its last months lie beyond it.
  ChooseLunar();
  ChooseText(C::IDC_CAL_YEAR, L"2100");
  EXPECT_EQ(Nongli(), DateInfo(2100, 1, 1, 14, 5));
  for (UINT id = C::IDC_CAL_YEAR; id <= C::IDC_CAL_MINUTE; ++id) EXPECT_FALSE(Enabled(id)) << id;
  ChooseGregorian();
  EXPECT_TRUE(Enabled(C::IDC_CAL_YEAR));
}

TEST_F(CalendarTest, SetGongliDateReturnsToGregorianAndTheNextSwitchConvertsAgain) {
  Make();
  ShowLunarOf(DateInfo(2020, 5, 23));
  EXPECT_EQ(cal_.Kind(), L"农历");
  DateInfo d(2023, 3, 22, 6, 30);
  cal_.SetGongliDate(d);
  EXPECT_EQ(cal_.Kind(), L"公历");
  EXPECT_EQ(Shown(C::IDC_CAL_KIND), L"公历");
  EXPECT_EQ(Entries(C::IDC_CAL_MONTH).size(), 12u);
  ChooseLunar();
  EXPECT_EQ(Nongli(), DateInfo(2023, 2, 1, 6, 30, true));
  EXPECT_EQ(Shown(C::IDC_CAL_HOUR), L"6--卯时");
}

}  // namespace
