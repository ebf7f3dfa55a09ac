#pragma once
// The festivals, memorial days and solar term of a Gregorian day, as narrow GBK names.
#include "calendar/DateInfo.h"
#include "core/StringHelpers.h"

// Clears the three lists and fills them: Gregorian festivals of the date and of the weekday rules
// (in that order), the lunar festival of its lunar month and day (a leap month counts as the month
// of its number) or 除夕 on the last day of the year, and the solar term that falls on the day (only
// for 1900..2099). Returns the number of names in the three lists together.
int GetDayFestivals(const DateInfo& solar, StringList& solarFestivals, StringList& lunarFestivals,
                    StringList& solarTerms);
