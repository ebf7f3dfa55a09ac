/*
 * Lays a month out by walking the 42 cells once, with one counter for the shown month's days and
 * another for the days after it. The lengths and year changes of the neighbouring months are
 * worked out first, since the cells' dates depend on them.
 */
#include "ui/MonthCells.h"

#include "calendar/DayNames.h"
#include "calendar/LunarCalendar.h"

namespace ui {

int DaysInMonth(int year, int month) { return month >= 1 && month <= 12 ? GetMonthDays(month - 1, year) : 0; }

void BuildMonthGrid(MonthCells& grid, const DateInfo& selected, const DateInfo& today) {
  const int y = selected.year, m = selected.month;
  if (y == 0 || m < 1 || m > 12) return;
  grid.days = DaysInMonth(y, m);
  const int weekday = GetWeekday(DateInfo(y, m, 1));
  // Sunday comes as 0 and becomes 7, which puts it in the last column of a week starting on
  // Monday.
  grid.firstWeekday = weekday == 0 ? 7 : weekday;
  grid.prevYear = m == 1 ? y - 1 : y;
  grid.prevMonth = m == 1 ? 12 : m - 1;
  grid.prevDays = DaysInMonth(grid.prevYear, grid.prevMonth);
  grid.nextYear = m == 12 ? y + 1 : y;
  grid.nextMonth = m == 12 ? 1 : m + 1;
  int k = 1, trailing = 1;
  for (int j = 1; j <= kGridCells; ++j) {
    DayCell& cell = grid.cells[j - 1];
    cell.hover = FALSE;
    cell.mark = 0;
    cell.reserved = 0;
    if (j < grid.firstWeekday) {
      // With the 1st on a Wednesday (3) after a month of 31 days, cells 1 and 2 get the 30th and
      // 31st.
      cell.date = DateInfo(grid.prevYear, grid.prevMonth, grid.prevDays - grid.firstWeekday + 1 + j);
      cell.otherMonth = TRUE;
      cell.today = FALSE;
    } else if (k <= grid.days) {
      cell.date = DateInfo(y, m, k, selected.hour, selected.minute, selected.isRunYue);
      cell.otherMonth = FALSE;
      cell.today = k == today.day && m == today.month && y == today.year;
      ++k;
    } else {
      cell.date = DateInfo(grid.nextYear, grid.nextMonth, trailing++);
      cell.otherMonth = TRUE;
      cell.today = FALSE;
    }
  }
}

}  // namespace ui
