#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/JulGregCalendar.h"
#include "calendar/LunarCalendar.h"

namespace {

std::string Text(const DateInfo& d) {
  return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day) + (d.isRunYue ? " leap" : "");
}

DateInfo RoundTrip(const DateInfo& solar) {
  DateInfo back = LunarToSolar(SolarToLunar(solar));
  back.hour = back.minute = 0;
  return back;
}

TEST(AncientRoundTrip, LunarMonthsBeginningOnJulianLeapDaysAreReached) {
  // Julian 1500-02-29 is the first day of the 2nd lunar month of 1500; 1500 is no Gregorian leap
  // year, so only steps over the Julian calendar reach that day.
  const DateInfo lunar = SolarToLunar(DateInfo(1500, 2, 29));
  EXPECT_EQ(Text(lunar), "1500-2-1");
  EXPECT_EQ(Text(LunarToSolar(lunar)), "1500-2-29");
  EXPECT_EQ(Text(LunarToSolar(DateInfo(1500, 1, 29))), "1500-2-28");
  EXPECT_EQ(GetLunarMonthDays(1500, 1, false), 29);
  for (const DateInfo& solar : {DateInfo(1264, 2, 29), DateInfo(1416, 2, 29), DateInfo(1112, 2, 29)}) {
    EXPECT_EQ(SolarToLunar(solar).day, 1) << Text(solar);
    EXPECT_EQ(Text(RoundTrip(solar)), Text(solar));
  }
}

TEST(AncientRoundTrip, FirstDaysOfMonthsOf1800To1900) {
  std::vector<std::string> failed;
  for (DateInfo d(1800, 1, 1); d.year <= 1900; d = GetNextDay(d)) {
    if (d.day % 6 != 1) continue;
    if (Text(RoundTrip(d)) != Text(d)) failed.push_back(Text(d) + " -> " + Text(SolarToLunar(d)) + " -> " + Text(RoundTrip(d)));
  }
  EXPECT_TRUE(failed.empty()) << failed.size() << ", first " << (failed.empty() ? "" : failed.front());
}

TEST(AncientRoundTrip, SampleDaysOfEveryCentury) {
  std::vector<std::string> failed;
  int checked = 0;
  for (DateInfo d(-849, 3, 7); d.year < 1900;) {
    if (Text(RoundTrip(d)) != Text(d)) failed.push_back(Text(d) + " -> " + Text(SolarToLunar(d)) + " -> " + Text(RoundTrip(d)));
    ++checked;
    for (int i = 0; i < 173; ++i) d = GetJulGregNextDay(d);
  }
  EXPECT_GT(checked, 5000);
  // Where the historical calendars renumbered their months, a month number can repeat within a
  // year; those few days are reached by the first month of that number.
  EXPECT_LT(failed.size() * 100, static_cast<size_t>(checked)) << failed.size() << ", first "
                                                                << (failed.empty() ? "" : failed.front());
}

}  // namespace
