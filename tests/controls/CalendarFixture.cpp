#include "CalendarFixture.h"

#include "calendar/LunarCalendar.h"
#include "platform/base/CodePage.h"
#include "platform/win/Clock.h"

namespace controlstest {

namespace pw = platform::win;

void CalendarTest::SetUp() {
  ControlsTest::SetUp();
  SYSTEMTIME t{};
  t.wYear = 2026, t.wMonth = 12, t.wDay = 17, t.wHour = 14, t.wMinute = 5;
  pw::SetLocalTimeOverride(t);
}

void CalendarTest::TearDown() {
  cal_.DestroyWindow();
  pw::ClearLocalTimeOverride();
  ControlsTest::TearDown();
}

void CalendarTest::Make() {
  ASSERT_TRUE(cal_.Create(WS_CHILD | WS_VISIBLE, CRect(10, 30, 400, 110), &host_, 1250));
  Pump();
}

void CalendarTest::Choose(UINT id, int index) {
  CExComboBox& combo = cal_.Combo(id);
  ASSERT_GE(index, 0);
  ASSERT_LT(index, combo.GetCount());
  combo.SetCurSel(index);
  cal_.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo.GetSafeHwnd()));
  Pump();
}

void CalendarTest::ChooseText(UINT id, const wchar_t* text) {
  const std::vector<std::wstring> entries = Entries(id);
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i] == text) return Choose(id, static_cast<int>(i));
  }
  ADD_FAILURE() << "no entry " << platform::WideToUtf8(text);
}

void CalendarTest::ShowLunarOf(DateInfo gregorian) {
  cal_.IsGongliOrNongliChange(TRUE);
  cal_.SetGongliDate(gregorian);
  ChooseLunar();
}

std::vector<std::wstring> CalendarTest::Entries(UINT id) {
  std::vector<std::wstring> out;
  CExComboBox& combo = cal_.Combo(id);
  for (int i = 0; i < combo.GetCount(); ++i) {
    CStringW text;
    combo.GetLBText(i, text);
    out.emplace_back(text.GetString());
  }
  return out;
}

std::wstring CalendarTest::Shown(UINT id) { return cal_.Combo(id).ShownText().GetString(); }

bool CalendarTest::Enabled(UINT id) { return cal_.Combo(id).IsWindowEnabled() != FALSE; }

DateInfo CalendarTest::Gongli() {
  DateInfo d;
  cal_.GetGongliDate(d);
  return d;
}

DateInfo CalendarTest::Nongli() {
  DateInfo d;
  cal_.GetNongliDate(d);
  return d;
}

int LunarMonthLengthByConversion(int year, int month, bool leap) {
  const DateInfo start = LunarToSolar(DateInfo(year, month, 1, 0, 0, leap));
  // The month after: the year's leap month when it follows this one, else the next regular month
  // (the next year's first after the twelfth).
  DateInfo nextStart;
  if (leap || !TryLunarToSolar(DateInfo(year, month, 1, 0, 0, true), nextStart)) {
    nextStart = LunarToSolar(month == 12 ? DateInfo(year + 1, 1, 1) : DateInfo(year, month + 1, 1));
  }
  return GetDayNumber(nextStart) - GetDayNumber(start);
}

}  // namespace controlstest
