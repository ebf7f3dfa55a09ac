#pragma once
// The keys under which the custom result database files a Gregorian day: its stem-branch name (hour
// 23 counts as the next day) with either the branch of its solar-term month or its lunar month's
// name (正 .. 腊; a leap month gives the name of its month). GBK texts.
#include <string>

#include "calendar/DateInfo.h"

struct DayKeys {
  std::string dayGanZhi;
  std::string month;  // the month branch or the lunar month name
};

DayKeys GetTermMonthKeys(const DateInfo& solar);
DayKeys GetLunarMonthKeys(const DateInfo& solar);
