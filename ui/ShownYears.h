#pragma once
// The years the calendar window speaks of, 1900 to 2099: on every day of them each line of the
// window has its reading. The almanac's local readings of a day (its suitable and avoided
// activities, its clash, its good and bad hours, the search for days) hold for 1800..2099, the
// solar term of the day lines for 1900..2099 and the lunar dates for -849..2199. The pickers of a
// day (the pop-up calendar's arrows and month grid, the almanac searches' ranges) keep to these
// years; a day outside them that still reaches a panel (the computer's own clock) is told as a day
// the reading does not cover.
#include <string>

#include "calendar/DateInfo.h"
#include "calendar/SolarTerms.h"

namespace ui {

inline constexpr int kFirstShownYear = 1900;
inline constexpr int kLastShownYear = 2099;
static_assert(kFirstShownYear >= kFirstValidSolarYear && kLastShownYear <= kLastValidSolarYear,
              "every shown day has the almanac's readings");

inline bool IsShownYear(int year) { return year >= kFirstShownYear && year <= kLastShownYear; }
// 2099-12-31.
inline DateInfo LastShownDay() { return DateInfo(kLastShownYear, 12, 31); }

// What a panel says of a day outside the years of the almanac's readings:
// "<reading>只载1800年至2099年的日子，此日无<what>可查".
std::wstring OutsideAlmanacYears(const wchar_t* reading, const wchar_t* what);

}  // namespace ui
