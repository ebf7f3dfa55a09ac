#include <gtest/gtest.h>

#include "calendar/LunarCalendar.h"

namespace {

struct SolarLunarCase {
  DateInfo solar;
  DateInfo lunar;
};

TEST(SolarToLunar, ConvertsTheTableYears) {
  const SolarLunarCase cases[] = {
      {{2015, 2, 19}, {2015, 1, 1}},          {{2014, 1, 30}, {2013, 12, 30}},
      {{2020, 5, 23}, {2020, 4, 1, 0, 0, true}}, {{2020, 6, 21}, {2020, 5, 1}},
      {{2033, 12, 22}, {2033, 11, 1, 0, 0, true}}, {{2034, 1, 20}, {2033, 12, 1}},
      {{1901, 1, 1}, {1900, 11, 11}},         {{2199, 12, 31}, {2199, 11, 14}},
      // The published calendar begins the 9th month of 2033 on the day of the new moon.
      {{2033, 9, 23}, {2033, 9, 1}},          {{2033, 9, 22}, {2033, 8, 29}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.solar.year << "-" << c.solar.month << "-" << c.solar.day);
    EXPECT_EQ(SolarToLunar(c.solar), c.lunar);
    EXPECT_EQ(LunarToSolar(c.lunar), c.solar);
  }
}

}  // namespace
