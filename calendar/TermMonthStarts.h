#pragma once
// Where the solar-term months of a year begin: the day of the year and the hour of each sectional
// term (the stored moment of 2012..2016, else the formula's), and the formula's day of 立春. The
// years 1800..2199 are worked out once each, on first use, and kept: the almanac and the calendar
// window ask for the months of every day they show. Any thread.

// Day of the year and hour of the same moment, so that a month never takes its day from one moment
// and its hour from another (小暑 2016: formula July 6 23:47, stored moment July 7 00:03).
struct TermStart {
  int dayOfYear;
  int hour;
};

// Term 0, 2, .., 22 (小寒, 立春, .., 大雪) of year y. Years far outside any calendar, whose terms
// have no month and day: the formula's day, from the beginning of that day.
TermStart GetSectionalTermStart(int y, int term);

// Whole part of the term formula's day of 立春 of year y (GetSolarTermDay (y, 3)), held at the ends
// of the int range far outside any calendar.
int GetSpringFormulaDayOfYear(int y);
