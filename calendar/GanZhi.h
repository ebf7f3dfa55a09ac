#pragma once
// Sexagenary (stem and branch) names of years, months, days and double hours, as narrow GBK texts.
// Free functions over constant tables; any thread.
#include <string>

#include "calendar/DateInfo.h"

// 0..9 when the text is exactly one of the ten stems, else -1.
int GetGanIndex(const std::string& gan);
// 0..11 when the text is exactly one of the twelve branches, else -1.
int GetZhiIndex(const std::string& zhi);

// Branch of the double hour holding the hour: 1-2 丑 .. 21-22 亥; every other value (0, 23, negative
// or larger ones) gives 子.
const char* GetHourZhiName(int hour);

// Name of the double hour: the hour stem follows from the day stem's group (甲己, 乙庚, 丙辛, 丁壬,
// 戊癸) and the hour branch. A day stem or hour branch that is not in the vocabulary counts as the
// first group or 子.
std::string GetHourGanZhi(const std::string& dayGan, const std::string& hourZhi);

// Position in the sixty-name cycle of the stem and branch, or -1 when no name pairs them (a stem and
// a branch of different parity, or indexes outside 0..9 and 0..11).
int FindGanZhiIndex(int stem, int branch);

// Cycle position of the month `termMonth` (1 = the month from 立春, 11 from 大雪, 12 from 小寒) of the
// term year `termYear` (years before 1 have no year 0).
int GetMonthGanZhiIndex(int termYear, int termMonth);

// Sexagenary name of a Gregorian day; from hour 23 on the day counts as the next one. The cycle
// runs on across the calendar change of 1582 (1949-10-01 is 甲子, 2000-01-01 戊午).
std::string GetDayGanZhi(const DateInfo& solar);

// The year of a date by the start of spring: the year before when the date lies before the day of
// 立春 (the year changes at the beginning of that day, whatever the hour of the term).
int GetStartOfSpringYear(int y, int m, int d);

// The term year and term month 1..12 of a Gregorian date and hour: month 1 begins at the moment of
// 立春, each further month at the next sectional term, 11 at 大雪 and 12 at 小寒; the months before
// 立春 belong to the year before. A month begins at the beginning of the hour of its term's moment
// (GetSolarTermTime: the stored moment for 2012..2016), on that moment's day.
void GetSolarTermMonth(const DateInfo& solar, int& termYear, int& termMonth);

// Sexagenary name of the solar-term month of a lunar date and hour (converted to its Gregorian day
// first). Lunar 2015-01-01 (Gregorian 2015-02-19) is in 戊寅.
std::string GetMonthGanZhi(const DateInfo& lunar);
