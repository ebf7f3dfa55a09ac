#pragma once
// A date picker on the host window at a fixed local time (2026-12-17 14:05), with helpers that
// choose combo entries the way the user's choice arrives (selection, then CBN_SELCHANGE) and read
// what the combos offer.
#include <ostream>
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "controls/CalendarCtrl.h"

// Dates in failure messages as 2020-4-1 14:05 (leap).
inline void PrintTo(const DateInfo& d, std::ostream* os) {
  *os << d.year << "-" << d.month << "-" << d.day << " " << d.hour << ":" << (d.minute < 10 ? "0" : "") << d.minute
      << (d.isRunYue ? " (leap)" : "");
}

namespace controlstest {

class CalendarTest : public ControlsTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The picker created over (10, 30, 400, 110) of the host.
  void Make();
  // Selects entry index of a combo and lets the picker handle the change.
  void Choose(UINT id, int index);
  // Selects the entry with that text; fails the test when there is none.
  void ChooseText(UINT id, const wchar_t* text);
  void ChooseLunar() { ChooseText(CalendarCtrl::IDC_CAL_KIND, L"农历"); }
  void ChooseGregorian() { ChooseText(CalendarCtrl::IDC_CAL_KIND, L"公历"); }
  // Shows a Gregorian date and switches to lunar with conversion on.
  void ShowLunarOf(DateInfo gregorian);
  std::vector<std::wstring> Entries(UINT id);
  std::wstring Shown(UINT id);
  bool Enabled(UINT id);
  DateInfo Gongli();
  DateInfo Nongli();

  CalendarCtrl cal_;
};

// The length of lunar month (year, month, leap) from the Gregorian days on which it and the month
// after it begin, independent of the month-length table.
int LunarMonthLengthByConversion(int year, int month, bool leap);

}  // namespace controlstest
