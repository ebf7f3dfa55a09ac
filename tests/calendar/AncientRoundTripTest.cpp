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

// Every day of -849..1900 comes back from its lunar date: each lunar month has one name.
std::string RoundTripFault(const DateInfo& solar) {
  const DateInfo back = RoundTrip(solar);
  if (Text(back) == Text(solar)) return {};
  return Text(solar) + " -> " + Text(SolarToLunar(solar)) + " -> " + Text(back);
}

TEST(AncientRoundTrip, SampleDaysOfEveryCentury) {
  std::vector<std::string> faults;
  int checked = 0;
  for (DateInfo d(-849, 3, 7); d.year < 1900;) {
    if (std::string fault = RoundTripFault(d); !fault.empty()) faults.push_back(fault);
    ++checked;
    for (int i = 0; i < 173; ++i) d = GetJulGregNextDay(d);
  }
  EXPECT_GT(checked, 5000);
  EXPECT_TRUE(faults.empty()) << faults.size() << ", first " << (faults.empty() ? "" : faults.front());
}

// Every day of years where the era numbering or the year rule moves lunar months away from the
// Gregorian month of their number: months numbered from the winter (-849 to -838), the changes of
// era at -721, -255, -254 and 241, the months numbered one earlier (10 to 21, 238), and the extra
// leap count that begins in 1200 and ends after 1499.
TEST(AncientRoundTrip, EveryDayOfYearsWithMovedMonths) {
  std::vector<std::string> faults;
  for (int year : {-849, -848, -847, -838, -721, -255, -254, 10, 13, 16, 21, 238, 241, 1200, 1499}) {
    for (DateInfo d(year, 1, 1); d.year == year; d = GetJulGregNextDay(d)) {
      if (std::string fault = RoundTripFault(d); !fault.empty()) faults.push_back(fault);
    }
  }
  EXPECT_TRUE(faults.empty()) << faults.size() << ", first " << (faults.empty() ? "" : faults.front());
}

TEST(AncientRoundTrip, LunarMonthsFarFromTheirGregorianMonthAreReached) {
  const struct {
    DateInfo solar;
    const char* lunar;
  } cases[] = {
      {{-848, 1, 28}, "-848-3-1"},     // a month 3 that begins in the Gregorian January before it
      {{-849, 11, 30}, "-848-1-1"},    // a month 1 that begins in November
      {{10, 10, 26}, "10-10-1 leap"},  // the regular month 10 began in September
      {{238, 7, 1}, "238-7-3"},        // its days 1 and 2 fell in June
      {{-845, 7, 21}, "-845-8-1 leap"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text(SolarToLunar(c.solar)), c.lunar) << Text(c.solar);
    EXPECT_EQ(Text(RoundTrip(c.solar)), Text(c.solar));
  }
  // A leap month that neither the year's leap month nor any day's lunar date has is still refused.
  EXPECT_EQ(Text(LunarToSolar(DateInfo(-846, 5, 1, 0, 0, true))), "-2-0-0");
}

}  // namespace
