#pragma once
// The festival tables, narrow GBK texts. Every entry is four key digits, a flag ("*" for a public
// holiday, else a blank) and one or more names separated by single blanks.

// Gregorian festivals, January first; key month and day. The filled entries of a row stand first,
// in key order; the rest are empty texts.
extern const char* const (&SolarFestivals)[12][31];
// Festivals of the k-th weekday of a month; key month, k and weekday (0 = Sunday).
extern const char* const WeekRuleFestivals[8];
// Festivals of the last such weekday of a month; key month, 5 and weekday.
extern const char* const LastWeekFestivals[2];
// Lunar festivals; key lunar month and day.
extern const char* const LunarFestivals[10];
