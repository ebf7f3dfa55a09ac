#pragma once
// The astronomical lunar conversion of Gregorian dates before the year table (years -849..1900).
// Dates before 1582-10-15 are read on the Julian calendar, as the historical day count reads them.
// Pure functions over constant tables; any thread.
#include <array>

// Gregorian y-m-d to the lunar year, month, day and leap flag by the mean new moons. Returns false
// when y lies outside -849..2199 or is 0, with only lunarYear set (to y); true with all four set
// otherwise. The day is -1 when no new moon could be placed before the date.
bool SolarToLunarByAstronomy(int y, int m, int d, int& lunarYear, int& lunarMonth, int& lunarDay, bool& isRunYue);

// Lunar day 1..30 of the date, counted from the last mean new moon (with periodic corrections) on
// or before it; -1 when none matched. phaseKind is 1 on the day of the new moon, 2 on the day of the
// full moon after it, 0 otherwise; phaseFraction is that phase's time of day (0..1), -1 for 0.
int GetLunarDayByAstronomy(int y, int m, int d, int& phaseKind, double& phaseFraction);

// Lunar month 1..12 of the date, negative for a leap month: the mean synodic months since the epoch
// in -849, less the leap years counted so far, plus the offset of the historical era.
int GetLunarMonthByAstronomy(int m, int d, int y);

// GetLunarMonthByAstronomy of a date whose lunar day is already known (the phase of the day does
// not change the month).
int GetLunarMonthOfLunarDay(int m, int d, int y, int lunarDay);

// The days (on the historical day count) of the mean new moons that the conversion reads for the
// dates of Gregorian year y: the 15 new moons from one lunation before the year's first to the 13th
// after it, in order. A date's lunar day counts from the last of them on or before it.
inline constexpr int kNewMoonsPerYear = 15;
std::array<long long, kNewMoonsPerYear> GetNewMoonDaysOfYear(int y);

// 2π·frac(k·c) + e0 - e2·T² - e3·T³: a mean angle k lunations from the epoch, T centuries from 1900.
double GetMeanAngle(double k, double T, double c, double e0, double e2, double e3);

// The number of years from -849 through y that have a leap month, plus 1 for 1200..1499; 0 for a
// year outside -849..2199. Year 0, which no date has, reads as -1.
int GetLeapMonthCount(int y);
