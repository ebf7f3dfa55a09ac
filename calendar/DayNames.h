#pragma once
// Weekday, western sign and blood-type names of a day, as narrow GBK texts. Any thread.
#include "calendar/DateInfo.h"

// 0 (Sunday) .. 6 (Saturday) for a Gregorian date of year 1 or later.
int GetWeekday(const DateInfo& solar);
// The weekday name of GetWeekday (a constant text).
const char* GetWeekdayName(const DateInfo& solar);

// Sign 0 (白羊, from March 21) .. 11 (双鱼) of a Gregorian month and day; 0 for a month outside 1..12.
int GetConstellationIndex(int month, int day);
// The sign name of index 0..11; the empty text for any other index.
const char* GetConstellationName(int index);
// "O", "A", "B" or "AB" for 0..3; the empty text for any other index.
const char* GetBloodTypeName(int index);
