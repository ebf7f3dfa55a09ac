#pragma once
// Day counts over the historical calendar: the Julian calendar up to 1582-10-04, the Gregorian
// calendar from 1582-10-15, and no year 0 (the year before 1 is -1). The astronomical computations
// and the sexagenary day index run on these counts. Pure functions; any thread.
#include "calendar/DateInfo.h"

// The year before / after a year of the historical numbering, which has no year 0 (the year before
// 1 is -1). At the ends of the integer range the year stays where it is.
int GetJulGregPreviousYear(int year);
int GetJulGregFollowingYear(int year);

// Leap year of the historical calendar: before 1582 every fourth year (a negative year is first
// reduced by 3, so -1, -5, ... are leap); 1582 is not; later years follow the Gregorian rule.
bool IsJulGregLeapYear(int year);

// Length of a month of the historical calendar; the month is folded into 1..12 first, so month 13
// is January and month 0 is December.
int GetJulGregMonthDays(int year, int month);

// Day of the year, 1 = January 1: the day plus the lengths of months 1..month-1 of that year.
int GetJulGregDayOfYear(int month, int year, int day);

// Continuous day count: 0001-01-01 = -1, 1582-10-04 = 577735, 1582-10-15 = 577736,
// 1900-01-01 = 693596, and -0001-12-31 = -2 (the count runs on over the missing year 0). The ten
// days 1582-10-05..14 that never existed count 0. Day 0 of January gives the count of December 31
// of the year before.
int GetJulGregDayCount(int month, int day, int year);

// The same count without the 32-bit limit, for formulas that take any year.
long long GetJulGregDayCount64(int month, int day, int year);

// The same count for an astronomical year number, in which the year before 1 is 0 (historical
// year -1), the one before it -1, and so on; equal to GetJulGregDayCount64 for years 1 and later.
long long GetJulGregDayCountOfAstronomicalYear(int month, int day, int astronomicalYear);

// The date of a day count of GetJulGregDayCount64: the inverse of that count on every date that
// exists (never one of 1582-10-05..14, never year 0). Hour, minute and isRunYue are 0/false. The
// empty date for a count more than about a billion years from year 1.
DateInfo GetJulGregDateOfDayCount(long long count);

// The day after a date of the historical calendar: Julian up to 1582-10-04, followed by 1582-10-15,
// Gregorian after it; -1-12-31 is followed by 1-1-1. Hour, minute and isRunYue are 0/false.
DateInfo GetJulGregNextDay(const DateInfo& date);

// Leap days counted before the date; one half of the sexagenary day index.
int GetLeapDayCount(int year, int month, int day);

// 365 days a year (less one year for years above 0) plus the day of the year; the other half of
// the sexagenary day index, which is (GetLeapDayCount + GetPlainDayCount + 12) mod 60.
int GetPlainDayCount(int year, int month, int day);
