#include <gtest/gtest.h>

#include "calendar/LunarTextInfo.h"

namespace {

TEST(LunarDateText, WritesYearDigitsMonthAndDay) {
  struct Case {
    DateInfo lunar;
    const char* want;
  } cases[] = {
      {{2020, 4, 8, 0, 0, true}, "二零二零年闰四月初八"},
      {{2015, 1, 1}, "二零一五年一月初一"},
      {{1900, 12, 30}, "一九零零年十二月三十"},
      {{5, 11, 21}, "五年十一月廿一"},
      {{0, 0, 0}, "零年**"},
  };
  for (const Case& c : cases) EXPECT_EQ(GetLunarDateText(c.lunar), c.want);
}

TEST(LunarDateText, FieldsOutsideTheTablesGiveTheEmptyText) {
  const DateInfo cases[] = {{-1, 1, 1}, {2020, 13, 1}, {2020, -1, 1}, {2020, 1, 31}, {2020, 1, -1}};
  for (const DateInfo& d : cases) EXPECT_EQ(GetLunarDateText(d), "") << d.year << "/" << d.month << "/" << d.day;
}

}  // namespace
