#pragma once
// Lunar dates found by their exact lunar year, month, leap flag and day. Before the year table the
// conversion numbers months by era and assigns the lunar year by the Gregorian month, so a lunar
// month can begin before Gregorian day 1 of its number, lie a year after it, or carry two labels
// (the year or number changes at a Gregorian month or year boundary). These searches look at every
// lunar month among the Gregorian days of the lunar year and the year after it, which are the only
// days a lunar year's dates can fall on.
#include "calendar/LunarStepping.h"

// The Gregorian day whose lunar date is exactly the given one (the first such day, hour and minute
// 0); false when no day has it or the converter fails.
bool FindSolarDayOfLunarDate(const DateInfo& lunar, SolarToLunarFunction convert, DateInfo& solar);

// 29 or 30 days of the lunar month that holds a day dated (year, month, leap); -1 when no day is.
int FindLunarMonthLength(int year, int month, bool leap, SolarToLunarFunction convert);
