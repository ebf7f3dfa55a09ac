#pragma once
// Lunar dates outside the year table found by stepping over Gregorian days and converting each one.
// The conversion is a parameter so that the search can be checked against any converter.
#include "calendar/DateInfo.h"

// Converts a Gregorian date to a lunar one; false when it cannot.
using SolarToLunarFunction = bool (*)(const DateInfo& solar, DateInfo& lunar);

enum class LunarSearch { kFound, kNoLeapMonth, kNotFound };

// The Gregorian day of a lunar date (month 1..12, day 1..30): from Gregorian (year, month, 1) on,
// the first day of that lunar month (the next one of the same number for the leap month), then the
// wanted day of it; day 30 of a 29-day month gives the day after day 29. Where that day does not
// carry the wanted date (months the era numbering puts elsewhere), the day that carries it exactly.
// kNoLeapMonth when the leap month asked for is not the year's and no day carries it; kNotFound
// when the converter fails or the month is not met within the days where it must lie. solar (hour,
// minute 0) is set only for kFound.
LunarSearch LunarToSolarByStepping(const DateInfo& lunar, SolarToLunarFunction convert, DateInfo& solar);

// 29 or 30 days for lunar month 1..12 of a year found by stepping; -1 when the leap month asked
// for is not the year's, or when the month cannot be found.
int GetLunarMonthDaysByStepping(int year, int month, bool leap, SolarToLunarFunction convert);
