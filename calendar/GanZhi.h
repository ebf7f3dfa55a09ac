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
