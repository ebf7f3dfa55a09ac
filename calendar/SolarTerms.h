#pragma once
// The 24 solar terms: the term formula, the moment of a term in a year (stored moments for
// 2012..2016, the formula otherwise) and the validity check of a Gregorian date and time.
// Terms are numbered from January on: 0 = 小寒, 1 = 大寒, 2 = 立春, ..., 23 = 冬至.
// Pure functions over constant tables; any thread.
#include "calendar/DateInfo.h"

// Days after December 31 of the year before year y at which term n - 1 falls (n = 0 is 冬至 of the
// year before, n = 25 小寒 of the year after): the whole part is the day of the year, the fraction
// the time of day (Beijing time).
double GetSolarTermDay(int y, int n);

// Month, day, hour and minute of term 0..23 of a Gregorian year. Returns false and leaves the
// outputs untouched for a term outside 0..23, or when the formula gives no day of that year (years
// far outside any calendar); true with the outputs set otherwise.
bool GetSolarTermTime(int year, int term, int& month, int& day, int& hour, int& minute);

// As GetSolarTermTime, always by the term formula (also for 2012..2016, whose stored moments
// differ from it by minutes).
bool GetSolarTermTimeByFormula(int year, int term, int& month, int& day, int& hour, int& minute);

// The years of IsValidSolarDateTime, and with it of the almanac's readings of a day.
inline constexpr int kFirstValidSolarYear = 1800;
inline constexpr int kLastValidSolarYear = 2099;

// True when year 1800..2099, month 1..12, day within the month, hour 0..23 and minute 0..59.
bool IsValidSolarDateTime(const DateInfo& date);
