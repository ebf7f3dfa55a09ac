// The 42 cells of a month: months starting on every weekday, a six-week month, February in leap
// and common years, the neighbours across the year's ends, and today's flag.
#include <gtest/gtest.h>

#include "ui/MonthCells.h"

namespace {

struct Layout {
  int leading, days, trailing;
  int firstLeadingDay, lastTrailingDay;
};

Layout Count(const ui::MonthCells& g) {
  Layout l{};
  for (const auto& c : g.cells) {
    if (!c.otherMonth) {
      ++l.days;
    } else if (l.days == 0) {
      if (l.leading++ == 0) l.firstLeadingDay = c.date.day;
    } else {
      ++l.trailing;
      l.lastTrailingDay = c.date.day;
    }
  }
  return l;
}

TEST(MonthCellsTest, MonthsStartingOnEachWeekday) {
  const struct {
    int year, month, firstWeekday, prevDays;
  } cases[] = {
      {2015, 6, 1, 31},  // Monday: no leading cells
      {2015, 9, 2, 31},  {2015, 4, 3, 31}, {2015, 1, 4, 31}, {2015, 5, 5, 30}, {2015, 8, 6, 31},
      {2015, 2, 7, 31},  // Sunday: six leading cells
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.month);
    ui::MonthCells g;
    ui::BuildMonthGrid(g, DateInfo(c.year, c.month, 10), DateInfo(2000, 1, 1));
    EXPECT_EQ(g.firstWeekday, c.firstWeekday);
    const Layout l = Count(g);
    EXPECT_EQ(l.leading, c.firstWeekday - 1);
    EXPECT_EQ(g.cells[c.firstWeekday - 1].date, DateInfo(c.year, c.month, 1));
    EXPECT_FALSE(g.cells[c.firstWeekday - 1].otherMonth);
    if (l.leading > 0) {
      EXPECT_EQ(g.cells[l.leading - 1].date.day, c.prevDays);  // the leading cells end with the last day
      EXPECT_EQ(l.firstLeadingDay, c.prevDays - l.leading + 1);
      EXPECT_EQ(g.cells[0].date.month, c.month == 1 ? 12 : c.month - 1);
    }
    EXPECT_EQ(l.leading + l.days + l.trailing, 42);
    EXPECT_EQ(l.lastTrailingDay, l.trailing);
  }
}

TEST(MonthCellsTest, FebruaryAndSixWeekMonths) {
  const struct {
    int year, month;
    Layout expected;
  } cases[] = {
      {2015, 2, {6, 28, 8, 26, 8}},   // rows 0..4 hold February, rows 4 and 5 March 1..8
      {2016, 2, {0, 29, 13, 0, 13}},  // leap February from a Monday
      {2000, 2, {1, 29, 12, 31, 12}}, // divisible by 400: leap
      {2100, 2, {0, 28, 14, 0, 14}},  // divisible by 100 only: common
      {2015, 3, {6, 31, 5, 23, 5}},   // 31 days from a Sunday: all six weeks
      {2015, 11, {6, 30, 6, 26, 6}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year * 100 + c.month);
    ui::MonthCells g;
    ui::BuildMonthGrid(g, DateInfo(c.year, c.month, 1), DateInfo(2000, 1, 1));
    const Layout l = Count(g);
    EXPECT_EQ(l.leading, c.expected.leading);
    EXPECT_EQ(l.days, c.expected.days);
    EXPECT_EQ(g.days, c.expected.days);
    EXPECT_EQ(l.trailing, c.expected.trailing);
    if (l.leading > 0) {
      EXPECT_EQ(l.firstLeadingDay, c.expected.firstLeadingDay);
    }
    EXPECT_EQ(l.lastTrailingDay, c.expected.lastTrailingDay);
  }
  ui::MonthCells feb;
  ui::BuildMonthGrid(feb, DateInfo(2015, 2, 1), DateInfo(2000, 1, 1));
  EXPECT_EQ(feb.cells[6].date, DateInfo(2015, 2, 1));
  EXPECT_EQ(feb.cells[33].date, DateInfo(2015, 2, 28));  // row 4
  EXPECT_EQ(feb.cells[34].date, DateInfo(2015, 3, 1));   // row 4 too
  EXPECT_EQ(feb.cells[41].date, DateInfo(2015, 3, 8));
}

TEST(MonthCellsTest, NeighboursAcrossYearEndsAndTheSelectedTimeOfDay) {
  ui::MonthCells jan;
  ui::BuildMonthGrid(jan, DateInfo(2016, 1, 5, 14, 25), DateInfo(2000, 1, 1));
  EXPECT_EQ(jan.prevYear, 2015);
  EXPECT_EQ(jan.prevMonth, 12);
  EXPECT_EQ(jan.prevDays, 31);
  EXPECT_EQ(jan.cells[0].date, DateInfo(2015, 12, 28));  // 2016-01-01 is a Friday
  EXPECT_EQ(jan.cells[4].date, DateInfo(2016, 1, 1, 14, 25));
  ui::MonthCells dec;
  ui::BuildMonthGrid(dec, DateInfo(2100, 12, 1), DateInfo(2000, 1, 1));
  EXPECT_EQ(dec.nextYear, 2101);
  EXPECT_EQ(dec.nextMonth, 1);
  EXPECT_EQ(dec.cells[41].date.year, 2101);
}

TEST(MonthCellsTest, TodayIsFlaggedOnlyInTheShownMonth) {
  ui::MonthCells g;
  const DateInfo today(2015, 3, 1, 9, 0);
  ui::BuildMonthGrid(g, DateInfo(2015, 3, 20), today);
  int flagged = 0;
  for (const auto& c : g.cells) flagged += c.today ? 1 : 0;
  EXPECT_EQ(flagged, 1);
  EXPECT_TRUE(g.cells[6].today);
  ui::BuildMonthGrid(g, DateInfo(2015, 2, 20), today);  // March 1 is a trailing cell here
  for (const auto& c : g.cells) EXPECT_FALSE(c.today);
}

TEST(MonthCellsTest, NoSelectedYearBuildsNothing) {
  ui::MonthCells g;
  ui::BuildMonthGrid(g, DateInfo(), DateInfo(2015, 3, 1));
  EXPECT_EQ(g.days, 0);
  for (const auto& c : g.cells) EXPECT_EQ(c.date, DateInfo());
  EXPECT_EQ(ui::DaysInMonth(2015, 13), 0);
}

}  // namespace
