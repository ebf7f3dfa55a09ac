#pragma once
// Gregorian day arithmetic and the conversions between Gregorian and lunar dates. Lunar years
// 1900..2199 come from the packed year table (Gregorian 1901..2199 convert through it); Gregorian
// dates of -849..1900 and lunar dates before 1900 go to the list of astronomical lunar months
// (AncientLunarMonths.h), which both directions read. Pure functions over constant tables; any thread.
#include "calendar/DateInfo.h"
#include "calendar/LeapYear.h"

// Proleptic Gregorian day number, 1900-01-01 = 1 (2000-01-01 = 36525). Months outside 1..12 add
// the lengths of the months that exist before them (none for month 0 or less, a whole year for 13
// or more).
int GetDayNumber(const DateInfo& date);

// IsLeapYear: the Gregorian rule, divisible by 4 and not by 100, or divisible by 400.

// Days of Gregorian month index 0..11 (0 = January) of a year; 0 for any other index.
int GetMonthDays(int monthIndex, int year);

// The Gregorian day after / before the date; 1582-10-04 and 1582-10-15 follow each other. A day
// past the end of its month rolls into the next month; at the ends of the integer range a field
// stays where it is (the day after INT_MAX-12-31 is that day). Hour, minute and isRunYue are 0/false.
DateInfo GetNextDay(const DateInfo& date);
DateInfo GetPrevDay(const DateInfo& date);

// Gregorian to lunar, hour and minute copied. For years outside -849..2199 (and year 0), a month
// outside 1..12, a day outside 1..31 or one of the days 1582-10-05..14 that never existed, the
// Gregorian year, month and day come back unchanged (isRunYue false); use TrySolarToLunar to tell
// that from a lunar date.
DateInfo SolarToLunar(const DateInfo& solar);

// As SolarToLunar, but says whether a lunar date was found; lunar is set only when true.
bool TrySolarToLunar(const DateInfo& solar, DateInfo& lunar);

// Lunar to Gregorian, hour and minute copied. Error values, kept because callers test for them:
// the argument unchanged when the year is outside -849..2199, the month outside 1..12 or the day
// outside 1..30; year -2 (month 0, day 0) when the year has no such month (a leap month that is not
// the year's, or one of the months that calendar reforms removed, 8/12 and 237/12); year -1
// (month 0, day 0) when no Gregorian day could be found. Use TryLunarToSolar to tell an error from
// a date. Day 30 of a 29-day month gives the Gregorian day after day 29.
DateInfo LunarToSolar(const DateInfo& lunar);

// As LunarToSolar, but says whether a Gregorian date was found; solar is set only when true.
bool TryLunarToSolar(const DateInfo& lunar, DateInfo& solar);

// Days of a lunar month: 29 or 30; -1 when the leap flag asks for a month that is not the year's
// leap month, when the month is outside 1..12, or when the year has no such month (years outside
// -849..2199, and the three months left out before 1900, see AncientLunarMonths.h). Before 1900 a
// year's leap months are those of the month list.
int GetLunarMonthDays(int year, int month, bool leap);

// The leap month (1..12) of a lunar year, 0 when it has none, -1 for a year outside -849..2199: the
// one month m for which GetLunarMonthDays (year, m, true) gives a length. Years 1900..2199 read the
// year table; earlier years the month list, whose leap months are the calendar's even where the
// characters that the astronomical conversion counts differ (1499 has none: the leap 11th month is
// 1498's). Year -256 has two leap months, 8 and 9; 8 is given.
int GetLeapMonthOfYear(int year);
