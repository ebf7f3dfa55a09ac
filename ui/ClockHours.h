#pragma once
// The hours of the analogue clock's dial and their luck: the 24 hour records with their angles,
// the angles of the 60 minute marks, and the good and bad hour lists built from the day-gods of
// the twelve double hours that the local good-hours command answers.
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

namespace ui {

struct HourRecord {
  int hour = 0;              // 1..24; 24 is midnight, read as 0 where compared or printed as an hour
  int angle = 0;             // degrees counter-clockwise from 3 o'clock, 0..359
  double radians = 0;        // -angle in radians (the screen's y axis points down)
  int clockwise = 0;         // degrees clockwise from 3 o'clock, for drawing arcs
  BOOL lucky = FALSE;
  std::wstring name;         // the day-god of its double hour
};
using HourList = std::vector<HourRecord>;

// The 24 records: record k is hour k + 1 at (60 - 30 k) mod 360 degrees; lucky for even k.
HourList MakeHourTable();
// Entry m is the angle (90 - 6 m) mod 360 of minute mark m.
std::vector<int> MakeMinuteTable();
// The hour of a record as a clock reads it: 24 is 0.
inline int ClockHourOf(const HourRecord& r) { return r.hour == 24 ? 0 : r.hour; }

// The luck of one day's hours: the answer of the good-hours command and the hour records of the
// lucky and the unlucky double hours in pairs, from 1:00 to 0:59 of the next day.
struct HourLuck {
  std::vector<std::string> dayGods;  // GBK, index 0 = 子
  HourList good;
  HourList bad;
};

// Sorts the hours of the table by the day-gods (each a name followed by 吉 or 凶 between full-width
// parentheses; one without "（" is unlucky and nameless). Both lists stay empty unless there are at
// least 12 day-gods.
HourLuck SortHourLuck(std::vector<std::string> dayGods, const HourList& table);

// Writes the names and luck of the lists into the table; currentLucky becomes the luck of the
// double hour that holds hour (0..23), and keeps its value when the lists are empty.
void ApplyHourLuck(const HourLuck& luck, HourList& table, int hour, BOOL& currentLucky);
// Every hour of the table without a name and not lucky: a day whose hours are not known.
void ClearHourLuck(HourList& table);

}  // namespace ui
