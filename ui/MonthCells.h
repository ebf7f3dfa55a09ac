#pragma once
// The 42 day cells of a month grid: six weeks from Monday, the tail of the previous month in the
// first row and the head of the next month after the last day.
#include <array>

#include "calendar/DateInfo.h"
#include "platform/base/WinTypes.h"

namespace ui {

constexpr int kGridRows = 6;
constexpr int kGridColumns = 7;
constexpr int kGridCells = kGridRows * kGridColumns;

struct DayCell {
  DateInfo date;              // the day it shows
  RECT rect{};                // in the grid's client area
  int mark = 0;               // 0 none, 1 red arrow, 2 green arrow
  BOOL otherMonth = FALSE;    // a day of the previous or the next month
  BOOL corner = FALSE;        // red corner triangle
  BOOL today = FALSE;
  BOOL hover = FALSE;
  int reserved = 0;
};

struct MonthCells {
  int days = 0;             // length of the shown month
  int firstWeekday = 0;     // of the 1st: 1 = Monday .. 7 = Sunday
  int prevYear = 0, prevMonth = 0, prevDays = 0;
  int nextYear = 0, nextMonth = 0;
  std::array<DayCell, kGridCells> cells{};
};

// Days of a Gregorian month (1..12); 0 for another month number.
int DaysInMonth(int year, int month);

// Fills the cells' dates and flags for the month of selected (rectangles, marks and hover are the
// caller's and stay as they were). The shown month's cells carry the selected date's hour, minute
// and leap flag; today is flagged only in the shown month. Nothing changes while the selected year
// is 0 or its month lies outside 1..12.
void BuildMonthGrid(MonthCells& grid, const DateInfo& selected, const DateInfo& today);

}  // namespace ui
